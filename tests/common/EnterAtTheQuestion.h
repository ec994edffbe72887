#pragma once

// A hasty Enter on the question an action asks: the question shows as the
// user meets it, Enter is pressed on it, and what it asked and what Enter
// answered come back.
#include "ui/CMessageBoxDlg.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

inline std::pair<QString, int> enterAtTheQuestion(const std::function<void()>& action)
{
    QString asked;
    int answer = 0;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<CMessageBoxDlg*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        watch.stop();
        asked = box->text();
        QTest::keyClick(box, Qt::Key_Return);
        answer = box->endResult();
    });
    watch.start();
    action();
    return {asked, answer};
}
