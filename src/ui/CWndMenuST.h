// The look of the program's popup menus: windows that opt in (the property
// "XPWndProp_MenuST" set to a non-zero value) get flat, lightly coloured
// popups with a 3-pixel frame, items drawn by CMenuItemST and mnemonics
// matched the desktop's way. The look is a style given to each menu that
// opens for such a window; popups of other windows keep the system look.
#pragma once

#include "platform/WinTypes.h"

#include <QProxyStyle>

class QMenu;

// A window's own highlight colour for its menus (otherwise the desktop's).
struct MenuHighlight {
    bool useOwn = false;
    COLORREF color = 0;
};

class CWndMenuST : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr const char* kWindowProperty = "XPWndProp_MenuST";
    // WM_MENUCHAR answer: execute the item in the low word.
    static constexpr LRESULT MNC_EXECUTE = 2;

    // Watches menus that open while an opted-in window is active and dresses
    // them; once per run (later calls do nothing).
    static void InstallHook();

    // Dresses a menu and its popups for the owner; nothing when enable is off.
    // The menu-bar flag is for a window's own system menu bar, which windows
    // of this program do not have (they use CMenuBarST); it changes nothing.
    static void PrepareMenu(QMenu* menu, QWidget* owner, bool enable, bool menuBar);
    static bool isOptedIn(const QWidget* window);
    static bool isDressed(const QMenu* menu);
    // The highlight colour of the menus that open for the window.
    static void SetHighlight(QWidget* window, MenuHighlight highlight);
    static COLORREF highlightOf(const QMenu* menu);

    // The item whose mnemonic is the typed character: MNC_EXECUTE << 16 | its
    // position, or 0 when none matches. Flags other than 0 or MF_POPUP give 0.
    static LRESULT OnMenuChar(QChar typed, UINT flags, const QMenu* menu);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(
        ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const override;
    int pixelMetric(
        PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
        QStyleHintReturn* returnData = nullptr) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CWndMenuST();
    static CWndMenuST* instance();
    static void paintFrame(QPainter* painter, const QRect& outline);
    bool executeMnemonic(QMenu* menu, QChar typed);
};
