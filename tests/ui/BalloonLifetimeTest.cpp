// A refusal balloon stays in front of its window for its whole time, also
// after the program switched its language and after a window over its own
// closed and the window manager activated and raised its window again: a
// refusal gone before it is read is a silent refusal. Offscreen the case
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

TEST(BalloonLifetimeOnAnXServer, PassesUnderAReparentingWindowManager)
{
    testsupport::ExpectPassUnderAWindowManager(QStringLiteral("BalloonLifetime.*"));
}

} // namespace
