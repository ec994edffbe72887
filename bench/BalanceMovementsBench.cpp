// The balance and the account movements tabs over a large file: 100,000
// bookkeeping rows (60,000 payments, 30,000 expenses, 10,000 transfers) over
// five accounts and two years, the balance for a period and the movements of
// a period with its opening and closing rows, of all accounts and of one.
#include <benchmark/benchmark.h>

#include "support/WindowBenchmarks.h"

#include "app/CVelmo2App.h"
#include "bookkeeping/CBkBalanceDlg.h"
#include "bookkeeping/CBkMovementsDlg.h"
#include "core/AutoOpenDatabase.h"
#include "core/SQLiteDatabase.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/CEditDate.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QTemporaryDir>

namespace {

// Times the refresh of two bookkeeping tabs over a generated database. BookkeepingFile opens a
// program of its own on a temporary path and has fillBookkeeping write the rows, whose values are
// all worked out from the row number, so each run sees the same data. The pane is created and
// given its period and tick boxes before the timed loop, which repeats Refresh on an unchanged
// file.
constexpr int kPayments = 60000;
constexpr int kExpenses = 30000;
constexpr int kTransfers = 10000;

// Account -1 (the cash box) and 1 to 4, in turn.
int accountOf(int row) { return row % 5 == 0 ? -1 : row % 5; }

// Row 13 gives 2024-02-14. The day stops at 28, so the date is valid in every month. Odd rows fall
// in 2024 and even rows in 2023, which splits each table evenly between the period and its
// opening.
QString dateOf(int row)
{
    return QStringLiteral("%1-%2-%3")
        .arg(2023 + row % 2)
        .arg(1 + row % 12, 2, 10, QLatin1Char('0'))
        .arg(1 + row % 28, 2, 10, QLatin1Char('0'));
}

void fillBookkeeping(SQLite::Database& db)
{
    // Without one transaction around them, SQLite would commit each of the 100,000 inserts on its
    // own.
    db.BeginTransaction();
    db.Execute(QStringLiteral("INSERT INTO bank_accounts (id, name, init_amount) VALUES (-1, NULL, 500), "
                              "(1, 'Leumi', 1000), (2, 'Hapoalim', 2000), (3, 'Savings', 0), (4, 'Building', 300)"));
    db.Execute(QStringLiteral("INSERT INTO expense_types (id, name) VALUES (1, 'Electricity'), (2, 'Water'), (3, 'Rent')"));
    // Ids 7 and 8 both get main_id 7 while 9 gets 9, so two of every three payments share a main
    // row. Every seventh amount is zero or negative before the .50 is added: id 7 is -7.50, id 8
    // is 8.50.
    for (int id = 1; id <= kPayments; ++id)
        db.Execute(QStringLiteral("INSERT INTO credits (id, main_id, member_id, amount, means, bank_id, date, comment) "
                                  "VALUES (%1, %2, %3, %4.50, -1, %5, '%6', 'Kiddush')")
                       .arg(id)
                       .arg(id - id % 3 + (id % 3 == 0 ? 0 : 1))
                       .arg(1 + id % 500)
                       .arg(id % 7 == 0 ? -(id % 90) : id % 900)
                       .arg(accountOf(id))
                       .arg(dateOf(id)));
    // Every fourth bill is unpaid, and as 4 and 5 share no factor, the unpaid ones spread over all
    // five accounts.
    for (int id = 1; id <= kExpenses; ++id)
        db.Execute(QStringLiteral("INSERT INTO expenses (id, amount, date, type, bank_id, paid, comment) "
                                  "VALUES (%1, %2.25, '%3', %4, %5, %6, 'Bill')")
                       .arg(id)
                       .arg(id % 11 == 0 ? -(id % 60) : id % 700)
                       .arg(dateOf(id))
                       .arg(1 + id % 3)
                       .arg(accountOf(id))
                       .arg(id % 4 == 0 ? 0 : 1));
    // The destination is the next account in turn, so it always differs from the source: id 4 goes
    // from 4 to -1, id 5 from -1 to 1.
    for (int id = 1; id <= kTransfers; ++id)
        db.Execute(QStringLiteral("INSERT INTO transfers (id, amount, date, source_bank, dest_bank) "
                                  "VALUES (%1, %2, '%3', %4, %5)")
                       .arg(id)
                       .arg(100 + id % 400)
                       .arg(dateOf(id))
                       .arg(accountOf(id))
                       .arg(accountOf(id + 1)));
    db.CommitTransaction();
}

// Members are destroyed in reverse order: the guard lets go while the program still exists, and
// the program is gone before the folder is deleted. Keep the declarations in this order.
struct BookkeepingFile {
    BookkeepingFile()
    {
        program.databasePathOverride = folder.filePath(QStringLiteral("bench.dat"));
        delete program.OpenDatabase();
        guard.emplace(&program.database);
        fillBookkeeping(*program.database.GetDatabase());
    }
    QTemporaryDir folder;
    CVelmo2App program;
    std::optional<AutoOpenDatabase::AutoIncrement> guard;
};

// The period of 2024, typed as a user would: its opening is everything of 2023.
void setPeriodOf2024(CBkListPane& pane)
{
    for (auto [id, date] : {std::pair {int(CBkListPane::FromDate), CivilDate(1, 1, 2024)},
             {int(CBkListPane::ToDate), CivilDate(31, 12, 2024)}}) {
        auto* edit = static_cast<CEditDate*>(pane.item(id));
        edit->SetDate(date.day, date.month, date.year);
        // Sends the event a user's leaving the field would cause; sendEvent delivers it before
        // returning, so it can live on the stack.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    }
}

void BM_BalanceTabForAPeriodOver100000Rows(benchmark::State& state)
{
    BookkeepingFile file;
    CBkBalanceDlg pane(&file.program.database);
    pane.Create();
    setPeriodOf2024(pane);
    for (auto _ : state) {
        pane.Refresh();
        benchmark::DoNotOptimize(pane.grid()->GetRowCount());
    }
    state.SetItemsProcessed(state.iterations() * (kPayments + kExpenses + kTransfers));
}
BENCHMARK(BM_BalanceTabForAPeriodOver100000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

void listMovements(benchmark::State& state, bool oneAccount)
{
    BookkeepingFile file;
    CBkMovementsDlg pane(&file.program.database);
    pane.Create();
    setPeriodOf2024(pane);
    pane.CheckDlgButton(CBkMovementsDlg::Opening, BST_CHECKED);
    pane.CheckDlgButton(CBkMovementsDlg::Closing, BST_CHECKED);
    if (oneAccount) {
        pane.CheckDlgButton(CBkMovementsDlg::ByAccount, BST_CHECKED);
        auto* accounts = qobject_cast<QComboBox*>(pane.item(CBkMovementsDlg::Account));
        // Looks account 2 up by the value stored with the entry, not by its position. In the file
        // it has 12,000 payments, 2,000 transfers out and 2,000 in.
        accounts->setCurrentIndex(accounts->findData(2));
    }
    for (auto _ : state) {
        pane.Refresh();
        benchmark::DoNotOptimize(pane.grid()->GetRowCount());
    }
    state.SetItemsProcessed(state.iterations() * (kPayments + kExpenses + kTransfers));
}

void BM_MovementsTabOfAllAccountsOver100000Rows(benchmark::State& state) { listMovements(state, false); }
BENCHMARK(BM_MovementsTabOfAllAccountsOver100000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MovementsTabOfOneAccountWithItsTransfersOver100000Rows(benchmark::State& state) { listMovements(state, true); }
BENCHMARK(BM_MovementsTabOfOneAccountWithItsTransfersOver100000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Own goes with BookkeepingFile, which constructs its own CVelmo2App instead of taking the one
// from AfxGetApp().
int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, BenchProgram::Own); }
