// Drawing the calendar's printouts into a PDF file: the yearly sunset table
// (a year of sunsets computed and laid out) and twelve months of the monthly
// times report. Each should take well under a second.
#include "app/CVelmo2App.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar_window/CalendarTimetables.h"
#include "calendar_window/MonthlyTimesPage.h"
#include "platform/CDC.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

VekLocation jerusalem() { return VekBuiltinLocations().first(); }

std::unique_ptr<QPdfWriter> pdfIn(const QTemporaryDir& folder, bool landscape)
{
    auto writer = std::make_unique<QPdfWriter>(folder.filePath(QStringLiteral("bench.pdf")));
    writer->setResolution(600);
    writer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return writer;
}

void BM_YearlySunsetTable(benchmark::State& state)
{
    QTemporaryDir folder;
    for (auto _ : state) {
        CalendarTimetables timetables;
        timetables.kind = TimetableKind::YearlySunset;
        timetables.inputs.civil = CivilDate(14, 3, 2025);
        timetables.inputs.hebrew = CivilToHebrew(timetables.inputs.civil);
        timetables.inputs.location = jerusalem();
        auto writer = pdfIn(folder, true);
        CDC dc(writer.get());
        timetables.Prepare();
        timetables.DrawPage(&dc, QRect(0, 0, writer->width(), writer->height()));
    }
}
BENCHMARK(BM_YearlySunsetTable)->Unit(benchmark::kMillisecond);

void BM_TwelveMonthlyPages(benchmark::State& state)
{
    QTemporaryDir folder;
    MonthlyPageInputs inputs;
    inputs.location = jerusalem();
    inputs.settings.bReportMonthly_Tefilin = 1;
    inputs.settings.iReportMonthly_Plag = 1;
    for (auto _ : state) {
        auto writer = pdfIn(folder, true);
        CDC dc(writer.get());
        HebrewDate month(1, 1, 5785);
        for (int i = 0; i < 12; ++i) {
            if (i > 0)
                writer->newPage();
            DrawMonthlyTimes(&dc, QRect(0, 0, writer->width(), writer->height()), month, inputs);
            month = NextHebrewMonth(month);
        }
    }
}
BENCHMARK(BM_TwelveMonthlyPages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    CVelmo2App program; // the page frames read the synagogue's title from the settings
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
