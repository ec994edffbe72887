/*
 * Paints two kinds of picture button off screen and reads the pixels back. Both get the same
 * picture, a black square on magenta, so that the key colour, the face colour and the picture can
 * be told apart by value alone. The other tests cover the click signal and a caption with a line
 * break, which is first measured and then looked for as dark pixels.
 */
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/FooButton.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

QImage pictureWithKey()
{
    // This format has no alpha channel, so any transparency found later was put there by the
    // button.
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    // Pixels 4 to 7 each way turn black: (5, 5) lies in the square, (0, 0) in the key colour.
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

TEST(CButtonSTTest, PaintsOnTheDialogColourAndLeavesTheKeyColourOut)
{
    CButtonST button(QStringLiteral("Ok"));
    button.resize(80, 26);
    button.SetFaceColor(RGB(230, 230, 230));
    button.SetBitmap(pictureWithKey());
    EXPECT_EQ(0, qAlpha(button.bitmap().pixel(0, 0)));
    EXPECT_EQ(255, qAlpha(button.bitmap().pixel(5, 5)));
    const QImage shown = button.grab().toImage();
    EXPECT_EQ(qRgb(230, 230, 230), shown.pixel(0, 0) | 0xFF000000); // the corner outside the rounded face
    EXPECT_GE(button.sizeHint().width(), 75);
}

TEST(CButtonSTTest, ClicksLikeAnyPushButton)
{
    CButtonST button(QStringLiteral("Yes"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    button.click();
    EXPECT_EQ(1, clicks);
}

TEST(CButtonSTTest, AMultiLineCaptionIsMeasuredLineByLine)
{
    const QString top = QStringLiteral("Daveners' Details");
    const QString bottom = QStringLiteral("Entry");
    CButtonST button(top + QLatin1Char('\n') + bottom);
    const QFontMetrics fm(button.font());
    const QSize caption = button.captionSize();
    EXPECT_EQ(fm.horizontalAdvance(top), caption.width()); // the widest line, not both lines end to end
    EXPECT_GE(caption.height(), 2 * fm.height() - 1);
    EXPECT_GE(button.sizeHint().width(), caption.width());
    EXPECT_GE(button.sizeHint().height(), caption.height());

    // Both lines are painted: ink in the upper and in the lower half.
    button.resize(button.sizeHint());
    const QImage shown = button.grab().toImage();
    // Leaves out four pixels at each side, as the callers do three at top and bottom, so that a
    // dark border is not taken for text.
    const auto inkBetween = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 4; x < shown.width() - 4; ++x)
                if (qGray(shown.pixel(x, y)) < 80)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkBetween(3, shown.height() / 2));
    EXPECT_TRUE(inkBetween(shown.height() / 2, shown.height() - 3));
}

TEST(FooButtonTest, ShowsOnlyThePicture)
{
    FooButton button;
    button.SetBitmap(pictureWithKey());
    button.SetFaceColor(RGB(200, 210, 220));
    button.resize(button.sizeHint());
    // The 12 by 12 picture gets 8 more pixels each way, so (2, 2) shows the face colour and (10,
    // 10) the black square.
    EXPECT_EQ(QSize(20, 20), button.size());
    const QImage shown = button.grab().toImage();
    EXPECT_EQ(qRgb(200, 210, 220), shown.pixel(2, 2) | 0xFF000000);
    EXPECT_EQ(qRgb(0, 0, 0), shown.pixel(10, 10) | 0xFF000000);
}

} // namespace
