/*
 * Carries numbered messages between QObjects as Qt events of one registered type. PostMessage
 * queues a heap event, while SendMessage delivers a stack event and reads the answer back from it.
 * On the receiving side dispatchMessage unpacks the event, calls OnWindowMessage and stores the
 * result where SendMessage finds it.
 */
#include "WindowMessages.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QThread>

UINT RegisterWindowMessage(const QString& name)
{
    static QMutex mutex;
    static QHash<QString, UINT> numbers;
    static UINT next = 0xC000;
    // Guards both the map and the counter. The first name gets 0xC000, the next new one 0xC001,
    // and a repeated name its old number.
    QMutexLocker lock(&mutex);
    auto it = numbers.constFind(name);
    if (it != numbers.constEnd())
        return *it;
    numbers.insert(name, next);
    return next++;
}

WindowMessageEvent::WindowMessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
    : QEvent(eventType()), message_(message), wParam_(wParam), lParam_(lParam)
{
}

QEvent::Type WindowMessageEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

WindowMessageEvent* WindowMessageEvent::from(QEvent* event)
{
    return event && event->type() == eventType() ? static_cast<WindowMessageEvent*>(event) : nullptr;
}

bool PostMessage(QObject* target, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!target)
        return false;
    // Qt's event queue owns the event from here and deletes it after delivery.
    QCoreApplication::postEvent(target, new WindowMessageEvent(message, wParam, lParam));
    return true;
}

LRESULT SendMessage(QObject* target, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!target)
        return 0;
    WindowMessageEvent event(message, wParam, lParam);
    if (target->thread() == QThread::currentThread()) {
        QCoreApplication::sendEvent(target, &event);
    } else {
        // Capturing the stack event by reference works because this call blocks until the lambda
        // has run in the target's thread, which needs a running event loop there.
        QMetaObject::invokeMethod(
            target, [target, &event] { QCoreApplication::sendEvent(target, &event); }, Qt::BlockingQueuedConnection);
    }
    return event.result();
}

bool MessageTarget::dispatchMessage(QEvent* event)
{
    WindowMessageEvent* message = WindowMessageEvent::from(event);
    if (!message)
        return false;
    LRESULT result = 0;
    // An unhandled message leaves the event's result untouched, so a sender gets 0 unless another
    // handler sets one.
    if (!OnWindowMessage(message->message(), message->wParam(), message->lParam(), result))
        return false;
    message->setResult(result);
    message->accept();
    return true;
}
