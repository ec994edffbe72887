#include "platform/widgets/ControlNames.h"

#include "platform/widgets/Dialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

QString withoutMnemonic(QString text)
{
    for (qsizetype at = text.indexOf(u'&'); at >= 0 && at < text.size(); at = text.indexOf(u'&', at + 1))
        text.remove(at, 1); // "&&" leaves one "&", which the next search steps over
    return text.trimmed();
}

// A name as names are compared: no colon at its end, any letter case.
QString comparable(const QString& name)
{
    QString text = name.trimmed();
    while (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed().toCaseFolded();
}

bool saysSomething(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

const QLabel* labelFor(const QWidget* control)
{
    for (const QLabel* label : control->window()->findChildren<QLabel*>())
        if (label->buddy() == control)
            return label;
    return nullptr;
}

// The layout that holds the widget itself, searched from the given one down.
QLayout* layoutHolding(QLayout* layout, const QWidget* widget)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(const_cast<QWidget*>(widget)) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* found = layoutHolding(layout->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

QLayout* layoutOf(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return parent ? layoutHolding(parent->layout(), widget) : nullptr;
}

const QLabel* labelIn(QLayoutItem* item)
{
    auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
    return label && saysSomething(label->text()) ? label : nullptr;
}

// A label names the input before which it stands only while it names nothing else.
const QLabel* freeLabel(const QLabel* label) { return label && !label->buddy() ? label : nullptr; }

bool isRow(const QBoxLayout* box)
{
    return box && (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft);
}

// A check box or radio button: its caption names it, and the field it unlocks
// beside it ("Filter by type", "Charge by constant amount:").
const QAbstractButton* choiceIn(QLayoutItem* item)
{
    auto* button = item ? qobject_cast<const QAbstractButton*>(item->widget()) : nullptr;
    const bool choice = button && button->isCheckable() && !qobject_cast<const QPushButton*>(button);
    return choice && saysSomething(button->text()) ? button : nullptr;
}

// The heading at the top of a grid's column of fields ("Day", "Month" above
// a row of fields for each kind of date): a label with only fields below it.
const QLabel* columnHeading(const QGridLayout* grid, int row, int column)
{
    for (int above = row - 1; above >= 0; --above) {
        QLayoutItem* item = grid->itemAtPosition(row, column) == grid->itemAtPosition(above, column)
            ? nullptr
            : grid->itemAtPosition(above, column);
        if (!item || !item->widget())
            return nullptr;
        if (qobject_cast<const QLabel*>(item->widget()))
            return freeLabel(labelIn(item));
        if (qobject_cast<const QAbstractButton*>(item->widget()))
            return nullptr;
    }
    return nullptr;
}

// The item just before the input in its row: in a grid the nearest one to its
// side, in a row of a box layout the one before it; none in a column.
QLayoutItem* itemBeside(const QWidget* input)
{
    QLayout* layout = layoutOf(input);
    const int index = layout ? layout->indexOf(const_cast<QWidget*>(input)) : -1;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        for (int before = column - 1; before >= 0; --before)
            if (QLayoutItem* item = grid->itemAtPosition(row, before); item && !item->spacerItem())
                return item;
        return nullptr;
    }
    auto* box = qobject_cast<QBoxLayout*>(layout);
    return isRow(box) && index >= 1 ? box->itemAt(index - 1) : nullptr;
}

// The label just before the input: in a grid, the nearest item to its side,
// else the heading of its column; in a box layout, the item just before it
// (to its side in a row, above it in a column).
const QLabel* labelBefore(const QWidget* input)
{
    QLayout* layout = layoutOf(input);
    if (!layout)
        return nullptr;
    const int index = layout->indexOf(const_cast<QWidget*>(input));
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        if (QLayoutItem* beside = itemBeside(input); beside && qobject_cast<const QLabel*>(beside->widget()))
            return freeLabel(labelIn(beside));
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        return columnHeading(grid, row, column);
    }
    auto* box = qobject_cast<QBoxLayout*>(layout);
    return box && index >= 1 ? freeLabel(labelIn(box->itemAt(index - 1))) : nullptr;
}

bool isInput(const QWidget* control) { return !qobject_cast<const QAbstractButton*>(control); }

// A widget of a row as the row's heading sees it: whether it is the one
// choice of its row (a row of several choices has no heading among them).
struct InRow {
    const QWidget* widget;
    bool onlyChoice;
};

void widgetsOf(QLayoutItem* item, QList<const QWidget*>& into)
{
    if (!item)
        return;
    if (item->widget())
        into << item->widget();
    else if (QLayout* inner = item->layout())
        for (int i = 0; i < inner->count(); ++i)
            widgetsOf(inner->itemAt(i), into);
}

// The widgets of the layout's row that holds the item at `index` (its own
// among them), and those before it; false when the layout is a column.
bool rowAround(QLayout* layout, int index, QList<const QWidget*>& before, QList<const QWidget*>& all)
{
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        QList<QLayoutItem*> seen;
        for (int at = 0; at < grid->columnCount(); ++at) {
            QLayoutItem* item = grid->itemAtPosition(row, at);
            if (!item || seen.contains(item))
                continue;
            seen << item;
            widgetsOf(item, all);
            if (at < column && item != grid->itemAt(index))
                widgetsOf(item, before);
        }
        return true;
    }
    auto* box = qobject_cast<QBoxLayout*>(layout);
    if (!isRow(box))
        return false;
    for (int at = 0; at < box->count(); ++at) {
        widgetsOf(box->itemAt(at), all);
        if (at < index)
            widgetsOf(box->itemAt(at), before);
    }
    return true;
}

const QAbstractButton* onlyChoiceAmong(const QList<const QWidget*>& widgets)
{
    const QAbstractButton* only = nullptr;
    for (const QWidget* widget : widgets) {
        auto* button = qobject_cast<const QAbstractButton*>(widget);
        const bool choice = button && button->isCheckable() && !qobject_cast<const QPushButton*>(button);
        if (!choice || !saysSomething(button->text()))
            continue;
        if (only)
            return nullptr;
        only = button;
    }
    return only;
}

void addNearestFirst(const QList<const QWidget*>& before, const QList<const QWidget*>& all, QList<InRow>& into)
{
    const QAbstractButton* only = onlyChoiceAmong(all);
    for (auto at = before.crbegin(); at != before.crend(); ++at)
        into << InRow {*at, *at == only};
}

// The labels and choices of a form placed by points that stand on the
// widget's line before it, in the form's reading order (a number field reads
// left to right in a Hebrew form, which still reads from the right).
void addPlacedBefore(const QWidget* widget, QList<InRow>& into)
{
    const QWidget* form = widget->parentWidget();
    const int line = widget->geometry().center().y();
    const int middle = widget->geometry().center().x();
    const bool fromRight = form->isRightToLeft();
    QList<const QWidget*> before, all;
    for (const QWidget* other : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool text = qobject_cast<const QLabel*>(other) || qobject_cast<const QAbstractButton*>(other);
        const QRect place = other->geometry();
        if (!text || place.top() > line || place.bottom() < line)
            continue;
        all << other;
        if (other != widget && (fromRight ? place.center().x() > middle : place.center().x() < middle))
            before << other;
    }
    std::sort(before.begin(), before.end(), [fromRight](const QWidget* a, const QWidget* b) {
        return fromRight ? a->geometry().center().x() > b->geometry().center().x()
                         : a->geometry().center().x() < b->geometry().center().x();
    });
    addNearestFirst(before, all, into);
}

bool holdsParts(const QWidget* widget)
{
    return widget && !widget->isWindow() && !qobject_cast<const QGroupBox*>(widget)
        && !qobject_cast<const Dialog*>(widget) && !qobject_cast<const Dialog*>(widget->parentWidget());
}

// What stands before the control in its row, the nearest first: in its row
// of a box layout or a grid, then in the row that holds that row; in a form
// placed by points, on its line. A part of a control (the arrows of a number
// box) with nothing before it stands where that control stands.
QList<InRow> rowBefore(const QWidget* control)
{
    QList<InRow> found;
    for (const QWidget* at = control; at && found.isEmpty(); at = at->parentWidget()) {
        if (QLayout* layout = layoutOf(at)) {
            for (int index = layout->indexOf(const_cast<QWidget*>(at)); layout;) {
                QList<const QWidget*> before, all;
                if (!rowAround(layout, index, before, all))
                    break;
                addNearestFirst(before, all, found);
                auto* outer = qobject_cast<QLayout*>(layout->parent());
                index = outer ? outer->indexOf(layout) : -1;
                layout = outer;
            }
        } else if (at->parentWidget()) {
            addPlacedBefore(at, found);
        }
        if (!holdsParts(at->parentWidget()))
            break;
    }
    return found;
}

const QLabel* ownLabel(const QWidget* control)
{
    if (const QLabel* label = labelFor(control))
        return label;
    return isInput(control) ? labelBefore(control) : nullptr;
}

// What the control's row says of it: the nearest label or lone choice
// before it that heads its part of the row ("Birth date:" before the Hebrew
// date and the picker of that row, "To:" before the second picker of a
// period). A label naming another field is no heading once the control's own
// label stood between ("From date:" tells nothing of the "To date:" field).
const QWidget* rowHeading(const QWidget* control)
{
    const QLabel* own = ownLabel(control);
    bool ownPassed = false;
    for (const InRow& item : rowBefore(control)) {
        if (auto* label = qobject_cast<const QLabel*>(item.widget)) {
            if (!saysSomething(label->text()))
                continue;
            if (label == own) {
                ownPassed = true;
                continue;
            }
            return !label->buddy() || !ownPassed ? label : nullptr;
        }
        if (item.onlyChoice)
            return item.widget;
    }
    return nullptr;
}

QString wordsOf(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return withoutMnemonic(label->text());
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return withoutMnemonic(button->text());
    return QString();
}

// The one check box or radio button of the control's row, in a row of a grid
// or a box layout: the heading of a row without a label ("Align to civil
// date" before its day and month). A row of several choices has none.
const QAbstractButton* onlyChoiceOfRow(const QWidget* control)
{
    QLayout* layout = layoutOf(control);
    QList<const QWidget*> before, all;
    if (!layout || !rowAround(layout, layout->indexOf(const_cast<QWidget*>(control)), before, all))
        return nullptr;
    const QAbstractButton* only = onlyChoiceAmong(all);
    return only == control ? nullptr : only;
}

const QGroupBox* titledGroupOf(const QWidget* control)
{
    for (const QWidget* p = control->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* group = qobject_cast<const QGroupBox*>(p); group && saysSomething(group->title()))
            return group;
    return nullptr;
}

// The one input a group box holds; none when it holds several.
const QWidget* onlyInputOf(const QGroupBox* group)
{
    const QWidget* only = nullptr;
    for (const QWidget* widget : group->findChildren<QWidget*>()) {
        if (!isInput(widget) || widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(group)
            || widget->focusProxy() || (widget->parentWidget() && widget->parentWidget() != group
                && widget->parentWidget()->focusPolicy() != Qt::NoFocus))
            continue;
        if (only)
            return nullptr;
        only = widget;
    }
    return only;
}

// A reader says what kind a control is beside its name: controls of two kinds
// are told apart by it ("Member ID" the field and the choice to browse by it).
int kindOf(const QWidget* control)
{
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->isCheckable() && !qobject_cast<const QPushButton*>(button) ? 1 : 2;
    return 0;
}

bool isNamedControl(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || widget->focusPolicy() != Qt::NoFocus;
}

// The title of the nearest titled part of the window around the control (a
// group box, a tab's pane) that holds none of the others.
QString titleAlone(const QWidget* control, const QList<const QWidget*>& others)
{
    for (const QWidget* p = control->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        QString title;
        if (auto* group = qobject_cast<const QGroupBox*>(p))
            title = group->title();
        else if (qobject_cast<const Dialog*>(p))
            title = p->windowTitle();
        if (!saysSomething(title))
            continue;
        const bool alone = std::none_of(others.begin(), others.end(),
            [control, p](const QWidget* other) { return other != control && p->isAncestorOf(other); });
        if (alone)
            return withoutMnemonic(title);
    }
    return QString();
}

// What tells the control apart from the others of the same name: what its
// row says of it, else the title of its group or pane when none of them
// stands there, else the one choice of its row.
QString distinction(const QWidget* control, const QList<const QWidget*>& namesakes)
{
    if (const QWidget* heading = rowHeading(control))
        return wordsOf(heading);
    if (QString title = titleAlone(control, namesakes); !title.isEmpty())
        return title;
    const QAbstractButton* choice = onlyChoiceOfRow(control);
    return choice ? withoutMnemonic(choice->text()) : QString();
}

// The name with what tells the control apart before it.
QString before(const QString& context, const QString& name)
{
    QString words = context.trimmed();
    if (words.isEmpty() || comparable(words) == comparable(name))
        return name;
    while (words.endsWith(u':'))
        words.chop(1);
    return words.trimmed() + QStringLiteral(": ") + name;
}

// The own name with what tells the control apart before it.
QString toldApart(const QWidget* control, const QString& own, const QList<const QWidget*>& namesakes)
{
    return before(distinction(control, namesakes), own);
}

// Where the control stands in the window, for numbering the rows of a list
// of like controls from the top.
QPoint placeIn(const QWidget* window, const QWidget* control)
{
    const QPoint at = control->mapTo(window, QPoint(0, 0));
    return QPoint(window->isRightToLeft() ? -at.x() : at.x(), at.y());
}

// A list is what a reader hears as one: the program's painted lists as well
// as Qt's item views.
bool isList(const QWidget* widget)
{
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget));
    const QAccessible::Role role = heard ? heard->role() : QAccessible::NoRole;
    return role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree;
}

// The name a label of the window gives the control, or its own caption.
QString labelledName(const QWidget* control)
{
    if (!control->accessibleName().isEmpty())
        return control->accessibleName();
    if (auto* button = qobject_cast<const QAbstractButton*>(control); button && saysSomething(button->text()))
        return withoutMnemonic(button->text());
    if (const QLabel* label = labelFor(control))
        return withoutMnemonic(label->text());
    if (!isInput(control))
        return QString();
    if (const QLabel* label = labelBefore(control))
        return withoutMnemonic(label->text());
    // The title of a group box that holds nothing else to fill in is the
    // input's label.
    if (const QGroupBox* group = titledGroupOf(control); group && onlyInputOf(group) == control)
        return withoutMnemonic(group->title());
    // The check box or radio button just before it, which unlocks it.
    if (const QAbstractButton* choice = choiceIn(itemBeside(control)))
        return withoutMnemonic(choice->text());
    return QString();
}

// The part of the window whose title a list may bear: the page it stands on
// when the page has a title of its own (a tab's pane), else the window.
const QWidget* titledPageOf(const QWidget* control)
{
    for (const QWidget* p = control->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const Dialog*>(p) && saysSomething(p->windowTitle()))
            return p;
    return control->window();
}

// The list a page is about: the one list in sight that no label names (the
// others are named as what they filter or choose); none when several lists
// have no label.
const QWidget* unlabelledListOf(const QWidget* page)
{
    const QWidget* only = nullptr;
    for (const QWidget* widget : page->findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(page) || widget->window() != page->window()
            || !isList(widget) || saysSomething(labelledName(widget)))
            continue;
        if (only)
            return nullptr;
        only = widget;
    }
    return only;
}

const char* const kKindOfValue = "kindOfValue";

// The input a part belongs to: the text of an editable combo box, the edit
// of a spin box.
const QWidget* wholeOf(const QWidget* control)
{
    for (const QWidget* p = control->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return p;
    return nullptr;
}

// A field that says the kind of value it holds is named by what its row
// says and that kind, whatever its own label shows (a date's pattern).
QString nameWithKind(const QWidget* field, const QString& kind)
{
    const QWidget* heading = rowHeading(field);
    return before(heading ? wordsOf(heading) : labelledName(field), kind);
}

} // namespace

void SetKindOfValue(QWidget* field, const QString& kind) { field->setProperty(kKindOfValue, kind); }

QString OwnName(const QWidget* control)
{
    if (const QWidget* whole = wholeOf(control))
        return OwnName(whole);
    if (const QString kind = control->property(kKindOfValue).toString(); saysSomething(kind))
        return nameWithKind(control, kind);
    if (const QString labelled = labelledName(control); !labelled.isEmpty())
        return labelled;
    if (isInput(control)) {
        const QWidget* page = titledPageOf(control);
        return unlabelledListOf(page) == control ? withoutMnemonic(page->windowTitle()) : QString();
    }
    return control->toolTip().trimmed();
}

QString HeardName(const QWidget* control)
{
    if (const QWidget* whole = wholeOf(control))
        return HeardName(whole);
    const QString own = OwnName(control);
    if (!saysSomething(own))
        return own;
    const QWidget* window = control->window();
    QList<const QWidget*> namesakes {control};
    for (const QWidget* other : window->findChildren<QWidget*>()) {
        if (other != control && isNamedControl(other) && !wholeOf(other) && kindOf(other) == kindOf(control)
            && other->isVisibleTo(window) && comparable(OwnName(other)) == comparable(own))
            namesakes << other;
    }
    if (namesakes.size() == 1)
        return own;
    const QString told = toldApart(control, own, namesakes);
    QList<const QWidget*> alike;
    for (const QWidget* other : namesakes)
        if (comparable(toldApart(other, own, namesakes)) == comparable(told))
            alike << other;
    if (alike.size() == 1)
        return told;
    // Alike in their rows too, they may stand in parts of the window titled
    // apart (the two panes of the member accounts); those alike in that too
    // are rows of a list alike in all but their place ("Additional Event:"),
    // numbered from the top.
    const auto titled = [&](const QWidget* widget) {
        const QString title = titleAlone(widget, alike);
        return title.isEmpty() ? told : before(title, told);
    };
    const QString mine = titled(control);
    QList<QPoint> places;
    for (const QWidget* other : alike)
        if (comparable(titled(other)) == comparable(mine))
            places << placeIn(window, other);
    if (places.size() == 1)
        return mine;
    std::sort(places.begin(), places.end(),
        [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
    return mine + u' ' + QString::number(places.indexOf(placeIn(window, control)) + 1);
}
