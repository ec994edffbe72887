#pragma once

#include "calendar/CalendarDate.h"

#include <QStringList>

// What the calendar says about a day besides its date: holidays and their
// eves, Rosh Chodesh, fasts, Chanukah, Purim, the Omer, the modern Israeli
// days, the selichot, the Sigd and the Gregorian reform.

// The shape of a Hebrew year that the day rules depend on.
struct HebrewYearShape {
    int roshHashanaWeekday = 0; // 1 Sunday .. 7 Shabbat
    int kislevShape = 0; // 1: Kislev of 29 days, 2 and 3: of 30 (year length % 10 - 2)
    int pesachWeekday = 0; // weekday of 15 Nisan
};
HebrewYearShape HebrewYearShapeOf(int hebrewYear);

struct DayEvents {
    int holidayKind = 0; // 0 none, 1 eve, 2 first day of Rosh Hashana, 3 holiday
    QStringList texts; // at most five
};

// The events of a civil day in English or Hebrew, for a place of holidays
// (0 combined, 1 Israel, 2 abroad).
DayEvents GetDayEventTexts(bool english, int place, CivilDate date);

// True when the month grid marks the day (the same for every place).
bool IsMarkedDay(HebrewDate date);
