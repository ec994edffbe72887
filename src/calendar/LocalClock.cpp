/*
 * Keeps one settable day that both readings of today go through; while it is invalid, as at start,
 * the system's date is used.
 */
#include "calendar/LocalClock.h"

namespace {

QDate& fixedDay()
{
    static QDate day;
    return day;
}

} // namespace

QDate LocalClock::today()
{
    const QDate fixed = fixedDay();
    return fixed.isValid() ? fixed : QDate::currentDate();
}

void LocalClock::setToday(const QDate& day) { fixedDay() = day; }

CivilDate TodayCivilDate()
{
    const QDate today = LocalClock::today();
    return CivilDate(today.day(), today.month(), today.year());
}
