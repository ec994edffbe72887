/*
 * Turns a location id into a full location record and keeps time-zone offsets in range. The
 * built-in places are compiled in as plain rows and converted into one shared list on the first
 * request. A lookup tries that list by position, then the caller's user locations by row id, then
 * a fallback, so every id yields some record. The offset functions work on hours held in a float:
 * one bounds the value, and the two that split and join hours and minutes both go through that
 * bound.
 */
#include "calendar/VekLocation.h"

#include <algorithm>
#include <cmath>

namespace {

// A row's position in the table is its location id, so inserting or reordering rows changes which
// place an existing id names. The declared array size rejects extra rows at compile time, but with
// too few the remainder would be zero-filled, with null names; change the rows and
// kBuiltinLocationCount together.
struct BuiltinRow {
    const char16_t* nameHeb;
    const char16_t* nameEng;
    double latitude, longitude;
    float distance;
    double height;
    int candleDif, refraction;
};

// Two rows of Petah Tikva differ only in their candle-lighting minutes.
constexpr BuiltinRow kBuiltinRows[kBuiltinLocationCount] = {
    {u"ירושלים", u"Jerusalem", 31.78, 35.231, 2, 800, 40, 1},
    {u"אילת", u"Eilat", 29.55, 34.95, 2, 5, 22, 1},
    {u"אשדוד", u"Ashdod", 31.8, 34.65, 2, 11, 22, 1},
    {u"אשקלון", u"Ashkelon", 31.66, 34.57, 2, 0, 22, 1},
    {u"באר שבע", u"Be'er Sheva", 31.2333, 34.7833, 2, 160, 30, 1},
    {u"ביתר", u"Beitar", 31.6917, 35.1667, 2, 783, 22, 1},
    {u"בני ברק", u"Bnei Brak", 32.0833, 34.8333, 2, 30, 22, 1},
    {u"גבעת יערים", u"Givat Ye'arim", 31.7865, 35.0918, 2, 700, 22, 1},
    {u"גני תקוה", u"Gani Tikva", 32.06, 34.875, 2, 30, 22, 1},
    {u"חברון", u"Hevron", 31.525, 35.125, 2, 1000, 22, 1},
    {u"חשמונאים", u"Hashmonaiim", 31.932158, 35.023222, 2, 252, 22, 1},
    {u"חיפה", u"Haifa", 32.8083, 34.9833, 2, 50, 30, 1},
    {u"חיפה הכרמל", u"Haifa Ha'Karmel", 32.7833, 35.017, 2, 200, 22, 1},
    {u"טבריה", u"Tiberias", 32.7917, 35.5333, 2, -180, 30, 1},
    {u"יריחו", u"Jericho", 31.8533, 35.4583, 2, -310, 22, 1},
    {u"כפר חב\"ד", u"Kfar Habbad", 31.963, 34.803, 2, 0, 22, 1},
    {u"מודיעין", u"Modi'in", 31.900814, 34.931317, 2, 262, 22, 1},
    {u"מירון", u"Meiron", 32.987907, 35.439168, 2, 1000, 22, 1},
    {u"עפולה", u"Afula", 32.609, 35.5333, 2, 0, 22, 1},
    {u"פתח תקוה", u"Petah Tikva", 32.090783, 34.845986, 2, 11, 22, 1},
    {u"פתח תקוה", u"Petah Tikva", 32.090783, 34.845986, 2, 11, 40, 1},
    {u"קדומים", u"Kdumim", 32.218049, 35.140928, 2, 400, 22, 1},
    {u"ראש העין", u"Rosh Ha'ain", 32.0833, 34.95, 2, 90, 22, 1},
    {u"רחובות", u"Rehovot", 31.8833, 34.817, 2, 30, 22, 1},
    {u"רעננה", u"Ra'anana", 32.189636, 34.842705, 2, 11, 22, 1},
    {u"תל אביב", u"Tel Aviv", 32.0667, 34.78, 2, 11, 22, 1},
    {u"אודסה", u"Odessa", 46.4833, 30.7333, 3, 65, 22, 0},
    {u"אטלנטה", u"Atlanta", 33.65, -84.4333, -5, 306, 22, 0},
    {u"איסטנבול", u"Istanbul", 40.9667, 28.8333, 3, 18, 22, 0},
    {u"אמסטרדם", u"Amsterdam", 52.3833, 4.9167, 1, 2, 22, 0},
    {u"אתונה", u"Athens", 37.9667, 23.7167, 2, 107, 22, 0},
    {u"בגדד", u"Baghdad", 33.3333, 44.4, 3, 34, 22, 0},
    {u"בואינוס איירס", u"Buenos Aires", -34.5833, -58.4833, -3, 30, 22, 0},
    {u"בודפשט", u"Budapest", 47.5167, 19.0333, 1, 120, 22, 0},
    {u"בולטימור", u"Baltimore", 39.1667, -76.6667, -5, 45, 22, 0},
    {u"בוסטון", u"Boston", 42.3667, -71.0333, -5, 5, 22, 0},
    {u"בוקרשט", u"Bucharest", 44.4167, 26.1, 2, 82, 22, 0},
    {u"בנקוק", u"Bangkok", 13.7333, 100.5, 7, 12, 22, 0},
    {u"בריסל", u"Brussels", 50.5, 4.21, 1, 0, 22, 0},
    {u"ברלין", u"Berlin", 52.45, 13.3, 1, 57, 22, 0},
    {u"דאבלין", u"Dublin", 53.3667, -6.3561, 0, 47, 22, 0},
    {u"דאלאס", u"Dallas", 32.85, -96.85, -6, 146, 22, 0},
    {u"דנוור", u"Denver", 39.75, -104.8667, -7, 1601, 22, 0},
    {u"הוליווד", u"Hollywood", 26.1, -80.2, -5, 8, 22, 0},
    {u"הלסינקי", u"Helsinki", 60.1667, 24.95, 2, 9, 22, 0},
    {u"וארשה", u"Warsaw", 52.2167, 21.0333, 1, 120, 22, 0},
    {u"וינה", u"Vienna", 48.25, 16.3667, 1, 196, 22, 0},
    {u"טאביליסי", u"Tbilisi", 41.7167, 44.8, 3, 402, 22, 0},
    {u"טאשקאנט", u"Tashkent", 41.3333, 69.3, 5, 478, 22, 0},
    {u"טהרן", u"Teheran", 35.6833, 51.4167, 4, 1213, 22, 0},
    {u"טוקיו", u"Tokyo", 35.6833, 139.7667, 9, 6, 22, 0},
    {u"טורונטו", u"Toronto", 43.6833, -79.6333, -5, 175, 22, 0},
    {u"יוהנסבורג", u"Johannesburg", -26.1833, 28.05, 2, 1655, 22, 0},
    {u"לונדון", u"London", 51.4833, 0, 0, 45, 22, 0},
    {u"לוס אנגלס", u"Los Angeles", 34, -118.0167, -8, 95, 22, 0},
    {u"ליסבון", u"Lisbon", 38.7167, -9.1333, 0, 95, 22, 0},
    {u"מדריד", u"Madrid", 40.4167, -3.6833, 1, 667, 22, 0},
    {u"מונטוידאו", u"Montevideo", -34.85, -56.2167, -3, 22, 22, 0},
    {u"מונטריאול", u"Montreal", 45.4667, -73.75, -5, 30, 22, 0},
    {u"מוסקווה", u"Moscow", 55.7667, 37.6667, 3, 154, 22, 0},
    {u"מיאמי", u"Miami", 25.8, -80.2667, -5, 2, 22, 0},
    {u"מיאמי ביץ", u"Miami Beach", 25.81585, -80.185, -5, 3, 22, 0},
    {u"מיניאפוליס", u"Minneapolis", 44.8833, -93.2167, -6, 253, 22, 0},
    {u"מינסק", u"Minsk", 53.9, 27.55, 2, 224, 22, 0},
    {u"מלבורן", u"Melbourne", -37.8167, 144.9667, 11, 35, 22, 0},
    {u"ניו אורליאנס", u"New Orleans", 30, -90.3333, -6, 1, 22, 0},
    {u"ניו יורק", u"New York", 40.8333, -73.96, -5, 6, 22, 0},
    {u"נירובי", u"Nairobi", -1.2667, 36.8, 3, 1820, 22, 0},
    {u"סאו פאולו", u"Sao Paulo", -23.55, -46.6333, -3, 790, 22, 0},
    {u"סופיה", u"Sofia", 42.7, 23.3333, 2, 550, 22, 0},
    {u"סידני", u"Sydney", -33.8667, 151.2, 10, 42, 22, 0},
    {u"קנזס סיטי", u"Kansas City", 39.1667, -94.6667, -6, 225, 22, 0},
    {u"פריס", u"Paris", 48.8167, 2.4833, 1, 50, 22, 0},
    {u"קאפטאון", u"Capetown", -33.9333, 18.4833, 2, 17, 22, 0},
    {u"קהיר", u"Cairo", 29.8667, 31.3333, 2, 116, 22, 0},
    {u"קופנהאגן", u"Copenhagen", 55.6833, 12.55, 1, 13, 22, 0},
    {u"קייב", u"Kiev", 50.45, 30.5, 2, 183, 22, 0},
    {u"קרקוב", u"Cracow", 50.0467, 19.8399, 2, 143, 22, 0},
    {u"רוסטוב", u"Rostov", 47.2167, 39.7167, 3, 48, 22, 0},
    {u"שיקאגו", u"Chicago", 41.8369, -87.6847, -6, 188, 20, 0},
};

QList<VekLocation> makeBuiltinLocations()
{
    QList<VekLocation> list;
    list.reserve(kBuiltinLocationCount);
    for (const BuiltinRow& row : kBuiltinRows) {
        // The id keeps its default 0: a built-in place is known only by its position in the list.
        VekLocation location;
        location.name_heb = QString::fromUtf16(row.nameHeb);
        location.name_eng = QString::fromUtf16(row.nameEng);
        location.latitude = row.latitude;
        location.longitude = row.longitude;
        location.distance = row.distance;
        location.height = row.height;
        location.candle_dif = row.candleDif;
        location.refraction = row.refraction;
        list.append(location);
    }
    return list;
}

} // namespace

const QList<VekLocation>& VekBuiltinLocations()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. C++ runs this initialisation once even when several threads arrive together.
    static const QList<VekLocation> locations = makeBuiltinLocations();
    return locations;
}

VekLocation GetVekLocation(int locationId, const QList<VekLocation>& userLocations)
{
    // Built-in ids are settled before the user list is looked at; a kUserLocationIdBase below the
    // built-in count would let built-in places hide the first user rows.
    if (locationId >= 0 && locationId < kBuiltinLocationCount)
        return VekBuiltinLocations().at(locationId);
    for (const VekLocation& location : userLocations) {
        // A user row with id 3 answers to locationId 83.
        if (location.id + kUserLocationIdBase == locationId)
            return location;
    }
    // Reached, for example, by an id whose row is not in the list: with rows 1 and 2 present, 85
    // asks for row 5 and gets row 2.
    return userLocations.isEmpty() ? VekBuiltinLocations().first() : userLocations.last();
}

float BoundedUtcOffset(float distance)
{
    // NaN has to be caught before std::clamp, whose comparisons with it are all false and would
    // let it through. Infinity also becomes 0 here, not 14.
    if (!std::isfinite(distance))
        return 0;
    return std::clamp(distance, float(-kMaxUtcOffsetHours), float(kMaxUtcOffsetHours));
}

UtcOffsetParts SplitUtcOffset(float distance)
{
    // Counted in whole minutes first: a float holds 5:10 as 5.1666665, whose
    // fraction alone would read back as 9 minutes.
    const long totalMinutes = std::lround(double(BoundedUtcOffset(distance)) * 60);
    // Division truncates toward zero and the remainder keeps the sign. Between -1 and 0 only the
    // minutes carry it: -0.5 hours is -30 minutes and gives 0 and -30.
    return {int(totalMinutes / 60), int(totalMinutes % 60)};
}

// The parts are simply added, so both need the same sign: -3 and -30 make -3.5, while -3 and 30
// make -2.5.
float UtcOffsetFromParts(int hours, int minutes)
{
    hours = std::clamp(hours, -kMaxUtcOffsetHours, kMaxUtcOffsetHours);
    // Excess minutes are cut, not carried into the hours: 1 and 75 become 1 and 59.
    minutes = std::clamp(minutes, -59, 59);
    // Bounded again because 14 hours and 30 minutes pass both clamps yet add up to 14.5, which
    // ends as 14. The float divisor keeps the minutes from vanishing in an integer division.
    return BoundedUtcOffset(hours + minutes / 60.0f);
}
