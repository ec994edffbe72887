#include "calendar/SunEngine.h"

#include <algorithm>
#include <cmath>

namespace {

const double kPi = 4 * std::atan(1.0);
const double kDegreesPerRadian = 180 / kPi;
const double kRadiansPerDegree = kPi / 180;

double sinDeg(double a) { return std::sin(a * kRadiansPerDegree); }
double cosDeg(double a) { return std::cos(a * kRadiansPerDegree); }
double atan2Deg(double y, double x) { return std::atan2(y, x) * kDegreesPerRadian; }

double into360(double a)
{
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360 : a;
}

// Eccentric anomaly of a mean anomaly M (degrees) by Newton's method. The
// iteration stops when it repeats a value, either the last or the one before
// (rounding may make it swing between two neighbours).
double eccentricAnomaly(double M, double e)
{
    double E = M + kDegreesPerRadian * e * sinDeg(M) * (1 + e * cosDeg(M));
    double previous = E;
    for (int i = 0; i < 100; ++i) {
        const double next = E - (E - kDegreesPerRadian * e * sinDeg(E) - M) / (1 - e * cosDeg(E));
        const bool repeats = next == E || next == previous;
        previous = E;
        E = next;
        if (repeats)
            break;
    }
    return E;
}

bool isGregorian(int year, int month, int day)
{
    if (year != 1582)
        return year > 1582;
    return month > 10 || (month == 10 && day >= 15);
}

} // namespace

double JulianDay(CivilDate date, double hours)
{
    const bool gregorian = isGregorian(date.year, date.month, date.day);
    int Y = date.year < 0 ? date.year + 1 : date.year; // astronomical numbering has a year 0
    int M = date.month;
    if (M <= 2) {
        Y -= 1;
        M += 12;
    }
    double jd = std::floor(365.25 * (Y + 4716)) + date.day + hours / 24 - 1524.5;
    if (gregorian) {
        jd += 2 - std::floor(Y / 100.0) + std::floor(Y / 400.0);
        jd += std::floor(153.0 * (M + 1) / 5);
    } else {
        jd += std::floor(30.6001 * (M + 1));
    }
    return jd;
}

SunPosition SunPositionOfDay(CivilDate date, double longitude)
{
    // The sun is placed where it stands at the place's noon: taken at midnight
    // of universal time instead, the declination runs up to a day behind the
    // evening in the Americas, which moves sunset there by a minute and a half.
    const double d = JulianDay(date, 0) - JulianDay(CivilDate(31, 12, 1999), 0) + 0.5 - longitude / 360;

    const double M = into360(356.047 + 0.9856002585 * d);
    const double e = 0.016709 - 1.151e-9 * d;
    const double w = 282.9404 + 4.70935e-5 * d;
    const double obliquity = 23.4393 - 3.563e-7 * d;
    const double L = M + w;

    const double E = eccentricAnomaly(M, e);
    const double xv = cosDeg(E) - e;
    const double yv = std::sqrt(1 - e * e) * sinDeg(E);
    const double v = atan2Deg(yv, xv);
    const double r = std::sqrt(xv * xv + yv * yv);
    const double trueLongitude = into360(v + w);

    const double x = r * cosDeg(trueLongitude);
    const double y = r * sinDeg(trueLongitude);
    const double ye = y * cosDeg(obliquity);
    const double ze = y * sinDeg(obliquity);
    const double rightAscension = atan2Deg(ye, x);

    SunPosition sun;
    sun.declination = atan2Deg(ze, std::sqrt(x * x + ye * ye));
    const double sidereal = into360(L + 180);
    sun.noon = (rightAscension - sidereal - longitude) / 15;
    if (sun.noon < 0)
        sun.noon += 24;
    else if (sun.noon >= 24)
        sun.noon -= 24;
    return sun;
}

std::optional<double> SunHourAngle(const SunPosition& sun, double latitude, double altitude)
{
    const double cosH = (sinDeg(altitude) - sinDeg(latitude) * sinDeg(sun.declination))
        / (cosDeg(latitude) * cosDeg(sun.declination));
    if (!(cosH >= -1.000000000001 && cosH <= 1.000000000001))
        return std::nullopt;
    return std::acos(std::clamp(cosH, -1.0, 1.0)) * kDegreesPerRadian / 15;
}

double HorizonDip(double height)
{
    const double dip = 2.12 * std::sqrt(std::fabs(height)) / 60;
    return height < 0 ? -dip : dip;
}
