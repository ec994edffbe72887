#pragma once

// Runs steps in the modal window that an action opens, as the office meets
// it. The action may turn the event loop before its window is up (a file
// opened again, a lock waited for, a notice shown first): the window is
// looked for until it is up, not only at the loop's first turn, so that a
// busy machine never leaves it open with nobody to close it.
#include "platform/widgets/Dialog.h"

#include <QApplication>
#include <QTimer>

#include <functional>

// Whether a window of type W came up while the action ran; the steps ran in
// the first one.
template <class W = Dialog> bool StepsInModal(const std::function<void()>& action, const std::function<void(W&)>& steps)
{
    bool reached = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        watch.stop();
        reached = true;
        steps(*window);
    });
    watch.start(0);
    action();
    return reached;
}
