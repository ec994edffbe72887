// One Hebrew month as a printed calendar page: a grid of weeks and weekdays
// whose cells carry both dates, the day's events, the Shabbat reading and
// the chosen times of day. Every size follows the rectangle it is drawn in,
// so a month fills a whole page or half of one alike.
#pragma once

// moc cannot read the C++20 library headers behind the date type.
#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#endif
#include "calendar/TimesOfDay.h"
#include "calendar/VekLocation.h"
#include "settings/Velmo2Settings.h"

#include <QRect>

class CDC;
struct DayEvents;

struct MonthlyPageInputs {
    VekSettings settings; // the window's copy, with the report's choices of times
    VekLocation location;
    int readingPlace = 0;
    bool hebrewNames = false; // language code "he"
    bool rightToLeft = false;
};

// The cell of the month's first day (0 = Sunday of the first row); a month
// then takes (first cell + length + 6) / 7 rows of the six.
int MonthFirstCell(HebrewDate month);
int MonthRowsUsed(HebrewDate month);

// The times a day's cell shows, under the report's choices.
TimesOfDayList MonthlyDayTimes(CivilDate date, const DayEvents& events, const MonthlyPageInputs& inputs);

void DrawMonthlyTimes(CDC* dc, const QRect& rect, HebrewDate month, const MonthlyPageInputs& inputs);
