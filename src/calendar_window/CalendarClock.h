// "Today" as the calendar windows see it. Every reading of the local date by
// these windows goes through here.
#pragma once

#include "calendar/CalendarDate.h"

#include <optional>

CivilDate CalendarToday();
// Tests set the day that counts as today; no value returns to the local date.
void SetCalendarToday(std::optional<CivilDate> day);
