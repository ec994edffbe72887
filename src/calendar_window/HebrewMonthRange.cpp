/*
 * Keeps two month bounds in order by moving the other bound whenever one passes it, and counts or
 * steps through the months between them.
 */
#include "calendar_window/HebrewMonthRange.h"

#include "calendar/CalendarArithmetic.h"

#include <algorithm>

HebrewDate MonthWithinYear(HebrewDate month)
{
    // The year is settled first, since the number of months allowed depends on it.
    const int year = std::clamp(int(month.year), 1, 110999);
    return HebrewDate(1, std::clamp(int(month.month), 1, HebrewMonthsInYear(year)), year);
}

HebrewMonthRange::HebrewMonthRange(HebrewDate day) : first(MonthWithinYear(day)), last(first) { }

void HebrewMonthRange::setFirst(HebrewDate month)
{
    first = MonthWithinYear(month);
    if (first > last)
        last = first;
}

void HebrewMonthRange::setLast(HebrewDate month)
{
    last = MonthWithinYear(month);
    if (last < first)
        first = last;
}

int HebrewMonthRange::monthCount() const
{
    int count = 1;
    // Equal bounds count as 1; the walk ends because first is never after last.
    for (HebrewDate month = first; month < last; month = NextHebrewMonth(month))
        ++count;
    return count;
}

HebrewDate HebrewMonthRange::monthAfterFirst(int months) const
{
    HebrewDate month = first;
    // Zero or a negative number gives the first month.
    for (int i = 0; i < months; ++i)
        month = NextHebrewMonth(month);
    return month;
}
