// A menu bar that a dialog places in its client area: it paints the top-level
// items of its menu itself (flat or two-colour gradient background, a hot
// item under the mouse, a pressed item whose drop-down is open, laid out from
// the right edge in right-to-left mode), opens the drop-downs for the dialog,
// which receives their commands, and gives keyboard access: Alt alone opens
// the first drop-down, Alt with a mnemonic opens its item (the Latin letter
// typed or the Hebrew letter on the same key), the arrows move between items
// and Enter executes an item that has no drop-down.
//
// The bar watches the key events of its own window by itself, so the host
// needs no forwarding; TranslateKey is that handling.
#pragma once

#include "platform/WinTypes.h"
#include "ui/CMemoryDC.h"
#include "ui/CMenu.h"

#include <QBasicTimer>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <vector>

class QMenu;

class CMenuBarST : public QWidget {
    Q_OBJECT
public:
    explicit CMenuBarST(QWidget* parent = nullptr);
    ~CMenuBarST() override;

    // The bar owns its menu and destroys it when replaced or destroyed.
    void SetMenu(CMenu menu);
    CMenu& GetMenu() { return menu_; }

    // Colours and flags take effect at the next RedrawBar.
    void SetStartColor(COLORREF color) { startColor_ = color; }
    void SetEndColor(COLORREF color) { endColor_ = color; }
    void SetHotColor(COLORREF color) { hotColor_ = color; }
    void SetGradient(bool on) { gradient_ = on; }
    void SetRightToLeft(bool on) { rightToLeft_ = on; }
    COLORREF startColor() const { return startColor_; }
    COLORREF endColor() const { return endColor_; }
    COLORREF hotColor() const { return hotColor_; }
    bool isRightToLeft() const { return rightToLeft_; }

    // Renders the bar afresh and shows it.
    void RedrawBar();
    // Draws the hot item, if any, into the off-screen picture only.
    void DrawHotItem();
    // The keyboard entry: Alt and Alt with a mnemonic (key presses, releases
    // and shortcut overrides of the bar's window). True when handled.
    bool TranslateKey(QEvent* event);

    // What the bar shows now (-1 none), for hosts and tests.
    int hotItem() const { return hot_; }
    int openItem() const { return open_; }
    bool isDropDownOpen() const { return !trackedMenu_.isNull(); }
    QMenu* openDropDown() const { return trackedMenu_; }
    // An arrow or the mouse chose another item, which opens in a moment.
    bool isSwitchPending() const { return pending_ >= 0; }
    int itemCount() const { return int(itemRects_.size()); }
    QRect itemRect(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RenderBar();
    void DrawOpenItem();
    void drawItemText(CDC& dc, int index);
    void shadeTrailingColumns(CDC& dc, const QRect& item);
    void OpenItem(int index, bool skipToDropDown, bool selectOnly);
    void trackDropDown(int index);
    void endTracking();
    void HotTrack(const QPoint& point);
    bool FilterMenuMessage(QMenu* menu, QEvent* event);
    void closeDropDown();
    void postItemCommand(int index);
    void takeFocus();
    void restoreFocus();

    bool hasDropDown(int index) const;
    int itemAt(const QPoint& point) const;
    int neighbour(int index, bool leftKey) const;
    QChar mnemonicOf(int index) const;
    int itemForAltKey(const QKeyEvent& key) const;
    bool parentReady() const;
    bool isFirstKeyReceiver(QObject* watched) const;

    CMenu menu_;
    std::vector<QRect> itemRects_;
    COLORREF startColor_;
    COLORREF endColor_;
    COLORREF hotColor_;
    bool gradient_ = false;
    bool rightToLeft_ = false;
    int hot_ = -1;
    int open_ = -1;
    int pending_ = -1;
    bool ignoreNext_ = false;
    bool tracking_ = false;
    bool altAlone_ = false;
    QRect savedClient_;
    QPoint lastMouse_;
    QPointer<QWidget> previousFocus_;
    QPointer<QMenu> trackedMenu_;
    QBasicTimer pendingTimer_;
    CMemoryDC buffer_;

    // At most one bar tracks a drop-down at a time.
    static inline CMenuBarST* trackedBar_ = nullptr;
};
