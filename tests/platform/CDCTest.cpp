/*
 * Checks the CDC drawing context by drawing into small in-memory images and then reading back
 * numbers or pixels. Unit conversion and text measuring are judged by the values returned;
 * alignment, backgrounds, turned text, raster operations and saved state by the pixels left
 * behind. The images come from imageAtDpi, or from CreateImageDC where the context makes its own.
 * Tests that scan an image directly let its CDC go out of scope first, so that painting has ended
 * by then.
 */
#include "platform/CDC.h"

#include <gtest/gtest.h>

namespace {

QImage imageAtDpi(int dpi, QSize size = QSize(200, 100))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // QImage keeps its resolution in whole dots per metre, so the value is rounded, not cut: 96
    // dpi is 3779.5 and becomes 3780.
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    return image;
}

TEST(CDCUnits, PointsAndMillimetresFollowTheDevice)
{
    // A point is 1/72 inch and a millimetre 1/25.4 inch. 12 points at 300 dpi are 50 pixels, and
    // 10 points at 600 dpi are 83.3, hence 83. 1 mm at 600 dpi is 23.6 pixels but 23 is expected,
    // so millimetres drop the fraction instead of rounding.
    struct {
        int dpi;
        double points;
        int pixels;
        double mm;
        int mmPixels;
    } cases[] = {
        {96, 12, 16, 25.4, 96},
        {300, 12, 50, 10, 118},
        {600, 10, 83, 1, 23},
    };
    for (const auto& c : cases) {
        QImage image = imageAtDpi(c.dpi);
        CDC dc(&image);
        EXPECT_EQ(c.dpi, dc.GetDeviceCaps(LOGPIXELSY));
        EXPECT_EQ(c.pixels, dc.PointsToPixels(c.points)) << c.dpi;
        // Font heights are negative by the Windows convention, where the sign selects character
        // height instead of cell height.
        EXPECT_EQ(-c.pixels, dc.FontHeightForPoints(c.points)) << c.dpi;
        EXPECT_EQ(c.mmPixels, dc.MillimetresToPixelsX(c.mm)) << c.dpi;
        EXPECT_EQ(200, dc.GetDeviceCaps(HORZRES));
    }
}

TEST(CDCText, CalcRectBreaksLinesOnlyWhereTheTextDoes)
{
    QImage image = imageAtDpi(96);
    CDC dc(&image, CDC::Mode::MeasureOnly);
    const QString line = QStringLiteral("A line that is long enough to be wider than the rectangle it starts in");
    // DT_CALCRECT writes the needed size back into the rectangle. Without DT_WORDBREAK the
    // starting width of 50 is no limit, so it grows to hold the whole line.
    QRect one(0, 0, 50, 0);
    const int h1 = dc.DrawText(line, one, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_GT(one.width(), 200);
    EXPECT_EQ(h1, one.height());
    QRect two(0, 0, 50, 0);
    const int h2 = dc.DrawText(line + QStringLiteral("\nsecond"), two, DT_CALCRECT | DT_NOPREFIX);
    // The second line is the shorter one, so the width stays that of the first and only the height
    // grows.
    EXPECT_EQ(one.width(), two.width());
    EXPECT_GT(h2, h1);
    QRect wrapped(0, 0, 100, 0);
    dc.DrawText(line, wrapped, DT_CALCRECT | DT_WORDBREAK);
    // With DT_WORDBREAK the given width does limit the text, which must then take more than twice
    // the height of one line.
    EXPECT_LE(wrapped.width(), 100);
    EXPECT_GT(wrapped.height(), 2 * h1);
    QRect empty;
    EXPECT_EQ(0, dc.DrawText(QString(), empty, DT_CALCRECT));
    EXPECT_EQ(0, empty.width());
}

TEST(CDCText, PrefixesAreHiddenUnlessAskedFor)
{
    QImage image = imageAtDpi(96);
    CDC dc(&image, CDC::Mode::MeasureOnly);
    QRect withPrefix, literal;
    // Without DT_NOPREFIX the ampersand only marks the letter after it and takes up no width.
    dc.DrawText(QStringLiteral("&Yes"), withPrefix, DT_CALCRECT);
    dc.DrawText(QStringLiteral("&Yes"), literal, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_LT(withPrefix.width(), literal.width());
}

// Finds the column nearest the chosen edge that holds a dark pixel, or -1 if there is none. The
// threshold of 128 passes over the faint rim of smoothed glyphs.
int inkColumn(const QImage& image, bool fromRight)
{
    for (int i = 0; i < image.width(); ++i) {
        const int x = fromRight ? image.width() - 1 - i : i;
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return x;
    }
    return -1;
}

TEST(CDCText, AlignmentIsPhysicalInBothReadingOrders)
{
    for (UINT reading : {0u, UINT(DT_RTLREADING)}) {
        for (UINT align : {UINT(DT_LEFT), UINT(DT_RIGHT)}) {
            QImage image = imageAtDpi(96);
            {
                CDC dc(&image);
                dc.SetBkMode(TRANSPARENT);
                // The text mixes Hebrew and Latin, so a change of reading order could move it.
                // Left and right must still mean the sides of the rectangle, within 20 pixels of
                // its edge.
                dc.DrawText(QString::fromUtf8("שלום abc"), QRect(0, 0, 200, 40), align | reading | DT_SINGLELINE);
            }
            if (align == DT_RIGHT)
                EXPECT_GT(inkColumn(image, true), 180) << reading;
            else
                EXPECT_LT(inkColumn(image, false), 20) << reading;
        }
    }
}

TEST(CDCText, OpaqueTextFillsItsBackground)
{
    QImage image = imageAtDpi(96);
    {
        CDC dc(&image);
        dc.SetBkColor(RGB(0, 0, 255));
        dc.SetBkMode(OPAQUE);
        dc.DrawText(QStringLiteral("x"), QRect(0, 0, 100, 30), DT_LEFT | DT_SINGLELINE);
    }
    // The corner belongs to the text's background, not to its ink. The OR sets the alpha byte, so
    // that only the colour is compared.
    EXPECT_EQ(qRgb(0, 0, 255), image.pixel(0, 0) | 0xFF000000);
}

// The ink's bounding box of what was drawn on a white image.
QRect inkBounds(const QImage& image)
{
    // Starts as a null rectangle, which uniting leaves out of account; an image without ink
    // therefore gives a width and height of 0.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST(CDCText, AFontsEscapementTurnsTheTextAboutWhereItStarts)
{
    const QString text = QStringLiteral("MMMMMMMM");
    QImage flat = imageAtDpi(96, QSize(300, 300));
    // Copied while still blank; painting on one image later does not touch the other.
    QImage turned = flat;
    const QRect box(100, 150, 200, 40);
    int flatWidth = 0;
    {
        CDC dc(&flat);
        dc.SetBkMode(TRANSPARENT);
        dc.SelectFont(dc.CreateFont(-20, FW_BOLD));
        flatWidth = dc.GetTextExtent(text).width();
        dc.DrawText(text, box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
    {
        CDC dc(&turned);
        dc.SetBkMode(TRANSPARENT);
        // The escapement is in tenths of a degree, counter-clockwise, so 900 is a quarter turn and
        // the line runs upwards.
        dc.SelectFont(dc.CreateFont(-20, FW_BOLD), 900);
        EXPECT_EQ(dc.GetFontEscapement(), 900);
        EXPECT_EQ(dc.GetTextExtent(text).width(), flatWidth)
            << "measured unturned";
        dc.DrawText(text, box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        dc.SelectFont(dc.GetFont());
        EXPECT_EQ(dc.GetFontEscapement(), 0) << "another font runs straight again";
    }
    const QRect wide = inkBounds(flat);
    const QRect tall = inkBounds(turned);
    EXPECT_GT(wide.width(), 3 * wide.height());
    EXPECT_GT(tall.height(), 3 * tall.width()) << "a quarter turn stands the line up";
    EXPECT_LE(tall.bottom(), box.top() + 25) << "it rises from where the line starts";
    EXPECT_NEAR(tall.left(), box.left(), 25);
}

TEST(CDCBlit, XorTwiceGivesTheTargetBack)
{
    CDC target;
    ASSERT_TRUE(target.CreateImageDC(QSize(10, 10)));
    target.FillSolidRect(QRect(0, 0, 10, 10), RGB(10, 20, 30));
    CDC source;
    ASSERT_TRUE(source.CreateImageDC(QSize(10, 10)));
    source.FillSolidRect(QRect(0, 0, 10, 10), RGB(255, 0, 128));
    // SRCINVERT XORs each colour channel: 10 with 255 gives 245, 20 with 0 stays 20, and 30 with
    // 128 gives 158. The same XOR again cancels the first.
    target.BitBlt(0, 0, 10, 10, &source, 0, 0, SRCINVERT);
    EXPECT_EQ(RGB(10 ^ 255, 20, 30 ^ 128), target.GetPixel(3, 3));
    target.BitBlt(0, 0, 10, 10, &source, 0, 0, SRCINVERT);
    EXPECT_EQ(RGB(10, 20, 30), target.GetPixel(3, 3));
}

TEST(CDCState, RestoreGivesBackWhatWasSaved)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateImageDC(QSize(20, 20)));
    dc.SetTextColor(RGB(1, 2, 3));
    const int saved = dc.SaveDC();
    dc.SetTextColor(RGB(9, 9, 9));
    // Moves logical (0, 0) to device (5, 5). The clip then confines the large fill to device
    // pixels 5 and 6 in each direction.
    dc.SetViewportOrg(5, 5);
    dc.IntersectClipRect(QRect(0, 0, 2, 2));
    dc.FillSolidRect(QRect(0, 0, 20, 20), RGB(0, 0, 0));
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(0, 0)); // (5, 5) on the device
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(RGB(1, 2, 3), dc.GetTextColor());
    // With the origin back at (0, 0), this is device pixel (8, 8), which stayed white because it
    // lay outside the clip.
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(8, 8));
    EXPECT_EQ(QPoint(0, 0), dc.GetViewportOrg());
    // Restoring used up the saved state, so its number cannot be restored a second time.
    EXPECT_FALSE(dc.RestoreDC(saved));
}

} // namespace
