/*
 * Checks the tab control's geometry, hit testing, selection and painting on a widget that is never
 * shown. Expected places are worked out from the control's own stripHeight() and tabOutline(), so
 * the tests hold for any strip height or tab width. Painting is checked on grabbed images, either
 * pixel by pixel or against a second control.
 */
#include <gtest/gtest.h>

#include "ui/CTabST.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The expected coordinates below repeat this 400 by 200 size, so change them together.
struct Tabs {
    CTabST tabs;
    Tabs(bool rtl = false)
    {
        tabs.resize(400, 200);
        tabs.SetRightToLeftOrder(rtl);
        tabs.AddItem(QStringLiteral("General"));
        tabs.AddItem(QStringLiteral("Times"));
        tabs.AddItem(QStringLiteral("Readings"));
    }
};

TEST(TabControl, PageRectLiesInsideTheFrame)
{
    Tabs t;
    const int s = t.tabs.stripHeight();
    // QRect takes both corners as inclusive: with columns 0 to 399, a right edge of 397 leaves two
    // columns free, against one on the left.
    EXPECT_EQ(QRect(QPoint(1, s + 1), QPoint(400 - 3, 200 - 3)), t.tabs.GetPageRect());
    t.tabs.SetBottom(true);
    EXPECT_EQ(QRect(QPoint(1, 1), QPoint(400 - 3, 200 - s - 3)), t.tabs.GetPageRect());
}

TEST(TabControl, OutlinesFollowTheOrder)
{
    Tabs ltr;
    const QPolygon first = ltr.tabs.tabOutline(0, false);
    ASSERT_EQ(6, first.size());
    EXPECT_EQ(0, first[0].x());
    EXPECT_GT(first[4].x(), first[3].x()); // the slant points away from the tab's start
    EXPECT_EQ(8, ltr.tabs.tabOutline(0, true).size());

    Tabs rtl(true);
    const QPolygon rtlFirst = rtl.tabs.tabOutline(0, false);
    EXPECT_EQ(400 - 1, rtlFirst[0].x()); // the first tab sits at the right edge
    EXPECT_LT(rtlFirst[4].x(), rtlFirst[3].x()); // and its slant points left
}

TEST(TabControl, ClicksSelectByShape)
{
    for (bool rtl : {false, true}) {
        Tabs t(rtl);
        QSignalSpy changes(&t.tabs, &CTabST::selectionChanged);
        const QPolygon second = t.tabs.tabOutline(1, false);
        const QPoint middle = second.boundingRect().center();

        QTest::mouseClick(&t.tabs, Qt::LeftButton, {}, middle);
        EXPECT_EQ(1, t.tabs.GetCurSel());
        QTest::mouseClick(&t.tabs, Qt::LeftButton, {}, middle);
        EXPECT_EQ(1, changes.count()) << "clicking the selected tab posts nothing";

        // Just inside the slant of tab 0, where tab 1 overlaps it: tab 0 wins.
        const QPolygon first = t.tabs.tabOutline(0, false);
        // The slant points away from the tab's start, so three pixels past its corner is to the
        // right normally and to the left in the mirrored order.
        const int slantX = rtl ? first[3].x() - 3 : first[3].x() + 3;
        const QPoint onSlant(slantX, t.tabs.stripHeight() - 2);
        EXPECT_EQ(0, t.tabs.hitTest(onSlant));

        EXPECT_EQ(-1, t.tabs.hitTest(QPoint(5, t.tabs.stripHeight() + 10))) << "the page is no tab";
    }
}

TEST(TabControl, ASelectionOutsideTheTabsPaintsTheNearestTabAsSelected)
{
    // Each pair is the index set and the tab that should look selected: -1 paints as 0, 3 and 50
    // as 2. GetCurSel still returns the index as set; only the painting falls back to the nearest
    // tab.
    for (auto [selection, shown] : {std::pair {-1, 0}, std::pair {3, 2}, std::pair {50, 2}}) {
        Tabs outside;
        outside.tabs.SetCurSel(selection);
        EXPECT_EQ(selection, outside.tabs.GetCurSel());
        Tabs inside;
        inside.tabs.SetCurSel(shown);
        EXPECT_EQ(inside.tabs.grab().toImage(), outside.tabs.grab().toImage()) << selection;
    }
}

TEST(TabControl, EmptyControlPaintsBackgroundAndPageOnly)
{
    CTabST tabs;
    tabs.resize(200, 100);
    tabs.SetBackColor(RGB(255, 255, 255));
    const QImage image = tabs.grab().toImage();
    const QColor page = qColorFrom(tabs.GetPageColor());
    EXPECT_EQ(QColor(Qt::white), image.pixelColor(100, 2));
    // The first row below the strip, at the left edge, where a frame line would show if one were
    // drawn.
    EXPECT_EQ(page, image.pixelColor(0, tabs.stripHeight())); // no frame line
    EXPECT_EQ(page, image.pixelColor(100, 99 - 1));
}

} // namespace
