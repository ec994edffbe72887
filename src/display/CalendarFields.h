// The calendar fields of the display's text items: today's times of day,
// reading, daf yomi, dates and events, and their references "[0]" to "[27]"
// in a text item's RTF replaced by those values.
#pragma once

#include "calendar/CalendarDate.h"
#include "calendar/VekLocation.h"
#include "settings/Velmo2Settings.h"

#include <QString>

#include <array>

inline constexpr int kCalendarFieldCount = 28;
using CalendarFieldTexts = std::array<QString, kCalendarFieldCount>;

// What the fields of one day depend on.
struct CalendarFieldDay {
    CivilDate date;
    VekSettings vek;
    VekLocation location;
    int place = 0; // readings and holidays: 0 combined, 1 Israel, 2 abroad
    bool english = true;
};

// The fields of the day. A time that the day does not have (candle lighting
// on a weekday) is empty, never another day's.
CalendarFieldTexts ComputeCalendarFieldTexts(const CalendarFieldDay& day);

// The text as RTF content: backslashes and braces escaped, characters past
// ASCII as \uN? and line breaks as \line.
QString RtfFieldText(const QString& text);

// The RTF with every reference replaced by its field in RTF form. An odd run
// of "[" opens a reference at its last bracket; an even run is left alone. A
// number outside the fields, or a run never closed, stays as it stands.
// `replaced` tells whether anything was.
QString SubstituteCalendarFields(const QString& rtf, const CalendarFieldTexts& fields, bool* replaced = nullptr);
