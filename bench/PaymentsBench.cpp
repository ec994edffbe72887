// The payments tab over a large file and saving many payments: the grid
// filled from 100,000 credits rows (the aim is under a second), and 1,000
// payments of three cheques each saved with their receipts.
#include <benchmark/benchmark.h>

#include "support/WindowBenchmarks.h"

#include "app/CVelmo2App.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/PaymentMeans.h"
#include "bookkeeping/PaymentSave.h"
#include "core/AutoOpenDatabase.h"
#include "core/SQLiteDatabase.h"
#include "platform/widgets/CGridCtrl.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

constexpr int kCredits = 100000;

void fillCredits(SQLite::Database& db)
{
    db.BeginTransaction();
    db.Execute(QStringLiteral("INSERT INTO members (id, fname, lname) VALUES (1, 'Moshe', 'Cohen'), (2, 'Dan', 'Levi')"));
    // The main_id joins neighbouring rows into payments: ids 3, 4 and 5 all give 4. The first
    // group has only ids 1 and 2, with main_id 1, and the last only 99999 and 100000, with main_id
    // 100000, so every main_id is an existing row. Amounts run from 0.50 to 499.50.
    for (int id = 1; id <= kCredits; ++id)
        db.Execute(QStringLiteral("INSERT INTO credits (id, main_id, member_id, amount, means, date, reference, comment) "
                                  "VALUES (%1, %2, %3, %4.50, %5, '2024-%6-%7', '%1', 'Kiddush')")
                       .arg(id)
                       .arg(id - id % 3 + 1)
                       .arg(1 + id % 2)
                       .arg(id % 500)
                       .arg(id % 3 == 0 ? -1 : -2)
                       .arg(1 + id % 12, 2, 10, QLatin1Char('0'))
                       .arg(1 + id % 28, 2, 10, QLatin1Char('0')));
    db.CommitTransaction();
}

void BM_PaymentsTabFilledFrom100000Rows(benchmark::State& state)
{
    QTemporaryDir folder;
    CVelmo2App program;
    program.databasePathOverride = folder.filePath(QStringLiteral("bench.dat"));
    delete program.OpenDatabase();
    AutoOpenDatabase::AutoIncrement guard(&program.database);
    fillCredits(*program.database.GetDatabase());
    CBkCreditsDlg pane(&program.database);
    pane.Create();
    // The generated rows are all dated 2024, so the date limits are switched off to let the whole
    // file into the grid. This is done after Create(), when the controls exist, and before the
    // first timed Refresh().
    pane.CheckDlgButton(CBkListPane::AllDates, BST_CHECKED);
    pane.CheckDlgButton(CBkListPane::FilterDates, BST_UNCHECKED);
    for (auto _ : state) {
        pane.Refresh();
        benchmark::DoNotOptimize(pane.grid()->GetRowCount());
    }
    state.SetItemsProcessed(state.iterations() * kCredits);
}
BENCHMARK(BM_PaymentsTabFilledFrom100000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ThousandChequePaymentsWithReceipts(benchmark::State& state)
{
    for (auto _ : state) {
        // Each pass gets a new database, made off the clock, so the saves never run into payments
        // of an earlier pass.
        state.PauseTiming();
        QTemporaryDir folder;
        CVelmo2App program;
        program.databasePathOverride = folder.filePath(QStringLiteral("bench.dat"));
        delete program.OpenDatabase();
        AutoOpenDatabase::AutoIncrement guard(&program.database);
        SQLite::Database* db = program.database.GetDatabase();
        state.ResumeTiming();
        for (int n = 0; n < 1000; ++n) {
            PaymentEntry entry;
            entry.memberId = 1;
            entry.means = MeansCheque;
            entry.date = CivilDate(5, 3, 2024);
            entry.receiptDate = entry.date;
            entry.issueReceipt = true;
            // The list is optional and starts unset, so it has to be given an empty list before
            // anything is appended through it.
            entry.cheques = QList<ChequeLine> {};
            // Payment n = 2 gets cheques numbered 6, 7 and 8 for 100.00, 100.01 and 100.02,
            // together 300.03. Since n * 3 + i never repeats, all 3,000 numbers differ.
            for (int i = 0; i < 3; ++i)
                entry.cheques->append({0, Money::fromCents(10000 + i), std::nullopt, QString::number(n * 3 + i), "1", "2", "3"});
            // A fresh result for each payment, so nothing carries over from the one before.
            PaymentSaveResult result;
            WritePayment(db, entry, result);
        }
    }
    // Counts payments, not cheques.
    state.SetItemsProcessed(state.iterations() * 1000);
}
// One pass already holds a thousand saves, and the time shown is for all of them: 2,000 ms would
// mean 2 ms for a payment.
BENCHMARK(BM_ThousandChequePaymentsWithReceipts)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, BenchProgram::Own); }
