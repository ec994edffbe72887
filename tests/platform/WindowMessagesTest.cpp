/*
 * Checks Windows-style messages carried over Qt events: registered numbers, sending, posting, and
 * both from a second thread. Receiver answers one message number, recording its parameters, and
 * leaves the others to QObject. Sending returns the receiver's answer, while a posted message
 * waits until the receiver's events are processed.
 */
#include <gtest/gtest.h>

#include "platform/WindowMessages.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

namespace {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class Receiver : public QObject, public MessageTarget {
public:
    explicit Receiver(UINT answered) : answered_(answered) { }
    std::vector<Received> received;
    bool otherEventsSeen = false;

protected:
    // dispatchMessage offers the event to OnWindowMessage and returns true if it was answered. A
    // message event that gets past it was refused, which otherEventsSeen records.
    bool event(QEvent* e) override
    {
        if (dispatchMessage(e))
            return true;
        if (WindowMessageEvent::from(e))
            otherEventsSeen = true;
        return QObject::event(e);
    }
    bool OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message != answered_)
            return false;
        received.push_back({message, wParam, lParam});
        // The sum shows the sender that both parameters arrived: 7 and 5 must answer 12.
        result = LRESULT(wParam) + lParam;
        return true;
    }

private:
    UINT answered_;
};

} // namespace

TEST(WindowMessages, ANameAlwaysGivesTheSameRegisteredNumber)
{
    const UINT print = RegisterWindowMessage(QStringLiteral("CPrintPreviewDlg Print"));
    const UINT begin = RegisterWindowMessage(QStringLiteral("CPrintPreviewDlg Begin Printing"));
    // Windows gives registered messages the range 0xC000 to 0xFFFF, clear of numbers counted up
    // from WM_USER or WM_APP.
    EXPECT_GE(print, 0xC000u);
    EXPECT_LE(print, 0xFFFFu);
    EXPECT_NE(print, begin);
    EXPECT_EQ(print, RegisterWindowMessage(QStringLiteral("CPrintPreviewDlg Print")));
    EXPECT_EQ(0x0400u, WM_USER);
    EXPECT_EQ(0x8000u, WM_APP);
}

TEST(WindowMessages, SendAnswersAtOnceAndPostArrivesLater)
{
    const UINT message = RegisterWindowMessage(QStringLiteral("Test Message"));
    Receiver receiver(message);

    EXPECT_EQ(LRESULT(7 + 5), SendMessage(&receiver, message, 7, 5));
    ASSERT_EQ(1u, receiver.received.size());

    // All bits set and a negative number would show it if either parameter were narrowed on the
    // way.
    EXPECT_TRUE(PostMessage(&receiver, message, WPARAM(~0ULL), LPARAM(-3)));
    // Still 1: the posted message stays queued until sendPostedEvents delivers it.
    EXPECT_EQ(1u, receiver.received.size());
    QCoreApplication::sendPostedEvents(&receiver);
    ASSERT_EQ(2u, receiver.received.size());
    EXPECT_EQ(WPARAM(~0ULL), receiver.received[1].wParam);
    EXPECT_EQ(LPARAM(-3), receiver.received[1].lParam);

    // A message the receiver does not handle answers 0 and goes on to Qt.
    EXPECT_EQ(0, SendMessage(&receiver, WM_APP + 1, 1, 2));
    EXPECT_TRUE(receiver.otherEventsSeen);
    EXPECT_EQ(0, SendMessage(nullptr, message, 1, 2));
    EXPECT_FALSE(PostMessage(nullptr, message, 1, 2));
}

TEST(WindowMessages, WorkerThreadsPostAndSendToTheUiThread)
{
    Receiver receiver(WM_USER + 10);
    LRESULT answer = 0;
    QThread* worker = QThread::create([&] {
        PostMessage(&receiver, WM_USER + 10, 1, 100);
        answer = SendMessage(&receiver, WM_USER + 10, 2, 200);
    });
    worker->start();
    // Events must be handled while the worker runs: its SendMessage needs an answer from a
    // receiver living in this thread, so simply waiting here could block both.
    while (!worker->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The worker must have ended before it is deleted, and before answer, which it writes, is read
    // here.
    worker->wait();
    delete worker;
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(LRESULT(202), answer);
    ASSERT_EQ(2u, receiver.received.size());
    // The posted message was first and must be handled first, although the sent one had its sender
    // waiting.
    EXPECT_EQ(WPARAM(1), receiver.received[0].wParam);
}
