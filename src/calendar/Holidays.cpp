#include "calendar/Holidays.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/VekLocaleBase.h"

namespace {

constexpr int kIsraelOnly = 1;
constexpr int kAbroad = 2;

struct HolidayDay {
    int month; // Tishrei 1; Nisan, Sivan and Elul are shifted by a leap year's Adar II
    int day;
    YomTov yomTov;
    bool outsideIsraelOnly;
};

enum : int { Tishrei = 1, Nisan = 7, Sivan = 9, Elul = 12 };

constexpr HolidayDay kHolidayDays[] = {
    {Elul, 29, {1, YomTovErev}, false},
    {Tishrei, 1, {1, YomTovRoshHashana}, false},
    {Tishrei, 2, {2, YomTovHoliday}, false},
    {Tishrei, 9, {3, YomTovErev}, false},
    {Tishrei, 10, {3, YomTovHoliday}, false},
    {Tishrei, 14, {4, YomTovErev}, false},
    {Tishrei, 15, {4, YomTovHoliday}, false},
    {Tishrei, 16, {5, YomTovHoliday}, true},
    {Tishrei, 21, {6, YomTovErev}, false},
    {Tishrei, 22, {6, YomTovHoliday}, false},
    {Tishrei, 23, {7, YomTovHoliday}, true},
    {Nisan, 14, {8, YomTovErev}, false},
    {Nisan, 15, {8, YomTovHoliday}, false},
    {Nisan, 16, {9, YomTovHoliday}, true},
    {Nisan, 20, {10, YomTovErev}, false},
    {Nisan, 21, {10, YomTovHoliday}, false},
    {Nisan, 22, {11, YomTovHoliday}, true},
    {Sivan, 5, {12, YomTovErev}, false},
    {Sivan, 6, {12, YomTovHoliday}, false},
    {Sivan, 7, {13, YomTovHoliday}, true},
};

// The eve of each holiday code (1-14, 14 being Rosh Hashana without a day
// number) in the eve-name table; -1 where the code has no eve of its own.
constexpr int kErevEntry[15] = {-1, 0, -1, 1, 2, 2, 3, 3, 5, 5, 6, 6, 7, 7, 0};

} // namespace

YomTov YomTovOfHebrewDate(HebrewDate date, int place)
{
    const int leap = IsHebrewLeapYear(date.year) ? 1 : 0;
    for (const HolidayDay& h : kHolidayDays) {
        const int month = h.month == Tishrei ? Tishrei : h.month + leap;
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
    if (plainRoshHashana && code == 1)
        code = 14;
    const VekLocaleBase& locale = VekLocale(english);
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
    if (y.code == 0 || y.kind == YomTovErev)
        return nullptr;
    return YomTovName(y.code, y.kind, place, english, plainRoshHashana);
}

const char16_t* YomTovNameOfCivilDate(CivilDate date, int place, bool english)
{
    return YomTovNameOfHebrewDate(CivilToHebrew(date), place, english, false);
}
