/*
 * Reads a typed civil date by splitting the text into three parts, assigning them to day, month
 * and year, and then testing them from the coarsest fault to the finest. The numbers are stored
 * before the tests, so a reading with a fault still carries what was typed.
 */
#include "calendar/CivilDateReading.h"

#include "calendar/CalendarArithmetic.h"

#include <QRegularExpression>

namespace {

// Holds views, not copies, so the parts are usable only while the text they were cut from exists.
struct Parts {
    QStringView day;
    QStringView month;
    QStringView year;
};

bool yearFirst(QStringView first, QStringView last, CivilDateOrder order)
{
    return first.size() > 2 || (order == CivilDateOrder::YearFirst && last.size() <= 2);
}

Parts partsInOrder(QStringView a, QStringView b, QStringView c, CivilDateOrder order)
{
    // The braces fill day, month, year in that order. A year-first field whose last part is longer
    // than two digits falls through to day first.
    if (yearFirst(a, c, order))
        return {c, b, a};
    if (order == CivilDateOrder::MonthFirst)
        return {b, a, c};
    return {a, b, c};
}

CivilDateFault faultOfEmptyParts(const Parts& parts)
{
    const int empty = int(parts.day.isEmpty()) + int(parts.month.isEmpty()) + int(parts.year.isEmpty());
    if (empty == 0)
        return CivilDateFault::None;
    if (empty > 1)
        return CivilDateFault::NotADate;
    return parts.day.isEmpty()  ? CivilDateFault::NoDay
        : parts.month.isEmpty() ? CivilDateFault::NoMonth
                                : CivilDateFault::NoYear;
}

int yearOfPart(QStringView year)
{
    // Length decides, not value: "24" is completed to 2024, but "0024" stays 24 and is refused
    // later.
    const int value = year.toInt();
    return year.size() <= 2 ? CompleteShortYear(value) : value;
}

bool isDayOfTheCalendar(const CivilDateReading& read)
{
    if (read.day < 1)
        return false;
    // Normalizing changes a day the calendar lacks, so 31 April or 10 October 1582 no longer
    // equals itself.
    return NormalizeCivilDate(read.date()) == read.date();
}

} // namespace

CivilDateOrder CivilDateOrderOfFormat(int formatCode)
{
    switch (formatCode) {
    case 10:
    case 11:
        return CivilDateOrder::MonthFirst;
    case 20:
    case 21:
        return CivilDateOrder::YearFirst;
    default:
        return CivilDateOrder::DayFirst;
    }
}

int CompleteShortYear(int year) { return year + (year < 40 ? 2000 : 1900); }

CivilDateReading ReadCivilDate(QStringView text, CivilDateOrder order)
{
    // The digits may be missing and the third part left out, so that "13/04" still matches and can
    // be reported as lacking a part.
    static const QRegularExpression shape(
        QStringLiteral("^\\s*(\\d*)\\s*[/.-]\\s*(\\d*)\\s*(?:[/.-]\\s*(\\d*)\\s*)?$"));
    const QRegularExpressionMatch match = shape.match(text);
    CivilDateReading read;
    if (!match.hasMatch()) {
        read.fault = CivilDateFault::NotADate;
        return read;
    }
    const Parts parts = partsInOrder(match.capturedView(1), match.capturedView(2), match.capturedView(3), order);
    read.day = parts.day.toInt();
    read.month = parts.month.toInt();
    read.year = parts.year.size() > 4 ? 0 : yearOfPart(parts.year); // a blank one reads as 0, completed
    read.fault = faultOfEmptyParts(parts);
    if (read.fault != CivilDateFault::None)
        return read;
    // This test must come before the date is built, as the day is stored in eight bits: 269 would
    // turn into 13.
    if (parts.day.size() > 2 || parts.month.size() > 2)
        read.fault = CivilDateFault::NotADate;
    else if (read.month < 1 || read.month > 12)
        read.fault = CivilDateFault::NoMonth;
    else if (parts.year.size() == 3 || parts.year.size() > 4)
        read.fault = CivilDateFault::YearNotFourDigits;
    else if (read.year < 1 || read.year > kLastFieldDate.year)
        read.fault = CivilDateFault::NotADate;
    else if (read.year < kFirstFieldDate.year) // "0320": a year cut short behind a zero
        read.fault = CivilDateFault::YearNotFourDigits;
    else if (!isDayOfTheCalendar(read))
        read.fault = CivilDateFault::NoSuchDay;
    return read;
}
