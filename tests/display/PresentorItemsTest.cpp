/*
 * Checks the items of a display screen without a database or a designer. Tables of cases cover the
 * plain functions for border colour, picture placement and scroll steps; the other tests put real
 * text and picture items on a host widget. There textItem builds a configured item, shot paints it
 * into an image, and pixels or hasInk tell what was drawn. Scroll steps are made by calling
 * OnScrollTimer directly, so offsets can be worked out from the step and the item's height.
 */
#include "DisplayTestSupport.h"

#include "display/AdjustColorBrightness.h"
#include "display/CPresentorItem_Image.h"
#include "display/CPresentorItem_RichText.h"
#include "display/PresentorPicture.h"
#include "platform/CDC.h"
#include "ui/CRichTextBox.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

TEST(AdjustColorBrightness, WorksChannelByChannelWithItsOwnArithmetic)
{
    struct Case {
        COLORREF color;
        double factor;
        COLORREF expected;
    };
    // The rows fit the mean of the channel and the channel times the factor, cut to its low byte:
    // 160 at 200 gives 16080, low byte 208. For 128 it gives 12864, low byte 64, which is below
    // 128 and so becomes 255. At 0.5 a lower result stands: 200 becomes 150.
    const Case cases[] = {
        {RGB(160, 160, 160), 200, RGB(208, 208, 208)},
        {RGB(128, 128, 128), 200, RGB(255, 255, 255)}, // wraps below the channel: full
        {RGB(0, 160, 128), 200, RGB(100, 208, 255)}, // a 0 channel counts as 1
        {RGB(12, 34, 56), 1, RGB(12, 34, 56)},
        {RGB(200, 100, 0), 0.5, RGB(150, 75, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, AdjustColorBrightness(c.color, c.factor)) << std::hex << c.color << " x " << c.factor;
}

TEST(LayoutPicture, PlacesThePictureByStretchAndConstrain)
{
    struct Case {
        QSize client, image;
        bool stretch, constrain;
        QRect expected;
    };
    // Constrain matters only together with stretch. In the first row the scale is 400 / 200 = 2,
    // so the height is 200 and the top (400 - 200) / 2 = 100. In the last row (100 - 301) / 2 is
    // -100.5, expected as -100, so the half is cut toward zero.
    const Case cases[] = {
        {{400, 400}, {200, 100}, true, true, {0, 100, 400, 200}}, // wider picture: full width
        {{400, 400}, {100, 200}, true, true, {100, 0, 200, 400}}, // taller picture: full height
        {{300, 200}, {30, 20}, true, true, {0, 0, 300, 200}}, // same proportions
        {{400, 400}, {200, 100}, true, false, {0, 0, 400, 400}}, // no constrain: fills
        {{400, 400}, {100, 50}, false, true, {150, 175, 100, 50}}, // own size, centred
        {{100, 100}, {301, 300}, false, false, {-100, -100, 301, 300}}, // larger: sticks out
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, LayoutPicture(c.client, c.image, c.stretch, c.constrain))
            << c.image.width() << "x" << c.image.height() << " stretch " << c.stretch << " constrain " << c.constrain;
}

TEST(ScrollOffset, StepsAndWrapsInBothDirections)
{
    struct Case {
        int offset, step;
        bool down;
        int content, client, expected;
    };
    // Up adds the step and down subtracts it, between minus the client height and the content
    // height. Past an end the offset moves by content plus client and keeps the overshoot: 98 + 3
    // = 101, less 150, is -49; -48 - 3 = -51, plus 150, is 99.
    const Case cases[] = {
        {0, 3, false, 100, 50, 3},
        {98, 3, false, 100, 50, -49}, // left at the top, back from below
        {-46, 3, true, 100, 50, -49},
        {-48, 3, true, 100, 50, 99}, // left at the bottom, back from above
        {-10, 30, false, 10, 100, -90}, // a step larger than the text still wraps
        {-90, 30, true, 10, 100, -10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected,
            CPresentorItem_RichText::NextScrollOffset(c.offset, c.step, c.down, c.content, c.client))
            << c.offset << (c.down ? " down" : " up");
}

TEST(ScrollOffset, OneCycleIsContentPlusClientHeight)
{
    for (bool down : {false, true}) {
        int offset = 0, steps = 0;
        // The offset starts at 0, so the body must run before the first check. The limit of 1000
        // makes a cycle that misses 0 fail instead of hanging. With step 1 the way back to 0 takes
        // 120 + 50 = 170 steps.
        do {
            offset = CPresentorItem_RichText::NextScrollOffset(offset, 1, down, 120, 50);
            ++steps;
        } while (offset != 0 && steps < 1000);
        EXPECT_EQ(170, steps) << (down ? "down" : "up");
    }
}

// A text item as the surface makes one: placed, its content created, shown.
std::unique_ptr<CPresentorItem_RichText> textItem(QWidget& host, QRect rect, const QString& rtf, int mode = 0,
    int interval = 70)
{
    // The item has its size, content and visibility before Configure brings the text, so the text
    // is measured at the final width. The fixed arguments give a step of 3, scrolling up and no
    // border.
    auto item = std::make_unique<CPresentorItem_RichText>(&host);
    item->setGeometry(rect);
    item->CreateContent();
    item->show();
    item->Configure(rtf, RGB(255, 255, 255), interval, 3, mode, false, 0, 0);
    return item;
}

QImage shot(QWidget& widget)
{
    // Starting from black keeps a pixel the widget leaves unpainted from passing for white
    // background.
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    widget.render(&image);
    return image;
}

// True at the first pixel that is not pure white, so it tells text only on a white background
// without a border.
bool hasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

// The host is a member and outlives the items a test body holds, so each item is deleted by its
// own pointer before its parent goes.
class TextItemTest : public testing::Test {
protected:
    QWidget host;
    void SetUp() override
    {
        host.resize(800, 600);
        host.show(); // items get their resize events
    }
};

TEST_F(TextItemTest, ShortTextScrollsOnlyWhenAlwaysAskedEnteringFromTheBottom)
{
    // In automatic mode the text scrolls only if it is taller than the item. ScrollAlways starts
    // at minus the client height, here -200, which puts the first row just below the bottom edge;
    // ScrollNever holds even 40 lines in 50 pixels still.
    auto automatic = textItem(host, {0, 0, 300, 200}, rtfLines(1));
    EXPECT_TRUE(automatic->IsRendered());
    EXPECT_GT(automatic->GetContentHeight(), 0);
    EXPECT_LT(automatic->GetContentHeight(), 200);
    EXPECT_FALSE(automatic->IsScrolling());

    auto always = textItem(host, {0, 0, 300, 200}, rtfLines(1), CPresentorItem_RichText::ScrollAlways);
    EXPECT_TRUE(always->IsScrolling());
    EXPECT_EQ(-200, always->GetScrollOffset());

    auto never = textItem(host, {0, 0, 300, 50}, rtfLines(40), CPresentorItem_RichText::ScrollNever);
    EXPECT_FALSE(never->IsScrolling());
}

TEST_F(TextItemTest, AutomaticModeStartsAndStopsWhenTheItemIsResized)
{
    auto item = textItem(host, {0, 0, 300, 600}, rtfLines(5));
    const int content = item->GetContentHeight();
    ASSERT_LT(content, 600);
    EXPECT_FALSE(item->IsScrolling());

    item->resize(300, content - 10); // same width: no new layout, scrolling from the current offset
    EXPECT_TRUE(item->IsScrolling());
    EXPECT_EQ(0, item->GetScrollOffset());
    item->OnScrollTimer();
    EXPECT_EQ(3, item->GetScrollOffset());

    // Once the text fits again the scrolling ends and the offset goes from 3 back to 0, so the
    // text is not left shifted.
    item->resize(300, content + 10);
    EXPECT_FALSE(item->IsScrolling());
    EXPECT_EQ(0, item->GetScrollOffset());
}

TEST_F(TextItemTest, ScrolledTextIsShownMovedByTheOffset)
{
    // A black bar as tall as the item, on white: after one step up the top
    // rows show the bar, the rows below the text show the background.
    auto item = textItem(host, {0, 0, 100, 50}, rtfLines(30), CPresentorItem_RichText::ScrollAlways);
    ASSERT_TRUE(item->IsScrolling());
    const QImage entering = shot(*item);
    EXPECT_EQ(qRgb(255, 255, 255), entering.pixel(50, 25)) << "the text starts below the bottom edge";
    // Twenty steps of 3 move the offset 60 up from -50 to 10, so the text now covers the item from
    // its top.
    for (int i = 0; i < 20; ++i)
        item->OnScrollTimer();
    EXPECT_EQ(-50 + 60, item->GetScrollOffset());
    EXPECT_TRUE(hasInk(shot(*item)));
}

TEST_F(TextItemTest, TheEndOfATextTallerThanAnyScreenIsShown)
{
    auto item = textItem(host, {0, 0, 150, 50}, rtfLines(2500), CPresentorItem_RichText::ScrollAlways);
    ASSERT_TRUE(item->IsRendered());
    ASSERT_GT(item->GetContentHeight(), 40000);
    // One huge step replaces more than 13,000 of the usual 3 pixels. From -50 it lands on content
    // - 110, so the 50 rows shown end 60 above the end of the content.
    item->SetScrollStep(item->GetContentHeight() - 60);
    item->OnScrollTimer();
    EXPECT_EQ(item->GetContentHeight() - 110, item->GetScrollOffset());
    EXPECT_TRUE(hasInk(shot(*item)));
}

TEST_F(TextItemTest, ScrollIntervalBelowTenMillisecondsRunsAtTen)
{
    // The floor of 10 applies to the timer alone; an interval of 0 is still reported as
    // configured.
    auto item = textItem(host, {0, 0, 300, 100}, rtfLines(1), CPresentorItem_RichText::ScrollAlways, 0);
    EXPECT_EQ(10, item->ScrollTimerInterval());
    EXPECT_EQ(0, item->GetScrollInterval()) << "the stored value stays";
}

TEST_F(TextItemTest, TheSameBackgroundColourDoesNotRenderAgain)
{
    auto item = textItem(host, {0, 0, 300, 600}, rtfLines(1));
    const int oneLine = item->GetContentHeight();
    // Changing the text box behind the item's back leaves the measured height stale. That height
    // serves as a probe: still one line means nothing was rendered, three lines mean it was.
    item->GetRichTextBox()->SetRtf(rtfLines(3)); // only a render measures it

    item->SetBackgroundColor(RGB(255, 255, 255));
    EXPECT_EQ(oneLine, item->GetContentHeight());
    item->SetBackgroundColor(RGB(0, 0, 255));
    EXPECT_GT(item->GetContentHeight(), oneLine);
}

TEST_F(TextItemTest, AnImageThatCannotBeMadeLeavesTheBackgroundOnly)
{
    auto item = textItem(host, {0, 0, CPresentorItem_RichText::kMaxOffscreenSide + 10, 40}, rtfLines(1));
    item->SetBackgroundColor(RGB(0, 0, 255));
    EXPECT_FALSE(item->IsRendered());
    QImage corner(60, 40, QImage::Format_RGB32);
    // Only a 60 x 40 corner is painted, as the item is wider than the largest offscreen side.
    item->render(&corner, QPoint(), QRegion(0, 0, 60, 40));
    for (QPoint p : {QPoint(0, 0), QPoint(10, 10), QPoint(59, 39)})
        EXPECT_EQ(qRgb(0, 0, 255), corner.pixel(p));
}

TEST_F(TextItemTest, BorderStylesAndTheirClientArea)
{
    // No lines of text, so no ink can fall on the pixels compared below. The light colour works
    // out as RGB(100, 100, 255): each 0 channel gives 100 and 128 gives 255.
    auto item = textItem(host, {0, 0, 40, 30}, rtfLines(0));
    const COLORREF dark = RGB(0, 0, 128);
    const QRgb light = qColorFrom(AdjustColorBrightness(dark, 200)).rgb();

    item->SetBorder(0, dark);
    EXPECT_EQ(QRect(0, 0, 40, 30), item->clientRect());
    EXPECT_EQ(qRgb(255, 255, 255), shot(*item).pixel(0, 0));

    item->SetBorder(1, dark);
    EXPECT_EQ(QRect(1, 1, 38, 28), item->clientRect());
    const QImage line = shot(*item);
    for (QPoint p : {QPoint(0, 0), QPoint(39, 0), QPoint(39, 29), QPoint(0, 29), QPoint(20, 29)})
        EXPECT_EQ(qColorFrom(dark).rgb(), line.pixel(p)) << p.x() << "," << p.y();

    // Style 2 draws left and top dark, right and bottom light, and the two corners where they meet
    // are light. Like style 1 it takes one pixel from each side.
    item->SetBorder(2, dark);
    EXPECT_EQ(QRect(1, 1, 38, 28), item->clientRect());
    const QImage frame = shot(*item);
    EXPECT_EQ(qColorFrom(dark).rgb(), frame.pixel(0, 10));
    EXPECT_EQ(qColorFrom(dark).rgb(), frame.pixel(20, 0));
    EXPECT_EQ(light, frame.pixel(39, 10));
    EXPECT_EQ(light, frame.pixel(20, 29));
    EXPECT_EQ(light, frame.pixel(39, 0));
    EXPECT_EQ(light, frame.pixel(0, 29));
    EXPECT_EQ(qRgb(255, 255, 255), frame.pixel(20, 10));
}

TEST(PictureOwnership, TheOldPictureIsHandedBackOnce)
{
    QWidget host;
    CPresentorItem_Image item(&host);
    item.setGeometry(0, 0, 100, 100);
    host.show();
    // Images compare by content, so the two need different colours to be told apart at the same
    // size.
    const QImage first = solidPicture(10, 10, Qt::red), second = solidPicture(10, 10, Qt::green);

    EXPECT_TRUE(item.SetBackgroundImage(first).isNull());
    EXPECT_EQ(first, item.SetBackgroundImage(second));
    EXPECT_EQ(second, item.GetBackgroundImage());
    EXPECT_EQ(second, item.ClearBackgroundImage(false));
    EXPECT_TRUE(item.ClearBackgroundImage(false).isNull());
}

TEST(ImageItem, PaintsThePictureWhereItsLayoutPutsIt)
{
    QWidget host;
    host.resize(400, 400);
    CPresentorItem_Image item(&host);
    item.setGeometry(0, 0, 400, 400);
    host.show();
    item.SetBorder(0, 0);
    item.SetBackgroundColor(RGB(0, 0, 255));
    const QRgb blue = qRgb(0, 0, 255), red = qRgb(255, 0, 0);

    // Rows 100 to 299 hold the picture, so rows 99 and 300 are the nearest background.
    item.SetBackgroundImage(solidPicture(200, 100), true, true); // 400 x 200, 100 from the top
    QImage image = shot(item);
    EXPECT_EQ(blue, image.pixel(200, 99));
    EXPECT_EQ(red, image.pixel(200, 100));
    EXPECT_EQ(red, image.pixel(399, 299));
    EXPECT_EQ(blue, image.pixel(200, 300));

    // At 200 x 100 the picture covers columns 100 to 299 and rows 150 to 249.
    item.SetImageStretch(false); // centred at its own size, the background around
    image = shot(item);
    EXPECT_EQ(red, image.pixel(100, 150));
    EXPECT_EQ(blue, image.pixel(99, 150));
    EXPECT_EQ(blue, image.pixel(300, 150));

    item.SetImageStretch(true);
    item.SetImageConstrain(false); // fills
    image = shot(item);
    for (QPoint p : {QPoint(0, 0), QPoint(399, 399), QPoint(0, 399)})
        EXPECT_EQ(red, image.pixel(p));
}

TEST_F(TextItemTest, TextOverAPictureScrollsOverIt)
{
    auto item = textItem(host, {0, 0, 200, 100}, rtfLines(30), CPresentorItem_RichText::ScrollAlways);
    // Stretched without constrain, the picture fills the whole item, so any pixel that is not
    // green must be text.
    item->SetBackgroundImage(solidPicture(10, 10, Qt::green), true, false);
    ASSERT_TRUE(item->IsRendered());
    EXPECT_EQ(qRgb(0, 255, 0), shot(*item).pixel(100, 50)) << "the text starts below the bottom edge";
    // Forty steps of 3 take the offset from -100 to 20.
    for (int i = 0; i < 40; ++i)
        item->OnScrollTimer();
    const QImage moved = shot(*item);
    int other = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            other += moved.pixel(x, y) != qRgb(0, 255, 0);
    EXPECT_GT(other, 0) << "the text came in over the picture";
}

} // namespace
