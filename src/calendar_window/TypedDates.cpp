/*
 * Turns what is typed for a day, month or year into values the calendar can use. Whole dates are
 * clamped into range, month text is matched against the names of a list, and go-to text is sorted
 * into go, wait or refuse. Nothing here keeps state, so the result rests on the arguments alone.
 */
#include "calendar_window/TypedDates.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateParser.h"
#include "calendar/HebrewMonthName.h"

#include <algorithm>

HebrewDate ClampTypedHebrewDate(HebrewDate date)
{
    // The order matters: the year decides how many months there are, and year and month together
    // decide the last day. Day 30 in a month of 29 days becomes 29.
    const int year = std::clamp(date.year, kFirstHebrewDate.year, kLastHebrewYear);
    const int month = std::clamp(int(date.month), 1, HebrewMonthsInYear(year));
    const int day = std::clamp(int(date.day), 1, HebrewMonthLength(year, month));
    return HebrewDate(day, month, year);
}

CivilDate ClampTypedCivilDate(CivilDate date)
{
    int year = std::clamp(date.year, kFirstCivilYear, kLastCivilYear);
    // The clamp lets 0 through because the range spans both eras, yet no civil year has that
    // number.
    if (year == 0)
        year = 1;
    return CivilDate(std::clamp(int(date.day), 1, 31), std::clamp(int(date.month), 1, 12), year);
}

TypedMonth ReadTypedMonth(const QStringList& names, MonthList kind, const QString& text)
{
    // An empty text must stop here: it would match the first name as a prefix, and back() needs a
    // character.
    if (text.isEmpty())
        return {};
    if (kind == MonthList::Hebrew) {
        const NamedHebrewMonth named = ReadHebrewMonthName(text);
        const int month = named.ok() ? named.monthInYear(names.size() == 13) : 0;
        if (month >= 1 && month <= names.size())
            return {TypedMonth::Named, month - 1};
    }
    // The first match in list order wins, so a prefix shared by two names picks the earlier one.
    for (int i = 0; i < names.size(); ++i)
        if (names[i].startsWith(text, Qt::CaseInsensitive))
            return {TypedMonth::Begun, i};
    if (!text.back().isDigit())
        return {};
    // "2" gives 2 and "12" gives 2 + 10 = 12, while "0" gives 0 and finds nothing.
    const int number = text.back().digitValue() + (text.size() == 2 ? 10 : 0);
    return number >= 1 && number <= names.size() ? TypedMonth {TypedMonth::Numbered, number - 1} : TypedMonth();
}

namespace {

GoToRequest go(int value) { return {GoToRequest::Go, value}; }
constexpr GoToRequest kWait {GoToRequest::Wait};
constexpr GoToRequest kRefused {GoToRequest::Refused};

// Digits, with a minus sign for the years before the era; a lone sign or a
// nought waits for more.
GoToRequest civilPart(const QString& text, int lowest, int highest)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value == 0)
        return kWait;
    // More digits only take a number further from zero, so one past the upper limit, or a negative
    // one below the lower, cannot come back into range. A positive one below the lower limit still
    // can: with 1900 as the lowest, "19" waits.
    if (value > highest || (value < lowest && value < 0))
        return kRefused;
    return value < lowest ? kWait : go(value);
}

} // namespace

GoToRequest ReadGoToField(GoToField field, const QString& text, CivilDate shown, CivilDate first, CivilDate last)
{
    switch (field) {
    case GoToField::HebrewDay: {
        const HebrewDate month = CivilToHebrew(shown);
        const int day = ReadHebrewDayOfMonth(text);
        if (day == 0)
            return kWait;
        // The limit is that of the shown month, so 30 is refused in a month of 29 days.
        return day > HebrewMonthLength(month.year, month.month) ? kRefused : go(day);
    }
    case GoToField::HebrewYear: {
        const int year = ReadHebrewYear(text);
        if (year > CivilToHebrew(last).year)
            return kRefused;
        return year < CivilToHebrew(first).year ? kWait : go(year);
    }
    case GoToField::CivilDay:
        return civilPart(text, 1, 31);
    case GoToField::CivilYear:
        return civilPart(text, first.year, last.year);
    }
    return kWait;
}
