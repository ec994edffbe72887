// How fast a large settings document parses: a designed receipt layout with
// enough labels to make about 1 MB of compact XML, as the settings table stores it.
#include <benchmark/benchmark.h>

#include "core/XmlDocument.h"
#include "settings/DesignedReceiptSettings.h"

namespace {

// Gives the same text on each call: labels 1 to 1250, each with an ampersand, quotes and an angle
// bracket, so that escaping and unescaping are part of what is measured.
QByteArray settingsDocument()
{
    DesignedReceiptSettings layout;
    for (qint32 id = 1; id <= 1250; ++id)
        layout.LabelSettings[id].CustomText = QStringLiteral("Label %1 & \"text\" <b>").arg(id);
    XmlDocument document;
    layout.WriteToXml(document);
    document.Root()->SetExportFlags();
    return document.ToUtf8();
}

void ParseSettingsDocument(benchmark::State& state)
{
    // Built before the loop, so its cost stays out of the timing, while the document made inside
    // the loop is timed from construction to destruction.
    const QByteArray text = settingsDocument();
    for (auto _ : state) {
        XmlDocument document;
        document.Parse(text);
        benchmark::DoNotOptimize(document.Root());
    }
    // The total over the whole run, from which the library works out bytes per second.
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
    state.counters["document_bytes"] = double(text.size());
}
BENCHMARK(ParseSettingsDocument)->Unit(benchmark::kMillisecond);

// Does the same parse and then fills a fresh layout, so the extra time over ParseSettingsDocument
// is the cost of making and reading the layout.
void ParseAndReadSettingsDocument(benchmark::State& state)
{
    const QByteArray text = settingsDocument();
    for (auto _ : state) {
        XmlDocument document;
        document.Parse(text);
        DesignedReceiptSettings layout;
        layout.ReadFromXml(*document.Root());
        benchmark::DoNotOptimize(layout.LabelSettings.Labels().size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(ParseAndReadSettingsDocument)->Unit(benchmark::kMillisecond);

void WriteSettingsDocument(benchmark::State& state)
{
    const QByteArray text = settingsDocument();
    // The tree is parsed once, outside the timing; the loop measures ToUtf8 alone.
    XmlDocument document;
    document.Parse(text);
    document.Root()->SetExportFlags();
    for (auto _ : state)
        benchmark::DoNotOptimize(document.ToUtf8());
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(WriteSettingsDocument)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
