// The receipts tab over a large file: the grid filled from 100,000 receipts
// with their means and tax state (the aim is under a second), and one page
// of standard receipts drawn as the preview draws it.
#include <benchmark/benchmark.h>

#include "support/WindowBenchmarks.h"

#include "app/CVelmo2App.h"
#include "core/AutoOpenDatabase.h"
#include "core/SQLiteDatabase.h"
#include "platform/CDC.h"
#include "platform/widgets/CGridCtrl.h"
#include "receipts/CBkReceiptsDlg.h"
#include "ui/CPrintInfo.h"

#include <QApplication>
#include <QTemporaryDir>

#include <optional>

namespace {

constexpr int kReceipts = 100000;

void fillReceipts(SQLite::Database& db)
{
    db.BeginTransaction();
    db.Execute(
        QStringLiteral("INSERT INTO members (id, fname, lname) VALUES (1, 'Moshe', 'Cohen'), (2, 'Dan', 'Levi')"));
    for (int id = 1; id <= kReceipts; ++id) {
        db.Execute(QStringLiteral("INSERT INTO receipts (id, member_id, credit_ids, amount, date, lname, fname, "
                                  "is_donation, comment, is_tax_reported) VALUES (%1, %2, '%1', %3.50, '2024-%4-%5', "
                                  "'Cohen', 'Moshe', %6, 'Kiddush', %7)")
                       .arg(id)
                       .arg(1 + id % 2)
                       .arg(id % 500)
                       .arg(1 + id % 12, 2, 10, QLatin1Char('0'))
                       .arg(1 + id % 28, 2, 10, QLatin1Char('0'))
                       .arg(id % 2)
                       .arg(id % 4 == 1 ? 1 : 0));
        db.Execute(QStringLiteral("INSERT INTO credits (id, main_id, member_id, amount, means, date, receipt_id) "
                                  "VALUES (%1, %1, 1, %2.50, %3, '2024-01-01', %1)")
                       .arg(id)
                       .arg(id % 500)
                       .arg(id % 3 == 0 ? -1 : -2));
    }
    db.CommitTransaction();
}

struct ReceiptsFile {
    ReceiptsFile()
    {
        program.databasePathOverride = folder.filePath(QStringLiteral("bench.dat"));
        delete program.OpenDatabase();
        guard.emplace(&program.database);
        fillReceipts(*program.database.GetDatabase());
    }
    QTemporaryDir folder;
    CVelmo2App program;
    std::optional<AutoOpenDatabase::AutoIncrement> guard;
};

void BM_ReceiptsTabFilledFrom100000Receipts(benchmark::State& state)
{
    ReceiptsFile file;
    CBkReceiptsDlg pane(&file.program.database);
    pane.Create();
    pane.CheckDlgButton(CBkListPane::AllDates, BST_CHECKED);
    pane.CheckDlgButton(CBkListPane::FilterDates, BST_UNCHECKED);
    for (auto _ : state) {
        pane.Refresh();
        benchmark::DoNotOptimize(pane.grid()->GetRowCount());
    }
    state.SetItemsProcessed(state.iterations() * kReceipts);
}
BENCHMARK(BM_ReceiptsTabFilledFrom100000Receipts)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StandardReceiptPageDrawn(benchmark::State& state)
{
    ReceiptsFile file;
    CBkReceiptsDlg pane(&file.program.database);
    pane.LoadReceiptsToPrint(QStringLiteral("SELECT receipts.*, NULL AS address, NULL AS city, NULL AS zip FROM "
                                            "receipts WHERE id<=4"));
    QImage sheet(2480, 3508, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(11811);
    sheet.setDotsPerMeterY(11811);
    for (auto _ : state) {
        sheet.fill(Qt::white);
        CDC dc(&sheet);
        CPrintInfo info;
        info.m_bPreview = true;
        info.m_rectDraw = sheet.rect();
        pane.OnPrintPage(&dc, &info);
    }
}
BENCHMARK(BM_StandardReceiptPageDrawn)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, BenchProgram::Own); }
