/*
 * Finds the days on which honours are given by walking the calendar a day at a time and testing
 * each with IsHonoursDay, and gives such a day its name.
 */
#include "aliyot/AliyahDates.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/Holidays.h"
#include "calendar/WeeklyReadings.h"

namespace {
constexpr int kSaturday = 7;
// Far enough for any run of days between Shabbatot and holidays.
constexpr int kMaxSteps = 8;
} // namespace

bool IsHonoursDay(CivilDate date, int place)
{
    return CivilWeekday(date) == kSaturday || IsYomTov(CivilToHebrew(date), place);
}

CivilDate LatestHonoursDay(CivilDate today, int place)
{
    CivilDate day = today;
    // A Saturday is at most 6 days back, so the limit is not what ends this search.
    for (int i = 0; i < kMaxSteps && !IsHonoursDay(day, place); ++i)
        day = PrevCivilDay(day);
    return day;
}

CivilDate StepHonoursDay(CivilDate from, bool forward, int place)
{
    CivilDate day = from;
    for (int i = 0; i < kMaxSteps; ++i) {
        day = forward ? NextCivilDay(day) : PrevCivilDay(day);
        if (IsHonoursDay(day, place))
            break;
    }
    return day;
}

// Both dates must be the same day. Saturday is tested first, so a holiday on Shabbat takes its
// name from ParashaNameOfHebrewDate.
QString HonoursDayName(HebrewDate date, CivilDate civil, int place, bool english)
{
    if (CivilWeekday(civil) == kSaturday)
        return QString::fromUtf16(ParashaNameOfHebrewDate(date, english, place));
    if (IsYomTov(date, place))
        if (const char16_t* name = YomTovNameOfHebrewDate(date, place, english))
            return QString::fromUtf16(name);
    return QString();
}
