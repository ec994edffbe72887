#include "calendar/SunEngine.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

TEST(SunEngine, JulianDaysOfMeeus)
{
    struct Case {
        CivilDate date;
        double hours;
        double julianDay;
    };
    const Case cases[] = {
        {{1, 1, 2000}, 12, 2451545.0},
        {{4, 10, 1957}, 0.81 * 24, 2436116.31},
        {{27, 1, 333}, 12, 1842713.0}, // Julian calendar
        {{19, 6, 1987}, 12, 2446966.0},
        {{27, 1, 1988}, 0, 2447187.5},
        {{1, 1, 1600}, 0, 2305447.5},
        {{31, 12, 1600}, 0, 2305812.5},
        {{10, 4, 837}, 7.2, 2026871.8},
        {{4, 10, 1582}, 0, 2299159.5}, // the last Julian day
        {{15, 10, 1582}, 0, 2299160.5}, // is followed by the first Gregorian one
        {{31, 12, -124}, 0, 1676496.5}, // years before 1 count without a year 0
        {{12, 7, -1001}, 12, 1356001.0},
        {{29, 2, -1001}, 0, 1355866.5}, // a Julian leap day
        {{1, 1, -4713}, 12, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(JulianDay(c.date, c.hours), c.julianDay, 1e-6) << c.date.year;
}

TEST(SunEngine, SolsticesAndEquinoxes)
{
    struct Case {
        CivilDate date;
        double declination;
    };
    const Case cases[] = {
        {{21, 6, 2025}, 23.44},
        {{21, 12, 2025}, -23.44},
        {{20, 3, 2025}, 0},
        {{22, 9, 2025}, 0.1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SunPositionOfDay(c.date, 0).declination, c.declination, 0.25) << int(c.date.month);
    // At Greenwich the sun crosses the meridian at noon corrected by the
    // equation of time: 14 minutes late in February, 16 early in November.
    EXPECT_NEAR(SunPositionOfDay(CivilDate(11, 2, 2025), 0).noon * 60, 12 * 60 + 14.2, 0.5);
    EXPECT_NEAR(SunPositionOfDay(CivilDate(3, 11, 2025), 0).noon * 60, 12 * 60 - 16.4, 0.5);
    // 15 degrees east is an hour earlier.
    EXPECT_NEAR(
        SunPositionOfDay(CivilDate(11, 2, 2025), 15).noon + 1, SunPositionOfDay(CivilDate(11, 2, 2025), 0).noon, 0.01);
}

TEST(SunEngine, HourAnglesAndTheirAbsence)
{
    const SunPosition june = SunPositionOfDay(CivilDate(21, 6, 2025), 0);
    EXPECT_NEAR(*SunHourAngle(june, 0, 0), 6.0, 0.01); // equator: twelve hours of day
    EXPECT_GT(*SunHourAngle(june, 50, -0.85), 8.0);
    EXPECT_FALSE(SunHourAngle(june, 70, -0.85)); // midnight sun
    EXPECT_FALSE(SunHourAngle(june, -70, -0.85)); // polar night
    EXPECT_FALSE(SunHourAngle(june, 60, -16)); // no dark enough night
    EXPECT_TRUE(SunHourAngle(june, 45, -16));
}

TEST(SunEngine, DipOfTheHorizon)
{
    EXPECT_NEAR(HorizonDip(800), 2.12 * std::sqrt(800.0) / 60, 1e-12);
    EXPECT_NEAR(HorizonDip(-180), -2.12 * std::sqrt(180.0) / 60, 1e-12);
    EXPECT_EQ(HorizonDip(0), 0);
}

} // namespace
