// Costs of the calendar engine on the scale its callers work at: timetables
// and reports convert every day of long spans, and the month grid looks up a
// reading for every Shabbat it shows.
#include "calendar/CalendarArithmetic.h"
#include "calendar/WeeklyReadings.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFirstYear = 5300; // 1,000 Hebrew years from here

// Every day of 1,000 years: civil to Hebrew and Hebrew back to civil.
void BM_ConvertEveryDayOf1000Years(benchmark::State& state)
{
    const CivilDate first = HebrewToCivil({1, 1, kFirstYear});
    const int days = HebrewDayNumber(kFirstYear + 1000, 1, 1) - HebrewDayNumber(kFirstYear, 1, 1);
    for (auto _ : state) {
        CivilDate civil = first;
        long long sum = 0;
        for (int i = 0; i < days; ++i) {
            const HebrewDate hebrew = CivilToHebrew(civil);
            const CivilDate back = HebrewToCivil(hebrew);
            sum += hebrew.day + back.day;
            civil = NextCivilDay(civil);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * days * 2);
}
BENCHMARK(BM_ConvertEveryDayOf1000Years)->Unit(benchmark::kMillisecond);

// The reading of every Shabbat of 100 years, in each of the three places.
void BM_ReadingOfEveryShabbatOf100Years(benchmark::State& state)
{
    int firstShabbat = HebrewDayNumber(5750, 1, 1);
    while (!IsShabbatDayNumber(firstShabbat))
        ++firstShabbat;
    const int last = HebrewDayNumber(5850, 1, 1);
    std::vector<HebrewDate> shabbatot;
    for (int n = firstShabbat; n < last; n += 7)
        shabbatot.push_back(HebrewDateOfDayNumber(n));
    for (auto _ : state) {
        long long sum = 0;
        for (const HebrewDate& d : shabbatot) {
            for (int place : {0, 1, 2}) {
                const int code = ParashaCodeOfHebrewDate(d, place);
                sum += code + *ParashaName(code, true, place);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(shabbatot.size()) * 3);
}
BENCHMARK(BM_ReadingOfEveryShabbatOf100Years)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
