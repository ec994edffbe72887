/*
 * Checks how three controls present themselves. The picture tests load an image into the bitmap
 * control, paint it off screen through one shared helper and sample single pixels, so position and
 * transparency show up as colours. The font label and the read-only edit are not painted; their
 * state, font and palette are queried directly.
 */
#include "ui/CFontStatic.h"
#include "ui/CReadOnlyEdit.h"
#include "ui/CStaticBmp.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

// grab() paints the widget without showing it. The fixed RGB32 format gives pixel() full alpha, so
// its values compare equal to qRgb().
QImage render(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST(CStaticBmpTest, ALargerPictureShowsItsMiddle)
{
    // left third red, middle green, right third blue
    QImage image(90, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            image.setPixel(x, y, qRgb(255, 0, 0));
            image.setPixel(60 + x, y, qRgb(0, 0, 255));
        }
    CStaticBmp control;
    control.resize(30, 30);
    control.SetImage(std::make_unique<Picture>(image));
    const QImage shown = render(control);
    // With the middle 30 of 90 columns shown, x 2 and 27 are source columns 32 and 57, both green.
    // Drawn from its left edge the picture would give red; squeezed to fit, red and blue.
    EXPECT_EQ(qRgb(0, 255, 0), shown.pixel(2, 15));
    EXPECT_EQ(qRgb(0, 255, 0), shown.pixel(27, 15));
}

TEST(CStaticBmpTest, TheTopLeftPixelIsTheKeyOfATransparentBitmap)
{
    QImage bitmap(10, 10, QImage::Format_RGB32);
    bitmap.fill(qRgb(255, 0, 255));
    // The white block covers pixels 3 to 6 only, so the corner that supplies the key stays
    // magenta.
    for (int y = 3; y < 7; ++y)
        for (int x = 3; x < 7; ++x)
            bitmap.setPixel(x, y, qRgb(255, 255, 255));
    CStaticBmp control;
    control.resize(10, 10);
    control.useBackgroundBrush = true;
    control.backgroundColor = RGB(0, 0, 80);
    control.SetTransparentBitmap(bitmap);
    const QImage shown = render(control);
    EXPECT_EQ(RGB(255, 0, 255), control.transparentColor());
    EXPECT_EQ(qRgb(0, 0, 80), shown.pixel(1, 1)); // magenta left out
    EXPECT_EQ(qRgb(255, 255, 255), shown.pixel(5, 5)); // white is drawn
}

TEST(CFontStaticTest, StyleBitsOnlySwitchFlagsOn)
{
    CFontStatic text;
    EXPECT_EQ(QStringLiteral("MS Sans Serif"), text.face());
    text.SetFontStyle(QStringLiteral("Tahoma"), 20, RGB(0, 0, 128), CFontStatic::Bold);
    EXPECT_TRUE(text.isBold());
    text.SetFontStyle(QStringLiteral("Tahoma"), 24, RGB(0, 0, 128), CFontStatic::Italic);
    EXPECT_TRUE(text.isBold()); // no way back to normal weight through it
    EXPECT_TRUE(text.isItalic());
    EXPECT_EQ(24, text.fontHeight());
    // Bold text is painted with the Black weight, which is heavier than QFont::Bold.
    EXPECT_EQ(QFont::Black, text.paintFont().weight());
}

TEST(CReadOnlyEditTest, ReadOnlyButWhiteWhileEnabled)
{
    QWidget parent;
    auto* edit = new CReadOnlyEdit(&parent);
    edit->setText(QStringLiteral("12.50"));
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(QColor(Qt::white), edit->palette().color(QPalette::Active, QPalette::Base));
    // disabled it looks like any disabled edit
    EXPECT_EQ(QApplication::palette().color(QPalette::Disabled, QPalette::Base),
        edit->palette().color(QPalette::Disabled, QPalette::Base));
    EXPECT_EQ(QApplication::palette().color(QPalette::Disabled, QPalette::Text),
        edit->palette().color(QPalette::Disabled, QPalette::Text));
}

} // namespace
