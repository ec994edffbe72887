#include "calendar_window/TypedDates.h"

#include "calendar/CalendarArithmetic.h"

#include <algorithm>

HebrewDate ClampTypedHebrewDate(HebrewDate date)
{
    const int year = std::clamp(date.year, kFirstHebrewDate.year, kLastHebrewYear);
    const int month = std::clamp(int(date.month), 1, HebrewMonthsInYear(year));
    const int day = std::clamp(int(date.day), 1, HebrewMonthLength(year, month));
    return HebrewDate(day, month, year);
}

CivilDate ClampTypedCivilDate(CivilDate date)
{
    int year = std::clamp(date.year, kFirstCivilYear, kLastCivilYear);
    if (year == 0)
        year = 1;
    return CivilDate(std::clamp(int(date.day), 1, 31), std::clamp(int(date.month), 1, 12), year);
}

int MonthIndexOfTypedText(const QStringList& names, const QString& text)
{
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < names.size(); ++i)
        if (names[i].startsWith(text, Qt::CaseInsensitive))
            return i;
    const int number = text.right(1).toInt() + (text.size() == 2 ? 10 : 0);
    return number >= 1 && number <= names.size() ? number - 1 : -1;
}
