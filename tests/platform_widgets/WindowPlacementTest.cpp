// Where windows stand: opened centred on the window they came from and
// wholly on the screen's free area, in either direction; one that grows
// keeps its place unless that would carry it past the screen's edge. The
// cases run again on a real X server the size of a laptop's screen.
#include "platform/widgets/Dialog.h"
#include "platform/widgets/WindowPlacement.h"

#include "DisplayServers.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

namespace {

TEST(WindowPlacementRules, CentredAndKeptWithinTheArea)
{
    const QRect area(0, 0, 1366, 728);
    const struct {
        QRect over;
        QSize frame;
        QRect placed;
    } cases[] = {
        {{300, 100, 600, 500}, {400, 300}, {400, 200, 400, 300}},
        {{1000, 500, 366, 228}, {500, 400}, {866, 328, 500, 400}}, // pushed back from the corner
        {{0, 0, 200, 100}, {500, 400}, {0, 0, 500, 400}},
        {{100, 100, 300, 300}, {1400, 800}, {0, 0, 1400, 800}}, // larger than the area: its top-left in it
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.placed, KeptWithin(CentredOn(c.over, c.frame), area)) << c.over.x() << "," << c.over.y();
    EXPECT_EQ(QRect(10, 20, 30, 40), KeptWithin(QRect(10, 20, 30, 40), area)) << "a frame inside stays";
}

// A frameless window, as every skinned window of the program is.
class Sample : public Dialog {
public:
    Sample(bool rightToLeft, QWidget* parent, QSize size) : Dialog(500, rightToLeft, parent)
    {
        setWindowFlag(Qt::FramelessWindowHint);
        body()->resize(size);
    }
};

// Where the window stands once the display server has shown it.
QRect shown(QWidget& window)
{
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(200);
    return window.frameGeometry();
}

class WindowPlacement : public testing::TestWithParam<bool> {
protected:
    QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
    std::unique_ptr<QWidget> parentAt(QPoint topLeft)
    {
        auto parent = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        parent->setGeometry(QRect(topLeft, QSize(400, 300)));
        shown(*parent);
        return parent;
    }
};

TEST_P(WindowPlacement, AWindowOpensCentredOnItsParentAndWhollyOnTheScreen)
{
    const QRect screen = area();
    const QSize size(500, 360);
    const struct {
        const char* where;
        QPoint parentAt;
    } cases[] = {
        {"the middle", screen.center() - QPoint(200, 150)},
        {"the bottom right corner", screen.bottomRight() - QPoint(399, 299)},
        {"the top left corner", screen.topLeft()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const auto parent = parentAt(c.parentAt);
        Sample window(GetParam(), parent.get(), size);
        window.Create();
        const QRect frame = shown(window);
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y();
        const QPoint off = frame.center() - parent->frameGeometry().center();
        if (screen.contains(parent->frameGeometry().adjusted(-50, -30, 50, 30)))
            EXPECT_LE(off.manhattanLength(), 2) << "centred";
        else
            EXPECT_TRUE(frame.left() == screen.left() || frame.right() == screen.right()) << "at the edge";
    }
}

TEST_P(WindowPlacement, AWindowThatGrowsKeepsItsPlaceWhileItFits)
{
    const QRect screen = area();
    const auto parent = parentAt(screen.center() - QPoint(200, 150));
    Sample window(GetParam(), parent.get(), QSize(300, 200));
    window.Create();
    const QRect opened = shown(window);
    window.SetWindowSize(300, 260); // a pane shown below
    QTest::qWait(200);
    EXPECT_EQ(opened.topLeft(), window.frameGeometry().topLeft());
    window.SetWindowSize(300, screen.height() - 10); // more than the room below it
    QTest::qWait(200);
    EXPECT_TRUE(screen.contains(window.frameGeometry())) << window.frameGeometry().y();
    EXPECT_EQ(opened.left(), window.frameGeometry().left());
}

TEST_P(WindowPlacement, AWindowPlacedBeforeItShowsIsKeptOnTheScreen)
{
    const QRect screen = area();
    Sample window(GetParam(), nullptr, QSize(300, 200));
    window.move(screen.right() - 100, screen.bottom() - 50); // a place remembered from a larger screen
    window.Create();
    const QRect frame = shown(window);
    EXPECT_EQ(screen.bottomRight(), frame.bottomRight());
}

INSTANTIATE_TEST_SUITE_P(BothDirections, WindowPlacement, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "RightToLeft" : "LeftToRight"; });

TEST(WindowPlacementOnServers, X11UnderXvfbOnALaptopScreen)
{
    testsupport::DisplayServer server;
    if (const QString why = server.startXvfb(QSize(1366, 768)); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    QString output;
    const int code = server.runTests(QStringLiteral("*WindowPlacement.*"), &output);
    EXPECT_EQ(0, code) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ]"))) << output.toStdString();
}

} // namespace
