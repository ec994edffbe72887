/*
 * Checks the conversion between civil and Hebrew dates and the stepping and adding of days, months
 * and years on both sides. Day numbers tie the calendars together: number 1 is both 7 October
 * -3761 and the first day of Hebrew year 1. Fixed tables pin known days and edge cases; loops then
 * compare long ranges with the steppers, with Qt's calendars and with a molad computation written
 * out here. The tests share no state, so their order does not matter.
 */
#include "calendar/CalendarArithmetic.h"

#include "CalendarTestSupport.h"

#include <QCalendar>
#include <QDate>

#include <gtest/gtest.h>

namespace {

// One day under both calendars. Weekdays run from 1 for Sunday to 7 for Saturday, so Thursday 3
// October 2024 has 5.
struct SameDay {
    CivilDate civil;
    HebrewDate hebrew;
    int weekday;
};

TEST(CalendarArithmetic, ConvertsKnownDaysBothWays)
{
    const SameDay cases[] = {
        {{7, 10, -3761}, {1, 1, 1}, 2},
        {{19, 12, 107240}, {29, 12, 110999}, DayNumberWeekday(LastDayNumber())},
        {{3, 10, 2024}, {1, 1, 5785}, 5},
        {{12, 4, 2025}, {14, 7, 5785}, 7}, // Nisan is month 7 of a common year
        {{23, 4, 2024}, {15, 8, 5784}, 3}, // and month 8 of a leap year
        {{14, 3, 2025}, {14, 6, 5785}, 6}, // Purim
        {{24, 3, 2024}, {14, 7, 5784}, 1}, // Purim in Adar II
        {{1, 1, 2025}, {1, 4, 5785}, 4},
        {{4, 10, 1582}, {18, 1, 5343}, 5}, // the last Julian day
        {{15, 10, 1582}, {19, 1, 5343}, 6}, // the first Gregorian day
        {{31, 12, -1}, CivilToHebrew({31, 12, -1}), 6},
        {{1, 1, 1}, CivilToHebrew({1, 1, 1}), 7},
    };
    for (const SameDay& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.civil));
        EXPECT_EQ(CivilToHebrew(c.civil), c.hebrew);
        EXPECT_EQ(HebrewToCivil(c.hebrew), c.civil);
        EXPECT_EQ(CivilWeekday(c.civil), c.weekday);
        EXPECT_EQ(CivilDayNumber(c.civil), HebrewDayNumber(c.hebrew));
    }
    EXPECT_EQ(CivilDayNumber({7, 10, -3761}), 1);
    EXPECT_EQ(CivilDayNumber({1, 1, 2025}), 2112680);
    EXPECT_EQ(CivilDayNumber({1, 1, 1}) - CivilDayNumber({31, 12, -1}), 1); // there is no year 0
}

TEST(CalendarArithmetic, YearLengthsAndLeapYears)
{
    // Length and first weekday check each other from year to year: 5784 starts on Saturday (7) and
    // its 383 days are 54 weeks and 5 days, so 5785 starts on Thursday (5).
    const struct {
        int year;
        int length;
        int roshHashana;
    } cases[] = {
        {5784, 383, 7},
        {5785, 355, 5},
        {5786, 354, 3},
        {5787, 385, 7},
        {5783, 355, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(HebrewYearLength(c.year), c.length);
        EXPECT_EQ(RoshHashanaWeekday(c.year), c.roshHashana);
        EXPECT_EQ(IsHebrewLeapYear(c.year), c.length > 355);
    }
    EXPECT_EQ(RoshHashanaWeekday(1), 2);
    // Years 3, 6, 8, 11, 14, 17 and 19 of the cycle are leap years.
    for (int y = 5701; y <= 5719; ++y)
        EXPECT_EQ(IsHebrewLeapYear(y), QList<int>({3, 6, 8, 11, 14, 17, 19}).contains((y - 1) % 19 + 1)) << y;

    // Before the reform every fourth year is a leap year, 100 and 1500 included; after it a
    // century must be divisible by 400. With no year 0, negative years shift by one: -3761 counts
    // as -3760, a multiple of 4.
    const struct {
        int year;
        bool leap;
    } civil[] = {
        {-3761, true},
        {-1, true},
        {-5, true},
        {-2, false},
        {4, true},
        {100, true},
        {1500, true},
        {1582, false},
        {1600, true},
        {1700, false},
        {1900, false},
        {2000, true},
        {2023, false},
        {2024, true},
    };
    for (const auto& c : civil)
        EXPECT_EQ(IsCivilLeapYear(c.year), c.leap) << c.year;
    // The second argument counts the months already over, so 12 gives the whole year. 1582 lost
    // ten days to the reform: 365 - 10 = 355.
    EXPECT_EQ(CivilDaysBeforeMonth(1582, 12), 355);
    EXPECT_EQ(CivilDaysBeforeMonth(2024, 12), 366);
    EXPECT_EQ(CivilMonthLength(kLastCivilYear, 12), 19);
}

TEST(CalendarArithmetic, NormalizesCivilDates)
{
    // A day past the month's end is carried: 31 February 2023 is three days past the 28th, hence 3
    // March. A day of 0 or a month outside 1 to 12 is clamped instead. A year past the last is
    // clamped too and keeps its day and month where they exist, so 1 June survives but 25 December
    // becomes the 19th.
    const struct {
        CivilDate in, out;
    } cases[] = {
        {{31, 2, 2023}, {3, 3, 2023}}, {{35, 12, 2023}, {4, 1, 2024}}, {{0, 5, 2023}, {1, 5, 2023}},
        {{10, 10, 1582}, {15, 10, 1582}}, {{5, 10, 1582}, {15, 10, 1582}}, {{15, 0, 2023}, {15, 1, 2023}},
        {{15, 13, 2023}, {15, 12, 2023}}, {{1, 6, 200000}, {1, 6, 107240}}, {{25, 12, 200000}, {19, 12, 107240}},
        {{40, 11, 107240}, {10, 12, 107240}}, {{1, 1, -5000}, {7, 10, -3761}}, {{32, 12, -1}, {1, 1, 1}},
        {{1, 1, 0}, {1, 1, 1}}, // no year 0: read as year 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeCivilDate(c.in), c.out) << testing::PrintToString(c.in);
    // Conversion repairs its input first.
    EXPECT_EQ(CivilToHebrew({31, 2, 2023}), CivilToHebrew({3, 3, 2023}));
}

// Settings records hold 0/0/0 for "no date"; the engine must not read
// outside its tables for it.
TEST(CalendarArithmetic, ToleratesTheUnsetDate)
{
    EXPECT_EQ(CivilToHebrew(CivilDate()), CivilToHebrew({1, 1, 1}));
    EXPECT_EQ(CivilDaysBeforeMonth(2024, -1), 0);
    EXPECT_EQ(CivilMonthLength(2024, 0), 0);
    EXPECT_EQ(HebrewMonthLength(5785, 0), 0);
    EXPECT_EQ(HebrewDaysBeforeMonth(5785, -1), 0);
    const CivilDate civil = HebrewToCivil(HebrewDate());
    EXPECT_LE(civil, kFirstCivilDate);
}

TEST(CalendarArithmetic, CivilSteppersCrossTheReformAndStopAtTheEnds)
{
    // A month step keeps the day, shortened to fit the new month. In the dropped days of October
    // 1582 the direction decides: forward lands on the 15th, backward on the 4th. A month step
    // that would leave the range returns its input unchanged, even 31 December 107240, which lies
    // past the last day.
    const struct {
        CivilDate (*step)(CivilDate);
        CivilDate in, out;
        const char* what;
    } cases[] = {
        {NextCivilDay, {4, 10, 1582}, {15, 10, 1582}, "next day over the reform"},
        {PrevCivilDay, {15, 10, 1582}, {4, 10, 1582}, "previous day over the reform"},
        {NextCivilDay, {28, 2, 2024}, {29, 2, 2024}, "leap day"},
        {NextCivilDay, {31, 12, -1}, {1, 1, 1}, "into year 1"},
        {PrevCivilDay, {1, 1, 1}, {31, 12, -1}, "back to year -1"},
        {PrevCivilDay, {1, 3, 2023}, {28, 2, 2023}, "end of February"},
        {NextCivilDay, {19, 12, 107240}, {19, 12, 107240}, "last day"},
        {PrevCivilDay, {7, 10, -3761}, {7, 10, -3761}, "first day"},
        {NextCivilMonth, {31, 1, 2023}, {28, 2, 2023}, "day clamped"},
        {NextCivilMonth, {31, 12, -1}, {31, 1, 1}, "into year 1"},
        {NextCivilMonth, {10, 9, 1582}, {15, 10, 1582}, "into the lost days"},
        {PrevCivilMonth, {10, 11, 1582}, {4, 10, 1582}, "back into the lost days"},
        {NextCivilMonth, {31, 12, 107240}, {31, 12, 107240}, "last month"},
        {NextCivilMonth, {30, 11, 107240}, {19, 12, 107240}, "into the short last month"},
        {PrevCivilMonth, {20, 10, -3761}, {20, 10, -3761}, "first month"},
        {PrevCivilMonth, {3, 11, -3761}, {7, 10, -3761}, "not before the first day"},
        {PrevCivilMonth, {15, 1, 1}, {15, 12, -1}, "back to year -1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.step(c.in), c.out) << c.what;
    EXPECT_EQ(CivilDayNumber({15, 10, 1582}) - CivilDayNumber({4, 10, 1582}), 1);
}

TEST(CalendarArithmetic, AddsCivilYears)
{
    // Adding years skips year 0 and resolves the dropped days by the sign of the step. A result
    // outside the range becomes the first or last day itself, so 1 January 2000 plus 200000 years
    // gives 19 December 107240, whereas NormalizeCivilDate would keep the day and month.
    const struct {
        CivilDate in;
        int years;
        CivilDate out;
    } cases[] = {
        {{29, 2, 2024}, 1, {28, 2, 2025}},
        {{29, 2, 2024}, 4, {29, 2, 2028}},
        {{10, 3, -1}, 1, {10, 3, 1}},
        {{10, 3, 1}, -1, {10, 3, -1}},
        {{10, 10, 1581}, 1, {15, 10, 1582}},
        {{10, 10, 1583}, -1, {4, 10, 1582}},
        {{25, 12, 107239}, 1, {19, 12, 107240}},
        {{1, 1, -3760}, -1, {7, 10, -3761}},
        {{1, 1, 2000}, 200000, {19, 12, 107240}},
        {{1, 1, 2000}, -200000, {7, 10, -3761}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddCivilYears(c.in, c.years), c.out) << testing::PrintToString(c.in) << " + " << c.years;
}

TEST(CalendarArithmetic, HebrewSteppersAndYearArithmetic)
{
    // Elul is month 12 of a common year and month 13 of a leap year, so a step across the new year
    // depends on the kind of the year it leaves or enters.
    const struct {
        HebrewDate (*step)(HebrewDate);
        HebrewDate in, out;
        const char* what;
    } steps[] = {
        {NextHebrewDay, {29, 12, 110999}, {29, 12, 110999}, "last day"},
        {PrevHebrewDay, {1, 1, 1}, {1, 1, 1}, "first day"},
        {NextHebrewDay, {29, 12, 5785}, {1, 1, 5786}, "new year"},
        {NextHebrewDay, {29, 12, 5784}, {30, 12, 5784}, "Av of a leap year has 30 days"},
        {NextHebrewDay, {29, 13, 5784}, {1, 1, 5785}, "Elul of a leap year"},
        {PrevHebrewDay, {1, 1, 5785}, {29, 13, 5784}, "back into a leap year"},
        {NextHebrewMonth, {30, 2, 5785}, {30, 3, 5785}, "long Cheshvan"},
        {NextHebrewMonth, {30, 1, 5784}, {29, 2, 5784}, "day clamped"},
        {NextHebrewMonth, {5, 12, 110999}, {5, 12, 110999}, "last month"},
        {PrevHebrewMonth, {5, 1, 1}, {5, 1, 1}, "first month"},
        {PrevHebrewMonth, {5, 1, 5785}, {5, 13, 5784}, "back to Elul of a leap year"},
    };
    for (const auto& c : steps)
        EXPECT_EQ(c.step(c.in), c.out) << c.what;

    // Adding years keeps the month by name, not by number, because a leap year has a second Adar
    // that moves Nisan and the later months up by one. The day is shortened if the target month
    // lacks it.
    const struct {
        HebrewDate in;
        int years;
        HebrewDate out;
    } years[] = {
        {{15, 7, 5784}, 1, {15, 6, 5785}}, // Adar II becomes Adar
        {{15, 6, 5785}, 2, {15, 6, 5787}}, // Adar becomes Adar I
        {{15, 7, 5785}, 2, {15, 8, 5787}}, // Nisan stays Nisan
        {{30, 2, 5783}, 1, {29, 2, 5784}}, // 5784 has a 29-day Cheshvan
        {{1, 1, 5}, -10, {1, 1, 1}},
        {{1, 1, 110990}, 10, {29, 12, 110999}},
    };
    for (const auto& c : years)
        EXPECT_EQ(AddHebrewYears(c.in, c.years), c.out) << testing::PrintToString(c.in) << " + " << c.years;

    // The start date is normalized before the days are added, so the rows that add 0 show that
    // step alone. Day 0 goes back to the last day of the month before, where the civil side would
    // raise it to 1. Results outside the range stop at its ends.
    const struct {
        HebrewDate in;
        int days;
        HebrewDate out;
    } days[] = {
        {{1, 1, 1}, -1, {1, 1, 1}},
        {{29, 12, 5784}, 1, {30, 12, 5784}},
        {{29, 13, 5784}, 1, {1, 1, 5785}},
        {{1, 1, 5785}, -1, {29, 13, 5784}},
        {{1, 1, 5785}, 355, {1, 1, 5786}},
        {{40, 1, 5785}, 0, {10, 2, 5785}}, // a day beyond the month is carried
        {{0, 2, 5785}, 0, {30, 1, 5785}},
        {{5, 0, 5785}, 0, {5, 13, 5784}}, // month 0 is the last month of the year before
        {{5, 14, 5784}, 0, {5, 1, 5785}}, // a month beyond the year carries into the next
        {{5, 1, 0}, 3, {1, 1, 1}},
        {{20, 12, 110999}, 100, {29, 12, 110999}},
    };
    for (const auto& c : days)
        EXPECT_EQ(AddHebrewDays(c.in, c.days), c.out) << testing::PrintToString(c.in) << " + " << c.days;
}

// Every day of the range, walked with the steppers: each day number is one
// Hebrew and one civil date, and each converts to the other and back.
TEST(CalendarArithmetic, EveryDayOfTheRangeRoundTrips)
{
    HebrewDate hebrew = kFirstHebrewDate;
    CivilDate civil = kFirstCivilDate;
    const int last = LastDayNumber();
    EXPECT_EQ(last, CivilDayNumber(kLastCivilDate));
    int failures = 0;
    for (int n = kFirstDayNumber; n <= last && failures < 10; ++n) {
        const HebrewDate h = HebrewDateOfDayNumber(n);
        const CivilDate c = HebrewToCivil(h);
        // One pair of dates comes from the day number by conversion, the other was reached by
        // stepping, so an error in either route shows up as a mismatch.
        const bool ok
            = h == hebrew && c == civil && HebrewDayNumber(h) == n && CivilDayNumber(c) == n && CivilToHebrew(c) == h;
        if (!ok) {
            ++failures;
            ADD_FAILURE() << "day " << n << ": " << testing::PrintToString(h) << " / " << testing::PrintToString(c)
                          << ", stepped to " << testing::PrintToString(hebrew) << " / "
                          << testing::PrintToString(civil);
        }
        // The steppers also run once on the last day and must stay there; otherwise the checks
        // after the loop would see dates past the end.
        hebrew = NextHebrewDay(hebrew);
        civil = NextCivilDay(civil);
    }
    EXPECT_EQ(hebrew, kLastHebrewDate);
    EXPECT_EQ(civil, kLastCivilDate);
}

// The civil side against Qt's own Julian and Gregorian calendars.
TEST(CalendarArithmetic, CivilDaysAgreeWithQtCalendars)
{
    const QCalendar julian(QCalendar::System::Julian);
    // Both counts advance by one a day, so their distance is constant. One modern date fixes it:
    // 2460677 - 2112680 = 347997.
    const qint64 offset = QDate(2025, 1, 1).toJulianDay() - CivilDayNumber({1, 1, 2025});
    for (CivilDate c = kFirstCivilDate; c <= CivilDate(4, 10, 1582); c = NextCivilDay(c)) {
        const QDate q(c.year, c.month, c.day, julian);
        ASSERT_EQ(q.toJulianDay() - CivilDayNumber(c), offset) << testing::PrintToString(c);
        // Qt counts from Monday as 1 to Sunday as 7; % 7 + 1 turns Sunday into 1 and Saturday into
        // 7.
        ASSERT_EQ(q.dayOfWeek() % 7 + 1, CivilWeekday(c)) << testing::PrintToString(c);
    }
    for (QDate q(1582, 10, 15); q.year() <= 9999; q = q.addDays(1)) {
        const CivilDate c(q.day(), q.month(), q.year());
        ASSERT_EQ(q.toJulianDay() - CivilDayNumber(c), offset) << q.toString(Qt::ISODate).toStdString();
    }
}

// Rosh Hashana from the molad by the four postponements, computed here in
// parts of an hour from the epoch, for the years that begin in 1800-2300.
TEST(CalendarArithmetic, RoshHashanaFollowsThePostponementRules)
{
    constexpr long long partsPerDay = 24 * 1080;
    for (int civilYear = 1800; civilYear <= 2300; ++civilYear) {
        const int year = civilYear + 3761;
        // Nineteen years hold 235 months. Subtracting 234 makes the count 0 for year 1 and 12 for
        // year 2.
        const long long months = (235LL * year - 234) / 19; // lunations before the year
        // The first molad falls on day 1 at 5 hours and 204 parts (25920 + 5604); a lunation is 29
        // days, 12 hours and 793 parts. For 5785, 71539 lunations lead to day 2112590 with 10111
        // parts over, a Thursday that no rule moves.
        const long long molad = 31524 + 765433 * months; // BaHaRaD plus whole lunations
        long long day = molad / partsPerDay;
        const long long parts = molad % partsPerDay;
        const auto weekday = [](long long d) { return int(d % 7) + 1; };
        // At most one of these three rules applies, and the weekday rule must follow them because
        // a postponed day can land on a forbidden one: a molad at Saturday noon (18 hours from the
        // evening) moves to Sunday, then Monday. The second rule prevents a common year of 356
        // days, the third a leap year of 382.
        if (parts >= 18 * 1080)
            ++day; // molad zaken
        else if (weekday(day) == 3 && parts >= 9 * 1080 + 204 && !IsHebrewLeapYear(year))
            day += 2; // GaTaRaD
        else if (weekday(day) == 2 && parts >= 15 * 1080 + 589 && IsHebrewLeapYear(year - 1))
            ++day; // BeTUTaKPaT
        if (weekday(day) == 1 || weekday(day) == 4 || weekday(day) == 6)
            ++day; // lo ADU rosh

        SCOPED_TRACE(year);
        EXPECT_EQ(RoshHashanaWeekday(year), weekday(day));
        EXPECT_EQ(HebrewDayNumber(year, 1, 1), day);
        const CivilDate roshHashana = HebrewToCivil({1, 1, year});
        EXPECT_EQ(roshHashana.year, civilYear);
        EXPECT_EQ(CivilWeekday(roshHashana), RoshHashanaWeekday(year));
        const int length = HebrewYearLength(year);
        EXPECT_TRUE(IsHebrewLeapYear(year) ? length >= 383 && length <= 385 : length >= 353 && length <= 355);
    }
}

TEST(CalendarArithmetic, MonthLengthsOfEveryYearKind)
{
    // By year type (353, 354, 355, 383, 384, 385 days), months from Tishrei;
    // a common year has no 13th month.
    const int lengths[6][13] = {
        {30, 29, 29, 29, 30, 29, 30, 29, 30, 29, 30, 29, 0},
        {30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 0},
        {30, 30, 30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 0},
        {30, 29, 29, 29, 30, 30, 29, 30, 29, 30, 29, 30, 29},
        {30, 29, 30, 29, 30, 30, 29, 30, 29, 30, 29, 30, 29},
        {30, 30, 30, 29, 30, 30, 29, 30, 29, 30, 29, 30, 29},
    };
    // Guards the table below: a year type that never occurred in these years would leave its row
    // of lengths untested.
    bool seen[6] = {};
    for (int year = 5700; year <= 5800; ++year) {
        const int type = HebrewYearType(year);
        seen[type] = true;
        for (int month = 1; month <= 13; ++month)
            EXPECT_EQ(HebrewMonthLength(year, month), lengths[type][month - 1]) << year << '/' << month;
        EXPECT_EQ(HebrewMonthLength(year, 14), 0) << year;
    }
    for (bool kind : seen)
        EXPECT_TRUE(kind);
}

TEST(CalendarArithmetic, MonthLengthsAddUpToTheYear)
{
    for (int year = 5700; year <= 5900; ++year) {
        int total = 0;
        for (int month = 1; month <= HebrewMonthsInYear(year); ++month) {
            // Checked before this month is added, while total still holds just the days of the
            // months before it.
            EXPECT_EQ(HebrewDaysBeforeMonth(year, month - 1), total) << year << '/' << month;
            total += HebrewMonthLength(year, month);
        }
        EXPECT_EQ(total, HebrewYearLength(year)) << year;
        EXPECT_EQ(HebrewDayNumber(year + 1, 1, 1) - HebrewDayNumber(year, 1, 1), total) << year;
    }
}

} // namespace
