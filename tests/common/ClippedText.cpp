/*
 * Walks the widget tree of a shown window and gathers one line of text for each fault of layout it
 * meets. The walk goes down through containers and hands every other widget to a check chosen by
 * its class, which works out the room the text needs and the room it has. Those checks meet in one
 * comparison, and the faults pile up in one list in the order of the walk. Line edits get no check
 * in the walk; a separate function measures one at a time.
 */
#include "ClippedText.h"

#include "platform/widgets/CButtonST.h"
#include "platform/widgets/WindowPlacement.h"
#include "ui/CDoubleListBox.h"
#include "ui/CFontStatic.h"
#include "ui/CPropListBox.h"
#include "ui/CStaticBmp.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace {

// Widgets a form builds its body from; everything else is a control that
// places its own inner parts.
bool isContainer(const QWidget* widget)
{
    // The casts accept subclasses too, so a program's own dialog class is still walked into.
    if (qobject_cast<const QDialog*>(widget) || qobject_cast<const QGroupBox*>(widget)
        || qobject_cast<const QStackedWidget*>(widget))
        return true;
    // Here the exact class counts: a QLabel is a QFrame by inheritance but has its own
    // meta-object, so it stays a control. A subclass without Q_OBJECT reports its base's
    // meta-object and passes as the plain base.
    const QMetaObject* type = widget->metaObject();
    if (type == &QWidget::staticMetaObject)
        return true;
    if (type == &QFrame::staticMetaObject) {
        const auto* frame = static_cast<const QFrame*>(widget);
        // A frame drawn as a line is a separator with nothing inside to visit.
        return frame->frameShape() != QFrame::HLine && frame->frameShape() != QFrame::VLine;
    }
    return false;
}

QString nameOf(const QWidget* widget)
{
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    // The property is invalid on widgets that never had it set, and the name then goes without a
    // number.
    const QVariant id = widget->property("ctrlId");
    if (id.isValid())
        name += QStringLiteral(" #%1").arg(id.toInt());
    return name;
}

QSize textSize(const QFont& font, const QString& text)
{
    // With this flag the mnemonic's ampersand takes no width, so "&Save" is measured as "Save".
    return QFontMetrics(font).size(Qt::TextShowMnemonic, text);
}

// Serves one window and one run: the fault list is never emptied, so a second run would repeat the
// first one's lines.
class Finder {
public:
    explicit Finder(QWidget* window) : window_(window) { }

    QStringList run()
    {
        visitContainer(window_);
        return faults_;
    }

private:
    void fault(const QWidget* widget, const QString& text, const QString& what, QSize need, QSize room)
    {
        faults_ << QStringLiteral("%1 \"%2\": %3 needs %4x%5, has %6x%7")
                       .arg(nameOf(widget), text, what)
                       .arg(need.width())
                       .arg(need.height())
                       .arg(room.width())
                       .arg(room.height());
    }
    // Text that fills its room exactly still fits. A caller that cares for one direction passes 0
    // for the other: a need of 120x0 against 100x20 fails on width alone.
    void checkFits(const QWidget* widget, const QString& text, const QString& what, QSize need, QSize room)
    {
        if (need.width() > room.width() || need.height() > room.height())
            fault(widget, text, what, need, room);
    }

    QList<QWidget*> visibleChildren(QWidget* container) const
    {
        QList<QWidget*> children;
        for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Visibility is asked relative to the window, which drops the hidden pages of a stack;
            // they share one place and would otherwise count as overlapping. Child windows float
            // freely, and an empty widget shows nothing.
            if (!child->isWindow() && child->isVisibleTo(window_) && !child->size().isEmpty())
                children << child;
        }
        return children;
    }

    void visitContainer(QWidget* container)
    {
        const QList<QWidget*> children = visibleChildren(container);
        for (int i = 0; i < children.size(); ++i) {
            QWidget* child = children[i];
            // Both rectangles are in the container's coordinates. The window itself is exempt from
            // this test, so only nested containers report a child that sticks out.
            if (container != window_ && !container->rect().contains(child->geometry()))
                faults_ << QStringLiteral("%1 reaches past the edge of %2").arg(nameOf(child), nameOf(container));
            // Starting after i reports each pair once. Neighbours that merely touch, one ending at
            // x 99 and the next starting at 100, do not intersect.
            for (int j = i + 1; j < children.size(); ++j) {
                if (child->geometry().intersects(children[j]->geometry()))
                    faults_ << QStringLiteral("%1 and %2 overlap").arg(nameOf(child), nameOf(children[j]));
            }
            // A group box is both: its title is measured here, and its contents are visited below
            // as a container's.
            if (auto* group = qobject_cast<QGroupBox*>(child))
                checkGroupTitle(group);
            if (isContainer(child))
                visitContainer(child);
            else if (auto* scroll = qobject_cast<QScrollArea*>(child); scroll && scroll->widget())
                visitContainer(scroll->widget()); // a form that scrolls is looked at whole
            else
                checkControl(child);
        }
    }

    void checkGroupTitle(QGroupBox* group)
    {
        if (group->title().isEmpty())
            return;
        // The 16 pixels allow for the room beside the title: a title 90 wide needs a group 106
        // wide. Height is left out.
        const QSize need = textSize(group->font(), group->title()) + QSize(16, 0);
        checkFits(group, group->title(), QStringLiteral("group title"), QSize(need.width(), 0), group->size());
    }

    // The first matching class wins, so the special classes are asked before the general Qt ones.
    // A control that matches none passes unmeasured.
    void checkControl(QWidget* control)
    {
        if (auto* fontStatic = qobject_cast<CFontStatic*>(control))
            checkFontStatic(fontStatic);
        else if (qobject_cast<CStaticBmp*>(control))
            return;
        else if (auto* label = qobject_cast<QLabel*>(control))
            checkLabel(label);
        else if (auto* push = qobject_cast<QPushButton*>(control))
            checkPushButton(push);
        else if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)
            || qobject_cast<QToolButton*>(control))
            checkBySizeHint(control, static_cast<QAbstractButton*>(control)->text());
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            checkCombo(combo);
        else if (auto* props = qobject_cast<CPropListBox*>(control))
            checkPropList(props);
        else if (auto* list = qobject_cast<QListView*>(control))
            checkListView(list);
        else if (auto* doubleList = qobject_cast<CDoubleListBox*>(control))
            checkDoubleList(doubleList);
    }

    void checkLabel(QLabel* label)
    {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return;
        if (label->wordWrap()) {
            // The width is given and the text wraps to it, so only the height can run short.
            const int need = label->heightForWidth(label->width());
            checkFits(label, label->text(), QStringLiteral("wrapped label"), QSize(0, need), label->size());
            return;
        }
        checkFits(label, label->text(), QStringLiteral("label"), label->sizeHint(), label->size());
    }

    void checkFontStatic(CFontStatic* text)
    {
        if (text->text().isEmpty())
            return;
        // Measured with the font the control paints with. The rectangle is made far taller than
        // any text so that wrapping is bounded by width only; a single word too wide for the
        // control still shows up as excess width.
        const QFontMetrics metrics(text->paintFont());
        const QRect need = metrics.boundingRect(
            QRect(0, 0, text->width(), 100000), Qt::TextWordWrap | Qt::AlignHCenter, text->text());
        checkFits(text, text->text(), QStringLiteral("painted text"), need.size(), text->size());
    }

    void checkBySizeHint(QWidget* control, const QString& text)
    {
        if (text.isEmpty())
            return;
        // The style's size hint already counts the check mark or radio circle and the gap beside
        // it.
        checkFits(control, text, QStringLiteral("button"), control->sizeHint(), control->size());
    }

    void checkPushButton(QPushButton* button)
    {
        if (button->text().isEmpty())
            return;
        // The caption stays clear of the rounded border on either side.
        QSize need = textSize(button->font(), button->text()) + QSize(8, 2);
        // A picture adds to the width only: a caption 60x16 beside a bitmap 16 wide needs
        // 60+8+16+6 = 90 by 18. The icon is considered only when there is no such bitmap.
        if (auto* st = qobject_cast<CButtonST*>(button); st && !st->bitmap().isNull())
            need += QSize(st->bitmap().width() + 6, 0);
        else if (!button->icon().isNull())
            need += QSize(button->iconSize().width() + 4, 0);
        checkFits(button, button->text(), QStringLiteral("button"), need, button->size());
    }

    void checkCombo(QComboBox* combo)
    {
        if (combo->currentText().isEmpty())
            return;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        // initFrom fills in only what all widgets share; the style needs these two as well to
        // place the text field, which leaves out the arrow. Only the current entry is measured.
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const QRect field = combo->style()->subControlRect(
            QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        const QSize need = textSize(combo->font(), combo->currentText());
        checkFits(combo, combo->currentText(), QStringLiteral("combo text"), QSize(need.width(), 0), field.size());
    }

    void checkListView(QListView* list)
    {
        QAbstractItemModel* model = list->model();
        if (!model)
            return;
        const int room = list->viewport()->width();
        // At most the first 500 rows are measured, which bounds the work on a long list.
        for (int row = 0; row < std::min(model->rowCount(list->rootIndex()), 500); ++row) {
            const QModelIndex index = model->index(row, list->modelColumn(), list->rootIndex());
            QStyleOptionViewItem option;
            option.initFrom(list);
            option.font = list->font();
            option.decorationSize = list->iconSize();
            option.rect = list->visualRect(index);
            // The delegate counts the icon and its margins along with the text, given the font and
            // icon size set above.
            const QSize need = list->itemDelegateForIndex(index)->sizeHint(option, index);
            checkFits(list, index.data().toString(), QStringLiteral("list item"), QSize(need.width(), 0),
                QSize(room, 0));
        }
    }

    void checkPropList(CPropListBox* list)
    {
        // Each item's text is drawn 10 pixels in from both sides.
        const int room = list->viewport()->width() - 20;
        for (int row = 0; row < list->count(); ++row) {
            const QString text = list->item(row)->text();
            const QSize need = textSize(list->font(), text);
            checkFits(list, text, QStringLiteral("list item"), QSize(need.width(), 0), QSize(room, 0));
        }
    }

    // The texts as the list draws them: an item shortened in its middle is
    // no fault only where its window is as wide as the screen allows.
    void checkDoubleList(CDoubleListBox* list)
    {
        const int room = list->itemsArea().width() - 4;
        QFont bold = list->font();
        bold.setBold(true);
        // A window already as wide as the free screen cannot widen, so shortening is accepted
        // there.
        const bool noRoomToGrow = list->window()->width() >= FreeScreenArea(list->window()).width();
        for (int i = 0; i < list->itemCount(); ++i) {
            for (int line : {0, 1}) {
                const QString whole = line == 0 ? list->firstText(i) : list->secondText(i);
                const QString shown = list->shownText(i, line);
                if (shown != whole && !noRoomToGrow)
                    faults_ << QStringLiteral("%1 \"%2\": shortened to \"%3\" where the window has room to grow")
                                   .arg(nameOf(list), whole, shown);
                // What is measured is the text as shown, so even an accepted shortening must fit.
                // The first line is measured in bold, the second in the list's own font.
                checkFits(list, shown, QStringLiteral("list item"),
                    QSize(textSize(line == 0 ? bold : list->font(), shown).width(), 0), QSize(room, 0));
            }
        }
    }

    QWidget* window_;
    QStringList faults_;
};

} // namespace

QStringList FindClippedText(QWidget* window) { return Finder(window).run(); }

QString FindCutLineEditText(const QLineEdit* edit)
{
    // The room for text inside the frame, less the line edit's own margins.
    QStyleOptionFrame frame;
    frame.initFrom(edit);
    // initFrom leaves the line width at 0, and the contents rectangle would then not be reduced by
    // the frame.
    frame.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
    // With contents 100 wide the room is 96: text 96 wide passes and text 97 wide is reported.
    const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit).width() - 4;
    const int need = edit->fontMetrics().horizontalAdvance(edit->text());
    if (need <= room)
        return QString();
    return QStringLiteral("%1 \"%2\": needs %3, has %4").arg(nameOf(edit), edit->text()).arg(need).arg(room);
}
