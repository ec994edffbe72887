// The dates an honour is entered on: honours are given on Shabbat and on
// holidays, so the entry starts on the latest such day and steps between them.
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

#include <optional>

// A Saturday, or a holiday day (not its eve) of the place of readings.
bool IsHonoursDay(CivilDate date, int place);
// The day itself when it is one, else the latest earlier one.
CivilDate LatestHonoursDay(CivilDate today, int place);
// The next (or previous) such day, at least one day away.
CivilDate StepHonoursDay(CivilDate from, bool forward, int place);

// A civil date typed in the order of the short date format (day first, month
// first for 10 and 11, year first for 20 and 21), with "/", "-" or "." between
// the parts. No value for text that is no date of the calendar.
std::optional<CivilDate> ParseTypedCivilDate(const QString& text, int formatCode);

// The reading of the week on a Saturday, else the holiday's name, else empty.
QString HonoursDayName(HebrewDate date, CivilDate civil, int place, bool english);
