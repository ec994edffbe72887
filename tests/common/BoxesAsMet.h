#pragma once

// The program's boxes as a user meets them while an action runs: each is
// shown, read (its words, its buttons' captions, the button Enter would
// press), and answered by pressing one of its buttons or Escape.
#include "platform/WinTypes.h"
#include "ui/CMessageBoxDlg.h"

#include <QAccessible>
#include <QPushButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

struct MetBox {
    QString text;
    QStringList buttons; // the captions shown, in the order a reader meets them
    int focused = -1; // the default button, which Enter presses
    QString heard; // the words as a screen reader hears them, from the label that shows them
};

// Answers that press no button: a key.
constexpr int pressEscape = -1;
constexpr int pressEnter = -2;

// `answer` gets each box and says which of its buttons to press (an index
// into `buttons`), or a key.
inline QList<MetBox> meetBoxes(const std::function<void()>& action, const std::function<int(const MetBox&)>& answer)
{
    QList<MetBox> met;
    QPointer<CMessageBoxDlg> answered;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<CMessageBoxDlg*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == answered)
            return;
        answered = box;
        MetBox seen {
            box->text(), {}, -1, QAccessible::queryAccessibleInterface(box->item(4000))->text(QAccessible::Name)};
        QList<QPushButton*> shown;
        for (const int id : {IDYES, IDNO, IDOK, IDRETRY, IDCANCEL}) {
            auto* button = qobject_cast<QPushButton*>(box->item(id));
            if (button && button->isVisible()) {
                if (button->isDefault())
                    seen.focused = int(shown.size());
                shown << button;
                seen.buttons << button->text();
            }
        }
        met << seen;
        const int pressed = answer(seen);
        if (pressed >= 0 && pressed < shown.size())
            QTest::mouseClick(shown[pressed], Qt::LeftButton);
        else
            QTest::keyClick(box, pressed == pressEnter ? Qt::Key_Return : Qt::Key_Escape);
    });
    watch.start();
    action();
    return met;
}
