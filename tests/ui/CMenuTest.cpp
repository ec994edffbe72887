/*
 * Exercises CMenu as a Win32-style menu laid over QMenu: finding items by position or command,
 * their state flags, changing and deleting them, ownership of the popup, and tracking a popup on
 * screen. blocksMenu() supplies a small popup, while editorMenu() and Host supply a menu bar and a
 * window to receive commands. Tracking blocks until the popup closes, so the tests that open one
 * queue their keystrokes on a zero timer before the call.
 */
#include "MenuTestHost.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTimer>

namespace {

using namespace menutest;

// The three adjacent ids 30128 to 30130 form the range for the radio steps, and the grey last item
// serves the enabling steps. The menu is returned by value, so the caller becomes its owner.
CMenu blocksMenu()
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 30128, QStringLiteral("Numbers Only"));
    menu.AppendMenu(MF_STRING, 30129, QStringLiteral("A"));
    menu.AppendMenu(MF_STRING, 30130, QStringLiteral("B"));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 30121, QStringLiteral("Reset block\tDel"));
    return menu;
}

TEST(CMenu, ItemsByPositionAndByCommand)
{
    CMenu bar = editorMenu(false);
    EXPECT_EQ(4, bar.GetMenuItemCount());
    EXPECT_EQ(UINT(-1), bar.GetMenuItemID(0)) << "an item that opens a popup";
    EXPECT_EQ(UINT(ID_CLOSE), bar.GetMenuItemID(2));
    // Position 9 lies past the four items and gives the same -1 as an item that opens a popup, so
    // -1 alone does not tell the two apart.
    EXPECT_EQ(UINT(-1), bar.GetMenuItemID(9));
    EXPECT_FALSE(bar.GetSubMenu(2).IsMenu());
    CMenu file = bar.GetSubMenu(0);
    ASSERT_TRUE(file.IsMenu());
    EXPECT_EQ(0u, file.GetMenuItemID(2)) << "a separator";
    EXPECT_EQ(QStringLiteral("E&xit\tAlt+F4"), bar.GetMenuString(ID_EXIT, MF_BYCOMMAND)) << "found in a popup";
    EXPECT_EQ(QStringLiteral("&View"), bar.GetMenuString(1, MF_BYPOSITION));
    EXPECT_EQ(UINT(MF_POPUP), bar.GetMenuState(0, MF_BYPOSITION));
    EXPECT_EQ(UINT(-1), bar.GetMenuState(999, MF_BYCOMMAND));
}

TEST(CMenu, StatesOfItems)
{
    CMenu menu = blocksMenu();
    struct Case {
        const char* step;
        std::function<UINT(CMenu&)> act;
        UINT expectedResult;
        UINT item;
        UINT expectedState;
    };
    // The steps share one menu and run in order, each starting from the state the last one left.
    // CheckMenuItem and EnableMenuItem return the state before the call: the first "check" gives
    // MF_UNCHECKED, the second MF_CHECKED. After "missing item" the state of 30128 is read to show
    // that the failed call changed nothing there.
    const Case cases[] = {
        {"check", [](CMenu& m) { return m.CheckMenuItem(30129, MF_CHECKED); }, MF_UNCHECKED, 30129, MF_CHECKED},
        {"check again", [](CMenu& m) { return m.CheckMenuItem(30129, MF_CHECKED); }, MF_CHECKED, 30129, MF_CHECKED},
        {"uncheck by position", [](CMenu& m) { return m.CheckMenuItem(1, MF_BYPOSITION | MF_UNCHECKED); }, MF_CHECKED,
            30129, 0},
        {"enable a grey item", [](CMenu& m) { return m.EnableMenuItem(30121, MF_ENABLED); }, MF_GRAYED, 30121, 0},
        {"grey it again", [](CMenu& m) { return m.EnableMenuItem(30121, MF_GRAYED); }, MF_ENABLED, 30121, MF_GRAYED},
        {"missing item", [](CMenu& m) { return m.CheckMenuItem(1, MF_CHECKED); }, UINT(-1), 30128, 0},
        {"radio in a range", [](CMenu& m) { return UINT(m.CheckMenuRadioItem(30128, 30130, 30130, MF_BYCOMMAND)); }, 1,
            30130, MF_CHECKED | MFT_RADIOCHECK},
        {"radio moves on", [](CMenu& m) { return UINT(m.CheckMenuRadioItem(30128, 30130, 30128, MF_BYCOMMAND)); }, 1,
            30130, 0},
        {"default item", [](CMenu& m) { return UINT(m.SetDefaultItem(30128)); }, 1, 30128,
            MF_CHECKED | MFT_RADIOCHECK | MF_DEFAULT},
        {"no default", [](CMenu& m) { return UINT(m.SetDefaultItem(UINT(-1))); }, 1, 30128,
            MF_CHECKED | MFT_RADIOCHECK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expectedResult, c.act(menu)) << c.step;
        EXPECT_EQ(c.expectedState, menu.GetMenuState(c.item, MF_BYCOMMAND)) << c.step;
    }
    // The last enabling step left 30121 grey, and that must have reached the QAction itself, not
    // just the reported flags.
    EXPECT_FALSE(menu.action(30121, MF_BYCOMMAND)->isEnabled());
}

TEST(CMenu, ModifyAndDeleteItems)
{
    CMenu bar = editorMenu(false);
    // Modifying replaces the command id along with the text, so the item answers to 125 afterwards
    // and a search for ID_DAY finds nothing.
    EXPECT_TRUE(bar.ModifyMenu(ID_DAY, MF_BYCOMMAND | MF_STRING, 125, QStringLiteral("&Month")));
    EXPECT_EQ(QStringLiteral("&Month"), bar.GetMenuString(125, MF_BYCOMMAND));
    EXPECT_TRUE(bar.GetMenuString(ID_DAY, MF_BYCOMMAND).isEmpty());

    // A QPointer turns null when its QMenu is destroyed, which makes the deletion of the popup
    // visible without touching freed memory.
    QPointer<QMenu> help = bar.GetSubMenu(3).handle();
    EXPECT_TRUE(bar.DeleteMenu(3, MF_BYPOSITION));
    EXPECT_EQ(3, bar.GetMenuItemCount());
    EXPECT_TRUE(help.isNull()) << "the popup goes with its item";
    EXPECT_TRUE(bar.DeleteMenu(ID_OPEN, MF_BYCOMMAND));
    EXPECT_EQ(5, bar.GetSubMenu(0).GetMenuItemCount());
    EXPECT_FALSE(bar.DeleteMenu(ID_OPEN, MF_BYCOMMAND));
}

TEST(CMenu, OwnsItsMenuUntilMovedOrDestroyed)
{
    // Declared outside the block so that it can still be asked after b, the last owner, has gone
    // out of scope.
    QPointer<QMenu> inner;
    {
        CMenu a;
        a.CreatePopupMenu();
        inner = a.handle();
        // The move hands over the same QMenu and leaves a empty, so just one of the two destroys
        // it.
        CMenu b = std::move(a);
        EXPECT_FALSE(a.IsMenu());
        EXPECT_EQ(inner, b.handle());
        CMenu view = CMenu::FromHandle(b.handle());
        view.DestroyMenu();
        EXPECT_FALSE(inner.isNull()) << "a handle does not destroy what it does not own";
    }
    EXPECT_TRUE(inner.isNull());
}

// Chooses the item at a row of the popup that opens next.
void chooseRowOfNextPopup(int row)
{
    // TrackPopupMenu does not return while the popup is open, so the keys have to be queued before
    // it is called; the timer fires once the popup's own event loop runs.
    QTimer::singleShot(0, [row] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(nullptr, popup);
        // The loop sends row + 1 presses, since the first Down only reaches row 0: row 1 takes
        // two.
        for (int i = 0; i <= row; ++i)
            QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    });
}

TEST(CMenu, TrackPopupMenuReturnsOrPostsTheCommand)
{
    Host host(false, editorMenu(false));
    host.open();
    CMenu menu = blocksMenu();
    menu.CheckMenuItem(30129, MF_CHECKED);

    chooseRowOfNextPopup(1);
    EXPECT_EQ(30129, menu.TrackPopupMenu(TPM_RETURNCMD, 50, 50, &host));
    EXPECT_EQ(UINT(MF_CHECKED), menu.GetMenuState(30129, MF_BYCOMMAND)) << "choosing never ticks or unticks";
    EXPECT_TRUE(host.commands.empty()) << "a returned command is not posted";

    chooseRowOfNextPopup(0);
    host.onCommand(30128, [&host] { host.commands.push_back(30128); });
    // Without TPM_RETURNCMD the result is 1 for success, not the id. The command is posted to the
    // host, so it is looked for only after settle().
    EXPECT_EQ(1, menu.TrackPopupMenu(TPM_LEFTALIGN, 50, 50, &host));
    host.settle();
    EXPECT_EQ(std::vector<UINT> {30128}, host.commands);

    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape); });
    EXPECT_EQ(0, menu.TrackPopupMenu(TPM_RETURNCMD, 50, 50, &host));
}

TEST(CMenu, RightAlignedRightToLeftPopupEndsAtThePoint)
{
    Host host(true, editorMenu(true));
    host.open();
    CMenu menu = blocksMenu();
    const QPoint at = host.mapToGlobal(QPoint(300, 60));
    QRect shown;
    bool rtl = false;
    QTimer::singleShot(0, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(nullptr, popup);
        shown = QRect(popup->mapToGlobal(QPoint(0, 0)), popup->size());
        rtl = popup->layoutDirection() == Qt::RightToLeft;
        // Escape ends the tracking, and the place and direction were copied beforehand because the
        // popup is gone once the call returns.
        QTest::keyClick(popup, Qt::Key_Escape);
    });
    menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTALIGN | TPM_LAYOUTRTL, at.x(), at.y(), &host);
    EXPECT_TRUE(rtl);
    // QRect::right() is left + width - 1, so one is added to get the edge: a popup at 200 that is
    // 100 wide has right() 299 and ends at 300.
    EXPECT_EQ(at.x(), shown.right() + 1);
    EXPECT_EQ(at.y() - 1, shown.top()) << "a dressed popup sits one pixel higher";
}

} // namespace
