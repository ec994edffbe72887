/*
 * Works out the lines of one day's timetable from the sun's position, the place and the chosen
 * methods. ComputeTimesOfDay fills a DayFrame in stages: noon and dip, then the horizon, sunrise
 * and sunset, and last dawn and nightfall, each stage needing the ones before it. Times stay in
 * universal time until an entry is added, where the zone offset is applied once and
 * FormatTimeOfDay makes the text. A time the sun does not reach travels as an empty optional and
 * drops its line.
 */
#include "calendar/TimesOfDay.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/Holidays.h"
#include "calendar/SunEngine.h"
#include "calendar/VekLocation.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Division that rounds towards minus infinity, so times before midnight wrap
// the same way as times after it.
long long floorDivide(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// With the semidiameter this puts the sun's centre 0.7833 degrees down at sunrise and sunset; the
// world value gives 0.85.
constexpr double kIsraelRefraction = 0.5166666666666667; // 31 minutes of arc
constexpr double kWorldRefraction = 0.5833333333333334; // 35 minutes of arc
constexpr double kSunSemidiameter = 0.26666666666666666;

// Names of the times (indexes into the times-of-day names).
enum NameIndex {
    // The values must follow the order of the name tables: 15 finds "Candle lighting" in the
    // English one.
    NameDawn = 0,
    NameTalitTefilin = 1,
    NameSunrise = 2,
    NameShmaMaga = 3,
    NameShmaGra = 4,
    NameShachritMaga = 5,
    NameShachritGra = 6,
    NameMidday = 7,
    NameMinchaGdolaMaga = 8,
    NameMinchaGdolaGra = 9,
    NameMinchaGdola30 = 10,
    NameMinchaKtanaMaga = 11,
    NameMinchaKtanaGra = 12,
    NamePlagMaga = 13,
    NamePlagGra = 14,
    NameCandles = 15,
    NameSunset = 16,
    NameStarsOut = 17,
    NameEndOfShabbatAndChag = 18,
    NameStarsOutGra = 19,
    NameStarsOutRashaz = 20,
    NameStarsOutRt = 21,
    NamePropHourMaga = 22,
    NamePropHourGra = 23,
    NameEndOfShabbat = 24,
    NameEndOfChag = 25,
};

// Depression of the sun for 72, 90 and 120 minutes of dawn or nightfall.
double depressionOfMinutes(int minutes)
{
    // Any other number of minutes takes the value for 72, although placeDawn's two minute methods
    // use the number as it is.
    switch (minutes) {
    case 90:
        return 19.75;
    case 120:
        return 25.9;
    default:
        return 15.99;
    }
}

// Everything the entries are made of, in hours of universal time.
struct DayFrame {
    SunPosition sun;
    double latitude = 0;
    double dip = 0;
    double horizon = 0; // the altitude of sunrise and sunset
    double rise = 0, set = 0, hourGra = 0;
    double dawn = 0, nightfall = 0, hourMaga = 0;
    // False when the sun never sinks to the dawn depression; the Maga lines are then left out.
    bool hasDawn = true;

    std::optional<double> morning(double altitude) const
    {
        const auto h = SunHourAngle(sun, latitude, altitude);
        return h ? std::optional(sun.noon - *h) : std::nullopt;
    }
    std::optional<double> evening(double altitude) const
    {
        const auto h = SunHourAngle(sun, latitude, altitude);
        return h ? std::optional(sun.noon + *h) : std::nullopt;
    }
};

void placeDawn(DayFrame& f, const TimesOfDaySettings& s)
{
    const int minutes = s.MilesMethod;
    // The minutes are a share of a 720-minute day: on a 10-hour day, 72 minutes become 10 * 72 /
    // 720 = 1 hour.
    const double proportional = (f.set - f.rise) * minutes / 720;
    switch (s.RiseSetDiffMethod) {
    case 0:
        f.dawn = f.rise - minutes / 60.0;
        f.nightfall = f.set + minutes / 60.0;
        break;
    case 1:
        f.dawn = f.rise - proportional;
        f.nightfall = f.set + proportional;
        break;
    default: {
        const double altitude = -depressionOfMinutes(minutes) - f.dip;
        const auto h = SunHourAngle(f.sun, f.latitude, altitude);
        f.hasDawn = h.has_value();
        // The proportional values only keep the frame filled; with hasDawn false no line is made
        // from them.
        f.dawn = h ? f.sun.noon - *h : f.rise - proportional;
        f.nightfall = h ? f.sun.noon + *h : f.set + proportional;
        break;
    }
    }
    // A 12-hour day with 72 minutes at each end gives 14.4 / 12 = 1.2 hours.
    f.hourMaga = (f.nightfall - f.dawn) / 12;
}

// Methods 0 to 2 count back from sunrise, 3 to 5 look for a depression, lowered further by the
// dip. An unknown method gives nothing, so the line is dropped.
std::optional<double> talitTefilin(const DayFrame& f, int method)
{
    switch (method) {
    case 0:
        return f.rise - 40 / 60.0;
    case 1:
        return f.rise - 52 / 60.0;
    case 2:
        return f.rise - 1;
    case 3:
        return f.morning(-11.5 - f.dip);
    case 4:
        return f.morning(-11 - f.dip);
    case 5:
        return f.morning(-10.2 - f.dip);
    default:
        return std::nullopt;
    }
}

double starsOutGraMinutes(int milesMethod)
{
    switch (milesMethod) {
    case 90:
        return 17;
    case 120:
        return 18;
    default:
        return 13.5;
    }
}

std::optional<double> rabbeinuTam(const DayFrame& f, const TimesOfDaySettings& s)
{
    static constexpr int kMinutes[] = {72, 90, 120};
    static constexpr double kHours[] = {1.2, 1.5, 2};
    // Keeps the choice inside the two three-entry tables; the field is unsigned, so no lower check
    // is needed.
    if (s.StarsOutRabeinuTamMinutes > 2)
        return std::nullopt;
    const int choice = s.StarsOutRabeinuTamMinutes;
    switch (s.StarsOutRabeinuTamMethod) {
    case 0:
        return f.set + kMinutes[choice] / 60.0;
    case 1:
        // These are the same minutes counted in Gra hours: when that hour lasts 50 minutes, 72
        // becomes 1.2 * 50 = 60 minutes after sunset.
        return f.set + kHours[choice] * f.hourGra;
    case 2:
        return f.evening(-(depressionOfMinutes(kMinutes[choice]) + f.dip));
    default:
        return std::nullopt;
    }
}

// The name of the evening line: the end of Shabbat, of the holiday, of both,
// or plain stars out.
int starsOutName(int weekdayIndex, const TimesHoliday& holiday)
{
    const bool friday = weekdayIndex == 5;
    const bool shabbat = weekdayIndex == 6;
    // A holiday on Friday runs into Shabbat, and one followed by another holiday goes on, so
    // neither is over that evening.
    const bool holidayEnds = holiday.kind == YomTovHoliday && !friday && !holiday.nextDayHoliday;
    // A Shabbat that is a holiday's eve or the first day of Rosh Hashana passes neither test and
    // keeps the plain name.
    const bool shabbatEnds
        = shabbat && (holiday.kind == YomTovNone || (holiday.kind == YomTovHoliday && !holiday.nextDayHoliday));
    if (holidayEnds && shabbatEnds)
        return NameEndOfShabbatAndChag;
    if (holidayEnds)
        return NameEndOfChag;
    if (shabbatEnds)
        return NameEndOfShabbat;
    return NameStarsOut;
}

} // namespace

TimesHoliday TimesHolidayOfCivilDate(CivilDate date, int place)
{
    TimesHoliday holiday;
    holiday.kind = YomTovOfCivilDate(date, place).kind;
    holiday.nextDayHoliday = IsYomTov(CivilToHebrew(NextCivilDay(date)), place);
    return holiday;
}

double TimeZoneOffsetSeconds(double distanceHours, bool daylightSaving, int daylightSavingHours)
{
    double hours = distanceHours + (daylightSaving ? daylightSavingHours : 0);
    // std::clamp would let a NaN through, so a value that is not finite becomes 0 first.
    if (!std::isfinite(hours))
        hours = 0;
    return std::clamp(hours, double(-kMaxUtcOffsetHours), double(kMaxUtcOffsetHours)) * 3600;
}

QString FormatTimeOfDay(double hours, TimeRounding rounding)
{
    // The limits keep the conversions to whole numbers in range and the hour at two digits.
    const double t = std::isfinite(hours) ? std::clamp(hours, -48.0, 96.0) : 0;
    long long minutes = 0;
    if (rounding == TimeRounding::Up) {
        // Whole seconds first, so a time a fraction past the minute stays on it.
        const long long seconds = static_cast<long long>(std::floor(t * 3600));
        // Adding 59 counts a started minute as whole: 06:30:18 is 23418 seconds, (23418 + 59) / 60
        // gives 391 and so 06:31, while 06:30:00 stays.
        minutes = floorDivide(seconds + 59, 60);
    } else {
        minutes = std::llround(t * 60);
    }
    // Floor division keeps the minute within 0..59 below zero too: -30 minutes give hour -1 and
    // minute 30, which the loop turns into 23:30.
    long long hour = floorDivide(minutes, 60);
    const int minute = static_cast<int>(minutes - hour * 60);
    while (hour < 0)
        hour += 24;
    // Written digit by digit: a timetable formats a few thousand of these.
    hour = std::min(hour, 99LL);
    const char16_t text[] = {char16_t(u'0' + hour / 10), char16_t(u'0' + hour % 10), u':', char16_t(u'0' + minute / 10),
        char16_t(u'0' + minute % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 5);
}

TimesOfDayList ComputeTimesOfDay(CivilDate date, double timeZoneOffsetSeconds, TimesOfDaySettings settings,
    double candleMinutes, int refraction, TimesHoliday holiday, double latitude, double longitude, double height)
{
    DayFrame f;
    f.sun = SunPositionOfDay(date, longitude);
    f.latitude = latitude;
    f.dip = HorizonDip(height);
    // Negative because the centre is below the level horizon when the upper edge shows; 100 metres
    // of height add 2.12 * 10 / 60 = 0.353 degrees of dip.
    f.horizon = -((refraction ? kIsraelRefraction : kWorldRefraction) + kSunSemidiameter + f.dip);
    const auto halfDay = SunHourAngle(f.sun, latitude, f.horizon);
    // Without sunrise and sunset the whole list is empty, midday included.
    if (!halfDay)
        return {};
    f.rise = f.sun.noon - *halfDay;
    f.set = f.sun.noon + *halfDay;
    f.hourGra = (f.set - f.rise) / 12;
    placeDawn(f, settings);

    // Daylight saving is not added here; the call only bounds the offset.
    const double offsetHours = TimeZoneOffsetSeconds(timeZoneOffsetSeconds / 3600, false, 0) / 3600;
    const int weekdayIndex = CivilDayNumber(date) % 7; // 0 Sunday .. 5 Friday, 6 Shabbat
    const TimesOfDaySettings& s = settings;

    TimesOfDayList list;
    list.reserve(TimesOfDaySettings::SwitchCount);
    auto addLength = [&](int switchNumber, int name, double length) {
        list.append({switchNumber, name, FormatTimeOfDay(length, TimeRounding::Nearest), length});
    };
    auto add = [&](int switchNumber, int name, std::optional<double> utc, TimeRounding rounding) {
        if (!utc)
            return;
        const double local = *utc + offsetHours;
        list.append({switchNumber, name, FormatTimeOfDay(local, rounding), local});
    };
    using enum TimeRounding;
    const bool maga = f.hasDawn;
    const double noon = f.sun.noon;

    // The list keeps the order of these calls, not of the switch numbers: candle lighting, 23,
    // precedes sunset, 18, and the two lengths, 4 and 5, come last.
    if (s.flagBreakOfDawn && maga)
        add(1, NameDawn, f.dawn, Up);
    if (s.flagTalitTfilin)
        add(2, NameTalitTefilin, talitTefilin(f, s.TalitTfilinMethod), Up);
    if (s.flagSunrise)
        add(3, NameSunrise, f.rise, Up);
    if (s.flagEndShmaMaga && maga)
        add(6, NameShmaMaga, f.dawn + 3 * f.hourMaga, Nearest);
    if (s.flagEndShmaGra)
        add(7, NameShmaGra, f.rise + 3 * f.hourGra, Nearest);
    if (s.flagEndShachritMaga && maga)
        add(8, NameShachritMaga, f.dawn + 4 * f.hourMaga, Nearest);
    if (s.flagEndShachritGra)
        add(9, NameShachritGra, f.rise + 4 * f.hourGra, Nearest);
    if (s.flagMidday)
        add(10, NameMidday, noon, Nearest);
    // Noon is the sixth hour in both systems, as each day is symmetrical about it, so 0.5, 3.5 and
    // 4.75 hours on are hours 6.5, 9.5 and 10.75.
    if (s.flagMinchaGdolaMaga && maga)
        add(11, NameMinchaGdolaMaga, noon + 0.5 * f.hourMaga, Up);
    if (s.flagMinchaGdolaGra)
        add(12, NameMinchaGdolaGra, noon + 0.5 * f.hourGra, Up);
    if (s.flagMinchaGdola30)
        add(13, NameMinchaGdola30, noon + 0.5, Up);
    if (s.flagMinchaKtanaMaga && maga)
        add(14, NameMinchaKtanaMaga, noon + 3.5 * f.hourMaga, Up);
    if (s.flagMinchaKtanaGra)
        add(15, NameMinchaKtanaGra, noon + 3.5 * f.hourGra, Up);
    if (s.flagPlagHaMinchaMaga && maga)
        add(16, NamePlagMaga, noon + 4.75 * f.hourMaga, Up);
    if (s.flagPlagHaMinchaGra)
        add(17, NamePlagGra, noon + 4.75 * f.hourGra, Nearest);
    const bool friday = weekdayIndex == 5;
    const bool shabbat = weekdayIndex == 6;
    if (s.flagCandleLighting && (friday || (holiday.kind == YomTovErev && !shabbat)))
        add(23, NameCandles, f.set - candleMinutes / 60, Nearest);
    if (s.flagSunset)
        add(18, NameSunset, f.set, Up);
    // flagMotzash has no line of its own: it renames entry 19, and an evening that ends Shabbat or
    // a holiday shows that entry even with flagStarsOutStandard off.
    const int evening = s.flagMotzash ? starsOutName(weekdayIndex, holiday) : NameStarsOut;
    if (s.flagStarsOutStandard || evening != NameStarsOut)
        add(19, evening, f.evening(-(8.5 + f.dip)), Up);
    if (s.flagStarsOutGra)
        add(20, NameStarsOutGra, f.set + starsOutGraMinutes(s.MilesMethod) / 60, Up);
    if (s.flagStarsOutRashaz) {
        // The horizon already holds refraction, semidiameter and dip, so a horizon of -0.85 makes
        // this search for -5.1 degrees.
        const auto rashaz = f.evening(f.horizon - 4.25);
        add(21, NameStarsOutRashaz, rashaz ? std::optional(*rashaz + 4 / 60.0) : std::nullopt, Up);
    }
    if (s.flagStarsOutRt)
        add(22, NameStarsOutRt, rabbeinuTam(f, s), Up);
    if (s.flagPropHourMaga && maga)
        addLength(4, NamePropHourMaga, f.hourMaga);
    if (s.flagPropHourGra)
        addLength(5, NamePropHourGra, f.hourGra);
    return list;
}
