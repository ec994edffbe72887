// Which days the week's events window shows (a Shabbat, a holiday's first
// day or its eve; second days are passed over) and how each is captioned.
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

// A Shabbat, or a day whose holiday code is one of 1, 3, 4, 6, 7, 8, 10, 12.
bool StopsWeekStepping(HebrewDate date, int place);
// The day itself when it stops, else the next one that does.
HebrewDate StepToShownDay(HebrewDate date, int place);
// The nearest stopping day before the day.
HebrewDate StepBackToShownDay(HebrewDate date, int place);

// A Shabbat that is also the first day of a holiday kept for two days: Rosh
// Hashana anywhere, the pilgrim festivals outside Israel (place not 1).
bool BeginsTwoDayHoliday(bool shabbat, int code, int place);

// The keys (section "WeeksEvents") of the first tab and of the captions of
// the four times that change with the day (s_0, s_1, s_6, s_7).
struct ShownDayCaptions {
    QString tab;
    QString minhaGdola; // 1388
    QString evening; // 1389
    QString thirdMincha; // 1390
    QString closing; // 1391
    bool neila = false; // the Chazan Neila list is in use
};
ShownDayCaptions CaptionsOfShownDay(bool shabbat, int code, int place);

// The key of the Shacharit, Mincha or Arvit line when only the first minyan
// may be filled: "_SINGLE" when none of the others holds a time, else "_1".
QString FirstMinyanKey(const char* prayer, bool othersHoldTimes);
