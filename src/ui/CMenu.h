// A menu in the Windows sense over QMenu: items by position or by command id,
// with their check marks, radio bullets, grey state, default item and
// accelerator text after a tab ("&Save\tCtrl+S"). A menu bar's menu is a
// menu whose items open popups; a popup is shown for an owner window, which
// receives the chosen command.
//
// Marks are kept by the menu, not by Qt: choosing an item never ticks or
// unticks it by itself; the owner does that in its command handler.
#pragma once

#include "platform/WinTypes.h"

#include <QPointer>
#include <QString>

class QAction;
#include <QMenu>
class QWidget;

// Item flags (AppendMenu, ModifyMenu, GetMenuState, CheckMenuItem, EnableMenuItem).
enum : UINT {
    MF_STRING = 0x0,
    MF_ENABLED = 0x0,
    MF_UNCHECKED = 0x0,
    MF_BYCOMMAND = 0x0,
    MF_GRAYED = 0x1,
    MF_DISABLED = 0x2,
    MF_CHECKED = 0x8,
    MF_POPUP = 0x10,
    MFT_RADIOCHECK = 0x200,
    MF_BYPOSITION = 0x400,
    MF_SEPARATOR = 0x800,
    MF_DEFAULT = 0x1000,
};

// TrackPopupMenu flags.
enum : UINT {
    TPM_LEFTBUTTON = 0x0,
    TPM_LEFTALIGN = 0x0,
    TPM_TOPALIGN = 0x0,
    TPM_RIGHTBUTTON = 0x2,
    TPM_CENTERALIGN = 0x4,
    TPM_RIGHTALIGN = 0x8,
    TPM_BOTTOMALIGN = 0x20,
    TPM_RETURNCMD = 0x100,
    TPM_LAYOUTRTL = 0x8000,
};

class CMenu {
public:
    CMenu() = default;
    CMenu(CMenu&& other) noexcept;
    CMenu& operator=(CMenu&& other) noexcept;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    // Destroys the menu when this object made it.
    ~CMenu();

    // A handle on a menu that someone else owns.
    static CMenu FromHandle(QMenu* menu);

    bool CreateMenu(); // the items of a menu bar
    bool CreatePopupMenu();
    void DestroyMenu();
    QMenu* handle() const { return menu_; }
    bool IsMenu() const { return !menu_.isNull(); }

    // MF_STRING (with MF_GRAYED, MF_CHECKED, MFT_RADIOCHECK, MF_DEFAULT) or MF_SEPARATOR.
    bool AppendMenu(UINT flags, UINT id = 0, const QString& text = QString());
    // MF_POPUP: the popup becomes part of this menu and is destroyed with it.
    bool AppendMenu(UINT flags, CMenu&& popup, const QString& text);
    // Replaces an item's text and command (MF_BYCOMMAND or MF_BYPOSITION).
    bool ModifyMenu(UINT item, UINT flags, UINT newId, const QString& text);
    // Removes an item; a popup it opens is destroyed.
    bool DeleteMenu(UINT item, UINT flags);

    int GetMenuItemCount() const;
    // The command of the item at a position: 0 for a separator, UINT(-1) for
    // an item that opens a popup or a position out of range.
    UINT GetMenuItemID(int position) const;
    QString GetMenuString(UINT item, UINT flags) const;
    // The popup that the item at a position opens; an empty handle when none.
    CMenu GetSubMenu(int position) const;

    // MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_SEPARATOR, MF_POPUP, MFT_RADIOCHECK,
    // MF_DEFAULT of an item, or UINT(-1) when there is no such item.
    UINT GetMenuState(UINT item, UINT flags) const;
    // Each returns the item's previous check or enable state, UINT(-1) when missing.
    UINT CheckMenuItem(UINT item, UINT flags);
    UINT EnableMenuItem(UINT item, UINT flags);
    // Marks one item of the range first..last with a radio bullet and clears the others.
    bool CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags);
    bool SetDefaultItem(UINT item, bool byPosition = false);

    // Shows the popup at a screen point and waits for the user. With
    // TPM_RETURNCMD the chosen command is returned (0 for none); otherwise the
    // owner receives it as a command and the result says whether one was chosen.
    int TrackPopupMenu(UINT flags, int x, int y, QWidget* owner);
    // The same without waiting: the owner receives the chosen command.
    void Popup(UINT flags, int x, int y, QWidget* owner);

    // The item itself (an image is its icon).
    QAction* action(UINT item, UINT flags) const;
    static UINT commandId(const QAction* action);
    static UINT stateOf(const QAction* action);

    // Names of the properties that carry an item's command and state.
    static constexpr const char* kCommandProperty = "menuCommandId";
    static constexpr const char* kStateProperty = "menuItemState";

private:
    explicit CMenu(QMenu* menu, bool owned) : menu_(menu), owned_(owned) { }
    bool create();
    QPoint placePopup(UINT flags, int x, int y, QWidget* owner) const;
    static void setState(QAction* action, UINT state);

    QPointer<QMenu> menu_;
    bool owned_ = false;
};

// Delivers a command to a window as the click of a control with that id
// would, after the current event (a posted WM_COMMAND).
void PostCommand(QWidget* owner, UINT id);
