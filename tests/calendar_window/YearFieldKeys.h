// A year field of the calendar windows as the office uses it: a click that
// puts the caret at a place, keys typed one by one, then Tab.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

namespace yearfield {

// The mouse clicks where the caret lands at `pos` (found on the screen, so
// right-to-left fields are clicked where their text really stands).
inline void clickAt(QLineEdit* field, int pos)
{
    field->setFocus(Qt::MouseFocusReason);
    for (int x = 0; x < field->width(); ++x) {
        const QPoint point(x, field->height() / 2);
        if (field->cursorPositionAt(point) == pos) {
            QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, point);
            EXPECT_EQ(field->cursorPosition(), pos) << "the click put the caret there";
            return;
        }
    }
    ADD_FAILURE() << "no place on screen puts the caret at " << pos << " in " << field->text().toStdString();
}

// Keys that carry their characters, Hebrew letters too.
inline void typeKeys(QLineEdit* field, const QString& keys)
{
    for (QChar ch : keys)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

inline void leave(QLineEdit* field)
{
    QTest::keyClick(field, Qt::Key_Tab);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace yearfield
