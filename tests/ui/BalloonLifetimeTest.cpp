// A refusal balloon stays in front of its window for its whole time, also
// after the program switched its language and after a window over its own
// closed and the window manager activated and raised its window again: a
// refusal gone before it is read is a silent refusal. It stands over no other
// window, and goes when its window does. Offscreen the case
// checks the program's own record; it runs again on an X server under a
// reparenting window manager, where what the server draws is read back.
#include "AppFixture.h"
#include "BalloonOnScreen.h"
#include "DisplayServers.h"

#include "platform/widgets/CBalloonHelp.h"
#include "ui/EntryAmount.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kLifetimeMs = 5000;

class BalloonLifetime : public AppFixture { };

TEST_F(BalloonLifetime, ARefusalStaysInFrontForItsTimeAcrossALanguageSwitchAndItsWindowsActivation)
{
    QDialog window;
    auto* field = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(field);
    window.resize(420, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 20000));
    window.activateWindow();
    QTest::qWait(200);

    ShowEntryBalloon(field, QStringLiteral("The amount is not a number."), kLifetimeMs);
    QElapsedTimer since;
    since.start();
    QPointer<CBalloonHelp> balloon = field->findChild<CBalloonHelp*>();
    ASSERT_NE(balloon, nullptr);

    useHebrew(); // the language switched, as the settings do it
    {
        // A window over this one opens and closes; the window manager then
        // activates and raises this one.
        QDialog over(&window);
        over.resize(200, 100);
        over.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&over, 20000));
        over.activateWindow();
        QTest::qWait(300);
    }
    window.activateWindow();
    window.raise();

    QTest::qWait(std::max(0, 3000 - int(since.elapsed())));
    ASSERT_FALSE(balloon.isNull()) << "closed after " << since.elapsed() << " ms";
    EXPECT_TRUE(balloon->isVisible());
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return balloon && BalloonDrawnOnTheScreen(*balloon); }, 500))
            << "hidden under its window after " << since.elapsed() << " ms";
    }

    // and gone at its time
    EXPECT_TRUE(QTest::qWaitFor([&] { return balloon.isNull() || !balloon->isVisible(); }, kLifetimeMs));
    EXPECT_GE(since.elapsed(), kLifetimeMs * 9 / 10); // a coarse timer may end up to 5% early
}

// A balloon stands above every window. While another window of the program
// is in front (a window opened over its own, or one the user went to) it is
// out of the way, its time held, and back with the time it had left once its
// window is the user's again; when its window closes it closes with it, and
// stands over nothing that comes next.
TEST_F(BalloonLifetime, ItStepsAsideForTheWindowTheUserIsInAndGoesWithItsOwn)
{
    QDialog window;
    auto* field = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(field);
    window.resize(420, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 20000));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 20000));

    constexpr int kShortMs = 3000;
    ShowEntryBalloon(field, QStringLiteral("The amount is not a number."), kShortMs);
    QPointer<CBalloonHelp> balloon = field->findChild<CBalloonHelp*>();
    ASSERT_NE(balloon, nullptr);
    ASSERT_TRUE(balloon->isVisible());
    {
        QDialog next; // the next window the user works in
        next.resize(300, 200);
        next.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&next, 20000));
        next.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&next, 20000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return balloon && !balloon->isVisible(); }, 2000))
            << "the balloon stays over the next window";
        QTest::qWait(kShortMs + 1000); // longer than its time
        ASSERT_FALSE(balloon.isNull()) << "its time ran out unread";
    }
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return balloon && balloon->isVisible(); }, 5000)) << "not back with its window";
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return balloon && BalloonDrawnOnTheScreen(*balloon); }, 2000))
            << "back, but under its window";
    }

    window.hide(); // its window closed, as Save & Close closes it
    EXPECT_TRUE(balloon.isNull() || !balloon->isVisible()) << "it outlives its window";
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(balloon.isNull()) << "closed with its window";
}

TEST(BalloonLifetimeOnAnXServer, PassesUnderAReparentingWindowManager)
{
    testsupport::ExpectPassUnderAWindowManager(QStringLiteral("BalloonLifetime.*"), 2);
}

} // namespace
