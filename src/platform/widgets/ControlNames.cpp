#include "platform/widgets/ControlNames.h"

#include "platform/widgets/Dialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QBoxLayout>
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

// The first label of the control's row: of its grid row, of its row of a box
// layout, or, in a form placed by points, the label of the parent's that
// stands first (in reading order) on the control's line.
const QLabel* firstLabelOfRow(const QWidget* control)
{
    if (QLayout* layout = layoutOf(control)) {
        const int index = layout->indexOf(const_cast<QWidget*>(control));
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            for (int first = 0; first < column; ++first)
                if (const QLabel* label = labelIn(grid->itemAtPosition(row, first)))
                    return label;
            return nullptr;
        }
        auto* box = qobject_cast<QBoxLayout*>(layout);
        for (int first = 0; isRow(box) && first < index; ++first)
            if (const QLabel* label = labelIn(box->itemAt(first)))
                return label;
        return nullptr;
    }
    const QWidget* parent = control->parentWidget();
    if (!parent)
        return nullptr;
    const int line = control->geometry().center().y();
    const QLabel* first = nullptr;
    const bool fromRight = control->isRightToLeft();
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect place = label->geometry();
        if (!saysSomething(label->text()) || place.top() > line || place.bottom() < line)
            continue;
        if (!first || (fromRight ? place.right() > first->geometry().right() : place.left() < first->geometry().left()))
            first = label;
    }
    return first;
}

// The one check box or radio button of the control's row, in a row of a grid
// or a box layout: the heading of a row without a label ("Align to civil
// date" before its day and month). A row of several choices has none.
const QAbstractButton* onlyChoiceOfRow(const QWidget* control)
{
    QLayout* layout = layoutOf(control);
    QList<QLayoutItem*> row;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int line = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(const_cast<QWidget*>(control)), &line, &column, &rows, &columns);
        for (int at = 0; at < grid->columnCount(); ++at)
            row << grid->itemAtPosition(line, at);
    } else if (auto* box = qobject_cast<QBoxLayout*>(layout); isRow(box)) {
        for (int at = 0; at < box->count(); ++at)
            row << box->itemAt(at);
    }
    const QAbstractButton* only = nullptr;
    for (QLayoutItem* item : row) {
        const QAbstractButton* choice = choiceIn(item);
        if (choice && only && choice != only)
            return nullptr;
        only = choice ? choice : only;
    }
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

// What tells the control apart from the others of the same name: its group's
// title when none of them stands in that group, else the first label of its row.
QString distinction(const QWidget* control, const QList<const QWidget*>& namesakes)
{
    if (const QGroupBox* group = titledGroupOf(control)) {
        const bool alone = std::none_of(namesakes.begin(), namesakes.end(),
            [control, group](const QWidget* other) { return other != control && group->isAncestorOf(other); });
        if (alone)
            return withoutMnemonic(group->title());
    }
    if (const QLabel* row = firstLabelOfRow(control))
        return withoutMnemonic(row->text());
    const QAbstractButton* choice = onlyChoiceOfRow(control);
    return choice ? withoutMnemonic(choice->text()) : QString();
}

// The own name with what tells the control apart before it.
QString toldApart(const QWidget* control, const QString& own, const QList<const QWidget*>& namesakes)
{
    QString context = distinction(control, namesakes);
    if (context.isEmpty() || comparable(context) == comparable(own))
        return own;
    while (context.endsWith(u':'))
        context.chop(1);
    return context.trimmed() + QStringLiteral(": ") + own;
}

// Where the control stands in the window, for numbering the rows of a list
// of like controls from the top.
QPoint placeIn(const QWidget* window, const QWidget* control)
{
    const QPoint at = control->mapTo(window, QPoint(0, 0));
    return QPoint(control->isRightToLeft() ? -at.x() : at.x(), at.y());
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

} // namespace

QString OwnName(const QWidget* control)
{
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
    const QString own = OwnName(control);
    if (!saysSomething(own))
        return own;
    const QWidget* window = control->window();
    QList<const QWidget*> namesakes {control};
    for (const QWidget* other : window->findChildren<QWidget*>()) {
        if (other != control && isNamedControl(other) && kindOf(other) == kindOf(control)
            && other->isVisibleTo(window) && comparable(OwnName(other)) == comparable(own))
            namesakes << other;
    }
    if (namesakes.size() == 1)
        return own;
    const QString told = toldApart(control, own, namesakes);
    // Rows of a list alike in all but their place ("Additional Event:") are
    // numbered from the top.
    QList<QPoint> alike;
    for (const QWidget* other : namesakes)
        if (comparable(toldApart(other, own, namesakes)) == comparable(told))
            alike << placeIn(window, other);
    if (alike.size() == 1)
        return told;
    std::sort(alike.begin(), alike.end(),
        [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
    return told + u' ' + QString::number(alike.indexOf(placeIn(window, control)) + 1);
}
