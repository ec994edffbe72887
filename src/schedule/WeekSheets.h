// The one-page sheets of the week's events for the notice board: the Shabbat
// sheet (the Shabbat's and the weekdays' schedules, the regular events and
// the week's times of day) and the holiday sheet. They print what the window
// shows, saved or not, and read nothing from the database.
#pragma once

#include "calendar/CalendarDate.h"
#include "schedule/WeekEventsRecord.h"
#include "schedule/WeekTimes.h"

#include <QRect>

#include <array>

class CDC;

struct WeekSheetContent {
    HebrewDate shownDay;
    bool shabbat = false;
    int code = 0; // the shown day's holiday code
    QString readingField; // the window's reading or holiday name
    std::array<QString, 8> roles;
    std::array<QString, 8> shabbatTimes; // s_0 .. s_7 as stored (empty without a digit)
    std::array<RegularEvent, 10> shabbatEvents;
    std::array<QString, 9> weekdayTimes;
    std::array<RegularEvent, 20> weekdayEvents;
    RegularEvents regularEvents;
    WeekTimesPlace where;
    bool hebrew = false; // the UI language code is "he"
    bool landscape = false; // the default printer's orientation
};

// The title line: the year and the reading, or the year and the holiday.
QString SheetTitle(const WeekSheetContent& content);

// Both draw into `page` (the page after its margins), in device pixels.
void DrawShabbatSheet(CDC* dc, const QRect& page, const WeekSheetContent& content);
void DrawChagSheet(CDC* dc, const QRect& page, const WeekSheetContent& content);
