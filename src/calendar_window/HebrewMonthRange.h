// The range of Hebrew months the monthly report prints, kept in order: a
// first month moved past the last brings the last along, and the other way
// round. Each bound is day 1 of its month, its month within its year.
#pragma once

#include "calendar/CalendarDate.h"

struct HebrewMonthRange {
    HebrewDate first;
    HebrewDate last;

    // Both bounds at the month of a day.
    explicit HebrewMonthRange(HebrewDate day = HebrewDate(1, 1, 5785));

    // A bound's month is kept within its year's months: month 13 in a common
    // year becomes Elul.
    void setFirst(HebrewDate month);
    void setLast(HebrewDate month);

    // The months from the first to the last, both included.
    int monthCount() const;
    // The month that lies a number of months after the first.
    HebrewDate monthAfterFirst(int months) const;
};

HebrewDate MonthWithinYear(HebrewDate month);
