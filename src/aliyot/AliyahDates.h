// The dates an honour is entered on: honours are given on Shabbat and on
// holidays, so the entry starts on the latest such day and steps between them.
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

// A Saturday, or a holiday day (not its eve) of the place of readings.
bool IsHonoursDay(CivilDate date, int place);
// The day itself when it is one, else the latest earlier one.
CivilDate LatestHonoursDay(CivilDate today, int place);
// The next (or previous) such day, at least one day away.
CivilDate StepHonoursDay(CivilDate from, bool forward, int place);

// The reading of the week on a Saturday, else the holiday's name, else empty.
QString HonoursDayName(HebrewDate date, CivilDate civil, int place, bool english);
