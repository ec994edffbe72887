// The chooser the seat map editor opens by itself as it shows, closed. It
// comes up on the editor's timer, inside whatever waits for it.
#pragma once

#include "seating/CLoadMapDlg.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

inline void closeFirstHallChooser()
{
    bool closed = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* chooser = qobject_cast<CLoadMapDlg*>(QApplication::activeModalWidget());
        if (closed || !chooser || !chooser->isVisible())
            return;
        closed = true;
        chooser->pressButton(IDCANCEL);
    });
    watch.start();
    for (int turn = 0; turn < 500 && !closed; ++turn)
        QTest::qWait(10);
    ASSERT_TRUE(closed) << "the editor opened no chooser";
}
