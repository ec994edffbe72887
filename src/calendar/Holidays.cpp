/*
 * Finds the holiday or eve that falls on a Hebrew date, and gives its name in either language. A
 * lookup scans a table of fixed days, shifting the months after Adar in a leap year, and yields a
 * code and a kind; the code then leads to the name tables. Place matters twice: it drops the
 * second days in Israel and it helps pick the name. Civil dates are converted and take the same
 * path.
 */
#include "calendar/Holidays.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/VekLocaleBase.h"

namespace {

constexpr int kIsraelOnly = 1;
constexpr int kAbroad = 2;

// The month is numbered as in a common year, and an eve carries the code of the holiday it opens.
struct HolidayDay {
    int month; // Tishrei 1; Nisan, Sivan and Elul are shifted by a leap year's Adar II
    int day;
    YomTov yomTov;
    bool outsideIsraelOnly;
};

enum : int { kTishrei = 1, kNisan = 7, kSivan = 9, kElul = 12 };

constexpr HolidayDay kHolidayDays[] = {
    {kElul, 29, {1, YomTovErev}, false},
    {kTishrei, 1, {1, YomTovRoshHashana}, false},
    {kTishrei, 2, {2, YomTovHoliday}, false},
    {kTishrei, 9, {3, YomTovErev}, false},
    {kTishrei, 10, {3, YomTovHoliday}, false},
    {kTishrei, 14, {4, YomTovErev}, false},
    {kTishrei, 15, {4, YomTovHoliday}, false},
    {kTishrei, 16, {5, YomTovHoliday}, true},
    {kTishrei, 21, {6, YomTovErev}, false},
    {kTishrei, 22, {6, YomTovHoliday}, false},
    {kTishrei, 23, {7, YomTovHoliday}, true},
    {kNisan, 14, {8, YomTovErev}, false},
    {kNisan, 15, {8, YomTovHoliday}, false},
    {kNisan, 16, {9, YomTovHoliday}, true},
    {kNisan, 20, {10, YomTovErev}, false},
    {kNisan, 21, {10, YomTovHoliday}, false},
    {kNisan, 22, {11, YomTovHoliday}, true},
    {kSivan, 5, {12, YomTovErev}, false},
    {kSivan, 6, {12, YomTovHoliday}, false},
    {kSivan, 7, {13, YomTovHoliday}, true},
};

// The eve of each holiday code (1-14, 14 being Rosh Hashana without a day
// number) in the eve-name table; -1 where the code has no eve of its own.
constexpr int kErevEntry[15] = {-1, 0, -1, 1, 2, 2, 3, 3, 5, 5, 6, 6, 7, 7, 0};

} // namespace

YomTov YomTovOfHebrewDate(HebrewDate date, int place)
{
    const int leap = IsHebrewLeapYear(date.year) ? 1 : 0;
    for (const HolidayDay& h : kHolidayDays) {
        // The table's Nisan is 7, so in a leap year 7 + 1 = 8 is compared; Tishrei comes before
        // Adar and stays 1.
        const int month = h.month == kTishrei ? kTishrei : h.month + leap;
        if (date.month == month && date.day == h.day) {
            if (h.outsideIsraelOnly && place == kIsraelOnly)
                return {};
            return h.yomTov;
        }
    }
    return {};
}

YomTov YomTovOfCivilDate(CivilDate date, int place) { return YomTovOfHebrewDate(CivilToHebrew(date), place); }

bool IsYomTov(HebrewDate date, int place)
{
    const YomTov y = YomTovOfHebrewDate(date, place);
    return y.code != 0 && y.kind != YomTovErev;
}

const char16_t* YomTovName(int code, int kind, int place, bool english, bool plainRoshHashana)
{
    if (code < 1 || code > 13)
        return nullptr;
    // The swap comes after the range check, so a caller's own 14 is refused while code 1 can still
    // reach the fourteenth name.
    if (plainRoshHashana && code == 1)
        code = 14;
    const VekLocaleBase& locale = VekLocale(english);
    // An eve whose entry is -1, such as code 2, falls through to the holiday's own name.
    if (kind == YomTovErev && kErevEntry[code] >= 0) {
        // Outside Israel the eve of the 22nd is that of Shemini Atzeret, not of Simhat Torah.
        const int entry = code == 6 && place == kAbroad ? 4 : kErevEntry[code];
        return locale.ErevNames()[entry];
    }
    return locale.YomTovNames(place)[code - 1];
}

const char16_t* YomTovNameOfHebrewDate(HebrewDate date, int place, bool english, bool plainRoshHashana)
{
    const YomTov y = YomTovOfHebrewDate(date, place);
    // Eves are left out here, although YomTovName can name them.
    if (y.code == 0 || y.kind == YomTovErev)
        return nullptr;
    return YomTovName(y.code, y.kind, place, english, plainRoshHashana);
}

const char16_t* YomTovNameOfCivilDate(CivilDate date, int place, bool english)
{
    return YomTovNameOfHebrewDate(CivilToHebrew(date), place, english, false);
}
