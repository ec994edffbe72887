// The times of the week's events that follow the sun: each of the eight
// times of the Shabbat page may be a time of day (candle lighting, sunrise,
// sunset, the end of Shabbat) shifted by a number of minutes, and the sheet
// prints the week's sunrise, sunset and Minha Gdola.
#pragma once

#include "calendar/CalendarDate.h"
#include "calendar/TimesOfDay.h"
#include "calendar/VekLocation.h"
#include "settings/Velmo2Settings.h"

#include <QString>

#include <optional>

// Where and by which methods the week's times are computed: a copy taken
// when the page is built, so that one window computes with one place.
struct WeekTimesPlace {
    VekSettings vek; // the location id, daylight saving, heights, methods
    VekLocation location;
    int place = 0; // Vek_Parsha_Mode: 1 Israel's holidays, else abroad's too

    static WeekTimesPlace fromSettings(const Velmo2Settings& settings, const QList<VekLocation>& userLocations);
    double timeZoneSeconds() const;
    double height() const { return vek.bCalcHeights ? location.height : 0.0; }
};

// What each of the eight times (s_0 .. s_7) follows.
enum class OffsetBase { CandleLighting, Sunrise, Sunset, Motzash };
OffsetBase OffsetBaseOfTime(int index);

// The switches of one computation: only the base's time of day, the method
// options taken from the settings. The end of Shabbat takes the stars-out
// methods that are set, or the plain Motzash time when none is.
TimesOfDaySettings OffsetTimeOptions(OffsetBase base, const TimesOfDaySettings& settings);

// The day a time of day is taken from: candle lighting on the first Friday or
// holiday eve from the start, the end of Shabbat on the first Shabbat or
// holiday; sunrise and sunset on the day itself.
HebrewDate OffsetTimeDay(HebrewDate start, const TimesOfDaySettings& options, int place);

// "hh:mm" moved by the whole minutes of the offset text (a leading sign is
// allowed, no number counts as 0), kept on the clock: 00:10 - 30 is 23:40.
QString ShiftClockTime(const QString& time, const QString& offset);

// The text the time edit of `index` takes for the shown day, or no value when
// it keeps its text (an empty offset, a sun that neither rises nor sets).
std::optional<QString> ComputeOffsetTime(
    int index, HebrewDate shownDay, const QString& offset, const WeekTimesPlace& where);

// The times of one day at the place, with the holiday kind of that day.
TimesOfDayList ComputeDayTimes(HebrewDate day, const TimesOfDaySettings& options, const WeekTimesPlace& where);

// The switches of the sheet's week table: sunrise, sunset, candle lighting,
// Motzash and the Minha Gdola methods of the settings (the Gra's when none).
TimesOfDaySettings WeekTableOptions(const TimesOfDaySettings& settings);
