#pragma once

// The program's one-line question as the user meets it: each time the box
// shows, what it draws (the prompt's words, the field's text) is read, the
// next answer is typed over what the field holds and Enter pressed. A box
// shown once more than there are answers is cancelled.
#include "ui/CInputBoxDlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QTest>
#include <QTimer>

#include <functional>

struct ShownPrompt {
    QString words; // the drawn label, its wrapped lines joined by spaces
    QString field;
    bool operator==(const ShownPrompt&) const = default;
};

inline void PrintTo(const ShownPrompt& shown, std::ostream* os)
{
    *os << '"' << shown.words.toStdString() << "\" with \"" << shown.field.toStdString() << '"';
}

inline QList<ShownPrompt> typeAtEachPrompt(const QStringList& answers, const std::function<void()>& action)
{
    QList<ShownPrompt> shown;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<CInputBoxDlg*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        auto* edit = static_cast<QLineEdit*>(box->item(4001));
        shown.push_back({static_cast<QLabel*>(box->item(4000))->text().replace(u'\n', u' '), edit->text()});
        if (shown.size() > answers.size()) {
            QTest::keyClick(edit, Qt::Key_Escape);
            return;
        }
        QTest::keyClicks(edit, answers[shown.size() - 1]);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    watch.start();
    action();
    return shown;
}
