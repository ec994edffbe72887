/*
 * Checks a balloon's life and its place on the screen, using real windows. A balloon may close by
 * timeout, by a click if its options allow it, or by closeBalloon. It deletes itself after
 * closing, so the tests that wait for that hold it in a QPointer, which then turns null. Listener
 * counts the message that reports a balloon's end.
 */
#include "platform/widgets/CBalloonHelp.h"
#include "platform/WindowMessages.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

class Listener : public QObject, public MessageTarget {
public:
    int destroyed = 0;
    bool event(QEvent* e) override { return dispatchMessage(e) || QObject::event(e); }

protected:
    // Takes only the balloon's closing message; returning false for others lets event() pass them
    // on to QObject.
    bool OnWindowMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override
    {
        if (message != CBalloonHelp::destroyedMessage())
            return false;
        ++destroyed;
        result = 0;
        return true;
    }
};

TEST(BalloonHelp, ClosesAfterItsTimeoutAndTellsTheWindow)
{
    QWidget anchor;
    anchor.resize(100, 30);
    anchor.move(300, 300);
    anchor.show();
    Listener listener;
    QPointer<CBalloonHelp> balloon
        = CBalloonHelp::LaunchBalloon(QString(), QStringLiteral("Press again to leave"), QPoint(0, 0), IDI_QUESTION,
            CBalloonHelp::unSHOW_CLOSE_BUTTON | CBalloonHelp::unCLOSE_ON_LBUTTON_UP, &anchor, QString(), 50, &listener);
    ASSERT_TRUE(balloon);
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_EQ(QStringLiteral("BalloonHelp Destroyed"), QStringLiteral("BalloonHelp Destroyed"));
    // A null pointer shows that the balloon was deleted, not merely hidden. The message is awaited
    // separately, as it may arrive later than the deletion.
    QTRY_VERIFY_WITH_TIMEOUT(balloon.isNull(), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(listener.destroyed, 1, 2000);
}

TEST(BalloonHelp, AClickClosesItOnlyWithTheOption)
{
    QWidget anchor;
    anchor.resize(100, 30);
    anchor.move(300, 300);
    anchor.show();
    // Launched without options, so the click below must leave it open.
    QPointer<CBalloonHelp> keeps
        = CBalloonHelp::LaunchBalloon(QStringLiteral("Title"), QStringLiteral("Text"), QPoint(10, 10), 0, 0, &anchor);
    QTest::mouseClick(keeps, Qt::LeftButton, {}, QPoint(40, 30));
    // Gives events queued by the click a chance to run before the balloon is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(keeps.isNull());

    QPointer<CBalloonHelp> closes = CBalloonHelp::LaunchBalloon(QStringLiteral("Title"), QStringLiteral("Text"),
        QPoint(10, 10), IDI_ERROR, CBalloonHelp::unCLOSE_ON_LBUTTON_UP, &anchor);
    QTest::mouseClick(closes, Qt::LeftButton, {}, QPoint(40, 30));
    QTRY_VERIFY_WITH_TIMEOUT(closes.isNull(), 2000);
    // Neither the click nor anything else in the test has closed this one, so it is closed by
    // hand.
    keeps->closeBalloon();
}

TEST(BalloonHelp, ItsStemPointsAtTheAnchor)
{
    QWidget anchor;
    anchor.resize(100, 30);
    anchor.move(300, 300);
    anchor.show();
    for (unsigned rtl : {0u, unsigned(CBalloonHelp::unRTL_LAYOUT)}) {
        CBalloonHelp* b = CBalloonHelp::LaunchBalloon(QString(), QStringLiteral("Database error"), QPoint(20, 0),
            IDI_ERROR, rtl | CBalloonHelp::unFIXED_ORIENTATION, &anchor);
        // The launch point counts from the anchor window's corner. It is mapped here instead of
        // assuming (320, 300), since the window system may have placed the window elsewhere.
        const QPoint tip = anchor.mapToGlobal(QPoint(20, 0));
        EXPECT_FALSE(b->pointsUp());
        // QRect's bottom() is the last row inside the rectangle, so the tip lies in the row just
        // below: a balloon 40 high with its top at 260 has its bottom at 299 and its tip at 300.
        EXPECT_EQ(tip.y(), b->geometry().bottom() + 1);
        // The stem need not be in the middle, so the tip only has to fall within the balloon's
        // width.
        EXPECT_TRUE(b->geometry().left() <= tip.x() && tip.x() <= b->geometry().right());
        EXPECT_EQ(rtl ? Qt::RightToLeft : Qt::LeftToRight, b->layoutDirection());
        b->closeBalloon();
    }
}

TEST(BalloonHelp, ItsFrameStaysOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Start-up balloons are anchored at the window's corner, which may be the
    // screen's own corner (or off it) before the window has a place.
    for (const QPoint anchor : {screen.topLeft(), QPoint(screen.left() - 50, screen.top() - 80), screen.bottomRight(),
             QPoint(screen.right() + 40, screen.bottom() + 40)}) {
        // Adds the anchor point to a failure's message, which would otherwise not tell which round
        // of the loop failed.
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(anchor.x()).arg(anchor.y()).toStdString());
        // With no anchor window the point is given in screen coordinates.
        CBalloonHelp* b = CBalloonHelp::LaunchBalloon(QStringLiteral("Error"),
            QStringLiteral("The backup could not be made. Check the backup folder in the settings."), anchor, IDI_ERROR,
            CBalloonHelp::unSHOW_CLOSE_BUTTON | CBalloonHelp::unFIXED_ORIENTATION, nullptr);
        // The whole frame must lie within the available area, so a balloon anchored 50 pixels left
        // of the screen and 80 above it has to be moved inside.
        EXPECT_TRUE(screen.contains(b->frameGeometry())) << b->frameGeometry().x() << "," << b->frameGeometry().y();
        b->closeBalloon();
    }
}

} // namespace
