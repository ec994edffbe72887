#pragma once

#include <QList>
#include <QString>

// One place for which times of day are computed: a built-in location or a row
// of vek_locations (the columns carry the same names).
struct VekLocation {
    QString name_heb;
    QString name_eng;
    double latitude = 0; // degrees, north positive
    double longitude = 0; // degrees, east positive
    float distance = 0; // the time zone: hours ahead of universal time
    double height = 0; // metres
    int candle_dif = 22; // minutes of candle lighting before sunset
    int refraction = 0; // 1 Israel's average refraction, 0 the world's
    int id = 0; // the row id of a user location; 0 for a built-in one

    bool operator==(const VekLocation&) const = default;
};

// Location ids (the setting Vek.iTimeZone): 0-79 index the built-in table,
// 80 + a row id names a user location.
inline constexpr int kBuiltinLocationCount = 80;
inline constexpr int kUserLocationIdBase = 80;

// The 80 built-in locations in the order the chooser shows them; Jerusalem first.
const QList<VekLocation>& VekBuiltinLocations();

// The location of an id: a built-in index, or the user location whose row id is
// id - 80. An id that names nothing gives the last user location, or Jerusalem
// when there are none.
VekLocation GetVekLocation(int locationId, const QList<VekLocation>& userLocations);

// Time-zone distances are kept to the offsets clocks really use: -14 .. +14
// hours, the minutes part within -59 .. 59.
inline constexpr int kMaxUtcOffsetHours = 14;
float BoundedUtcOffset(float distance);

// The distance as whole hours and minutes, both with the sign of the distance
// (so -3.5 hours is -3 and -30).
struct UtcOffsetParts {
    int hours = 0;
    int minutes = 0;
};
UtcOffsetParts SplitUtcOffset(float distance);
float UtcOffsetFromParts(int hours, int minutes);
