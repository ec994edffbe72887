/*
 * Converts dates between the civil and the Hebrew calendar, steps them and repairs them, with a
 * running day number as the common ground. On the Hebrew side the months elapsed give the molad,
 * the moladot of a year and of the next give two New Year weekdays, and these give the year's
 * length and its table row. The way back from a day number guesses a year and corrects the guess
 * in loops. The only state kept between calls is the cached last day number.
 */
#include "calendar/CalendarArithmetic.h"

#include <cstdlib>
#include <algorithm>

namespace {

// Days of the year before each civil month; the last entry is the year length.
// October 1582 lost ten days to the Gregorian reform.
constexpr int kCivilDaysBefore[3][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 294, 324, 355},
};

// Civil month lengths by month (entry 0 unused); the last row is the final
// year of the range, which ends on 19 December.
constexpr int kCivilMonthLength[3][13] = {
    {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 19},
};

// Days of the Hebrew year before each month, by year type (0-5: 353, 354,
// 355, 383, 384, 385 days).
constexpr int kHebrewDaysBefore[6][14] = {
    {0, 30, 59, 88, 117, 147, 176, 206, 235, 265, 294, 324, 353, 0},
    {0, 30, 59, 89, 118, 148, 177, 207, 236, 266, 295, 325, 354, 0},
    {0, 30, 60, 90, 119, 149, 178, 208, 237, 267, 296, 326, 355, 0},
    {0, 30, 59, 88, 117, 147, 177, 206, 236, 265, 295, 324, 354, 383},
    {0, 30, 59, 89, 118, 148, 178, 207, 237, 266, 296, 325, 355, 384},
    {0, 30, 60, 90, 119, 149, 179, 208, 238, 267, 297, 326, 356, 385},
};

constexpr int kLeapYearBits = 0x524A4; // bit (y + 18) % 19: years 3, 6, 8, 11, 14, 17, 19 of the cycle

// Rounds down where C++ rounds towards zero. For Hebrew year 0, year - 1 is -1, which gives cycle
// -1 and remainder 18, the last year of the cycle before; plain division would give 0 and -1.
int floorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
int floorMod(int a, int b) { return a - floorDiv(a, b) * b; }

const int* civilMonthLengths(int year)
{
    // Tested before the leap rule, because the last year is a leap year too and would otherwise
    // get a December of 31 days.
    if (year == kLastCivilYear)
        return kCivilMonthLength[2];
    return kCivilMonthLength[IsCivilLeapYear(year) ? 1 : 0];
}

Molad moladOfTishrei(int year) { return MoladOfMonths(MonthsBeforeHebrewYear(year)); }

// Moves the molad's weekday to the day the year may begin. The first three rules exclude each
// other and compare the molad's own weekday, so they must run before the rule on forbidden
// weekdays, which may add a second day: a Tuesday molad in a common year at 9924 parts or later
// goes to Wednesday and then to Thursday.
int roshHashanaWeekday(int year, const Molad& m)
{
    int d = m.weekday;
    if (m.partsOfDay() >= 18 * 1080)
        ++d; // molad zaken: the molad falls after noon
    else if (IsHebrewLeapYear(year - 1) && d == 2 && m.partsOfDay() >= 16789)
        ++d; // the year after a leap year may not start too early on Monday
    else if (!IsHebrewLeapYear(year) && d == 3 && m.partsOfDay() >= 9924)
        ++d; // a common year starting late on Tuesday would be too long
    // The wrap has to come before the next test: a Saturday molad after noon gives 8, then 1 for
    // Sunday, and only then is moved on to Monday.
    if (d > 7)
        d -= 7;
    if (d == 1 || d == 4 || d == 6)
        ++d; // lo ADU rosh
    return d;
}

int yearLength(int year, int roshHashana)
{
    // Two New Year weekdays fix the length modulo 7, and 351 places it in the only possible week.
    // Year 1 starts on Monday (2) and year 2 on Saturday (7): (7 - 2 + 6) % 7 + 351 = 355. A leap
    // year adds 28 days, four whole weeks, which leave the weekday sum unchanged.
    return 28 * (IsHebrewLeapYear(year) ? 1 : 0) + (RoshHashanaWeekday(year + 1) - roshHashana + 6) % 7 + 351;
}

// Row of the Hebrew tables; clamped so that a year outside the range cannot
// reach beyond them.
int yearType(int year, int length) { return std::clamp(3 * (IsHebrewLeapYear(year) ? 1 : 0) + length % 10 - 3, 0, 5); }

int nextCivilYear(int year) { return year == -1 ? 1 : year + 1; }
int prevCivilYear(int year) { return year == 1 ? -1 : year - 1; }

} // namespace

int LastDayNumber()
{
    // Computed on the first call and kept, as HebrewDateOfDayNumber needs it for its clamp every
    // time.
    static const int last = HebrewDayNumber(kLastHebrewDate);
    return last;
}

bool IsCivilLeapYear(int year)
{
    // With no year 0, the years before the era are one off the multiples of four: year -1 gives
    // 3760 and is a leap year, and so is -3761.
    if (year < 1)
        return (year + 3761) % 4 == 0;
    if (year < 1582)
        return year % 4 == 0;
    if (year == 1582)
        return false;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int CivilDaysBeforeMonth(int year, int monthIndex)
{
    const int row = year == 1582 ? 2 : (IsCivilLeapYear(year) ? 1 : 0);
    return kCivilDaysBefore[row][std::clamp(monthIndex, 0, 12)]; // a date that was never set has month 0
}

// For October 1582 this is 31, the highest day written and not the 21 days the month had, so the
// stepping functions handle the gap themselves.
int CivilMonthLength(int year, int month) { return month >= 1 && month <= 12 ? civilMonthLengths(year)[month] : 0; }

int CivilDayNumber(CivilDate date)
{
    const int year = date.year;
    // Numbers the years without a gap from the first one: -3761 is 1, -1 is 3761 and 1 is 3762.
    const int y = year + 3761 + (year < 1 ? 1 : 0);
    // The ten days dropped in 1582 are in the table of that year from November
    // on; only 15-31 October 1582 and later years subtract them here.
    int gregorianShift = 0;
    if (year > 1582 || (year == 1582 && date.month == 10 && date.day >= 15))
        gregorianShift = (year - 1601) / 100 - (year - 1601) / 400 + 10;
    // The quotient counts the leap days of the years before this one, except that of the first
    // year, which is a leap year itself; the y == 1 term makes up for it. The constant sets the
    // origin: 7 October -3761 gives 0 + 365 - 1 + 7 + 274 - 0 - 644 = 1.
    return std::abs(y - 2) / 4 + 365 * y - (y == 1 ? 1 : 0) + date.day + CivilDaysBeforeMonth(year, date.month - 1)
        - gregorianShift - 644;
}

int CivilWeekday(CivilDate date) { return DayNumberWeekday(CivilDayNumber(date)); }

// Repairs instead of refusing: a month or year out of range is clamped, while surplus days are
// carried into the following months, so 31 April becomes 1 May. A valid date comes back unchanged,
// and ReadCivilDate relies on that to recognize one. A null date becomes 1 January of year 1.
CivilDate NormalizeCivilDate(CivilDate date)
{
    int day = date.day;
    int month = date.month;
    int year = date.year;
    if (year == 0)
        year = 1; // there is no year 0; read it as the first year of the era
    if (month == 0)
        month = 1;
    else if (month > 12)
        month = 12;

    // Replaces a year beyond the range but keeps the month where the end year has it: March 200000
    // becomes March 107240.
    auto clampToEnds = [&] {
        if (year >= kLastCivilYear) {
            year = kLastCivilYear;
            if (month >= 12) {
                month = 12;
                day = std::min(day, 19);
            }
        } else if (year <= kFirstCivilYear) {
            year = kFirstCivilYear;
            if (month <= 10) {
                month = 10;
                day = std::max(day, 7);
            }
        }
    };
    clampToEnds();

    // The ends are applied again after each carry. In the last December the day is cut to 19, the
    // month's length there, which also ends the loop.
    for (int length = CivilMonthLength(year, month); day > length; length = CivilMonthLength(year, month)) {
        day -= length;
        if (++month > 12) {
            month = 1;
            year = nextCivilYear(year);
        }
        clampToEnds();
    }
    if (day == 0)
        day = 1;
    if (year == 1582 && month == 10 && day >= 5 && day <= 14)
        day = 15;
    return CivilDate(day, month, year);
}

CivilDate CivilDateOfDayNumber(int dayNumber) { return HebrewToCivil(HebrewDateOfDayNumber(dayNumber)); }

bool IsHebrewLeapYear(int year) { return (kLeapYearBits >> floorMod(year + 18, 19)) & 1; }

int HebrewMonthsInYear(int year) { return IsHebrewLeapYear(year) ? 13 : 12; }

int MonthsBeforeHebrewYear(int year)
{
    const int q = floorDiv(year - 1, 19);
    const int r = floorMod(year - 1, 19);
    // A cycle of 19 years has 235 months; the last term counts the leap months among the r years
    // already past. For year 4, r is 3 and 22 / 19 adds one: 37 months.
    return 235 * q + 12 * r + (7 * r + 1) / 19;
}

// Each lunation is 29 days, 12 hours and 793 parts of 1080 to the hour. The hours leave out the
// whole 29 days, so a caller that wants days adds 29 * months, as HebrewDayNumber does. For 12
// months the parts are 9720, exactly 9 hours, and the hours 144 + 5 + 9 = 158: six days and 14
// hours.
Molad MoladOfMonths(int months)
{
    Molad m;
    m.months = months;
    const long long parts = 793LL * months + 204;
    m.hours = 12LL * months + 5 + parts / 1080;
    m.partsOfHour = static_cast<int>(parts % 1080);
    // 29 days are four weeks and one day, so each month moves the weekday by one besides the days
    // in the hours. After 12 months: (12 + 1 + 6) % 7 + 1 = 6, a Friday.
    m.weekday = static_cast<int>((months + 1 + m.hours / 24) % 7) + 1;
    return m;
}

int MoladTishreiWeekday(int year) { return moladOfTishrei(year).weekday; }

int RoshHashanaWeekday(int year) { return roshHashanaWeekday(year, moladOfTishrei(year)); }

int HebrewYearLength(int year) { return yearLength(year, RoshHashanaWeekday(year)); }

int HebrewYearType(int year) { return yearType(year, HebrewYearLength(year)); }

int HebrewDaysBeforeMonth(int year, int monthIndex)
{
    return kHebrewDaysBefore[HebrewYearType(year)][std::clamp(monthIndex, 0, 13)];
}

int HebrewMonthLength(int year, int month)
{
    const int type = HebrewYearType(year);
    const int months = type >= 3 ? 13 : 12;
    if (month < 1 || month > months)
        return 0;
    return kHebrewDaysBefore[type][month] - kHebrewDaysBefore[type][month - 1];
}

// The day is added unchecked, so a day beyond the month runs on into the next. New Year of year 2
// has a Friday molad, postponed one day to Saturday: 348 + 6 + 1 + 0 + 1 = 356.
int HebrewDayNumber(int year, int month, int day)
{
    const Molad m = moladOfTishrei(year);
    const int roshHashana = roshHashanaWeekday(year, m);
    const int postponement = (roshHashana - m.weekday + 7) % 7;
    // Tishrei starts every year kind alike; only later months need the
    // year's length, which costs the next year's molad.
    const int monthIndex = std::clamp(month - 1, 0, 13);
    const int daysBefore
        = monthIndex == 0 ? 0 : kHebrewDaysBefore[yearType(year, yearLength(year, roshHashana))][monthIndex];
    return static_cast<int>(29LL * m.months + m.hours / 24) + postponement + daysBefore + day;
}

HebrewDate HebrewDateOfDayNumber(int dayNumber)
{
    dayNumber = std::clamp(dayNumber, kFirstDayNumber, LastDayNumber());
    // The mean Hebrew year is 365.2468 days; the guess is at most a year off.
    int year = static_cast<int>((dayNumber - 1) / 365.2468) + 1;
    int offset = dayNumber - HebrewDayNumber(year, 1, 1);
    while (offset < 0) {
        --year;
        offset = dayNumber - HebrewDayNumber(year, 1, 1);
    }
    int length = HebrewYearLength(year);
    while (offset >= length) {
        ++year;
        offset = dayNumber - HebrewDayNumber(year, 1, 1);
        length = HebrewYearLength(year);
    }
    const int type = yearType(year, length);
    int month = 1;
    // The loops above leave the offset below the year's length, which is the row's last nonzero
    // entry, so the search stops inside the row.
    while (offset >= kHebrewDaysBefore[type][month] && kHebrewDaysBefore[type][month] != 0)
        ++month;
    return HebrewDate(offset - kHebrewDaysBefore[type][month - 1] + 1, month, year);
}

bool IsHebrewShabbat(HebrewDate date) { return IsShabbatDayNumber(HebrewDayNumber(date)); }

// Normalizing first lets any civil date in, whereas HebrewToCivil does no such repair.
HebrewDate CivilToHebrew(CivilDate date) { return HebrewDateOfDayNumber(CivilDayNumber(NormalizeCivilDate(date))); }

CivilDate HebrewToCivil(HebrewDate date)
{
    const int c = HebrewDayNumber(date);
    // Starts at the civil year in which the Hebrew year normally begins: 5785 gives 2024. The New
    // Year drifts later over the millennia, so the loops may need more than one step: 29 Elul
    // 110999 starts at 107238 and ends in 107240.
    int year = date.year - 3761 - (date.year < 3762 ? 1 : 0);
    int offset = c - CivilDayNumber(CivilDate(1, 1, year));
    while (offset < 0) {
        year = prevCivilYear(year);
        offset = c - CivilDayNumber(CivilDate(1, 1, year));
    }
    while (offset >= CivilDaysBeforeMonth(year, 12)) {
        year = nextCivilYear(year);
        offset = c - CivilDayNumber(CivilDate(1, 1, year));
    }
    int month = 1;
    while (offset >= CivilDaysBeforeMonth(year, month))
        ++month;
    int day = offset - CivilDaysBeforeMonth(year, month - 1) + 1;
    // The offset counts real days, so the fifth day of this October is the 15th.
    if (year == 1582 && month == 10 && day > 4)
        day += 10;
    return CivilDate(day, month, year);
}

CivilDate NextCivilDay(CivilDate date)
{
    // Without this return the last date would go back to 1 December, because NextCivilMonth stays
    // in the last month and the day is then set to 1.
    if (date == kLastCivilDate)
        return date;
    if (date.day < CivilMonthLength(date.year, date.month)) {
        if (date.year == 1582 && date.month == 10 && date.day >= 4 && date.day <= 13)
            return CivilDate(15, 10, 1582);
        return CivilDate(date.day + 1, date.month, date.year);
    }
    CivilDate next = NextCivilMonth(date);
    next.day = 1;
    return next;
}

CivilDate PrevCivilDay(CivilDate date)
{
    if (date == kFirstCivilDate)
        return date;
    if (date.day > 1) {
        if (date.year == 1582 && date.month == 10 && date.day >= 6 && date.day <= 15)
            return CivilDate(4, 10, 1582);
        return CivilDate(date.day - 1, date.month, date.year);
    }
    CivilDate prev = PrevCivilMonth(date);
    prev.day = static_cast<std::uint8_t>(CivilMonthLength(prev.year, prev.month));
    return prev;
}

// Keeps the day where the new month has it, else takes the month's last: 31 January goes to the
// end of February, and a further step does not bring the 31 back. In the gap of October 1582,
// stepping forward lands on the 15th and PrevCivilMonth on the 4th.
CivilDate NextCivilMonth(CivilDate date)
{
    if (date.year == kLastCivilYear && date.month == 12)
        return date;
    CivilDate next = date;
    if (date.month >= 12) {
        next.month = 1;
        next.year = nextCivilYear(date.year);
    } else {
        next.month = static_cast<std::uint8_t>(date.month + 1);
    }
    next.day = static_cast<std::uint8_t>(std::min<int>(next.day, CivilMonthLength(next.year, next.month)));
    if (next.year == 1582 && next.month == 10 && next.day >= 5 && next.day <= 14)
        next.day = 15;
    return next;
}

CivilDate PrevCivilMonth(CivilDate date)
{
    if (date.year == kFirstCivilYear && date.month == 10)
        return date;
    CivilDate prev = date;
    if (date.month <= 1) {
        prev.month = 12;
        prev.year = prevCivilYear(date.year);
    } else {
        prev.month = static_cast<std::uint8_t>(date.month - 1);
    }
    prev.day = static_cast<std::uint8_t>(std::min<int>(prev.day, CivilMonthLength(prev.year, prev.month)));
    if (prev.year == 1582 && prev.month == 10 && prev.day >= 5 && prev.day <= 14)
        prev.day = 4;
    // The range starts on 7 October -3761; stepping back must not leave it.
    if (prev < kFirstCivilDate)
        prev = kFirstCivilDate;
    return prev;
}

CivilDate AddCivilYears(CivilDate date, int years)
{
    // Widened before adding, since a large count of years could overflow an int.
    const long long target = static_cast<long long>(date.year) + years;
    if (target < kFirstCivilYear || target > kLastCivilYear)
        return years <= 0 ? kFirstCivilDate : kLastCivilDate;
    CivilDate result = date;
    result.year = static_cast<int>(target);
    // A result of year 0 moves on in the direction of travel: -1 plus 1 is 1, and 1 minus 1 is -1.
    if (years > 0) {
        if (result.year == 0)
            result.year = 1;
    } else if (years < 0) {
        if (result.year == 0)
            result.year = -1;
    }
    result.day = static_cast<std::uint8_t>(std::min<int>(result.day, CivilMonthLength(result.year, result.month)));
    if (result.year == 1582 && result.month == 10 && result.day >= 5 && result.day <= 14)
        result.day = years > 0 ? 15 : 4;
    if (result > kLastCivilDate)
        result = kLastCivilDate;
    // The first year begins in October: 1 March -3700 less 61 years would be 1 March -3761 and
    // becomes 7 October.
    if (result < kFirstCivilDate)
        result = kFirstCivilDate;
    return result;
}

HebrewDate NextHebrewDay(HebrewDate date)
{
    if (date == kLastHebrewDate)
        return date;
    if (date.day < HebrewMonthLength(date.year, date.month))
        return HebrewDate(date.day + 1, date.month, date.year);
    HebrewDate next = NextHebrewMonth(date);
    next.day = 1;
    return next;
}

HebrewDate PrevHebrewDay(HebrewDate date)
{
    // Without this return, 1 Tishrei 1 would become 30 Tishrei 1, as PrevHebrewMonth stays in the
    // first month.
    if (date == kFirstHebrewDate)
        return date;
    if (date.day > 1)
        return HebrewDate(date.day - 1, date.month, date.year);
    HebrewDate prev = PrevHebrewMonth(date);
    prev.day = static_cast<std::uint8_t>(HebrewMonthLength(prev.year, prev.month));
    return prev;
}

HebrewDate NextHebrewMonth(HebrewDate date)
{
    if (date.year == kLastHebrewYear && date.month >= HebrewMonthsInYear(date.year))
        return date;
    HebrewDate next = date;
    if (date.month >= HebrewMonthsInYear(date.year)) {
        next.month = 1;
        next.year = date.year + 1;
    } else {
        next.month = static_cast<std::uint8_t>(date.month + 1);
    }
    next.day = static_cast<std::uint8_t>(std::min<int>(next.day, HebrewMonthLength(next.year, next.month)));
    return next;
}

HebrewDate PrevHebrewMonth(HebrewDate date)
{
    if (date.year == 1 && date.month <= 1)
        return date;
    HebrewDate prev = date;
    if (date.month <= 1) {
        prev.year = date.year - 1;
        prev.month = static_cast<std::uint8_t>(HebrewMonthsInYear(prev.year));
    } else {
        prev.month = static_cast<std::uint8_t>(date.month - 1);
    }
    prev.day = static_cast<std::uint8_t>(std::min<int>(prev.day, HebrewMonthLength(prev.year, prev.month)));
    return prev;
}

HebrewDate AddHebrewYears(HebrewDate date, int years)
{
    const long long target = static_cast<long long>(date.year) + years;
    if (target < 1)
        return kFirstHebrewDate;
    if (target > kLastHebrewYear)
        return kLastHebrewDate;
    HebrewDate result = date;
    result.year = static_cast<int>(target);
    const bool wasLeap = IsHebrewLeapYear(date.year);
    const bool isLeap = IsHebrewLeapYear(result.year);
    if (wasLeap && !isLeap && result.month >= 7)
        --result.month; // Adar II becomes Adar; Nisan .. Elul keep their names
    else if (!wasLeap && isLeap && result.month >= 7)
        ++result.month; // Adar stays month 6 and becomes Adar I
    result.day = static_cast<std::uint8_t>(std::min<int>(result.day, HebrewMonthLength(result.year, result.month)));
    return result;
}

HebrewDate AddHebrewDays(HebrewDate date, int days)
{
    if (date.year < 1)
        return kFirstHebrewDate;
    int year = date.year;
    int month = date.month;
    // Accepts a month number off either end of the year: month 0 is the last month of the year
    // before, and month 14 of a 13-month year is the next Tishrei.
    if (month == 0) {
        --year;
        month = HebrewMonthsInYear(year);
    }
    while (month > HebrewMonthsInYear(year)) {
        month -= HebrewMonthsInYear(year);
        ++year;
    }
    if (year < 1)
        return kFirstHebrewDate;
    if (year > kLastHebrewYear)
        return kLastHebrewDate;
    if (days == 0 && date.day >= 1 && date.day <= HebrewMonthLength(year, month))
        return HebrewDate(date.day, month, year);
    // Carrying the day through the months is counting days: go through the day number.
    const long long n = static_cast<long long>(HebrewDayNumber(year, month, 1)) + date.day - 1 + days;
    // The sum is clamped while still a long long, so a huge count of days ends at the first or
    // last date. Day 0 of a month gives the last day of the month before.
    return HebrewDateOfDayNumber(static_cast<int>(std::clamp<long long>(n, kFirstDayNumber, LastDayNumber())));
}
