/*
 * Lets a screen reader read and choose the items of a CDoubleListBox, which paints them itself. Qt
 * calls the factory for an object that needs an interface; a list gets one whose children are its
 * items, followed by the widget's ordinary children. An item's interface is made when first asked
 * for and kept by index until the list's interface is destroyed. Texts, state and position are not
 * stored in it but read from the list at each call.
 */
#include "ui/DoubleListAccessible.h"

#include "platform/widgets/ControlNames.h"
#include "ui/CDoubleListBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

namespace {

// One item of the list. The list draws its items and has no widget for them,
// so the item is known by its place.
class DoubleListItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    DoubleListItemAccessible(CDoubleListBox* list, int index) : list_(list), index_(index) { }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the caller gets a bare void pointer, which must point at the action
        // base and not at the start of the object.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    // Checked anew at each use, since a client may hold an item after the list was destroyed or
    // shortened. The index is not tied to a row's content: if rows move, the same interface speaks
    // of whatever now stands at that place.
    bool isValid() const override { return list_ && index_ < list_->itemCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return isValid() && list_->window() ? list_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        if (t == QAccessible::Name)
            return list_->firstText(index_);
        if (t == QAccessible::Description)
            return list_->secondText(index_);
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override { }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.selectable = true;
        s.focusable = true;
        s.selected = list_->selectedItem() == index_;
        s.focused = s.selected && list_->hasFocus();
        s.invisible = !list_->isVisible();
        // An empty rectangle is how rect() reports an item out of sight, so the two answers always
        // agree.
        s.offscreen = !rect().isValid();
        s.disabled = !list_->isEnabled();
        return s;
    }

    // Where the item is drawn; nothing for an item scrolled out of sight.
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect area = list_->itemsArea();
        const int shownAt = index_ - list_->topItem();
        const QRect drawn(area.left(), area.top() + shownAt * list_->itemHeight(), area.width(), list_->itemHeight());
        // An item counts as shown only when it fits whole. With items 20 high, an area 50 high and
        // item 3 on top, item 4 is drawn at 20 to 39 and has a rectangle; item 5 would take 40 to
        // 59 and gets none.
        if (shownAt < 0 || !area.contains(drawn))
            return {};
        return QRect(list_->mapToGlobal(drawn.topLeft()), drawn.size());
    }

    QStringList actionNames() const override
    {
        return isValid() && list_->isEnabled() ? QStringList {pressAction()} : QStringList();
    }
    void doAction(const QString& name) override
    {
        // The state is checked again here, because the list may have been disabled or shortened
        // since the client asked for the action names.
        if (name == pressAction() && isValid() && list_->isEnabled())
            list_->SetCurSel(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<CDoubleListBox> list_;
    int index_;
};

// The list: its items, then its scroll bar when shown.
class DoubleListAccessible : public QAccessibleWidget {
public:
    explicit DoubleListAccessible(CDoubleListBox* list) : QAccessibleWidget(list, QAccessible::List) { }

    ~DoubleListAccessible() override
    {
        // The items have no QObject whose end would remove them from Qt's registry, so their
        // interfaces are deleted here by id.
        for (const QAccessible::Id id : std::as_const(itemIds_))
            QAccessible::deleteAccessibleInterface(id);
    }

    // Named as every other input of the window is.
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? HeardName(widget()) : QAccessibleWidget::text(t);
    }

    int childCount() const override { return itemCount() + QAccessibleWidget::childCount(); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0)
            return nullptr;
        if (index < itemCount())
            return item(index);
        // Indexes past the items go on into the widget's own children: with 10 items, child 10 is
        // the base class's child 0. indexOfChild adds the same offset back.
        return QAccessibleWidget::child(index - itemCount());
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only items already handed out can match, so searching the kept ids is enough. Ids left
        // from a longer list are passed over.
        for (auto it = itemIds_.cbegin(); it != itemIds_.cend(); ++it)
            if (it.key() < itemCount() && QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        const int other = QAccessibleWidget::indexOfChild(child);
        return other < 0 ? -1 : itemCount() + other;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Starts at the top item, as those above it are scrolled away and have no rectangle.
        for (int index = list()->topItem(); index < itemCount(); ++index)
            if (item(index)->rect().contains(x, y))
                return item(index);
        return QAccessibleWidget::childAt(x, y);
    }

    // The chosen item, when the list has the keyboard.
    QAccessibleInterface* focusChild() const override
    {
        const int chosen = list()->selectedItem();
        // The range check covers a list with nothing chosen, where a negative index must not
        // become an item.
        return list()->hasFocus() && chosen >= 0 && chosen < itemCount() ? item(chosen) : nullptr;
    }

private:
    CDoubleListBox* list() const { return static_cast<CDoubleListBox*>(widget()); }
    int itemCount() const { return list()->itemCount(); }

    QAccessibleInterface* item(int index) const
    {
        // The same index must give the same interface each time, since clients compare interfaces
        // and hold on to their ids.
        if (const auto known = itemIds_.constFind(index); known != itemIds_.cend())
            return QAccessible::accessibleInterface(*known);
        auto* made = new DoubleListItemAccessible(list(), index);
        // Registering hands the interface to Qt's registry, which owns it from then on; only the
        // id is kept here.
        itemIds_.insert(index, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // Mutable because items are made within const queries.
    mutable QHash<int, QAccessible::Id> itemIds_;
};

QAccessibleInterface* doubleListInterface(const QString&, QObject* object)
{
    if (auto* list = qobject_cast<CDoubleListBox*>(object))
        return new DoubleListAccessible(list);
    // Null tells Qt that this factory does not serve the object, so it goes on to the others.
    return nullptr;
}

} // namespace

void InstallDoubleListAccessibility()
{
    // The static's initializer runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(doubleListInterface);
        return true;
    }();
    (void)installed;
}
