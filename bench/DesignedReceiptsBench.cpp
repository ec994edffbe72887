// The designed receipt layout's print job over 1,000 receipts of three
// payment lines each, into a context that measures but draws nothing: the
// pagination, and every page drawn as the preview and the printer ask.
#include <benchmark/benchmark.h>

#include "app/CVelmo2App.h"
#include "platform/CDC.h"
#include "receipts/DesignedReceiptPrintJob.h"
#include "settings/DesignedReceiptSettings.h"
#include "ui/CPrintInfo.h"

#include <QApplication>
#include <QImage>

namespace {

// Times the receipt print job in two stages: working out the pages, and drawing them. Both
// benchmarks attach the same generated receipts and payments to a job and hand it a MeasuringPage,
// which supplies the device context and the print info. Paginate has to run before the page count
// is read from the info, so the drawing benchmark calls it once ahead of its timed loop.
constexpr int kReceipts = 1000;

SQLite::TablePtr receipts()
{
    QList<QStringList> rows;
    // Odd ids are marked printed and every tenth is cancelled: id 10 has printed 0 and cancelled
    // 1, id 11 the reverse.
    for (int id = 1; id <= kReceipts; ++id)
        rows << QStringList {QString::number(id), QString::number(id % 2), QString::number(id % 10 == 0 ? 1 : 0), "1",
            "", "Moshe", "Cohen", "", "292", "2024-02-01", "Building fund", "12 Herzl St.", "Haifa"};
    return SQLite::TablePtr(new SQLite::Table({"id", "printed", "cancelled", "is_donation", "prefix", "fname", "lname",
                                                  "suffix", "amount", "date", "comment", "address", "city"},
        rows));
}

// Keyed by the same ids, 1 to kReceipts, that receipts() produces, so each receipt finds its
// table. The three lines, 100 + 100 + 92, add up to the receipt's amount of 292.
std::map<qint64, SQLite::TablePtr> payments()
{
    std::map<qint64, SQLite::TablePtr> tables;
    for (int id = 1; id <= kReceipts; ++id)
        tables[id] = SQLite::TablePtr(
            new SQLite::Table({"means", "reference", "branch", "bank", "accountno", "pay_date", "amount"},
                {{"-2", "000123", "12", "10", "5555", "2024-02-01", "100"},
                    {"-2", "000124", "12", "10", "5555", "2024-03-01", "100"},
                    {"-1", "", "", "", "", "2024-04-01", "92"}}));
    return tables;
}

struct MeasuringPage {
    MeasuringPage() : dc(&image, CDC::Mode::MeasureOnly)
    {
        info.m_bPreview = true;
        // At 600 dots per inch this is a drawing area of 8 by 11 inches.
        info.m_rectDraw = QRect(0, 0, 4800, 6600);
    }
    // Must stay declared above dc: members are built in declaration order, and dc is constructed
    // with this image's address.
    QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(23622); // 600 dots per inch
        i.setDotsPerMeterY(23622);
        return i;
    }();
    CDC dc;
    CPrintInfo info;
};

void BM_DesignedReceiptsPaginated(benchmark::State& state)
{
    DesignedReceiptSettings layout;
    DesignedReceiptPrintJob job(&layout, nullptr);
    job.Attach(nullptr, receipts(), payments());
    MeasuringPage page;
    for (auto _ : state) {
        job.Paginate(&page.dc, &page.info);
        benchmark::DoNotOptimize(page.info.GetMaxPage());
    }
    state.SetItemsProcessed(state.iterations() * kReceipts);
}
BENCHMARK(BM_DesignedReceiptsPaginated)->Unit(benchmark::kMicrosecond);

void BM_DesignedReceiptsEveryPageDrawn(benchmark::State& state)
{
    DesignedReceiptSettings layout;
    DesignedReceiptPrintJob job(&layout, nullptr);
    job.Attach(nullptr, receipts(), payments());
    MeasuringPage page;
    job.Paginate(&page.dc, &page.info);
    const UINT pages = page.info.GetMaxPage();
    for (auto _ : state) {
        // Pages are numbered from 1, and DrawPage is told which one to draw through m_nCurPage.
        for (UINT p = 1; p <= pages; ++p) {
            page.info.m_nCurPage = p;
            benchmark::DoNotOptimize(job.DrawPage(&page.dc, &page.info));
        }
    }
    state.SetItemsProcessed(state.iterations() * kReceipts);
}
BENCHMARK(BM_DesignedReceiptsEveryPageDrawn)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication is constructed, which is when Qt chooses its platform
    // plugin. A value already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    CVelmo2App::ShowPlatformError = [](const QString&) {};
    // Answers each message box with 1 at once, so that no run waits for a user.
    CVelmo2App::ShowMessageBox = [](QWidget*, const QString&, int) { return 1; };
    CVelmo2App program;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
