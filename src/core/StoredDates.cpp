/*
 * Turns a stored year-month-day text into a date, tests whether a date can exist and gives its
 * Hebrew month code and day. Parsing reports no failure: a missing or too large month or day
 * becomes 0, which the validity test turns down, so that test belongs after the parsing.
 */
#include "StoredDates.h"

#include "calendar/CalendarArithmetic.h"
#include "platform/LeadingNumber.h"

namespace {

// A part too large for a date field reads as 0, which no valid date has:
// wrapped round, "2024-03-257" would read as 1 March.
int datePart(int value)
{
    return value >= 0 && value <= 255 ? value : 0;
}

} // namespace

CivilDate ParseStoredDashDate(const QString& text)
{
    // The search starts at 1 so that a leading minus stays with the year: "-5-03-25" gives year
    // -5.
    const qsizetype p1 = text.indexOf(u'-', 1);
    if (p1 < 0)
        return CivilDate(datePart(LeadingInteger(text)), 0, 0);
    const qsizetype p2 = text.indexOf(u'-', p1 + 1);
    const int year = LeadingInteger(QStringView(text).left(p1));
    const int month = LeadingInteger(p2 < 0 ? QStringView(text).mid(p1 + 1) : QStringView(text).mid(p1 + 1, p2 - p1 - 1));
    const int day = p2 < 0 ? 0 : LeadingInteger(QStringView(text).mid(p2 + 1));
    return CivilDate(datePart(day), datePart(month), year);
}

bool IsValidCivilDate(CivilDate date)
{
    return date.year >= kFirstCivilYear && date.year <= kLastCivilYear && date.year != 0 && date.month >= 1 && date.month <= 12
        && date.day >= 1 && date.day <= CivilMonthLength(date.year, date.month);
}

void HebrewMonthDayCode(CivilDate date, int& monthCode, int& day)
{
    const HebrewDate h = CivilToHebrew(date);
    monthCode = h.month;
    // In a leap year months from 8 on move down by one, to the number they have in a common year.
    if (IsHebrewLeapYear(h.year)) {
        if (h.month == 6)
            monthCode = 20;
        else if (h.month == 7)
            monthCode = 30;
        else if (h.month >= 8)
            monthCode = h.month - 1;
    }
    day = h.day;
}
