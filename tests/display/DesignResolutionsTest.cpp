// The resolution entries read as sizes, new text items placed in what the
// frame shows, and the properties window moved off the selected item.
#include "display/DesignResolutions.h"

#include <optional>

#include <gtest/gtest.h>

namespace {

TEST(DesignResolutions, EveryEntryReadsAsItsSizeAndBrokenTextsAsNone)
{
    struct Case {
        const char* entry;
        QSize size;
    };
    const Case cases[] = {
        {"800x600 (4:3)", QSize(800, 600)},
        {"1280x1080 (~5:4)", QSize(1280, 1080)},
        {"3840x2400 (16:10)", QSize(3840, 2400)},
        {"1024 by 768", QSize(1024, 768)},
        {"x600", QSize()},
        {"800x", QSize()},
        {"", QSize()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDesignResolution(QString::fromLatin1(c.entry)), c.size) << c.entry;
    ASSERT_EQ(DesignResolutionList().size(), 22);
    EXPECT_EQ(DesignResolutionList().front(), QStringLiteral("800x600 (4:3)"));
    for (const QString& entry : DesignResolutionList())
        EXPECT_TRUE(ParseDesignResolution(entry).isValid()) << entry.toStdString();
}

TEST(DesignResolutions, ANewTextItemIsAtMost200SquareInTheMiddleOfWhatIsShown)
{
    struct Case {
        QRect visible;
        QRect item;
    };
    const Case cases[] = {
        {QRect(0, 0, 800, 600), QRect(300, 200, 200, 200)},
        {QRect(0, 0, 150, 120), QRect(0, 0, 150, 120)}, // a frame smaller than the default
        {QRect(300, 100, 500, 500), QRect(450, 250, 200, 200)}, // scrolled
        {QRect(0, 0, 181, 400), QRect(0, 100, 181, 200)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewTextItemRect(c.visible), c.item) << c.visible.x() << "," << c.visible.width();
}

TEST(DesignResolutions, TheWindowGoesToTheRoomierSideOfTheItemAndStaysOnTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    const QRect title(0, 0, 1920, 24); // a designer's title across the top
    const QRect centred(760, 390, 400, 300);
    struct Case {
        QRect item;
        QRect keepClear;
        std::optional<QPoint> at;
    };
    const Case cases[] = {
        // Beside the item on one axis, the other kept: room right of it, then left.
        {QRect(100, 100, 700, 800), QRect(), QPoint(801, 390)},
        {QRect(1000, 100, 700, 800), QRect(), QPoint(599, 390)},
        // As wide as the screen: above or below it, whichever is roomier.
        {QRect(0, 300, 1920, 200), QRect(), QPoint(760, 501)},
        {QRect(0, 600, 1920, 200), QRect(), QPoint(760, 299)},
        // Room only at the top, where the designer's title is: on both axes
        // beside it is no better, so there is no place.
        {QRect(0, 310, 1920, 770), QRect(), QPoint(760, 9)},
        {QRect(0, 310, 1920, 770), title, std::nullopt},
        // Too wide to pass on its side: below it.
        {QRect(0, 0, 1700, 700), QRect(), QPoint(760, 701)},
        // No room on any side.
        {QRect(300, 250, 1520, 800), QRect(), std::nullopt},
        {QRect(100, 100, 1700, 870), QRect(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceBesideItem(centred, c.item, screen, c.keepClear), c.at) << c.item.x() << "," << c.item.y();
    // A second screen to the right: kept on it, not on the first.
    EXPECT_EQ(PlaceBesideItem(QRect(2680, 390, 400, 300), QRect(2020, 100, 1700, 600), QRect(1920, 0, 1920, 1080)),
        QPoint(2680, 701));
}

} // namespace
