/*
 * Drives a list of two-text items through its calls and through simulated clicks. One test follows
 * the selected index across deletions and clicks, the other the scroll bar as items stop and start
 * fitting.
 */
#include "ui/CDoubleListBox.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

TEST(CDoubleListBoxTest, SelectionFollowsDeletionsAndClicks)
{
    CDoubleListBox list;
    list.resize(200, 400);
    for (int i = 0; i < 4; ++i)
        list.AddItem(QString("first %1").arg(i), QString("second %1").arg(i), i);
    EXPECT_EQ(list.selectedItem(), 0) << "a fresh list shows item 0 selected";
    // Attached after the list is filled, so it counts only the changes made below.
    QSignalSpy changes(&list, &CDoubleListBox::selectionChanged);

    list.SetCurSel(3);
    list.DeleteItem(3);
    EXPECT_EQ(list.selectedItem(), 2) << "the last item selected and deleted: the new last one";
    // One change from 0 to 3, one from 3 to 2 when the selected item goes.
    EXPECT_EQ(changes.count(), 2);
    list.SetCurSel(1);
    // Three items are left; deleting the first keeps index 1, which now names the former item 2.
    list.DeleteItem(0);
    EXPECT_EQ(list.selectedItem(), 1) << "an earlier deletion leaves the index";
    EXPECT_EQ(list.firstText(0), "first 1");
    list.DeleteItem(7); // outside: ignored
    EXPECT_EQ(list.itemCount(), 2);
    // Leaves a single item, so that y 350 lies below it.
    list.DeleteItem(1);

    list.show();
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(50, 350));
    EXPECT_EQ(list.selectedItem(), -1) << "a click below the last item clears the selection";
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(50, list.itemHeight() / 2 + 1));
    EXPECT_EQ(list.selectedItem(), 0);
}

TEST(CDoubleListBoxTest, ScrollBarOnlyWhileItemsDoNotFit)
{
    CDoubleListBox list;
    // Room for three items and 2 pixels more; the fourth no longer fits.
    list.resize(200, 3 * list.itemHeight() + 2);
    list.show();
    for (int i = 0; i < 3; ++i)
        list.AddItem("a", "b", 0);
    EXPECT_FALSE(list.isScrollBarShown());
    const int fullWidth = list.itemsArea().width();
    list.AddItem("a", "b", 0);
    EXPECT_TRUE(list.isScrollBarShown());
    EXPECT_LT(list.itemsArea().width(), fullWidth);
    list.SetRightToLeft(true);
    EXPECT_GT(list.itemsArea().left(), 5) << "the bar moves to the left";
    list.DeleteItem(3);
    EXPECT_FALSE(list.isScrollBarShown());
}

} // namespace
