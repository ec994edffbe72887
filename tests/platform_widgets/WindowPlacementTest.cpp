// Where windows stand: opened centred on the window they came from and
// wholly on the screen's free area, in either direction; one that grows
// keeps its place unless that would carry it past the screen's edge; its
// drop-down lists, menus and tips open at their controls. The cases run
// again on a real X server the size of a laptop's screen, bare and under a
// window manager (on a quiet and on a busy core).
#include "platform/widgets/Dialog.h"
#include "platform/widgets/WindowPlacement.h"

#include "platform/widgets/CBalloonHelp.h"

#include "DisplayServers.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <iostream>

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

// The server's pixels in Qt's, with a scale factor on two monitors side by
// side: each monitor's top-left corner stays put and only what lies beyond it
// shrinks, so a window on the right-hand monitor stays on it.
TEST(WindowPlacementRules, ServerPixelsMapThroughTheScreenThatHoldsThem)
{
    const QList<ScaledScreen> one {{QRect(0, 0, 1366, 768), 1}};
    const QList<ScaledScreen> twoAtOneAndAHalf {{QRect(0, 0, 911, 512), 1.5}, {QRect(1366, 0, 911, 512), 1.5}};
    const QList<ScaledScreen> secondAbove {{QRect(0, 768, 1366, 768), 1}, {QRect(0, 0, 683, 384), 2}};
    const struct {
        const char* where;
        QList<ScaledScreen> screens;
        QRect native, logical;
    } cases[] = {
        {"one screen, no factor", one, {300, 150, 600, 300}, {300, 150, 600, 300}},
        {"the left monitor", twoAtOneAndAHalf, {300, 150, 600, 300}, {200, 100, 400, 200}},
        {"the right monitor", twoAtOneAndAHalf, {1666, 150, 600, 300}, {1566, 100, 400, 200}},
        {"the right monitor's corner", twoAtOneAndAHalf, {1366, 0, 30, 30}, {1366, 0, 20, 20}},
        {"a monitor above, twice as dense", secondAbove, {100, 200, 400, 300}, {50, 100, 200, 150}},
        {"the monitor below it", secondAbove, {100, 868, 400, 300}, {100, 868, 400, 300}},
        {"off every monitor", twoAtOneAndAHalf, {-300, -150, 600, 300}, {-200, -100, 400, 200}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.logical, LogicalFromNative(c.native, c.screens)) << c.where;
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

QPoint onServer(const QWidget& window) { return testsupport::PlaceOnServer(*window.windowHandle()); }

QRect frameOnServer(const QWidget& window) { return testsupport::FrameOnServer(*window.windowHandle()); }

// Where the window stands once the display server has shown it: a window
// manager maps it in its own time, so the map is waited for.
QRect shown(QWidget& window)
{
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, 20000));
    QTest::qWait(200);
    return frameOnServer(window);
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
        const QRect parentFrame = frameOnServer(*parent);
        const QPoint off = frame.center() - parentFrame.center();
        if (screen.contains(parentFrame.adjusted(-50, -30, 50, 30)))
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
    EXPECT_EQ(opened.topLeft(), frameOnServer(window).topLeft());
    window.SetWindowSize(300, screen.height() - 10); // more than the room below it
    QTest::qWait(200);
    EXPECT_TRUE(screen.contains(frameOnServer(window))) << frameOnServer(window).y();
    EXPECT_EQ(opened.left(), frameOnServer(window).left());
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

// A window with a drop-down list, a button with a menu and a spot for a tip.
class WithPopUps : public Sample {
public:
    WithPopUps(bool rightToLeft, QWidget* parent) : Sample(rightToLeft, parent, QSize(420, 260))
    {
        list = new QComboBox(body());
        list->setEditable(true); // its list drops below it in every style
        list->addItems({QStringLiteral("Cash"), QStringLiteral("Cheque"), QStringLiteral("Transfer")});
        list->setGeometry(120, 60, 200, 26);
        button = new QPushButton(QStringLiteral("Print"), body());
        button->setGeometry(40, 160, 120, 30);
        menu = new QMenu(this);
        menu->addAction(QStringLiteral("Seat labels"));
        menu->addAction(QStringLiteral("Seat map"));
    }
    QComboBox* list;
    QPushButton* button;
    QMenu* menu;
};

// The control's bottom-left corner where the server shows it.
QPoint bottomLeftOnServer(const QWidget& control)
{
    return onServer(*control.window()) + control.mapTo(control.window(), QPoint(0, control.height()));
}

// Each pop-up opens at its control's bottom-left corner on the screen.
// They open from the window the user is in: on a bare X server nobody has
// given that window the focus, which then follows the pointer into whatever
// lies under it, a balloon shown there included, and back out when the
// balloon goes. The program then holds no focus at all for a moment, and Qt
// closes every pop-up it has open, on a busy computer before it was shown.
void expectPopUpsAtTheirControls(WithPopUps& window)
{
    const int near = 3;
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 20000));
    window.list->showPopup();
    QWidget* list = window.list->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list, 20000));
    const QPoint listAt = onServer(*list) - bottomLeftOnServer(*window.list);
    EXPECT_LE(listAt.manhattanLength(), near) << "the list, off by " << listAt.x() << "," << listAt.y();
    window.list->hidePopup();

    window.menu->popup(window.button->mapToGlobal(QPoint(0, window.button->height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.menu, 20000));
    // a right-to-left menu may hang to the left of the spot
    const QPoint menuAt = onServer(*window.menu) - bottomLeftOnServer(*window.button);
    const QPoint mirroredAt = menuAt + QPoint(window.menu->width(), 0);
    EXPECT_LE(std::min(menuAt.manhattanLength(), mirroredAt.manhattanLength()), near)
        << "the menu, off by " << menuAt.x() << "," << menuAt.y();
    window.menu->hide();

    CBalloonHelp* tip = CBalloonHelp::LaunchBalloon(QString(), QStringLiteral("Press again to add the seats"),
        window.button->mapTo(window.body(), QPoint(0, window.button->height())), IDI_QUESTION, 0, window.body());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tip, 20000));
    const QRect tipOnServer(onServer(*tip), tip->size());
    const QPoint spot = bottomLeftOnServer(*window.button);
    const int stemEnd = tip->pointsUp() ? tipOnServer.top() : tipOnServer.bottom() + 1;
    EXPECT_LE(std::abs(stemEnd - spot.y()), near) << "the tip's stem ends at " << stemEnd << " for " << spot.y();
    EXPECT_TRUE(tipOnServer.left() - near <= spot.x() && spot.x() <= tipOnServer.right() + near)
        << "the tip spans " << tipOnServer.left() << ".." << tipOnServer.right() << " for " << spot.x();
    tip->closeBalloon();
}

TEST_P(WindowPlacement, PopUpsOpenAtTheirControlsWhereTheWindowOpenedAndAfterItMoved)
{
    const QRect screen = area();
    const auto parent = parentAt(screen.center() - QPoint(200, 150));
    WithPopUps window(GetParam(), parent.get());
    window.Create();
    shown(window);
    {
        SCOPED_TRACE("where it opened");
        expectPopUpsAtTheirControls(window);
    }
    const QPoint movedTo = screen.topLeft() + QPoint(screen.width() / 3, screen.height() / 4);
    window.move(movedTo);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frameOnServer(window).topLeft() == movedTo; }, 20000))
        << frameOnServer(window).x() << "," << frameOnServer(window).y();
    {
        SCOPED_TRACE("after it moved");
        expectPopUpsAtTheirControls(window);
    }
}

INSTANTIATE_TEST_SUITE_P(BothDirections, WindowPlacement, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "RightToLeft" : "LeftToRight"; });

TEST(WindowPlacementOnServers, X11UnderXvfbOnALaptopScreen)
{
    testsupport::DisplayServer server;
    if (const QString why = server.startXvfb(QSize(1366, 768)); !why.isEmpty())
        FAIL() << why.toStdString();
    QString output;
    const int code = server.runTests(QStringLiteral("*WindowPlacement.*"), &output);
    EXPECT_EQ(0, code) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ]"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("SKIPPED"))) << output.toStdString();
}

// The same cases under a reparenting window manager, which maps windows in
// its own time and reports their frames itself; and again with the CPU kept
// busy, where the program and the window manager race.
TEST(WindowPlacementOnServers, X11UnderAWindowManager)
{
    testsupport::DisplayServer server;
    if (const QString why = server.startXvfb(QSize(1366, 768)); !why.isEmpty())
        FAIL() << why.toStdString();
    if (const QString why = server.startWindowManager(); !why.isEmpty())
        FAIL() << why.toStdString();
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "on a busy core" : "on a quiet computer");
        QString output;
        const QString filter = QStringLiteral("*WindowPlacement.*");
        const int code = busy ? server.runTestsOnABusyCore(filter, &output) : server.runTests(filter, &output);
        EXPECT_EQ(0, code) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ]"))) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("SKIPPED"))) << output.toStdString();
    }
}

// A dialog of a window on the right-hand monitor (the last screen, where
// there is one) opens centred on that window. The places are the server's
// own pixels, whatever factor the program scales by.
TEST(WindowPlacementOnTheRightHandMonitor, ADialogOpensCentredOnItsParent)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QScreen* right = *std::max_element(screens.begin(), screens.end(),
        [](const QScreen* a, const QScreen* b) { return a->geometry().x() < b->geometry().x(); });
    std::cout << "On " << screens.size() << " screens at a factor of " << right->devicePixelRatio() << std::endl;
    auto parent = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    parent->setGeometry(QRect(right->availableGeometry().center() - QPoint(200, 150), QSize(400, 300)));
    shown(*parent);
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        Sample window(rightToLeft, parent.get(), QSize(300, 200));
        window.Create();
        const QRect frame = shown(window);
        const QRect parentFrame = frameOnServer(*parent);
        EXPECT_LE((frame.center() - parentFrame.center()).manhattanLength(), 3)
            << frame.x() << "," << frame.y() << " over " << parentFrame.x() << "," << parentFrame.y();
    }
}

TEST(WindowPlacementOnServers, X11OnTwoMonitorsWithAScaleFactor)
{
    testsupport::DisplayServer server;
    if (const QString why = server.startXvfbWithTwoMonitors(QSize(1366, 768)); !why.isEmpty())
        FAIL() << why.toStdString();
    if (const QString why = server.startWindowManager(); !why.isEmpty())
        FAIL() << why.toStdString();
    for (const double factor : {1.0, 1.5}) {
        SCOPED_TRACE(factor);
        server.setScaleFactor(factor);
        QString output;
        const int code = server.runTests(QStringLiteral("WindowPlacementOnTheRightHandMonitor.*"), &output);
        EXPECT_EQ(0, code) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("On 2 screens at a factor of %1").arg(factor)))
            << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ]"))) << output.toStdString();
    }
}

// A machine without the display server or the window manager is a broken
// test machine: the cases that need them fail and say what is missing, and
// the run is red instead of green with nothing tried.
TEST(WindowPlacementOnServers, AMissingServerOrWindowManagerFailsTheRun)
{
    const struct {
        const char* test;
        bool findsTheServer;
        const char* missing;
    } cases[] = {
        {"WindowPlacementOnServers.X11UnderXvfbOnALaptopScreen", false, "Xvfb is not installed"},
        {"WindowPlacementOnServers.X11UnderAWindowManager", true, "openbox or xprop is not installed"},
    };
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    ASSERT_FALSE(xvfb.isEmpty()) << "Xvfb is not installed (scripts/deps installs it)";
    testsupport::ScratchDir onlyXvfb;
    ASSERT_TRUE(QFile::link(xvfb, onlyXvfb.file(QStringLiteral("Xvfb"))));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.test);
        // The child runs the one named case whatever shard this run is.
        QProcessEnvironment environment = testsupport::childTestEnvironment();
        environment.insert(
            QStringLiteral("PATH"), c.findsTheServer ? onlyXvfb.path() : onlyXvfb.file(QStringLiteral("none")));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(
            QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QString::fromLatin1(c.test)});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_NE(0, child.exitCode()) << output.toStdString();
        EXPECT_TRUE(output.contains(QLatin1String(c.missing))) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("SKIPPED"))) << output.toStdString();
    }
}

} // namespace
