/*
 * Turns the week's shifted times into clock text and picks the switches for the sheet's week
 * table. ComputeOffsetTime is the main path: the index gives a base, the base gives a set of
 * switches, the switches decide which day to search for, and the first time computed for that day
 * is moved by the offset's minutes. WeekTableOptions prepares a wider set of switches for
 * ComputeDayTimes. Nothing is stored between calls; the place and its settings come in as a
 * WeekTimesPlace.
 */
#include "schedule/WeekTimes.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/Holidays.h"
#include "platform/LeadingNumber.h"

namespace {

constexpr int minutesPerDay = 24 * 60;

// Keeps the calculation methods and turns the numbered switches off, so that a caller adds just
// the times it wants. A switch left on could put another time at the head of the list, which is
// the entry ComputeOffsetTime takes.
TimesOfDaySettings methodsOnly(const TimesOfDaySettings& settings)
{
    TimesOfDaySettings options;
    options.RiseSetDiffMethod = settings.RiseSetDiffMethod;
    options.MilesMethod = settings.MilesMethod;
    options.TalitTfilinMethod = settings.TalitTfilinMethod;
    options.StarsOutRabeinuTamMinutes = settings.StarsOutRabeinuTamMinutes;
    options.StarsOutRabeinuTamMethod = settings.StarsOutRabeinuTamMethod;
    for (int n = 1; n <= TimesOfDaySettings::SwitchCount; ++n)
        options.setSwitch(n, false);
    return options;
}

bool followsStarsOut(const TimesOfDaySettings& o)
{
    return o.flagStarsOutStandard || o.flagStarsOutGra || o.flagStarsOutRashaz || o.flagStarsOutRt || o.flagMotzash;
}

} // namespace

WeekTimesPlace WeekTimesPlace::fromSettings(const Velmo2Settings& settings, const QList<VekLocation>& userLocations)
{
    WeekTimesPlace where;
    where.vek = settings.Vek;
    where.location = GetVekLocation(settings.Vek.iTimeZone, userLocations);
    where.place = settings.Vek_Parsha_Mode;
    return where;
}

double WeekTimesPlace::timeZoneSeconds() const
{
    return TimeZoneOffsetSeconds(location.distance, vek.bDaylightSaving != 0, vek.iDaylightSaving);
}

OffsetBase OffsetBaseOfTime(int index)
{
    // Indexes 0 and 1 follow candle lighting, 2 and 3 sunrise, 4 to 6 sunset, and 7 or above
    // Motzash.
    if (index <= 1)
        return OffsetBase::CandleLighting;
    if (index <= 3)
        return OffsetBase::Sunrise;
    if (index <= 6)
        return OffsetBase::Sunset;
    return OffsetBase::Motzash;
}

TimesOfDaySettings OffsetTimeOptions(OffsetBase base, const TimesOfDaySettings& settings)
{
    TimesOfDaySettings options = methodsOnly(settings);
    switch (base) {
    case OffsetBase::CandleLighting:
        options.flagCandleLighting = 1;
        break;
    case OffsetBase::Sunrise:
        options.flagSunrise = 1;
        break;
    case OffsetBase::Sunset:
        options.flagSunset = 1;
        break;
    case OffsetBase::Motzash: {
        options.flagStarsOutStandard = settings.flagStarsOutStandard;
        options.flagStarsOutGra = settings.flagStarsOutGra;
        options.flagStarsOutRashaz = settings.flagStarsOutRashaz;
        options.flagStarsOutRt = settings.flagStarsOutRt;
        const bool anyStarsOut = settings.flagStarsOutStandard || settings.flagStarsOutGra
            || settings.flagStarsOutRashaz || settings.flagStarsOutRt;
        // With no stars-out method set, Motzash is forced on so that the computation still has a
        // time to answer.
        options.flagMotzash = anyStarsOut ? settings.flagMotzash : 1;
        break;
    }
    }
    return options;
}

HebrewDate OffsetTimeDay(HebrewDate start, const TimesOfDaySettings& options, int place)
{
    HebrewDate day = start;
    auto stepUntil = [&day](auto stops) {
        // A Friday or a Shabbat comes within a week; the calendar's end is the only other stop.
        while (!stops(day) && day != kLastHebrewDate)
            day = NextHebrewDay(day);
    };
    // The start day is tested first, so a day that already fits is returned unchanged. If both
    // kinds of switch were on, the second search would go on from the day the first one found.
    if (options.flagCandleLighting)
        stepUntil([place](HebrewDate d) {
            return YomTovOfHebrewDate(d, place).kind == YomTovErev || HebrewDayNumber(d) % 7 == 5;
        });
    if (followsStarsOut(options))
        stepUntil([place](HebrewDate d) {
            return YomTovOfHebrewDate(d, place).kind == YomTovHoliday || HebrewDayNumber(d) % 7 == 6;
        });
    return day;
}

QString ShiftClockTime(const QString& time, const QString& offset)
{
    const int hours = LeadingInteger(QStringView(time).left(2));
    const int minutes = LeadingInteger(QStringView(time).mid(3, 2));
    // The remainder keeps the sign of the sum, hence the correction below. For 23:50 and "20" the
    // sum 1450 leaves 10, which is 00:10; for 00:10 and "-30" it is -20, and adding 1440 gives
    // 1420, which is 23:40.
    int total = (hours * 60 + minutes + LeadingInteger(offset)) % minutesPerDay;
    if (total < 0)
        total += minutesPerDay;
    return QString::asprintf("%02d:%02d", total / 60, total % 60);
}

TimesOfDayList ComputeDayTimes(HebrewDate day, const TimesOfDaySettings& options, const WeekTimesPlace& where)
{
    const CivilDate civil = HebrewToCivil(day);
    return ComputeTimesOfDay(civil, where.timeZoneSeconds(), options, where.location.candle_dif,
        where.location.refraction, TimesHolidayOfCivilDate(civil, where.place), where.location.latitude,
        where.location.longitude, where.height());
}

std::optional<QString> ComputeOffsetTime(
    int index, HebrewDate shownDay, const QString& offset, const WeekTimesPlace& where)
{
    if (offset.isEmpty())
        return std::nullopt;
    const OffsetBase base = OffsetBaseOfTime(index);
    const TimesOfDaySettings options = OffsetTimeOptions(base, where.vek.timesOfDaySettings);
    // Candle lighting belongs to the eve: for a shown Shabbat the search starts on Friday and
    // stops there at once. Starting on the Shabbat itself would run on to a later eve.
    const HebrewDate start = base == OffsetBase::CandleLighting ? PrevHebrewDay(shownDay) : shownDay;
    const TimesOfDayList times = ComputeDayTimes(OffsetTimeDay(start, options, where.place), options, where);
    if (times.isEmpty())
        return std::nullopt;
    return ShiftClockTime(times.first().text, offset);
}

TimesOfDaySettings WeekTableOptions(const TimesOfDaySettings& settings)
{
    TimesOfDaySettings options = methodsOnly(settings);
    // These two replace values that methodsOnly has just copied, so they must come after it.
    options.StarsOutRabeinuTamMinutes = 0;
    options.StarsOutRabeinuTamMethod = 0;
    options.flagSunrise = 1;
    options.flagSunset = 1;
    options.flagCandleLighting = 1;
    options.flagMotzash = 1;
    options.flagMinchaGdolaMaga = settings.flagMinchaGdolaMaga;
    options.flagMinchaGdola30 = settings.flagMinchaGdola30;
    const bool anyMinchaGdola = settings.flagMinchaGdolaMaga || settings.flagMinchaGdolaGra || settings.flagMinchaGdola30;
    options.flagMinchaGdolaGra = anyMinchaGdola ? settings.flagMinchaGdolaGra : 1;
    return options;
}
