// What a screen reader meets in the calendar's month grid: a list of the
// month's days, the selected day focused while the grid has the focus, each
// day named in words (weekday, Hebrew date, civil date). The reader's press
// on the grid chooses the selected day, on a day that day, as a double-click
// does.
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

// Once per program; the first grid installs it.
void InstallCalendarGridAccessibility();

// "Wednesday, 29th in Iyar, year 5784, 5 June 2024" in the reader's language;
// in Hebrew the Hebrew date as a reader says it, "יום רביעי, כ"ט באייר ה'תשפ"ד, 5 ביוני 2024".
QString CalendarDayWords(CivilDate day);
