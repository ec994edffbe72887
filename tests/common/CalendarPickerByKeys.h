#pragma once

// The calendar window reached as a keyboard user reaches it: the window made
// active, then Tab pressed from field to field until the month grid has the
// focus.
#include "calendar_window/CVEKCalendar.h"
#include "calendar_window/CVEKDlg.h"

#include <QApplication>
#include <QTest>

// The Tab presses it took, or -1 when Tab never reached the grid.
inline int tabToCalendarGrid(CVEKDlg& calendar)
{
    calendar.activateWindow();
    if (!QTest::qWaitForWindowActive(&calendar))
        return -1;
    for (int presses = 1; presses <= 40; ++presses) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &calendar, Qt::Key_Tab);
        if (calendar.grid()->hasFocus())
            return presses;
    }
    return -1;
}

// The calendar open as the modal window above the caller, or null.
inline CVEKDlg* shownCalendar() { return qobject_cast<CVEKDlg*>(QApplication::activeModalWidget()); }
