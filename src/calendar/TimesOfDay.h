#pragma once

#include "calendar/CalendarDate.h"
#include "calendar/TimesOfDaySettings.h"

#include <QList>
#include <QString>

// The halachic times of one day at one place, under the methods of the
// times-of-day settings, as lines of "hh:mm" in a fixed order.

struct TimeOfDayEntry {
    int switchNumber = 0; // the switch that produced it: 1..24 in the order of TimesOfDaySettings
    int nameIndex = 0; // index into VekLocaleBase::TimesOfDayNames()
    QString text; // two-digit hour, ":", two-digit minute
    double hours = 0; // local time in hours before rounding; a length for the proportional hours
};

using TimesOfDayList = QList<TimeOfDayEntry>;

// The holiday side of the day: its kind as YomTovOfCivilDate gives it
// (0 none, 1 eve, 2 first day of Rosh Hashana, 3 holiday) and whether the next
// day is a holiday too in the same place, which keeps a holiday from "ending"
// on the first of two days.
struct TimesHoliday {
    int kind = 0;
    bool nextDayHoliday = false;
};

TimesHoliday TimesHolidayOfCivilDate(CivilDate date, int place);

// Universal time to local time in seconds: the location's time-zone distance
// plus the daylight-saving hours when daylight saving is on, kept within the
// offsets clocks really use (-14 .. +14 hours).
double TimeZoneOffsetSeconds(double distanceHours, bool daylightSaving, int daylightSavingHours);

enum class TimeRounding {
    Up, // the next whole minute, unless the whole seconds are zero
    Nearest, // the nearest minute
};

// "hh:mm" of a time in hours. A time after midnight keeps counting from 24;
// one before midnight of the day before wraps to the evening. Never longer than
// five characters.
QString FormatTimeOfDay(double hours, TimeRounding rounding);

// Empty when the sun neither rises nor sets that day at that place, or when no
// switch is on. Latitude north positive, longitude east positive, height in
// metres above the surroundings (0 when heights are not taken into account),
// refraction 1 for Israel's average and 0 for the world's.
TimesOfDayList ComputeTimesOfDay(CivilDate date, double timeZoneOffsetSeconds, TimesOfDaySettings settings,
    double candleMinutes, int refraction, TimesHoliday holiday, double latitude, double longitude, double height);
