// The debts tab over a large file: 100,000 debts of 2,000 members listed row
// by row (each with its dates, reading and kind) and summed per member.
#include <benchmark/benchmark.h>

#include "support/WindowBenchmarks.h"

#include "app/CVelmo2App.h"
#include "bookkeeping/CBkDebtsDlg.h"
#include "core/AutoOpenDatabase.h"
#include "core/SQLiteDatabase.h"
#include "platform/widgets/CGridCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

namespace {

// Times the refresh of the debts pane, once grouped by member and once ungrouped. Both benchmarks
// call listDebts, which opens a database in a temporary folder, fills it, sets the pane's date and
// grouping controls and then times nothing but repeated refreshes of the same pane.
constexpr int kDebts = 100000;
constexpr int kMembers = 2000;

void fillDebts(SQLite::Database& db)
{
    db.BeginTransaction();
    for (int id = 1; id <= kMembers; ++id)
        db.Execute(QStringLiteral("INSERT INTO members (id, fname, lname) VALUES (%1, 'Moshe', 'Cohen %1')").arg(id));
    // Every field is derived from the id, so each run lists the same data. Id 2001 gives member 2,
    // amount 1.50, date 2024-10-14, type 0 and mark 1. Days stay within 1 to 28, which exist in
    // every month.
    for (int id = 1; id <= kDebts; ++id)
        db.Execute(QStringLiteral("INSERT INTO debts (id, member_id, amount, comment, date, type, mark) "
                                  "VALUES (%1, %2, %3.50, 'Kiddush', '2024-%4-%5', %6, %7)")
                       .arg(id)
                       .arg(1 + id % kMembers)
                       .arg(id % 500)
                       .arg(1 + id % 12, 2, 10, QLatin1Char('0'))
                       .arg(1 + id % 28, 2, 10, QLatin1Char('0'))
                       .arg(id % 3)
                       .arg(id % 2));
    db.CommitTransaction();
}

void listDebts(benchmark::State& state, int grouping)
{
    QTemporaryDir folder;
    CVelmo2App program;
    program.databasePathOverride = folder.filePath(QStringLiteral("bench.dat"));
    // The path override must be set before this call for the file to land in the temporary folder.
    // The returned object is deleted at once; the rows go in through program.database while guard
    // is in scope.
    delete program.OpenDatabase();
    AutoOpenDatabase::AutoIncrement guard(&program.database);
    fillDebts(*program.database.GetDatabase());
    CBkDebtsDlg pane(&program.database);
    pane.Create();
    pane.CheckDlgButton(CBkListPane::AllDates, BST_CHECKED);
    pane.CheckDlgButton(CBkListPane::FilterDates, BST_UNCHECKED);
    auto* group = qobject_cast<QComboBox*>(pane.item(CBkDebtsDlg::GroupBy));
    // Looks the grouping up by its item data, so the order of the entries in the box does not
    // matter.
    group->setCurrentIndex(group->findData(grouping));
    for (auto _ : state) {
        pane.Refresh();
        benchmark::DoNotOptimize(pane.grid()->GetRowCount());
    }
    state.SetItemsProcessed(state.iterations() * kDebts);
}

void BM_DebtsTabGroupedByMemberOver100000Debts(benchmark::State& state) { listDebts(state, DebtsFilter::ByMember); }
BENCHMARK(BM_DebtsTabGroupedByMemberOver100000Debts)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DebtsTabListing100000Debts(benchmark::State& state) { listDebts(state, DebtsFilter::NoGrouping); }
BENCHMARK(BM_DebtsTabListing100000Debts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, BenchProgram::Own); }
