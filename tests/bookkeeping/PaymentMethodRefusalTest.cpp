// The payment methods window's refusal of a name already taken stays in front
// for its time in a program that switched its language, also after a window
// over the payment methods closed and the window manager activated them
// again: a refusal gone before it is read is a silent refusal. The case runs
// again on an X server under a reparenting window manager, where what the
// server draws is read back.
#include "BalloonOnScreen.h"
#include "BookkeepingFixture.h"
#include "DisplayServers.h"

#include "bookkeeping/CPaymentMethodsDlg.h"
#include "ui/CMessageBoxDlg.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kReadMs = 4000;

class PaymentMethodRefusal : public BookkeepingFixture { };

QPointer<CBalloonHelp> standingBalloon()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* balloon = qobject_cast<CBalloonHelp*>(widget); balloon && balloon->isVisible())
            return balloon;
    }
    return nullptr;
}

TEST_F(PaymentMethodRefusal, StaysInFrontAfterALanguageSwitchAndAWindowOverItClosed)
{
    useHebrew(); // as the settings switch the language
    CPaymentMethodsDlg dialog(nullptr, db());
    dialog.Create();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, 20000));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 20000));

    QWidget* name = dialog.item(CPaymentMethodsDlg::NameEdit);
    name->setFocus();
    for (int time = 0; time < 2; ++time) { // added, then refused as taken
        QTest::keyClicks(name, QStringLiteral("Bit"));
        QTest::keyClick(name, Qt::Key_Return);
    }
    QElapsedTimer since;
    since.start();
    const QPointer<CBalloonHelp> balloon = standingBalloon();
    ASSERT_NE(balloon, nullptr) << "no refusal";
    EXPECT_EQ(balloon->content(), Translate("Accounting", "PAYMENT_METHOD_EXISTS"));

    // A message over the window, answered: the window manager then activates
    // and raises the payment methods again.
    QTimer::singleShot(300, [] {
        if (QWidget* message = QApplication::activeModalWidget())
            QTest::keyClick(message, Qt::Key_Return);
    });
    CMessageBoxDlg(&dialog).Show(QStringLiteral("Backup done."), QString(), CMessageBoxDlg::Ok);
    const bool onAnXServer = QGuiApplication::platformName() == QLatin1String("xcb");
    if (onAnXServer) // offscreen no window manager activates anything
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 20000));

    QTest::qWait(std::max(0, kReadMs - int(since.elapsed())));
    ASSERT_FALSE(balloon.isNull()) << "closed after " << since.elapsed() << " ms";
    EXPECT_TRUE(balloon->isVisible());
    if (onAnXServer) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return balloon && BalloonDrawnOnTheScreen(*balloon); }, 500))
            << "hidden under its window after " << since.elapsed() << " ms";
    }
}

TEST(PaymentMethodRefusalOnAnXServer, PassesUnderAReparentingWindowManager)
{
    testsupport::ExpectPassUnderAWindowManager(QStringLiteral("PaymentMethodRefusal.*"));
}

} // namespace
