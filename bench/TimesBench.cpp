// All times of day for one location over a whole year, as the monthly report
// and the yearly timetable ask for them.
#include "calendar/CalendarArithmetic.h"
#include "calendar/TimesOfDay.h"
#include "calendar/VekLocation.h"

#include <benchmark/benchmark.h>

namespace {

TimesOfDaySettings everyTimeOfDay()
{
    TimesOfDaySettings settings;
    for (int n = 1; n <= TimesOfDaySettings::SwitchCount; ++n)
        settings.setSwitch(n, true);
    return settings;
}

void yearOfTimes(benchmark::State& state, int locationIndex, bool withHolidays)
{
    const VekLocation location = VekBuiltinLocations().at(locationIndex);
    const TimesOfDaySettings settings = everyTimeOfDay();
    const double offset = TimeZoneOffsetSeconds(location.distance, false, 0);
    qsizetype entries = 0;
    for (auto _ : state) {
        CivilDate day(1, 1, 2025);
        for (int i = 0; i < 365; ++i, day = NextCivilDay(day)) {
            const TimesHoliday holiday = withHolidays ? TimesHolidayOfCivilDate(day, 1) : TimesHoliday {};
            const TimesOfDayList list = ComputeTimesOfDay(day, offset, settings, location.candle_dif,
                location.refraction, holiday, location.latitude, location.longitude, location.height);
            entries += list.size();
            benchmark::DoNotOptimize(list.constData());
        }
    }
    state.counters["days"] = benchmark::Counter(365.0 * state.iterations(), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(entries);
}

void BM_YearOfTimesJerusalem(benchmark::State& state) { yearOfTimes(state, 0, true); }
void BM_YearOfTimesJerusalemNoHolidays(benchmark::State& state) { yearOfTimes(state, 0, false); }
void BM_YearOfTimesHelsinki(benchmark::State& state) { yearOfTimes(state, 44, true); } // white nights

} // namespace

BENCHMARK(BM_YearOfTimesJerusalem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearOfTimesJerusalemNoHolidays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearOfTimesHelsinki)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
