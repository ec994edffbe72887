/*
 * Gives assistive tools an interface for each painted tab, though no widget stands behind it. Once
 * the factory is installed, Qt calls tabStripInterface for an object it needs an interface for,
 * and a CTabST gets a TabStripAccessible. That one makes a PageTabAccessible when a tab is first
 * asked for, registers it and keeps its id in tabIds_. Child numbers run through the tabs first
 * and then through the widget's own children, so every index is shifted by the tab count between
 * the two.
 */
#include "ui/TabStripAccessible.h"

#include "ui/CTabST.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

namespace {

// One tab of a strip. The strip draws its tabs and has no widget for them, so
// the tab is known by its place.
class PageTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PageTabAccessible(CTabST* strip, int index) : strip_(strip), index_(index) { }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the action base sits at another address than the object, and a void
        // pointer cannot be adjusted later.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    // The interface can outlive its tab: strip_ turns null when the strip is destroyed, and the
    // index may lie past the end after tabs are removed. The methods that read the tab check this
    // first.
    bool isValid() const override { return strip_ && index_ < strip_->GetItemCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return isValid() && strip_->window() ? strip_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(strip_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? strip_->GetItemText(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override { }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.selectable = true;
        s.selected = strip_->GetCurSel() == index_;
        s.invisible = !strip_->isVisible();
        s.disabled = !strip_->isEnabled();
        return s;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // The outline is in strip coordinates, while accessibility rectangles are in screen
        // coordinates.
        const QRect onStrip = strip_->tabOutline(index_, false).boundingRect();
        return QRect(strip_->mapToGlobal(onStrip.topLeft()), onStrip.size());
    }

    QStringList actionNames() const override
    {
        return isValid() && strip_->isEnabled() ? QStringList {pressAction()} : QStringList();
    }
    void doAction(const QString& name) override
    {
        // Repeats the conditions of actionNames, since the strip may have been disabled since the
        // names were read.
        if (name == pressAction() && isValid() && strip_->isEnabled())
            strip_->SetCurSel(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<CTabST> strip_;
    int index_;
};

// The strip: its tabs first, then the pages and whatever else it holds.
class TabStripAccessible : public QAccessibleWidget {
public:
    explicit TabStripAccessible(CTabST* strip) : QAccessibleWidget(strip, QAccessible::PageTabList) { }

    // The tabs have no QObject whose end would remove them from Qt's cache, so the strip
    // unregisters and deletes them here.
    ~TabStripAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(tabIds_))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return tabCount() + QAccessibleWidget::childCount(); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0)
            return nullptr;
        if (index < tabCount())
            return tab(index);
        // With 3 tabs, index 4 is the widget's own child 1.
        return QAccessibleWidget::child(index - tabCount());
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Entries of removed tabs stay in the hash; without the check against tabCount() their
        // index would now name a page.
        for (auto it = tabIds_.cbegin(); it != tabIds_.cend(); ++it)
            if (it.key() < tabCount() && QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        const int other = QAccessibleWidget::indexOfChild(child);
        // A child not found must stay -1; adding the tab count would turn it into the last tab.
        return other < 0 ? -1 : tabCount() + other;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point comes in screen coordinates, and a miss on the tabs goes on to the pages.
        const int hit = strip()->hitTest(strip()->mapFromGlobal(QPoint(x, y)));
        return hit >= 0 ? tab(hit) : QAccessibleWidget::childAt(x, y);
    }

private:
    CTabST* strip() const { return static_cast<CTabST*>(widget()); }
    int tabCount() const { return strip()->GetItemCount(); }

    QAccessibleInterface* tab(int index) const
    {
        // The same interface is handed out each time for an index, so ids stay stable and
        // indexOfChild can compare pointers.
        if (const auto known = tabIds_.constFind(index); known != tabIds_.cend())
            return QAccessible::accessibleInterface(*known);
        auto* made = new PageTabAccessible(strip(), index);
        tabIds_.insert(index, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // Mutable because the const child() and childAt() create tabs on demand.
    mutable QHash<int, QAccessible::Id> tabIds_;
};

QAccessibleInterface* tabStripInterface(const QString&, QObject* object)
{
    if (auto* strip = qobject_cast<CTabST*>(object))
        return new TabStripAccessible(strip);
    // Null lets Qt try the other factories for this object.
    return nullptr;
}

} // namespace

void InstallTabStripAccessibility()
{
    // The static's initialiser runs once, so later calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(tabStripInterface);
        return true;
    }();
    (void)installed;
}
