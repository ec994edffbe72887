#pragma once

// The office at each box an action shows, in turn: a question is answered
// Yes with the mouse, a message is read and closed with Enter, the next
// number is typed into a question for one and Enter pressed, and once the
// numbers are spent such a question is closed with Esc. A question that
// begins with `answeredNo` is answered No. What each box showed comes back.
#include "ui/CInputBoxDlg.h"
#include "ui/CMessageBoxDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <ostream>

// What a box showed: its words and, in a box that asks for a number, what
// its field held when it showed.
struct ShownBox {
    QString words;
    QString field;
    bool operator==(const ShownBox&) const = default;
};

inline void PrintTo(const ShownBox& shown, std::ostream* os)
{
    *os << '"' << shown.words.toStdString() << "\" [" << shown.field.toStdString() << ']';
}

// A question's words as its label draws them, in lines of its own width.
inline QString drawnWords(QString words) { return words.replace(u'\n', u' '); }

inline QList<ShownBox> answerEachBox(
    const QStringList& numbers, const std::function<void()>& action, const QString& answeredNo = QString())
{
    QList<ShownBox> shown;
    qsizetype typed = 0;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<CMessageBoxDlg*>(modal); box && box->isVisible()) {
            shown.push_back({box->text(), QString()});
            const bool no = !answeredNo.isEmpty() && box->text().startsWith(answeredNo);
            if (box->style() == CMessageBoxDlg::Ok)
                QTest::keyClick(box, Qt::Key_Return);
            else
                QTest::mouseClick(static_cast<QAbstractButton*>(box->item(no ? IDNO : IDYES)), Qt::LeftButton);
        } else if (auto* question = qobject_cast<CInputBoxDlg*>(modal); question && question->isVisible()) {
            auto* field = static_cast<QLineEdit*>(question->item(4001));
            shown.push_back({drawnWords(static_cast<QLabel*>(question->item(4000))->text()), field->text()});
            if (typed == numbers.size()) {
                QTest::keyClick(field, Qt::Key_Escape);
                return;
            }
            QTest::keyClicks(field, numbers[typed++]);
            QTest::keyClick(field, Qt::Key_Return);
        }
    });
    watch.start();
    action();
    return shown;
}
