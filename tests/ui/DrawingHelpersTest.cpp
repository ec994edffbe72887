/*
 * Checks the drawing helpers by their results: colours are compared as numbers, and fills, buffers
 * and selectors are tried on small in-memory images whose pixels are read back. The colour tests
 * allow a few units of rounding where a colour goes to hue, lightness and saturation and back. The
 * buffer and selector tests work through inner scopes, because those helpers copy back or restore
 * when they are destroyed.
 */
#include "ui/DCTools.h"
#include "ui/DrawingHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(AdjustColorHlsTest, WhiteDarkenedByTenPercent)
{
    // Ten percent off 255 is 229.5, and the fraction is dropped, giving 229.
    EXPECT_EQ(RGB(229, 229, 229), AdjustColorHls(RGB(255, 255, 255), -10, 0));
}

TEST(AdjustColorHlsTest, GreysStayGreyWhateverTheSaturation)
{
    // A positive lum goes that percentage of the way to white, a negative one that percentage of
    // the way to black: 128 at +50 is 128 + 127/2 = 191, and 64 at -50 is 32. The saturation must
    // not tint a colour whose three channels are equal.
    struct {
        COLORREF grey;
        int lum;
        int sat;
        COLORREF expected;
    } cases[] = {
        {RGB(128, 128, 128), 0, 50, RGB(128, 128, 128)},
        {RGB(128, 128, 128), 50, -30, RGB(191, 191, 191)},
        {RGB(64, 64, 64), -50, 100, RGB(32, 32, 32)},
        {RGB(0, 0, 0), 100, 80, RGB(255, 255, 255)},
        {RGB(200, 200, 200), -100, 0, RGB(0, 0, 0)},
    };
    for (const auto& c : cases) {
        const COLORREF result = AdjustColorHls(c.grey, c.lum, c.sat);
        EXPECT_EQ(c.expected, result) << std::hex << c.grey << " " << std::dec << c.lum << " " << c.sat;
    }
}

TEST(AdjustColorHlsTest, UnchangedColourComesBackWithinRounding)
{
    // A COLORREF holds red in its low byte, so 0xF7AC44 is red 0x44, green 0xAC, blue 0xF7.
    for (COLORREF c : {COLORREF(0xF7AC44), RGB(200, 30, 40), RGB(10, 200, 90), RGB(250, 250, 10)}) {
        const COLORREF back = AdjustColorHls(c, 0, 0);
        EXPECT_NEAR(GetRValue(c), GetRValue(back), 5) << std::hex << c;
        EXPECT_NEAR(GetGValue(c), GetGValue(back), 5) << std::hex << c;
        EXPECT_NEAR(GetBValue(c), GetBValue(back), 5) << std::hex << c;
    }
}

TEST(AdjustColorHlsTest, LighterAndDarkerKeepTheHue)
{
    const COLORREF base = 0xF7AC44; // a light blue
    const COLORREF lighter = AdjustColorHls(base, 50, 0);
    const COLORREF darker = AdjustColorHls(base, -50, 0);
    EXPECT_GT(GetRValue(lighter) + GetGValue(lighter) + GetBValue(lighter),
        GetRValue(base) + GetGValue(base) + GetBValue(base));
    EXPECT_LT(
        GetRValue(darker) + GetGValue(darker) + GetBValue(darker), GetRValue(base) + GetGValue(base) + GetBValue(base));
    // The low byte of the RgbToHls result is compared as the hue; a difference of 2 is allowed for
    // rounding.
    EXPECT_NEAR(int(RgbToHls(base) & 0xFF), int(RgbToHls(lighter) & 0xFF), 2);
    EXPECT_NEAR(int(RgbToHls(base) & 0xFF), int(RgbToHls(darker) & 0xFF), 2);
}

TEST(GradientTest, VerticalFillStartsAtTheBottom)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateImageDC(QSize(20, 50)));
    // The last argument chooses the direction: 1 is vertical here, 0 horizontal in the next test.
    // The first colour is exact on bottom row 49, while the top row is one step short of the
    // second, hence the bounds instead of pure blue.
    DrawGradientFill(&dc, QRect(0, 0, 20, 50), RGB(255, 0, 0), RGB(0, 0, 255), 1);
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(10, 49));
    const COLORREF top = dc.GetPixel(10, 0);
    EXPECT_LT(GetRValue(top), 10);
    EXPECT_GT(GetBValue(top), 245);
}

TEST(GradientTest, HorizontalFillRunsFromTheLeft)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateImageDC(QSize(40, 10)));
    DrawGradientFill(&dc, QRect(0, 0, 40, 10), RGB(0, 0, 0), RGB(200, 200, 200), 0);
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(0, 5));
    EXPECT_EQ(RGB(195, 195, 195), dc.GetPixel(39, 5)); // 39/40 of the way
}

TEST(GradientTest, BandsOnANarrowRectangleStopShortOfTheSecondColour)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateImageDC(QSize(10, 100)));
    // The near-black background lets the check on the top row pass whether that row was left
    // unpainted or took the first dark band.
    dc.FillSolidRect(QRect(0, 0, 10, 100), RGB(1, 2, 3));
    DrawGradientBands(&dc, QRect(0, 0, 10, 100), RGB(0, 0, 0), RGB(255, 255, 255), true);
    EXPECT_LT(GetRValue(dc.GetPixel(5, 0)), 5); // the first bands are empty: too thin to show
    const COLORREF last = dc.GetPixel(5, 99);
    EXPECT_NE(RGB(255, 255, 255), last);
    EXPECT_GT(GetRValue(last), 240);
}

TEST(GradientTest, RegionGradientLeavesTheOutsideAlone)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateImageDC(QSize(40, 40)));
    dc.FillSolidRect(QRect(0, 0, 40, 40), RGB(9, 9, 9));
    DrawGradientRegion(&dc, QRegion(QRect(10, 10, 20, 20), QRegion::Ellipse), RGB(255, 0, 0), RGB(0, 255, 0));
    // (10, 10) is inside the ellipse's bounding square but outside its curve, so a fill of the
    // whole square would fail here; (35, 35) is outside the square too.
    EXPECT_EQ(RGB(9, 9, 9), dc.GetPixel(10, 10));
    EXPECT_EQ(RGB(9, 9, 9), dc.GetPixel(35, 35));
    EXPECT_NE(RGB(9, 9, 9), dc.GetPixel(20, 20));
}

TEST(BufferDCTest, AnEmptyRectangleBuffersTheWholeClipBoxAndCopiesBack)
{
    CDC target;
    ASSERT_TRUE(target.CreateImageDC(QSize(30, 20)));
    {
        // Without a rectangle the buffer takes the target's clip box, here the whole image. The
        // inner scope matters: the copy to the target happens when the buffer is destroyed.
        DCTools::CBufferDC buffer(target);
        EXPECT_EQ(QRect(0, 0, 30, 20), buffer.bufferRect());
        buffer.FillSolidRect(QRect(0, 0, 30, 20), RGB(0, 128, 0));
        EXPECT_EQ(RGB(255, 255, 255), target.GetPixel(5, 5)); // nothing reaches the target yet
    }
    EXPECT_EQ(RGB(0, 128, 0), target.GetPixel(5, 5));
    EXPECT_EQ(RGB(0, 128, 0), target.GetPixel(29, 19));
}

TEST(BufferDCTest, OnlyTheRectangleIsCopiedBack)
{
    CDC target;
    ASSERT_TRUE(target.CreateImageDC(QSize(30, 20)));
    {
        DCTools::CBufferDC buffer(target, QRect(10, 5, 10, 10));
        // The fill is given in the target's coordinates and is larger than the buffer, yet just x
        // 10 to 19 and y 5 to 14 may change on the target.
        buffer.FillSolidRect(QRect(0, 0, 30, 20), RGB(0, 0, 200));
    }
    EXPECT_EQ(RGB(0, 0, 200), target.GetPixel(12, 7));
    EXPECT_EQ(RGB(255, 255, 255), target.GetPixel(2, 2));
    EXPECT_EQ(RGB(255, 255, 255), target.GetPixel(25, 17));
}

TEST(SelectorsTest, GiveThePreviousObjectsBack)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateImageDC(QSize(10, 10)));
    const QFont before = dc.GetFont();
    dc.SetTextColor(RGB(1, 1, 1));
    {
        QFont other = before;
        other.setItalic(true);
        DCTools::CSelectFont font(dc, other, RGB(200, 0, 0));
        EXPECT_TRUE(dc.GetFont().italic());
        EXPECT_EQ(RGB(200, 0, 0), dc.GetTextColor());
        DCTools::CSelectBold bold(dc, true);
        EXPECT_TRUE(bold.changed());
        // The font is already bold, so this selector reports no change. The selectors are
        // destroyed in reverse order, so the outermost one, which replaced the original font, is
        // the last to act.
        DCTools::CSelectBold again(dc, true);
        EXPECT_FALSE(again.changed());
        DCTools::CSelectBrush brush(dc, kNoColor);
        EXPECT_EQ(Qt::NoBrush, dc.GetBrush().style());
        brush.SetColor(RGB(0, 0, 255));
        EXPECT_EQ(QColor(0, 0, 255), dc.GetBrush().color());
    }
    EXPECT_EQ(before, dc.GetFont());
    EXPECT_EQ(RGB(1, 1, 1), dc.GetTextColor());
    EXPECT_NE(Qt::NoBrush, dc.GetBrush().style());
}

} // namespace
