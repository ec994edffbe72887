// The calendar fields of a full-screen show put into 20 text items of about
// 100 KB of RTF each: today's fields computed once, each item's saved text
// scanned for references and the items with references given their new text.
#include "display/CPresentorWnd.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

constexpr int kItems = 20;
constexpr int kTextBytes = 100 * 1024;

QString largeText(int item)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs24 ");
    for (int line = 0; rtf.size() < kTextBytes; ++line)
        rtf += QStringLiteral("Item %1 line %2: sunrise [2], sunset [4], candles [19], today [25]\\par ").arg(item).arg(line);
    return rtf + QStringLiteral("}");
}

void BM_ApplyCalendarFields(benchmark::State& state)
{
    CPresentorWnd surface;
    for (int i = 0; i < kItems; ++i)
        surface.AddRichTextItem(0, i * 30, 800, 30, largeText(i), 0xFFFFFF, 70, 3, 1, false, 0, 0);
    // The show keeps each item's text with its references; it is what every refresh starts from.
    surface.SetFullScreen(true);
    for (auto _ : state)
        surface.ApplyCalendarFields();
    surface.SetFullScreen(false);
    state.counters["items"] = kItems;
}
BENCHMARK(BM_ApplyCalendarFields)->Unit(benchmark::kMillisecond);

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
