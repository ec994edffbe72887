#include "StoredDates.h"

#include "calendar/CalendarArithmetic.h"

namespace {

// Leading blanks and a sign, then digits up to the first other character; no
// digits give 0 (as the C library reads an integer).
int leadingInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < 100000000)
        value = value * 10 + (text[i++].unicode() - u'0');
    return int(negative ? -value : value);
}

} // namespace

CivilDate ParseStoredDashDate(const QString& text)
{
    const qsizetype p1 = text.indexOf(u'-', 1);
    if (p1 < 0)
        return CivilDate(leadingInteger(text), 0, 0);
    const qsizetype p2 = text.indexOf(u'-', p1 + 1);
    const int year = leadingInteger(QStringView(text).left(p1));
    const int month = leadingInteger(p2 < 0 ? QStringView(text).mid(p1 + 1) : QStringView(text).mid(p1 + 1, p2 - p1 - 1));
    const int day = p2 < 0 ? 0 : leadingInteger(QStringView(text).mid(p2 + 1));
    return CivilDate(day, month, year);
}

bool IsValidCivilDate(CivilDate date)
{
    return date.year >= -3761 && date.year <= 107240 && date.year != 0 && date.month >= 1 && date.month <= 12
        && date.day >= 1 && date.day <= CivilMonthLength(date.year, date.month);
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
