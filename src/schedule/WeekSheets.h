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
#include <vector>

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

// A box of the sheet that could not hold all its rows even in its smallest
// legible print: its heading and how many rows it left out.
struct BoxLeftOut {
    QString heading;
    int rows = 0;
};
using BoxesLeftOut = std::vector<BoxLeftOut>;

// Both draw into `page` (the page after its margins), in device pixels, and
// answer the boxes that left rows out.
BoxesLeftOut DrawShabbatSheet(CDC* dc, const QRect& page, const WeekSheetContent& content);
BoxesLeftOut DrawChagSheet(CDC* dc, const QRect& page, const WeekSheetContent& content);

// What the one who prints is told of the boxes, a line for each; empty when
// every box held its rows.
QString BoxesLeftOutNotice(const BoxesLeftOut& boxes);
