// The resolution entries read as sizes, new text items placed in what the
// frame shows, and the properties window moved off the selected item.
#include "display/DesignResolutions.h"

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
    const QSize screen(1920, 1080);
    const QRect window(0, 0, 400, 300);
    struct Case {
        QRect item;
        QPoint at;
    };
    const Case cases[] = {
        {QRect(100, 100, 200, 100), QPoint(301, 201)}, // room right of and below the item
        {QRect(1500, 700, 200, 200), QPoint(1099, 399)}, // room left of and above it
        {QRect(100, 100, 1700, 870), QPoint(1519, 779)}, // no room right or below: kept on the screen
        {QRect(300, 250, 1520, 800), QPoint(0, 0)}, // nearer the far edges, no room before: at 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceBesideItem(window, c.item, screen), c.at) << c.item.x() << "," << c.item.y();
}

} // namespace
