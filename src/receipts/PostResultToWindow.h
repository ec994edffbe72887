// Hands a worker thread's result to a window on the user-interface thread as
// a window message whose first parameter is a heap copy of the result; the
// window's handler takes the copy over. A window that is gone by then never
// sees it, and the copy is freed all the same.
#pragma once

#include "platform/widgets/Dialog.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

template <class Result> void PostResultToWindow(const QPointer<Dialog>& window, UINT message, Result result)
{
    auto copy = std::make_shared<std::unique_ptr<Result>>(std::make_unique<Result>(std::move(result)));
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [window, message, copy] {
            if (window && window->hasMessageHandler(message))
                window->SendMessage(message, WPARAM(copy->release()));
        },
        Qt::QueuedConnection);
}

// The handler's side: the copy that the message carries, now owned.
template <class Result> std::unique_ptr<Result> TakePostedResult(WPARAM wParam)
{
    return std::unique_ptr<Result>(reinterpret_cast<Result*>(wParam));
}
