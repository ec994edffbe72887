// The two texts of the calendar window's events-and-times pane, built from the
// engine without any widget: what the selected day's year and day are, and
// the halachic times of the day at the window's location.
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

struct VekLocation;
struct VekSettings;

// Which language the pieces of the texts take: the sentence formats are
// English only for the language code "en", the calendar's names English for
// any code but "he".
struct CalendarTextLanguage {
    bool englishFormats = true;
    bool englishNames = true;
    static CalendarTextLanguage current();
};

// The year's facts, the molad, the weekly reading, the daf yomi and the day's
// own texts, each on a line of its own after a line break: the text starts
// with an empty line.
QString CalendarEventsText(CivilDate date, int readingPlace, CalendarTextLanguage language);

// One line per time of day, "name<TAB>hh:mm", each after a line break.
QString CalendarTimesText(
    CivilDate date, const VekSettings& settings, const VekLocation& location, int readingPlace, bool englishNames);

// The offset of local time from universal time at the location, in seconds,
// with the window's daylight-saving clock.
double CalendarTimeZoneOffset(const VekSettings& settings, const VekLocation& location);
