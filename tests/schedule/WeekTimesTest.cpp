// The times of the Shabbat page that follow the sun.
#include "calendar/CalendarArithmetic.h"
#include "calendar/Holidays.h"
#include "schedule/WeekTimes.h"

#include <gtest/gtest.h>

namespace {

// Follows a Shabbat time from its parts to the finished text: first the clock arithmetic, then
// which sun time each numbered time rests on, which switches the engine is given for it and which
// day it is computed for. One test then puts these together and compares the result with a direct
// call of the engine. Every test builds its own settings, so none depends on the order they run
// in. Days are written as civil dates and converted to Hebrew ones.
constexpr int israel = 1;
constexpr int abroad = 2;

HebrewDate civil(int day, int month, int year) { return CivilToHebrew(CivilDate(day, month, year)); }

WeekTimesPlace jerusalem(int place = israel)
{
    Velmo2Settings settings;
    settings.Vek.iTimeZone = 0;
    // The place mode takes the same numbers as the constants above, 1 for Israel and 2 for abroad.
    settings.Vek_Parsha_Mode = place;
    return WeekTimesPlace::fromSettings(settings, {});
}

TEST(WeekTimesTest, OffsetsMoveTheTimeAroundTheClock)
{
    // The offset is in minutes, read from the number the text starts with; text without one counts
    // as 0. The result wraps at midnight both ways: 00:10 less 30 is -20, which is 23:40, and
    // 06:00 less 1500 is 360 - 1500 = -1140, plus 1440 gives 300, or 05:00.
    const struct {
        const char* time;
        const char* offset;
        const char* shifted;
    } cases[] = {
        {"00:10", "-30", "23:40"},
        {"18:30", "-90", "17:00"},
        {"23:50", "+20", "00:10"},
        {"23:50", "20", "00:10"},
        {"18:05", "0", "18:05"},
        {"18:05", "abc", "18:05"},
        {"06:00", "-1500", "05:00"},
        {"07:45", "15 minutes", "08:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShiftClockTime(c.time, c.offset), c.shifted) << c.time << " " << c.offset;
}

TEST(WeekTimesTest, EachTimeFollowsItsTimeOfDay)
{
    // The position in the array is the number of the time, 0 to 7.
    const OffsetBase bases[] = {OffsetBase::CandleLighting, OffsetBase::CandleLighting, OffsetBase::Sunrise,
        OffsetBase::Sunrise, OffsetBase::Sunset, OffsetBase::Sunset, OffsetBase::Sunset, OffsetBase::Motzash};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(OffsetBaseOfTime(i), bases[i]) << i;
}

TEST(WeekTimesTest, TheEndOfShabbatFollowsTheStarsOutMethodsSetOrElseMotzash)
{
    TimesOfDaySettings settings;
    settings.flagStarsOutStandard = 0;
    settings.flagStarsOutGra = 1;
    settings.flagStarsOutRt = 1;
    settings.flagMotzash = 0;
    TimesOfDaySettings options = OffsetTimeOptions(OffsetBase::Motzash, settings);
    EXPECT_EQ(options.flagStarsOutGra, 1);
    EXPECT_EQ(options.flagStarsOutRt, 1);
    EXPECT_EQ(options.flagMotzash, 0);
    EXPECT_EQ(options.flagSunset, 0);
    EXPECT_EQ(options.flagSunrise, 0);

    // With both stars-out methods off, Motzash is switched on although the settings have it off;
    // otherwise no time would be left to compute.
    settings.flagStarsOutGra = settings.flagStarsOutRt = 0;
    options = OffsetTimeOptions(OffsetBase::Motzash, settings);
    EXPECT_EQ(options.flagMotzash, 1);

    // Switches are numbered from 1, and candle lighting is number 23. It must be the one switch
    // left on.
    options = OffsetTimeOptions(OffsetBase::CandleLighting, TimesOfDaySettings());
    for (int n = 1; n <= TimesOfDaySettings::SwitchCount; ++n)
        EXPECT_EQ(options.switchValue(n), n == 23 ? 1 : 0) << n;
}

TEST(WeekTimesTest, TheDayOfEachTimeOfDay)
{
    const TimesOfDaySettings candles = OffsetTimeOptions(OffsetBase::CandleLighting, TimesOfDaySettings());
    const TimesOfDaySettings motzash = OffsetTimeOptions(OffsetBase::Motzash, TimesOfDaySettings());
    const TimesOfDaySettings sunset = OffsetTimeOptions(OffsetBase::Sunset, TimesOfDaySettings());
    const struct {
        const char* what;
        HebrewDate start;
        // A reference to one of the three locals above, so they have to outlive the table.
        const TimesOfDaySettings& options;
        int place;
        HebrewDate day;
    } cases[] = {
        {"a Shabbat's candles on its Friday", civil(8, 5, 2026), candles, israel, civil(8, 5, 2026)},
        {"a holiday eve's candles on the eve", civil(31, 3, 2026), candles, israel, civil(1, 4, 2026)},
        {"a Shabbat's end on the Shabbat", civil(9, 5, 2026), motzash, israel, civil(9, 5, 2026)},
        {"an eve's end on the holiday", civil(1, 4, 2026), motzash, israel, civil(2, 4, 2026)},
        {"Rosh Hashana's end on its second day", civil(3, 10, 2024), motzash, israel, civil(4, 10, 2024)},
        {"abroad, from Shemini Atzeret on to the next eve or Friday", civil(3, 10, 2026), candles, abroad,
            civil(9, 10, 2026)},
        {"sunset on the day itself", civil(6, 5, 2026), sunset, israel, civil(6, 5, 2026)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HebrewToCivil(OffsetTimeDay(c.start, c.options, c.place)), HebrewToCivil(c.day)) << c.what;
}

TEST(WeekTimesTest, MinusTwentyBesideCandleLightingIsTheEnginesFridayTimeLessTwenty)
{
    // The expected time comes from the engine itself, asked for the Friday with switch 23 alone
    // on, so no clock time has to be written into the test.
    const WeekTimesPlace where = jerusalem();
    const HebrewDate shabbat = civil(9, 5, 2026);
    TimesOfDaySettings only;
    for (int n = 1; n <= TimesOfDaySettings::SwitchCount; ++n)
        only.setSwitch(n, n == 23);
    const CivilDate friday(8, 5, 2026);
    const TimesOfDayList engine = ComputeTimesOfDay(friday, where.timeZoneSeconds(), only,
        where.location.candle_dif, where.location.refraction, TimesHolidayOfCivilDate(friday, israel),
        where.location.latitude, where.location.longitude, 0);
    // Stops the test here, since first() below needs an entry in the list.
    ASSERT_EQ(engine.size(), 1);

    // Times 0 and 1 both rest on candle lighting. They are given the Shabbat, 9 May, yet must
    // match the engine's time for 8 May.
    EXPECT_EQ(ComputeOffsetTime(0, shabbat, "-20", where), ShiftClockTime(engine.first().text, "-20"));
    EXPECT_EQ(ComputeOffsetTime(1, shabbat, "0", where), engine.first().text);
    // An empty offset gives no time at all, unlike "0", which gives the sun time unchanged.
    EXPECT_FALSE(ComputeOffsetTime(0, shabbat, "", where));
}

TEST(WeekTimesTest, TheWeekTableTakesTheGrasMinchaGdolaWhenTheSettingsSetNone)
{
    TimesOfDaySettings settings;
    settings.flagMinchaGdolaMaga = settings.flagMinchaGdolaGra = settings.flagMinchaGdola30 = 0;
    settings.flagSunrise = settings.flagSunset = settings.flagCandleLighting = settings.flagMotzash = 0;
    TimesOfDaySettings options = WeekTableOptions(settings);
    EXPECT_EQ(options.flagMinchaGdolaGra, 1);
    // These four come back on although the settings above turned them off.
    for (int32_t flag : {options.flagSunrise, options.flagSunset, options.flagCandleLighting, options.flagMotzash})
        EXPECT_EQ(flag, 1);
    EXPECT_EQ(options.flagBreakOfDawn, 0);

    // One Mincha Gdola method chosen in the settings is enough to keep the Gra's from being added.
    settings.flagMinchaGdola30 = 1;
    options = WeekTableOptions(settings);
    EXPECT_EQ(options.flagMinchaGdolaGra, 0);
    EXPECT_EQ(options.flagMinchaGdola30, 1);
}

} // namespace
