/*
 * Tests a menu bar by keyboard and mouse inside a Host, a dialog with the bar and an edit field.
 * Each test builds its host from a menu, opens it, sends input and then reads the bar's state:
 * openItem gives the selected index or -1, isDropDownOpen tells whether that item's menu is
 * showing, and host.commands collects the executed ids. An item without a drop-down can be
 * selected but shows nothing until it is executed. Where the effect of the input may come later,
 * host.settle() has to run before the state is read.
 */
#include "MenuTestHost.h"

#include <gtest/gtest.h>

namespace {

using namespace menutest;

// Builds a bar from pairs of a text and whether the item has a drop-down. Ids count up from 200 in
// the order of the items; for a drop-down the id goes to the entry inside it, not to the item on
// the bar.
CMenu menuOf(std::initializer_list<std::pair<QString, bool>> items)
{
    CMenu bar;
    bar.CreateMenu();
    UINT id = 200;
    for (const auto& [text, dropDown] : items) {
        if (!dropDown) {
            bar.AppendMenu(MF_STRING, id++, text);
            continue;
        }
        CMenu popup;
        popup.CreatePopupMenu();
        // One entry, so that the drop-down has something to show.
        popup.AppendMenu(MF_STRING, id++, QStringLiteral("&Item"));
        bar.AppendMenu(MF_POPUP, std::move(popup), text);
    }
    return bar;
}

TEST(CMenuBarST, ItemsRunFromTheLeadingEdge)
{
    // The leading edge is the left one, or the right one in a right-to-left host.
    for (bool rtl : {false, true}) {
        Host host(rtl, editorMenu(rtl));
        host.open();
        ASSERT_EQ(4, host.bar->itemCount());
        const QRect first = host.bar->itemRect(0);
        const QRect second = host.bar->itemRect(1);
        if (rtl) {
            // QRect::right() is the last column inside the rectangle, one less than left plus
            // width, hence the + 1 wherever edges are compared.
            EXPECT_EQ(host.bar->width(), first.right() + 1);
            EXPECT_EQ(first.left(), second.right() + 1);
        } else {
            EXPECT_EQ(0, first.left());
            EXPECT_EQ(first.right() + 1, second.left());
        }
        EXPECT_EQ(host.bar->height(), first.height());
    }
}

TEST(CMenuBarST, AltAloneOpensTheFirstDropDown)
{
    Host host(false, editorMenu(false));
    host.open();
    host.altTap();
    EXPECT_EQ(0, host.bar->openItem());
    ASSERT_TRUE(host.bar->isDropDownOpen());
    EXPECT_EQ(host.bar->openDropDown(), host.popup());
    EXPECT_TRUE(CWndMenuST::isDressed(host.popup()));
}

TEST(CMenuBarST, AltAloneSkipsItemsWithoutDropDown)
{
    struct Case {
        const char* name;
        CMenu menu;
        int expectedOpen;
    };
    // Not const, because each menu is moved into its host. With commands only there is nothing to
    // open, so Alt leaves the bar at -1; in neither case may it execute a command it passes over.
    Case cases[] = {
        {"commands first", menuOf({{"&Close", false}, {"&Save", false}, {"&File", true}}), 2},
        {"no drop-down at all", menuOf({{"&Close", false}, {"&Save", false}}), -1},
    };
    for (Case& c : cases) {
        Host host(false, std::move(c.menu));
        host.open();
        host.altTap();
        EXPECT_EQ(c.expectedOpen, host.bar->openItem()) << c.name;
        EXPECT_EQ(c.expectedOpen >= 0, host.bar->isDropDownOpen()) << c.name;
        EXPECT_TRUE(host.commands.empty()) << c.name;
    }
}

TEST(CMenuBarST, AltWithMnemonicInEitherLayout)
{
    struct Case {
        const char* name;
        bool hebrewMenu;
        int key;
        const char* text;
        int expectedOpen;
    };
    // A Hebrew mnemonic must be found from the Latin key in the same place on the keyboard as well
    // as from the letter itself. 0x05E7 and 0x05D6 are the Unicode values of qof and zayin, given
    // as the key code when the Hebrew layout is active.
    const Case cases[] = {
        {"Latin letter", false, Qt::Key_V, "v", 1},
        {"Latin capital", false, Qt::Key_H, "H", 3},
        {"Hebrew menu, Latin layout: E carries qof", true, Qt::Key_E, "e", 0},
        {"Hebrew menu, Latin layout: comma carries tav", true, Qt::Key_Comma, ",", 1},
        {"Hebrew menu, Latin layout: mnemonic after the first letter", true, Qt::Key_Z, "z", 3},
        {"Hebrew menu, Hebrew layout", true, 0x05E7, "\xD7\xA7", 0},
        {"Hebrew menu, Hebrew layout, zayin", true, 0x05D6, "\xD7\x96", 3},
        {"no item has it", false, Qt::Key_Q, "q", -1},
        {"Q carries no Hebrew letter", true, Qt::Key_Q, "q", -1},
    };
    for (const Case& c : cases) {
        Host host(c.hebrewMenu, editorMenu(c.hebrewMenu));
        host.open();
        host.altWith(c.key, QString::fromUtf8(c.text));
        EXPECT_EQ(c.expectedOpen, host.bar->openItem()) << c.name;
        EXPECT_EQ(c.expectedOpen >= 0, host.popup() != nullptr) << c.name;
        // Holds for the rows without a match too: the key is used up either way and must not reach
        // the edit field.
        EXPECT_TRUE(host.edit->text().isEmpty()) << c.name << ": the letter is not typed";
    }
}

TEST(CMenuBarST, AltWithMnemonicIsHandledEvenWithoutMatch)
{
    Host host(false, editorMenu(false));
    host.open();
    // The events go straight to TranslateKey, because its return value, whether the bar used the
    // key, is what counts here. Alt+Q is used up although no item matches.
    QKeyEvent altQ(QEvent::KeyPress, Qt::Key_Q, Qt::AltModifier, QStringLiteral("q"));
    EXPECT_TRUE(host.bar->TranslateKey(&altQ));
    QKeyEvent altF4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(host.bar->TranslateKey(&altF4)) << "a key without a character is left to the window";
    QKeyEvent plainF(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier, QStringLiteral("f"));
    EXPECT_FALSE(host.bar->TranslateKey(&plainF));
    EXPECT_EQ(-1, host.bar->openItem());
}

TEST(CMenuBarST, DoubledAmpersandIsNoMnemonic)
{
    // A doubled ampersand stands for a plain one, so D is an ordinary letter here. The Alt+T that
    // follows shows that the bar still answers to a real mnemonic.
    Host host(false, menuOf({{"R&&D", true}, {"&Tools", true}}));
    host.open();
    host.altWith(Qt::Key_D, QStringLiteral("d"));
    EXPECT_EQ(-1, host.bar->openItem());
    host.altWith(Qt::Key_T, QStringLiteral("t"));
    EXPECT_EQ(1, host.bar->openItem());
}

TEST(CMenuBarST, ArrowsMoveAcrossDropDownsAndWrap)
{
    // The key that moves forward follows the layout: Right from left to right, Left from right to
    // left.
    struct Case {
        bool rtl;
        Qt::Key next;
    };
    for (const Case c : {Case {false, Qt::Key_Right}, Case {true, Qt::Key_Left}}) {
        Host host(c.rtl, editorMenu(c.rtl));
        const Qt::Key previous = c.next == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Right;
        host.open();
        host.altTap();
        ASSERT_EQ(0, host.bar->openItem());

        // The four items are walked as 0, 1, 2, 3 and back to 0, then one step backwards to 3.
        host.key(c.next);
        host.settle();
        EXPECT_EQ(1, host.bar->openItem()) << "rtl " << c.rtl;
        EXPECT_TRUE(host.bar->isDropDownOpen());

        // Close has no drop-down: it is only selected, and the bar holds the keys.
        host.key(c.next);
        host.settle();
        EXPECT_EQ(2, host.bar->openItem());
        EXPECT_FALSE(host.bar->isDropDownOpen());
        // With no drop-down to take the keys, the bar needs the focus itself or the next arrow
        // would not reach it.
        EXPECT_TRUE(host.bar->hasFocus());

        host.key(c.next);
        host.settle();
        EXPECT_EQ(3, host.bar->openItem());
        host.key(c.next);
        host.settle();
        EXPECT_EQ(0, host.bar->openItem()) << "from the last item to the first";
        host.key(previous);
        host.settle();
        EXPECT_EQ(3, host.bar->openItem()) << "and back";
        EXPECT_TRUE(host.commands.empty());
    }
}

TEST(CMenuBarST, EscClosesTheDropDownAndGivesTheFocusBack)
{
    Host host(false, editorMenu(false));
    host.open();
    host.altTap();
    ASSERT_TRUE(host.bar->isDropDownOpen());
    host.key(Qt::Key_Escape);
    host.settle();
    EXPECT_FALSE(host.bar->isDropDownOpen());
    EXPECT_EQ(-1, host.bar->openItem());
    // The focus returns to the field that had it before Alt was pressed.
    EXPECT_EQ(host.edit, QApplication::focusWidget());
    EXPECT_FALSE(host.isEnded()) << "Esc in the menu does not close the dialog";
}

TEST(CMenuBarST, EnterExecutesASelectedCommandItem)
{
    Host host(false, editorMenu(false));
    host.open();
    host.altTap();
    // Two steps lead from File over the second item to Close, item 2, which is selected without
    // being executed.
    host.key(Qt::Key_Right);
    host.settle();
    host.key(Qt::Key_Right);
    host.settle();
    ASSERT_EQ(2, host.bar->openItem());
    host.key(Qt::Key_Return);
    host.settle();
    EXPECT_EQ(std::vector<UINT> {ID_CLOSE}, host.commands);
    EXPECT_EQ(-1, host.bar->openItem());
    EXPECT_FALSE(host.isEnded()) << "Enter went to the bar, not to the dialog";
}

TEST(CMenuBarST, MnemonicOfACommandItemExecutesIt)
{
    Host host(false, editorMenu(false));
    host.open();
    host.altWith(Qt::Key_C, QStringLiteral("c"));
    host.settle();
    // Unlike the arrows, which only select it, the mnemonic executes the item at once and leaves
    // nothing selected.
    EXPECT_EQ(std::vector<UINT> {ID_CLOSE}, host.commands);
    EXPECT_EQ(-1, host.bar->openItem());
}

TEST(CMenuBarST, DropDownCommandsReachTheDialog)
{
    Host host(false, editorMenu(false));
    host.open();
    host.altTap();
    // Down selects the first entry of the drop-down and Return executes it.
    host.key(Qt::Key_Down);
    host.key(Qt::Key_Return);
    host.settle();
    EXPECT_EQ(std::vector<UINT> {ID_NEW}, host.commands);
    EXPECT_FALSE(host.bar->isDropDownOpen());
    EXPECT_EQ(host.edit, QApplication::focusWidget());

    // A mnemonic inside the drop-down, and a command of a submenu.
    host.altTap();
    // Inside an open drop-down the letter alone is enough, without Alt.
    QTest::keyClick(host.popup(), Qt::Key_X, Qt::NoModifier);
    host.settle();
    host.altTap();
    QTest::keyClick(host.popup(), Qt::Key_R, Qt::NoModifier);
    // host.popup() is the menu in front, now the submenu, while openDropDown() is still the bar's
    // own.
    ASSERT_NE(host.bar->openDropDown(), host.popup()) << "the submenu is open";
    host.key(Qt::Key_Down);
    host.key(Qt::Key_Return);
    host.settle();
    // The list is not cleared between the rounds, so it shows all three commands in order.
    EXPECT_EQ((std::vector<UINT> {ID_NEW, ID_EXIT, ID_RECENT}), host.commands);
}

TEST(CMenuBarST, SingleItemBarSwallowsArrows)
{
    Host host(false, menuOf({{"&File", true}}));
    host.open();
    host.altTap();
    // Kept to compare later: the only item is its own neighbour, and an arrow must not exchange
    // its menu for another.
    QMenu* dropDown = host.popup();
    ASSERT_NE(nullptr, dropDown);
    host.key(Qt::Key_Right);
    host.key(Qt::Key_Left);
    host.settle();
    EXPECT_EQ(dropDown, host.popup());
    EXPECT_EQ(0, host.bar->openItem());
}

TEST(CMenuBarST, AltDuringADropDownClosesItWithoutReopening)
{
    Host host(false, editorMenu(false));
    host.open();
    host.altTap();
    ASSERT_TRUE(host.bar->isDropDownOpen());
    // Pressing and releasing this Alt must count as one action. If the press closed the menu and
    // the release were taken as a fresh Alt, the menu would open again.
    host.altTap();
    host.settle();
    EXPECT_FALSE(host.bar->isDropDownOpen());
    EXPECT_EQ(-1, host.bar->openItem());
    host.altTap();
    EXPECT_EQ(0, host.bar->openItem()) << "the next Alt opens the bar again";
}

TEST(CMenuBarST, AltReleasedAfterACombinationIsNoMenuKey)
{
    Host host(false, editorMenu(false));
    host.open();
    QWidget* target = host.keyTarget();
    // Alt stays down while F4 is pressed, so its release ends a combination and must not open the
    // first menu.
    QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(target, Qt::Key_F4, Qt::AltModifier);
    QTest::keyRelease(target, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(-1, host.bar->openItem());
}

TEST(CMenuBarST, HiddenHostIgnoresTheKeyboard)
{
    // open() is not called, so the dialog stays hidden, and the events are handed to the bar
    // directly. The release still counts as used, but nothing may open.
    Host host(false, editorMenu(false));
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    host.bar->TranslateKey(&altDown);
    EXPECT_TRUE(host.bar->TranslateKey(&altUp));
    EXPECT_EQ(-1, host.bar->openItem());
}

TEST(CMenuBarST, MouseHotTracksOpensAndCloses)
{
    Host host(false, editorMenu(false));
    host.open();
    const QPoint view = host.bar->itemRect(1).center();
    QTest::mouseMove(host.bar, view);
    EXPECT_EQ(1, host.bar->hotItem());
    // Sent by hand, to check that leaving the bar clears the highlight.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(host.bar, &leave);
    EXPECT_EQ(-1, host.bar->hotItem());

    // The press alone opens the menu; no release is needed.
    QTest::mousePress(host.bar, Qt::LeftButton, {}, view);
    ASSERT_EQ(1, host.bar->openItem());
    QMenu* dropDown = host.popup();
    ASSERT_NE(nullptr, dropDown);

    // Over another item while the drop-down is open: that item opens instead.
    const QPoint file = host.bar->itemRect(0).center();
    // An open popup receives the mouse events, even those over the bar. The move is therefore sent
    // to the drop-down, with the item's position converted from the bar through the screen to the
    // popup's coordinates.
    QTest::mouseMove(dropDown, dropDown->mapFromGlobal(host.bar->mapToGlobal(file)));
    host.settle();
    EXPECT_EQ(0, host.bar->openItem());
    ASSERT_TRUE(host.bar->isDropDownOpen());

    // A click on the open item closes its drop-down and does not open it again.
    QTest::mousePress(host.popup(), Qt::LeftButton, {}, host.popup()->mapFromGlobal(host.bar->mapToGlobal(file)));
    host.settle();
    EXPECT_FALSE(host.bar->isDropDownOpen());
    EXPECT_EQ(-1, host.bar->openItem());
    EXPECT_TRUE(host.commands.empty());
}

TEST(CMenuBarST, ClickOnACommandItemExecutesIt)
{
    Host host(false, editorMenu(false));
    host.open();
    // Item 2 is Close, which has no drop-down, so pressing the button executes it.
    QTest::mousePress(host.bar, Qt::LeftButton, {}, host.bar->itemRect(2).center());
    host.settle();
    EXPECT_EQ(std::vector<UINT> {ID_CLOSE}, host.commands);
}

TEST(CMenuBarST, DropDownsHangFromTheItemsLeadingCorner)
{
    for (bool rtl : {false, true}) {
        Host host(rtl, editorMenu(rtl));
        host.open();
        host.altWith(Qt::Key_V, QStringLiteral("v"));
        // Item 1 of the Hebrew menu answers to the comma key, where tav lies, so that key is sent
        // as well.
        if (rtl)
            host.altWith(Qt::Key_Comma, QStringLiteral(","));
        QMenu* dropDown = host.popup();
        ASSERT_NE(nullptr, dropDown);
        const QRect item = host.bar->itemRect(1);
        // Moved to screen coordinates, because the menu is a window of its own. QRect::bottom() is
        // the last row inside: an item from y 0 with height 20 ends at 19, and the menu starts on
        // that same row.
        const QRect item_global(host.bar->mapToGlobal(item.topLeft()), item.size());
        const QRect menu(dropDown->mapToGlobal(QPoint(0, 0)), dropDown->size());
        EXPECT_EQ(item_global.bottom(), menu.top()) << "one pixel higher than the item's bottom edge";
        if (rtl)
            EXPECT_EQ(item_global.right(), menu.right());
        else
            EXPECT_EQ(item_global.left(), menu.left());
        EXPECT_EQ(rtl ? Qt::RightToLeft : Qt::LeftToRight, dropDown->layoutDirection());
    }
}

TEST(CMenuBarST, PressedItemIsDrawnWithItsShadow)
{
    Host host(false, editorMenu(false));
    host.open();
    // Taken before the menu opens, as the background against which the shadow is measured.
    const QImage idle = host.bar->grab().toImage();
    host.altTap();
    // Lets the bar repaint in its pressed state before the second picture.
    QApplication::processEvents();
    const QImage open = host.bar->grab().toImage();
    const QRect item = host.bar->itemRect(0);
    const int y = item.top() + 10;
    // The box stops 4 pixels before the item's end; the shadow darkens what lies there.
    EXPECT_EQ(QColor(105, 105, 105), open.pixelColor(item.left(), y));
    EXPECT_EQ(QColor(105, 105, 105), open.pixelColor(item.right() - 4, y));
    const QColor before = idle.pixelColor(item.right(), y);
    const QColor after = open.pixelColor(item.right(), y);
    // The shadow leaves 93 percent of each colour, rounded down as integers: a value of 240
    // becomes 223.
    EXPECT_EQ(before.red() * 93 / 100, after.red());
    EXPECT_EQ(before.green() * 93 / 100, after.green());
}

} // namespace
