/*
 * Checks how the list box derives its tile shades from one base colour, how a pointer move sets
 * the hot item and a leave event resets it to -1, and how the current row is painted. The hover
 * test sends events straight to the widget, then grabs it as an image to compare one pixel with
 * the plain background.
 */
#include "ui/CPropListBox.h"
#include "ui/DrawingHelpers.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>

namespace {

TEST(CPropListBoxTest, ColourSetsAreShadesOfTheBase)
{
    const COLORREF base = 0xF7AC44;
    const auto selected = CPropListBox::selectedSet(base);
    EXPECT_EQ(base, selected.glowOuter);
    EXPECT_EQ(AdjustColorHls(base, 50, -15), selected.upper);
    const auto hot = CPropListBox::hotSet(base);
    EXPECT_EQ(AdjustColorHls(base, 90, 25), hot.upper);
    const auto both = CPropListBox::hotSelectedSet(base);
    EXPECT_EQ(AdjustColorHls(base, -40, -80), both.outline);
}

TEST(CPropListBoxTest, HoverLightsAnItemUntilThePointerLeaves)
{
    CPropListBox list;
    list.addItems({QStringLiteral("General"), QStringLiteral("Interface"), QStringLiteral("Database")});
    list.resize(180, 200);
    list.show();
    EXPECT_EQ(list.itemHeight(), list.visualItemRect(list.item(1)).height());
    const QPoint second = list.visualItemRect(list.item(1)).center();
    QTest::mouseMove(list.viewport(), second);
    QMouseEvent move(QEvent::MouseMove, QPointF(second), QPointF(list.viewport()->mapToGlobal(second)), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so hotItem can be read at once without running the
    // event loop. The position comes from visualItemRect, which is in viewport coordinates, hence
    // the viewport as receiver.
    QCoreApplication::sendEvent(list.viewport(), &move);
    EXPECT_EQ(1, list.hotItem());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&list, &leave);
    EXPECT_EQ(-1, list.hotItem());

    list.setCurrentRow(2);
    const QImage shown = list.grab().toImage();
    const QRect third = list.visualItemRect(list.item(2));
    // the selected tile is drawn in the base colour's shades, not in the plain background
    EXPECT_NE(list.palette().color(QPalette::Base).rgb(), shown.pixel(third.left() + 20, third.top() + 4) | 0xFF000000);
}

} // namespace
