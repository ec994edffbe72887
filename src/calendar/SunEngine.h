#pragma once

#include "calendar/CalendarDate.h"

#include <optional>

// The sun's course over one civil day, by the common low-precision solar method:
// mean anomaly, eccentricity, argument of perihelion and obliquity as linear
// functions of the days since 31 December 1999, one Kepler solution.
// Angles are degrees, times are hours of universal time.

// Astronomical Julian Day (Meeus) of a civil date at the given hour: the Julian
// calendar before 15 October 1582, the Gregorian from it; year -1 is the year
// before 1.
double JulianDay(CivilDate date, double hours);

struct SunPosition {
    double declination = 0; // degrees
    double noon = 0; // the sun's transit, hours of universal time, 0..24
};

// Where the sun stands on a civil date at the noon of a longitude (east positive).
SunPosition SunPositionOfDay(CivilDate date, double longitude);

// Hours from the transit until the sun stands at the altitude (degrees, negative
// below the horizon); none when the sun never reaches it on that day.
std::optional<double> SunHourAngle(const SunPosition& sun, double latitude, double altitude);

// Dip of the horizon seen from a height in metres, in degrees, with the sign of
// the height (a place below its surroundings sees the sun later).
double HorizonDip(double height);
