// A busy year in the open format: 20,000 receipts with two payment lines each
// and 100,000 journal movements (the payments, paid expenses and transfers)
// over five accounts, exported to BKMVDATA.TXT, INI.TXT and its archive.
#include <benchmark/benchmark.h>

#include "support/WindowBenchmarks.h"

#include "app/CVelmo2App.h"
#include "core/AutoOpenDatabase.h"
#include "core/SQLiteDatabase.h"
#include "calendar/LocalClock.h"
#include "receipts/ITAExportDlg.h"

#include <QApplication>
#include <QTemporaryDir>

#include <optional>

namespace {

// Together these make the 100,000 movements: 20,000 x 2 payment lines, 40,000 expenses and 10,000
// x 2 for the transfers.
constexpr int kReceipts = 20000;
constexpr int kExpenses = 40000;
constexpr int kTransfers = 10000; // two movements each

// Gives dates within 2025 only, with days up to 28 so that each month has them: day(1) is
// 2025-02-02 and day(12) is 2025-01-13.
QString day(int n) { return QStringLiteral("2025-%1-%2").arg(1 + n % 12, 2, 10, QLatin1Char('0')).arg(1 + n % 28, 2, 10, QLatin1Char('0')); }

void fillYear(SQLite::Database& db)
{
    db.BeginTransaction();
    db.Execute(QStringLiteral("INSERT INTO members (id, fname, lname, address, city) VALUES "
                              "(1, 'Moshe', 'Cohen', '12 Herzl St.', 'Haifa'), (2, 'Dan', 'Levi', '', 'Haifa')"));
    // Four accounts are inserted, while the rows below use id % 5 as their account. The value 0 is
    // thus the fifth one, with no row added here.
    for (int id = 1; id <= 4; ++id)
        db.Execute(QStringLiteral("INSERT INTO bank_accounts (id, name, init_amount) VALUES (%1, 'Bank %1', 1000)").arg(id));
    for (int id = 1; id <= kReceipts; ++id) {
        db.Execute(QStringLiteral("INSERT INTO receipts (id, member_id, credit_ids, amount, date, lname, fname, "
                                  "is_donation) VALUES (%1, %2, '%3,%4', 180.50, '%5', 'Cohen', 'Moshe', %6)")
                       .arg(id).arg(1 + id % 2).arg(2 * id - 1).arg(2 * id).arg(day(id)).arg(id % 2));
        for (int line = 0; line < 2; ++line)
            db.Execute(QStringLiteral("INSERT INTO credits (id, main_id, member_id, amount, means, date, pay_date, "
                                      "bank_id, reference, bank, branch, accountno, receipt_id) VALUES (%1, %2, 1, "
                                      "%3, %4, '%5', '%5', %6, '00012', '10', '123', '456789', %7)")
                           .arg(2 * id - 1 + line).arg(2 * id - 1).arg(line ? QStringLiteral("80.50") : QStringLiteral("100"))
                           .arg(line ? -1 : -2).arg(day(id)).arg(id % 5).arg(id));
    }
    for (int id = 1; id <= kExpenses; ++id)
        db.Execute(QStringLiteral("INSERT INTO expenses (id, amount, date, paid, paid_date, bank_id, comment) VALUES "
                                  "(%1, 42.25, '%2', 1, '%2', %3, 'Candles')")
                       .arg(id).arg(day(id)).arg(id % 5));
    // The source runs over 0 to 4 and the destination over 1 to 4, so transfer 1 goes from account
    // 1 to account 2, and account 0 never receives one.
    for (int id = 1; id <= kTransfers; ++id)
        db.Execute(QStringLiteral("INSERT INTO transfers (id, source_bank, dest_bank, amount, date, comment) VALUES "
                                  "(%1, %2, %3, 500, '%4', 'Deposit')")
                       .arg(id).arg(id % 5).arg(1 + id % 4).arg(day(id)));
    db.CommitTransaction();
}

void BM_YearExportedInTheOpenFormat(benchmark::State& state)
{
    QTemporaryDir folder;
    CVelmo2App program;
    program.databasePathOverride = folder.filePath(QStringLiteral("bench.dat"));
    delete program.OpenDatabase();
    // Declared after the program and before the dialog, so it is released after the dialog has
    // gone and before the program does.
    AutoOpenDatabase::AutoIncrement guard(&program.database);
    fillYear(*program.database.GetDatabase());
    program.settings.Receipt_Assoc = QStringLiteral("580012345");
    // The export is directed into the temporary folder, which is removed with everything in it at
    // the end.
    program.settings.ITA_Export_DrivePath = folder.path();
    // The day is fixed so that the export does not vary with the date of the run. The setting
    // outlasts this function, so an invalid QDate replaces it at the end.
    LocalClock::setToday(QDate(2025, 6, 1));
    ITAExportDlg dialog(nullptr, program.database.GetDatabase());
    dialog.Create();
    for (auto _ : state) {
        // Each press exports the whole year again; the data is prepared only once.
        dialog.pressButton(ITAExportDlg::Generate);
        benchmark::DoNotOptimize(dialog.writer().recordCount());
    }
    // The count of the last export, not of all three.
    state.counters["records"] = dialog.writer().recordCount();
    LocalClock::setToday(QDate());
}
BENCHMARK(BM_YearExportedInTheOpenFormat)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The benchmark builds its own program, hence Own.
int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, BenchProgram::Own); }
