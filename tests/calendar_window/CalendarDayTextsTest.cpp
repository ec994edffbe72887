/*
 * Checks the wording of a day's events and times, and the limits put on typed dates. Both texts
 * separate their lines with CRLF, so the tests split them and look at fixed positions or at the
 * last line. The expected numbers come from known dates, mostly in the years 5784 and 5785.
 */
#include "CalendarWindowFixture.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/TimesOfDay.h"
#include "calendar/VekLocation.h"
#include "calendar_window/CalendarDayTexts.h"
#include "calendar_window/TypedDates.h"
#include "settings/Velmo2Settings.h"

namespace {

using CalendarDayTextsTest = CalendarWindowFixture;

// Empty parts are kept, so blank lines count in the indexes, and a line break at the end would
// make last() empty.
QStringList linesOf(const QString& text) { return text.split("\r\n"); }

TEST_F(CalendarDayTextsTest, TheYearsFactsOpenTheEventsText)
{
    const QStringList lines = linesOf(CalendarEventsText(CivilDate(4, 3, 2025), 0, {true, true}));
    // Stops the test here if the text is too short for the indexes below.
    ASSERT_GT(lines.size(), 9);
    EXPECT_EQ(lines[0], "") << "the text starts with an empty line";
    EXPECT_EQ(lines[1], "Year 5785 since the Creation");
    EXPECT_EQ(lines[2], QString::fromUtf16(u"Common year, and its sign: ה.ש.א")); // Thursday, complete, Pesach on Sunday
    // 355 days are 50 weeks and 5 days; the year begins on Thursday, so the spare days, Thursday
    // to Monday, hold one more Shabbat: 51.
    EXPECT_EQ(lines[3], "This year has 355 days and 51 Shabbatot");
    // 304 periods of 19 years end with 5776, which makes 5785 the 9th year of period 305; likewise
    // 206 periods of 28 end with 5768, leaving 17.
    EXPECT_EQ(lines[5], "Year 9 in Moon's period 305");
    EXPECT_EQ(lines[6], "Year 17 in Sun's period 207");
    EXPECT_TRUE(lines[8].startsWith("Parashat HaShavua: "));
    EXPECT_TRUE(lines.last().startsWith("Daf Yomi: ")) << "a plain day ends with the daf";

    const QStringList leap = linesOf(CalendarEventsText(CivilDate(1, 1, 2024), 0, {true, true}));
    EXPECT_EQ(leap[2], QString::fromUtf16(u"Leap year, and its sign: ז.ח.ג")); // 5784
    EXPECT_EQ(leap[3], "This year has 383 days and 55 Shabbatot");

    const QStringList hebrew = linesOf(CalendarEventsText(CivilDate(4, 3, 2025), 0, {false, false}));
    EXPECT_EQ(hebrew[1], QString::fromUtf16(u"שנת 5785 לבריאת העולם"));
    EXPECT_EQ(hebrew[5], QString::fromUtf16(u"שנה 9 במחזור לבנה 305"));
    EXPECT_TRUE(hebrew.last().startsWith(QString::fromUtf16(u"הדף היומי: ")));
}

TEST_F(CalendarDayTextsTest, ShabbatMevarchimEndsTheTextAndOldDaysHaveNoDaf)
{
    // 29 March 2025 blesses Nisan.
    EXPECT_TRUE(linesOf(CalendarEventsText(CivilDate(29, 3, 2025), 0, {true, true})).last().startsWith("Shabbat Mevarchim: "));
    // Neighbouring days on either side of the start of the first cycle, 11 September 1923; a
    // tractate's pages begin at 2.
    const QString old = CalendarEventsText(CivilDate(10, 9, 1923), 0, {true, true});
    EXPECT_FALSE(old.contains("Daf Yomi")) << "before the first cycle there is no page";
    EXPECT_TRUE(CalendarEventsText(CivilDate(11, 9, 1923), 0, {true, true}).contains("Daf Yomi: Brachot Page 2"));
}

TEST_F(CalendarDayTextsTest, TimesFollowTheClockAndTheHeights)
{
    VekSettings settings;
    VekLocation place = VekBuiltinLocations().first();
    // Set before the first text, so that the last check differs from it by the heights switch and
    // not by the place.
    place.height = 800;
    const CivilDate day(8, 3, 2025);
    const QString winter = CalendarTimesText(day, settings, place, 0, true);
    ASSERT_FALSE(winter.isEmpty());
    EXPECT_TRUE(winter.startsWith("\r\n"));
    EXPECT_TRUE(linesOf(winter)[1].contains('\t'));
    // The distance is in hours and the offset in seconds: 2 would give 7200, and 10800 with the
    // hour of summer time.
    EXPECT_DOUBLE_EQ(CalendarTimeZoneOffset(settings, place), place.distance * 3600.0);

    settings.bDaylightSaving = 1;
    settings.iDaylightSaving = 1;
    EXPECT_DOUBLE_EQ(CalendarTimeZoneOffset(settings, place), (place.distance + 1) * 3600.0);
    EXPECT_NE(CalendarTimesText(day, settings, place, 0, true), winter);

    // Back to 0 first, or the extra hour alone would make the texts differ and hide a height that
    // has no effect.
    settings.bDaylightSaving = 0;
    settings.bCalcHeights = 1;
    EXPECT_NE(CalendarTimesText(day, settings, place, 0, true), winter) << "the height moves sunrise and sunset";
}

TEST_F(CalendarDayTextsTest, TypedDatesStayWithinTheCalendar)
{
    struct HebrewCase {
        HebrewDate typed;
        HebrewDate kept;
    };
    // The day is held to the length of the month that is kept, not the one typed: month 13 becomes
    // 12 in 5785, and only then is 30 cut to 29.
    const HebrewCase hebrew[] = {
        {{14, 6, 0}, {14, 6, 1}}, // an emptied year
        {{14, 6, 200000}, {14, 6, 110999}},
        {{30, 13, 5785}, {29, 12, 5785}}, // Elul of a leap year in a common year
        {{0, 0, 5785}, {1, 1, 5785}},
        {{40, 2, 5785}, {HebrewMonthLength(5785, 2), 2, 5785}},
    };
    for (const HebrewCase& c : hebrew)
        EXPECT_EQ(ClampTypedHebrewDate(c.typed), c.kept) << c.typed.year << "/" << int(c.typed.month);
    struct CivilCase {
        CivilDate typed;
        CivilDate kept;
    };
    // Unlike the Hebrew date, the day is held to 1 to 31 whatever the month, so 200 becomes 31 and
    // 31 February stays.
    const CivilCase civil[] = {
        {{31, 2, 2025}, {31, 2, 2025}}, // carried into March later, by the normalisation
        {{5, 5, 0}, {5, 5, 1}},
        {{5, 5, -9999}, {5, 5, kFirstCivilYear}},
        {{5, 5, 999999}, {5, 5, kLastCivilYear}},
        {{0, 13, 2025}, {1, 12, 2025}},
        {{200, 1, 2025}, {31, 1, 2025}},
    };
    for (const CivilCase& c : civil)
        EXPECT_EQ(ClampTypedCivilDate(c.typed), c.kept) << c.typed.year << "/" << int(c.typed.day);
}

} // namespace
