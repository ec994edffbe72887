/*
 * Checks how a CMenuItemST splits its text, measures its label and paints itself. The painting
 * tests go through drawn(), which renders one item into an image-backed CDC of 160 by 22 pixels
 * and returns the picture, and then compare single pixels with colours worked out from the face,
 * the menu colour and kHighlight. The probe points are tied to the size of kItem and to the layout
 * that Draw uses, so a change to either moves them.
 */
#include "ui/CMenuItemST.h"

#include "platform/CDC.h"
#include "ui/DrawingHelpers.h"
#include "ui/SystemColors.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

namespace {

// Handed to Draw by drawn(), so the expected tints can be derived from the same value whatever
// highlight the running system has.
constexpr COLORREF kHighlight = RGB(49, 106, 197);
const QRect kItem(0, 0, 160, 22);

QColor colour(COLORREF c) { return qColorFrom(c); }

QImage drawn(const CMenuItemST& item, UINT states = 0)
{
    CDC dc;
    dc.CreateImageDC(kItem.size());
    dc.SelectFont(QApplication::font());
    item.Draw(dc, kItem, states, kHighlight);
    // The image is returned by value, so the picture stays valid after the local dc is destroyed.
    return *dc.image();
}

CMenuItemST itemOf(const char* text)
{
    CMenuItemST item;
    item.text = QString::fromUtf8(text);
    return item;
}

TEST(CMenuItemST, LabelAndAcceleratorText)
{
    struct Case {
        const char* text;
        const char* label;
        const char* accel;
    };
    // Only the first tab divides the text: "A\tB\tC" gives the label "A" and keeps the second tab
    // inside the accelerator. Without a tab the whole text is the label, and the ampersand stays
    // in it.
    const Case cases[] = {
        {"&Open", "&Open", ""},
        {"&Save\tCtrl+S", "&Save", "Ctrl+S"},
        {"\tCtrl+Q", "", "Ctrl+Q"},
        {"A\tB\tC", "A", "B\tC"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const CMenuItemST item = itemOf(c.text);
        EXPECT_EQ(QString::fromUtf8(c.label), item.GetLabel()) << c.text;
        EXPECT_EQ(QString::fromUtf8(c.accel), item.GetAccelText()) << c.text;
    }
}

TEST(CMenuItemST, LabelWidthLeavesOutTheMnemonicMarker)
{
    CDC dc;
    dc.CreateImageDC(QSize(10, 10));
    dc.SelectFont(QApplication::font());
    const QFontMetrics fm(QApplication::font());
    // The expected width is that of the four letters alone: neither the ampersand nor the text
    // after the tab counts.
    EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("Open")), itemOf("&Open\tCtrl+O").MeasureLabel(dc));
    EXPECT_EQ(0, itemOf("\tCtrl+O").MeasureLabel(dc));
    CMenuItemST separator;
    separator.separator = true;
    EXPECT_EQ(0, separator.MeasureLabel(dc));
    CMenuItemST bold = itemOf("&Open");
    bold.isDefault = true;
    // A default item is measured in bold, so the width to compare with must come from a bold copy
    // of the same font.
    QFont boldFont = QApplication::font();
    boldFont.setBold(true);
    EXPECT_EQ(QFontMetrics(boldFont).horizontalAdvance(QStringLiteral("Open")), bold.MeasureLabel(dc));
}

TEST(CMenuItemST, BackgroundsByState)
{
    const COLORREF face = CMenuItemST::faceColor();
    const COLORREF menu = CMenuItemST::menuColor();
    const int mid = kItem.height() / 2;

    const QImage idle = drawn(itemOf("Item"));
    EXPECT_EQ(colour(menu), idle.pixelColor(0, mid)) << "the icon column starts in the menu colour";
    EXPECT_EQ(colour(menu), idle.pixelColor(100, 1));
    // Only the red channel is compared, and a difference of up to 5 passes, because the colour
    // need not have reached the face exactly at x 21.
    const QColor inner = idle.pixelColor(21, mid);
    EXPECT_LT(std::abs(inner.red() - GetRValue(face)), 6) << "and reaches the face at its inner edge";

    CMenuItemST rtl = itemOf("Item");
    rtl.rightToLeft = true;
    const QImage mirrored = drawn(rtl);
    EXPECT_EQ(colour(menu), mirrored.pixelColor(kItem.width() - 1, mid));
    EXPECT_EQ(colour(menu), mirrored.pixelColor(10, 1));

    const QImage selected = drawn(itemOf("Item"), CMenuItemST::Selected);
    EXPECT_EQ(colour(kHighlight), selected.pixelColor(0, 0));
    EXPECT_EQ(colour(kHighlight), selected.pixelColor(kItem.width() - 1, kItem.height() - 1));
    EXPECT_EQ(colour(AdjustColorHls(kHighlight, 70, -57)), selected.pixelColor(5, 1));

    // A disabled item under the selection takes its fill from the face colour, not from the
    // highlight.
    CMenuItemST grey = itemOf("Item");
    grey.disabled = true;
    EXPECT_EQ(colour(AdjustColorHls(face, 73, 0)), drawn(grey, CMenuItemST::Selected).pixelColor(5, 1));
}

TEST(CMenuItemST, SeparatorLineStartsAfterTheIconColumn)
{
    const COLORREF line = AdjustColorHls(CMenuItemST::faceColor(), -18, 0);
    for (bool rtl : {false, true}) {
        CMenuItemST separator;
        separator.separator = true;
        separator.rightToLeft = rtl;
        const QImage image = drawn(separator);
        const int y = kItem.height() / 2;
        // Mirroring maps x to 159 - x, so the line's first pixel goes from 30 to 129 and the last
        // pixel before it from 29 to 130.
        const int lineStart = rtl ? kItem.width() - 31 : 30;
        const int before = rtl ? kItem.width() - 30 : 29;
        EXPECT_EQ(colour(line), image.pixelColor(lineStart, y)) << rtl;
        EXPECT_NE(colour(line), image.pixelColor(before, y)) << rtl;
        EXPECT_EQ(colour(line), image.pixelColor(rtl ? 0 : kItem.width() - 1, y)) << rtl;
    }
}

TEST(CMenuItemST, MarksSitOnATintedSquare)
{
    struct Case {
        const char* name;
        bool radio;
        bool disabled;
        UINT states;
        COLORREF back;
    };
    const COLORREF face = CMenuItemST::faceColor();
    const Case cases[] = {
        {"check", false, false, 0, AdjustColorHls(kHighlight, 70, -57)},
        {"check, selected", false, false, CMenuItemST::Selected, AdjustColorHls(kHighlight, 50, -50)},
        {"radio", true, false, 0, AdjustColorHls(kHighlight, 70, -57)},
        {"radio, disabled", true, true, 0, AdjustColorHls(face, 73, 0)},
    };
    for (const Case& c : cases) {
        CMenuItemST item = itemOf("Item");
        item.marked = true;
        item.radio = c.radio;
        item.disabled = c.disabled;
        const QImage image = drawn(item, c.states);
        // The square's edge keeps the full highlight colour in each case, disabled included; only
        // the fill and the ink change.
        EXPECT_EQ(colour(kHighlight), image.pixelColor(1, 1)) << c.name;
        EXPECT_EQ(colour(kHighlight), image.pixelColor(19, kItem.height() - 2)) << c.name;
        EXPECT_EQ(colour(c.back), image.pixelColor(3, 3)) << c.name;
        // With the centre at (12, 11), the bullet's light spot is probed at (13, 13), the check's
        // top at (15, 8) and its foot at (11, 14).
        const int cx = 12, cy = kItem.height() / 2;
        const COLORREF ink = c.disabled ? AdjustColorHls(face, -27, 0) : GetSysColor(COLOR_MENUTEXT);
        if (c.radio) {
            EXPECT_EQ(colour(ink), image.pixelColor(cx, cy)) << c.name;
            EXPECT_EQ(colour(c.back), image.pixelColor(cx + 1, cy + 2)) << c.name << ": the bullet's light spot";
        } else {
            EXPECT_EQ(colour(ink), image.pixelColor(cx + 3, cy - 3)) << c.name << ": the check's top";
            EXPECT_EQ(colour(ink), image.pixelColor(cx - 1, cy + 3)) << c.name << ": the check's foot";
        }
    }
}

} // namespace
