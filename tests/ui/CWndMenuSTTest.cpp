/*
 * Drives menus through a host window and checks mnemonic lookup, which menus get the custom look,
 * item sizes and painted colours. A test either opens a menu as a user would, by keyboard or by
 * running it under the host, or hands a menu straight to the code that dresses it, then reads
 * state, geometry or pixels. Calls that open a menu block until it closes, so those tests queue
 * their input on a zero timer beforehand.
 */
#include "MenuTestHost.h"

#include "ui/CMenuItemST.h"
#include "ui/DrawingHelpers.h"
#include "ui/SystemColors.h"

#include <gtest/gtest.h>

#include <QTimer>

namespace {

using namespace menutest;

TEST(CWndMenuST, OnMenuCharFindsTheFirstItemWithTheMnemonic)
{
    QMenu menu;
    for (const char* text : {"&New", "Save &As\tCtrl+S", "R&&D", "&&Nothing", "Re&do &it", "\t&Accel only",
             "&\xD7\xA9\xD7\x9E\xD7\x95\xD7\xA8"})
        menu.addAction(QString::fromUtf8(text));
    struct Case {
        const char* typed;
        UINT flags;
        LRESULT expected;
    };
    // A match carries MNC_EXECUTE in the high word and the item's position in the low word, so a
    // hit on item 0 still differs from the plain 0 that means no match. Typing "A" gives position
    // 1, the "Save &As" item.
    const LRESULT execute = CWndMenuST::MNC_EXECUTE << 16;
    const Case cases[] = {
        {"n", MF_POPUP, execute | 0},
        {"A", MF_POPUP, execute | 1}, // the label only: not the accelerator text of item 5
        {"d", MF_POPUP, execute | 4}, // "&&" is no mnemonic
        {"i", 0, execute | 4}, // the last marker of a label counts too
        {"\xD7\xA9", MF_POPUP, execute | 6}, {"x", MF_POPUP, 0},
        {"n", MF_POPUP | 0x2000, 0}, // the system menu is not ours
    };
    // Only the first UTF-16 unit is passed on. The Hebrew letter takes two bytes in UTF-8 but one
    // unit here, so it arrives whole.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CWndMenuST::OnMenuChar(QString::fromUtf8(c.typed)[0], c.flags, &menu)) << c.typed;
}

TEST(CWndMenuST, TypedMnemonicExecutesTheFirstMatchingItem)
{
    Host host(false, editorMenu(false));
    host.open();
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 1, QStringLiteral("&Save"));
    menu.AppendMenu(MF_STRING, 2, QStringLiteral("&Send"));
    // TrackPopupMenu runs its own event loop, so the key press must be queued before the call;
    // placed after it, it would not run until the menu had closed.
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_S, Qt::NoModifier); });
    // Both labels have S as their mnemonic; the result is the command id of the first, not its
    // position.
    EXPECT_EQ(1, menu.TrackPopupMenu(TPM_RETURNCMD, 40, 40, &host));
    QTimer::singleShot(0, [] {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup, Qt::Key_Q, Qt::NoModifier); // no item: dropped, the menu stays
        QTest::keyClick(popup, Qt::Key_Escape);
    });
    EXPECT_EQ(0, menu.TrackPopupMenu(TPM_RETURNCMD, 40, 40, &host));
}

TEST(CWndMenuST, OnlyOptedInWindowsGetTheLook)
{
    for (bool optIn : {true, false}) {
        Host host(false, editorMenu(false), optIn);
        host.open();
        host.altTap();
        QMenu* dropDown = host.popup();
        ASSERT_NE(nullptr, dropDown);
        EXPECT_EQ(optIn, CWndMenuST::isDressed(dropDown));
        // The nested submenu is checked without being opened, so the look must already have
        // reached it when its parent was opened.
        EXPECT_EQ(optIn, CWndMenuST::isDressed(host.bar->GetMenu().GetSubMenu(0).GetSubMenu(3).handle()))
            << "submenus too";
        host.key(Qt::Key_Escape);
        host.settle();
    }
    QMenu plain;
    CWndMenuST::PrepareMenu(&plain, nullptr, false, false);
    EXPECT_FALSE(CWndMenuST::isDressed(&plain)) << "enable off changes nothing";
}

TEST(CWndMenuST, MenusOpenedDirectlyUnderAnOptedInWindowAreDressed)
{
    for (bool optIn : {true, false}) {
        Host host(false, editorMenu(false), optIn);
        host.open();
        // Nothing in this test calls PrepareMenu, so the look has to come from the hook. It is
        // installed in both passes, which leaves the opt-in as the only difference.
        CWndMenuST::InstallHook();
        QMenu menu(&host);
        menu.addAction(QStringLiteral("&Copy"));
        bool dressed = false;
        // The state is read while the menu is open, and close() then ends exec(). Capturing locals
        // by reference works because exec() does not return before that.
        QTimer::singleShot(0, [&] {
            dressed = CWndMenuST::isDressed(&menu);
            menu.close();
        });
        menu.exec(host.mapToGlobal(QPoint(30, 30)));
        EXPECT_EQ(optIn, dressed);
    }
}

TEST(CWndMenuST, ItemsAreSizedFromTheWidestLabelAndAccelerator)
{
    Host host(false, editorMenu(false));
    host.open();
    QMenu* menu = host.bar->GetMenu().GetSubMenu(0).handle();
    CWndMenuST::PrepareMenu(menu, &host, true, false);
    // Polishing settles the menu's final font, so the metrics below measure the same font the
    // items use.
    menu->ensurePolished();
    const QFontMetrics fm(menu->font());
    QFont bold = menu->font();
    bold.setBold(true);
    // "New" is measured in bold and the other labels in the plain font, so the bold one can be the
    // widest even when its plain text is not.
    const int newWidth = QFontMetrics(bold).horizontalAdvance(QStringLiteral("New"));
    const int widestLabel = std::max({newWidth, fm.horizontalAdvance(QStringLiteral("Open...")),
        fm.horizontalAdvance(QStringLiteral("Recent")), fm.horizontalAdvance(QStringLiteral("Exit"))});
    const int widestAccel
        = std::max(fm.horizontalAdvance(QStringLiteral("Ctrl+N")), fm.horizontalAdvance(QStringLiteral("Ctrl+O")));
    const QList<QAction*> actions = menu->actions();
    // A row is at least 20 pixels high: a font height of 13 gives max(16, 15) + 4 = 20, and one of
    // 20 gives 26.
    const int itemHeight = std::max(16, fm.height() + 2) + 4;
    EXPECT_EQ(itemHeight, menu->actionGeometry(actions[0]).height());
    EXPECT_EQ(fm.height() / 2 + 2, menu->actionGeometry(actions[2]).height());
    EXPECT_EQ(3, menu->actionGeometry(actions[0]).top()) << "below the 3-pixel frame";
    const int accelAlt = fm.horizontalAdvance(QStringLiteral("Alt+F4"));
    // The widest label and the widest accelerator are added even when they belong to different
    // items. With 50 and 40 pixels each item is 50 + 40 + 57 = 147 wide.
    EXPECT_EQ(widestLabel + std::max(widestAccel, accelAlt) + 42 + 15, menu->actionGeometry(actions[0]).width());
    // The menu adds its 3-pixel frame on both sides.
    EXPECT_EQ(menu->actionGeometry(actions[0]).width() + 6, menu->sizeHint().width());

    // A text that starts with a tab has no label and adds nothing to the widest.
    QMenu lone;
    lone.addAction(QStringLiteral("\tCtrl+Q"));
    CWndMenuST::PrepareMenu(&lone, &host, true, false);
    EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("Ctrl+Q")) + 42 + 15, lone.actionGeometry(lone.actions()[0]).width());
}

TEST(CWndMenuST, FrameAndHighlightColours)
{
    Host host(false, editorMenu(false));
    const COLORREF own = RGB(40, 120, 60);
    // The colour is set for this one window, before the menu opens, so the drop-down is painted
    // with it from the start.
    CWndMenuST::SetHighlight(&host, MenuHighlight {true, own});
    host.open();
    host.altTap();
    QMenu* dropDown = host.popup();
    ASSERT_NE(nullptr, dropDown);
    // Moves the highlight onto the first item, whose border and fill are sampled below.
    host.key(Qt::Key_Down);
    QApplication::processEvents();
    const QImage shot = dropDown->grab().toImage();
    const QColor menuColour = qColorFrom(CMenuItemST::menuColor());
    EXPECT_EQ(QColor(105, 105, 105), shot.pixelColor(0, 0));
    EXPECT_EQ(QColor(105, 105, 105), shot.pixelColor(shot.width() - 1, shot.height() - 1));
    // Of the 3-pixel frame only the outermost line is grey; the two pixels inside it take the menu
    // colour.
    EXPECT_EQ(menuColour, shot.pixelColor(1, 5));
    EXPECT_EQ(menuColour, shot.pixelColor(2, 5));
    const QRect first = dropDown->actionGeometry(dropDown->actions()[0]);
    EXPECT_EQ(qColorFrom(own), shot.pixelColor(first.left(), first.center().y()))
        << "the window's own highlight frames the item";
    // The fill is derived from the window's colour and is not the colour itself, so this sample
    // lies inside the border, 25 pixels in and 2 down.
    EXPECT_EQ(qColorFrom(AdjustColorHls(own, 70, -57)), shot.pixelColor(first.left() + 25, first.top() + 2));
}

} // namespace
