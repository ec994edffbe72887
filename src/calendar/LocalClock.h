// The one place the program asks for today's local date. Every "today" of the
// program (the Hebrew and civil today, ages, default periods) comes from here,
// so that tests can fix the day.
#pragma once

#include "calendar/CalendarDate.h"

#include <QDate>

namespace LocalClock {

// The fixed day when one is set, else the system's local date.
QDate today();
// Fixes the day for every later reading; a null date returns to the system clock.
void setToday(const QDate& day);

} // namespace LocalClock

CivilDate TodayCivilDate();
