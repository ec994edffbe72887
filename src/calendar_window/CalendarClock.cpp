/*
 * Holds an optional day that replaces the local date; while it is empty, today is the local date.
 */
#include "calendar_window/CalendarClock.h"

#include "ui/ListHelpers.h"

namespace {

std::optional<CivilDate>& setDay()
{
    static std::optional<CivilDate> day;
    return day;
}

} // namespace

CivilDate CalendarToday() { return setDay().value_or(TodayCivilDate()); }

void SetCalendarToday(std::optional<CivilDate> day) { setDay() = day; }
