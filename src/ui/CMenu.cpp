/*
 * Builds menus from QMenu and QAction, with command ids and Windows-style state bits kept as
 * dynamic properties of the actions. Single items are found through action(), and marks are
 * changed through setState(), which carries them over to Qt's enabled flag and default action. A
 * handle deletes its QMenu only while it owns it, and adding a popup to another menu gives that
 * ownership up. To show a menu, placePopup() prepares and aligns it; the chosen id then goes to
 * PostCommand(), unless the caller asked for the id itself.
 */
#include "ui/CMenu.h"

#include "platform/widgets/Dialog.h"
#include "ui/CWndMenuST.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <utility>

// Ownership moves along with the pointer, so one handle at most deletes the menu; the source is
// left empty and its destructor does nothing.
CMenu::CMenu(CMenu&& other) noexcept : menu_(other.menu_), owned_(std::exchange(other.owned_, false))
{
    other.menu_ = nullptr;
}

CMenu& CMenu::operator=(CMenu&& other) noexcept
{
    if (this != &other) {
        DestroyMenu();
        menu_ = other.menu_;
        owned_ = std::exchange(other.owned_, false);
        other.menu_ = nullptr;
    }
    return *this;
}

CMenu::~CMenu() { DestroyMenu(); }

CMenu CMenu::FromHandle(QMenu* menu) { return CMenu(menu, false); }

bool CMenu::create()
{
    DestroyMenu();
    menu_ = new QMenu;
    owned_ = true;
    return true;
}

bool CMenu::CreateMenu() { return create(); }

bool CMenu::CreatePopupMenu() { return create(); }

// An empty or borrowed handle is merely cleared. QPointer turns null when the QMenu is destroyed
// elsewhere, for example with its parent, so it isn't deleted twice.
void CMenu::DestroyMenu()
{
    if (owned_ && menu_)
        delete menu_.data();
    menu_ = nullptr;
    owned_ = false;
}

UINT CMenu::commandId(const QAction* action) { return action ? action->property(kCommandProperty).toUInt() : 0; }

UINT CMenu::stateOf(const QAction* action)
{
    if (!action)
        return UINT(-1);
    UINT state = action->property(kStateProperty).toUInt();
    if (action->isSeparator())
        state |= MF_SEPARATOR;
    if (action->menu())
        state |= MF_POPUP;
    return state;
}

// Position and kind bits are dropped here; stateOf() works out MF_SEPARATOR and MF_POPUP from the
// action itself. The state is replaced as a whole, so a caller that changes one mark must pass the
// others along: without MF_DEFAULT the item stops being its menu's default.
void CMenu::setState(QAction* action, UINT state)
{
    state &= MF_GRAYED | MF_DISABLED | MF_CHECKED | MFT_RADIOCHECK | MF_DEFAULT;
    action->setProperty(kStateProperty, state);
    action->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
    for (QObject* holder : action->associatedObjects()) {
        if (QMenu* menu = qobject_cast<QMenu*>(holder)) {
            if (state & MF_DEFAULT)
                menu->setDefaultAction(action);
            else if (menu->defaultAction() == action)
                menu->setDefaultAction(nullptr);
        }
    }
}

bool CMenu::AppendMenu(UINT flags, UINT id, const QString& text)
{
    if (!menu_ || (flags & MF_POPUP))
        return false;
    QAction* action = (flags & MF_SEPARATOR) ? menu_->addSeparator() : menu_->addAction(text);
    action->setProperty(kCommandProperty, (flags & MF_SEPARATOR) ? 0u : id);
    setState(action, flags);
    return true;
}

bool CMenu::AppendMenu(UINT flags, CMenu&& popup, const QString& text)
{
    if (!menu_ || !(flags & MF_POPUP) || !popup.menu_)
        return false;
    QMenu* sub = popup.menu_;
    popup.owned_ = false;
    popup.menu_ = nullptr;
    // setParent() without flags would strip the popup window type and leave the menu a plain child
    // widget, so the flags are passed again.
    sub->setParent(menu_, sub->windowFlags());
    sub->setTitle(text);
    QAction* action = menu_->addMenu(sub);
    action->setProperty(kCommandProperty, UINT(-1));
    setState(action, flags);
    return true;
}

// By position only this menu's own items count, separators included. By command the search goes
// depth first through submenus and returns the first match; separators and items that open popups
// are never matched themselves.
QAction* CMenu::action(UINT item, UINT flags) const
{
    if (!menu_)
        return nullptr;
    const QList<QAction*> actions = menu_->actions();
    if (flags & MF_BYPOSITION)
        return item < UINT(actions.size()) ? actions[qsizetype(item)] : nullptr;
    for (QAction* action : actions) {
        if (!action->isSeparator() && !action->menu() && commandId(action) == item)
            return action;
        if (QMenu* sub = action->menu())
            if (QAction* found = FromHandle(sub).action(item, flags))
                return found;
    }
    return nullptr;
}

bool CMenu::ModifyMenu(UINT item, UINT flags, UINT newId, const QString& text)
{
    QAction* action = this->action(item, flags);
    if (!action)
        return false;
    action->setText(text);
    if (!action->menu())
        action->setProperty(kCommandProperty, newId);
    return true;
}

bool CMenu::DeleteMenu(UINT item, UINT flags)
{
    QAction* action = this->action(item, flags);
    if (!action)
        return false;
    // A popup takes the item that opens it along.
    if (QMenu* sub = action->menu())
        delete sub;
    else
        delete action;
    return true;
}

int CMenu::GetMenuItemCount() const { return menu_ ? int(menu_->actions().size()) : -1; }

UINT CMenu::GetMenuItemID(int position) const
{
    // A negative position becomes a huge UINT, which is out of range, so it gives UINT(-1) too.
    const QAction* action = this->action(UINT(position), MF_BYPOSITION);
    if (!action || action->menu())
        return UINT(-1);
    return action->isSeparator() ? 0 : commandId(action);
}

QString CMenu::GetMenuString(UINT item, UINT flags) const
{
    const QAction* action = this->action(item, flags);
    return action ? action->text() : QString();
}

CMenu CMenu::GetSubMenu(int position) const
{
    const QAction* action = this->action(UINT(position), MF_BYPOSITION);
    return FromHandle(action ? action->menu() : nullptr);
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const { return stateOf(action(item, flags)); }

UINT CMenu::CheckMenuItem(UINT item, UINT flags)
{
    QAction* action = this->action(item, flags);
    if (!action)
        return UINT(-1);
    const UINT state = stateOf(action);
    // Only the MF_CHECKED bit of flags counts: a state of 0x1008 with flags 0 becomes 0x1000, and
    // 0x8 is returned.
    setState(action, (state & ~UINT(MF_CHECKED)) | (flags & MF_CHECKED));
    return state & MF_CHECKED;
}

UINT CMenu::EnableMenuItem(UINT item, UINT flags)
{
    QAction* action = this->action(item, flags);
    if (!action)
        return UINT(-1);
    const UINT state = stateOf(action);
    setState(action, (state & ~UINT(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED)));
    return state & (MF_GRAYED | MF_DISABLED);
}

bool CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags)
{
    if (!menu_)
        return false;
    bool found = false;
    const QList<QAction*> actions = menu_->actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        QAction* action = actions[i];
        const UINT key = (flags & MF_BYPOSITION) ? UINT(i) : commandId(action);
        if (action->isSeparator() || action->menu() || key < first || key > last)
            continue;
        // If item itself lies outside first..last, the whole range loses its bullets and the
        // result is false.
        const UINT state = stateOf(action) & ~UINT(MF_CHECKED | MFT_RADIOCHECK);
        if (key == item) {
            setState(action, state | MF_CHECKED | MFT_RADIOCHECK);
            found = true;
        } else {
            setState(action, state);
        }
    }
    return found;
}

bool CMenu::SetDefaultItem(UINT item, bool byPosition)
{
    if (!menu_)
        return false;
    for (QAction* action : menu_->actions())
        if (action->property(kStateProperty).toUInt() & MF_DEFAULT)
            setState(action, stateOf(action) & ~UINT(MF_DEFAULT));
    if (item == UINT(-1))
        return true;
    QAction* action = this->action(item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!action)
        return false;
    setState(action, stateOf(action) | MF_DEFAULT);
    return true;
}

QPoint CMenu::placePopup(UINT flags, int x, int y, QWidget* owner) const
{
    CWndMenuST::PrepareMenu(menu_, owner, CWndMenuST::isOptedIn(owner), false);
    const bool dressed = CWndMenuST::isDressed(menu_);
    menu_->setLayoutDirection((flags & TPM_LAYOUTRTL) ? Qt::RightToLeft : Qt::LeftToRight);
    // The size is asked after the preparation and the direction, since alignment depends on it.
    // For a menu 120 wide at x = 300, right alignment gives 180 and centring 240.
    const QSize size = menu_->sizeHint();
    if (flags & TPM_RIGHTALIGN)
        x -= size.width();
    else if (flags & TPM_CENTERALIGN)
        x -= size.width() / 2;
    if (flags & TPM_BOTTOMALIGN)
        y -= size.height();
    // Dressed popups sit one pixel higher, so that their frame covers the
    // bottom line of whatever opened them.
    return QPoint(x, dressed ? y - 1 : y);
}

int CMenu::TrackPopupMenu(UINT flags, int x, int y, QWidget* owner)
{
    if (!menu_)
        return 0;
    QAction* chosen = menu_->exec(placePopup(flags, x, y, owner));
    const UINT id = (chosen && !chosen->menu()) ? commandId(chosen) : 0;
    if (flags & TPM_RETURNCMD)
        return int(id);
    if (id != 0)
        PostCommand(owner, id);
    return id != 0;
}

void CMenu::Popup(UINT flags, int x, int y, QWidget* owner)
{
    if (!menu_)
        return;
    // The handlers below capture nothing of this object, so a temporary handle may go away as soon
    // as the menu is shown.
    QMenu* menu = menu_;
    const QPoint at = placePopup(flags, x, y, owner);
    QPointer<QWidget> target(owner);
    // The connection is kept on the heap so that the hide handler can undo it; if it stayed, a
    // menu shown twice would post each chosen command twice.
    auto* chosen = new QMetaObject::Connection;
    *chosen = QObject::connect(menu, &QMenu::triggered, menu, [target](QAction* action) {
        if (!action->menu() && commandId(action) != 0)
            PostCommand(target, commandId(action));
    });
    QObject::connect(
        menu, &QMenu::aboutToHide, menu,
        [chosen] {
            // The chosen action triggers after the menu hides: let it through first.
            QTimer::singleShot(0, [chosen] {
                QObject::disconnect(*chosen);
                delete chosen;
            });
        },
        Qt::SingleShotConnection);
    menu->popup(at);
}

void PostCommand(QWidget* owner, UINT id)
{
    Dialog* dialog = nullptr;
    // The command goes to the owner itself or its nearest parent that is a Dialog; with none, or a
    // null owner, it is dropped.
    for (QWidget* w = owner; w && !dialog; w = w->parentWidget())
        dialog = qobject_cast<Dialog*>(w);
    if (!dialog)
        return;
    QPointer<Dialog> target(dialog);
    QTimer::singleShot(0, dialog, [target, id] {
        if (target)
            target->dispatchCommand(int(id));
    });
}
