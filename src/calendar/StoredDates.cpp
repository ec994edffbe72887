#include "StoredDates.h"

#include "calendar/CalendarArithmetic.h"
#include "platform/LeadingNumber.h"

namespace {

// A part too large for a date field reads as 0, which no valid date has:
// wrapped round, "2024-03-257" would read as 1 March.
int datePart(int value) { return value >= 0 && value <= 255 ? value : 0; }

} // namespace

namespace {

// Three numbers between two separators; the first is searched from `from`, so
// that a leading minus sign can belong to the first part.
struct DateParts {
    int first = 0;
    int second = 0;
    int third = 0;
};

DateParts splitDate(const QString& text, QChar separator, qsizetype from)
{
    const qsizetype p1 = text.indexOf(separator, from);
    if (p1 < 0)
        return {LeadingInteger(text), 0, 0};
    const qsizetype p2 = text.indexOf(separator, p1 + 1);
    const QStringView middle = p2 < 0 ? QStringView(text).mid(p1 + 1) : QStringView(text).mid(p1 + 1, p2 - p1 - 1);
    return {LeadingInteger(QStringView(text).left(p1)), LeadingInteger(middle),
        p2 < 0 ? 0 : LeadingInteger(QStringView(text).mid(p2 + 1))};
}

} // namespace

CivilDate ParseStoredDashDate(const QString& text)
{
    const DateParts parts = splitDate(text, u'-', 1);
    if (text.indexOf(u'-', 1) < 0)
        return CivilDate(datePart(parts.first), 0, 0); // a lone number is the day
    return CivilDate(datePart(parts.third), datePart(parts.second), parts.first);
}

CivilDate ParseDaySlashDate(const QString& text)
{
    const DateParts parts = splitDate(text, u'/', 0);
    return CivilDate(datePart(parts.first), datePart(parts.second), parts.third);
}

bool IsValidCivilDate(CivilDate date)
{
    return date.year >= kFirstCivilYear && date.year <= kLastCivilYear && date.year != 0 && date.month >= 1
        && date.month <= 12 && date.day >= 1 && date.day <= CivilMonthLength(date.year, date.month);
}

void HebrewMonthDayCode(CivilDate date, int& monthCode, int& day)
{
    const HebrewDate h = CivilToHebrew(date);
    monthCode = h.month;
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
