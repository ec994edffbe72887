/*
 * Finds the days the events window can rest on and picks the caption keys for such a day. Both
 * steppers walk one day at a time and ask StopsWeekStepping. The captions turn on
 * BeginsTwoDayHoliday, because a Shabbat that opens a two-day holiday leads into another holiday
 * evening. Nothing is kept between calls.
 */
#include "schedule/ShownWeekDay.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/Holidays.h"

bool StopsWeekStepping(HebrewDate date, int place)
{
    if (IsShabbatDayNumber(HebrewDayNumber(date)))
        return true;
    // Codes are listed by exclusion: one that is not named here stops the stepping.
    switch (YomTovOfHebrewDate(date, place).code) {
    case 0:
    case 2:
    case 5:
    case 9:
    case 11:
    case 13:
        return false;
    default:
        return true;
    }
}

HebrewDate StepToShownDay(HebrewDate date, int place)
{
    // A Shabbat comes within a week, so the calendar's end is the only stop short of one.
    while (!StopsWeekStepping(date, place) && date != kLastHebrewDate)
        date = NextHebrewDay(date);
    return date;
}

HebrewDate StepBackToShownDay(HebrewDate date, int place)
{
    // The step comes before the test, so a day that itself stops is left and not returned.
    do
        date = PrevHebrewDay(date);
    while (!StopsWeekStepping(date, place) && date != kFirstHebrewDate);
    return date;
}

bool BeginsTwoDayHoliday(bool shabbat, int code, int place)
{
    if (!shabbat)
        return false;
    return code == 1 || (place != 1 && (code == 4 || code == 8 || code == 10 || code == 12));
}

ShownDayCaptions CaptionsOfShownDay(bool shabbat, int code, int place)
{
    ShownDayCaptions c;
    if (shabbat) {
        c.tab = code == 0 ? QStringLiteral("SHABBATS_EVENTS") : QStringLiteral("SHABBAT_CHAG_EVENTS");
        c.minhaGdola = QStringLiteral("MINHA_GDOLA_BEFORE_SHABBAT");
        c.evening = QStringLiteral("MINHA_KABBALAT_SHABBAT");
    } else {
        c.tab = QStringLiteral("CHAG_EVENTS");
        c.minhaGdola = QStringLiteral("MINHA_GDOLA_BEFORE_CHAG");
        c.evening = QStringLiteral("MINHA_ARVIT_EREV_CHAG");
    }
    // Shabbat with code 4 gives ARVIT_CHAG and ARVIT_MOTZAEI_CHAG where place is not 1, but
    // MINHA_3 and ARVIT_MOTZASH where it is 1.
    if (BeginsTwoDayHoliday(shabbat, code, place)) {
        c.thirdMincha = QStringLiteral("ARVIT_CHAG");
        c.closing = QStringLiteral("ARVIT_MOTZAEI_CHAG");
    } else {
        c.thirdMincha = code == 3 ? QStringLiteral("NEILA") : QStringLiteral("MINHA_3");
        c.closing = shabbat ? QStringLiteral("ARVIT_MOTZASH") : QStringLiteral("ARVIT_MOTZAEI_CHAG");
    }
    c.neila = code == 3;
    return c;
}

QString FirstMinyanKey(const char* prayer, bool othersHoldTimes)
{
    return QLatin1String(prayer) + (othersHoldTimes ? QStringLiteral("_1") : QStringLiteral("_SINGLE"));
}
