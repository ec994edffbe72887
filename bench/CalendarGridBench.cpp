// Refilling the month grid for every month of a hundred years, in Hebrew
// months and in civil months, as paging through the calendar does. One refill
// must stay well under a frame (16 ms).
#include "calendar/CalendarArithmetic.h"
#include "calendar_window/CVEKCalendar.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

void refillEveryMonth(benchmark::State& state, bool civilMonths)
{
    CVEKCalendar grid;
    grid.resize(700, 490);
    grid.show();
    if (civilMonths)
        grid.ToggleMonthMode();
    long long refills = 0;
    for (auto _ : state) {
        CivilDate civil(1, 1, 1950);
        HebrewDate hebrew = CivilToHebrew(civil);
        for (int month = 0; month < 100 * 12; ++month) {
            if (civilMonths) {
                grid.SetCivilDate(civil);
                civil = NextCivilMonth(civil);
            } else {
                grid.SetHebrewDate(hebrew);
                hebrew = NextHebrewMonth(hebrew);
            }
            ++refills;
        }
        QApplication::processEvents();
    }
    state.SetItemsProcessed(refills);
    // Seconds per refill, next to the refills per second.
    state.counters["per_refill"]
        = benchmark::Counter(double(refills), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RefillHebrewMonths(benchmark::State& state) { refillEveryMonth(state, false); }
BENCHMARK(BM_RefillHebrewMonths)->Unit(benchmark::kMillisecond);

void BM_RefillCivilMonths(benchmark::State& state) { refillEveryMonth(state, true); }
BENCHMARK(BM_RefillCivilMonths)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
