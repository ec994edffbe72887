#pragma once

// Runs steps in the modal window that an action opens, as the office meets
// it. The window is looked for at the event loop's first turn, when it is
// usually up and settled; the action may turn the loop before its window is
// up (a file opened again, a lock waited for), and then the window is looked
// for until it is, so that a busy machine never leaves it open with nobody
// to close it.
#include "platform/widgets/Dialog.h"

#include <QApplication>
#include <QTimer>

#include <functional>

// Whether a window of type W came up while the action ran; the steps ran in
// the first one.
template <class W = Dialog>
bool StepsInModal(const std::function<void()>& action, const std::function<void(W&)>& steps)
{
    bool reached = false;
    bool looking = true;
    QTimer watch;
    watch.setInterval(0);
    const auto look = [&] {
        if (!looking)
            return;
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible()) {
            if (!watch.isActive())
                watch.start();
            return;
        }
        looking = false;
        watch.stop();
        reached = true;
        steps(*window);
    };
    QObject::connect(&watch, &QTimer::timeout, look);
    QTimer::singleShot(0, &watch, look);
    action();
    looking = false;
    return reached;
}
