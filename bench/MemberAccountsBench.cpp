// The member accounts tab over a large file: 10,000 members with 100,000
// debts and payments, listed with their remainders and sums for a period, and
// one member's statement of 1,000 rows with its running balance.
#include <benchmark/benchmark.h>

#include "support/WindowBenchmarks.h"

#include "app/CVelmo2App.h"
#include "bookkeeping/CBkAdvancedDlg.h"
#include "core/AutoOpenDatabase.h"
#include "core/SQLiteDatabase.h"
#include "platform/widgets/CGridCtrl.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

// With 50,000 debts and 50,000 payments spread evenly, each member ends up with five of each.
constexpr int kMembers = 10000;
constexpr int kRows = 100000; // half debts, half payments

// The moduli keep every date valid: the day stays within 1 to 28, so it exists in any month. The
// pattern repeats after 84 values, the least common multiple of 6, 12 and 28. For n = 1 the result
// is 2021-02-02.
QString dateOf(int n)
{
    return QString::asprintf("%04d-%02d-%02d", 2020 + n % 6, 1 + n % 12, 1 + n % 28);
}

void fillAccounts(SQLite::Database& db)
{
    // One transaction holds all the inserts. Without it SQLite would commit each statement by
    // itself, and preparing the file would take far longer.
    db.BeginTransaction();
    for (int id = 1; id <= kMembers; ++id)
        db.Execute(QStringLiteral("INSERT INTO members (id, fname, lname, idnum) VALUES (%1, 'Moshe', 'Cohen %1', '%1')")
                       .arg(id));
    for (int n = 1; n <= kRows / 2; ++n) {
        // The remainder is shifted by one to match ids that start at 1: n = 1 goes to member 2, n
        // = 10000 to member 1. For n = 1 the debt is 1.50 and the payment 1.
        const int member = 1 + n % kMembers;
        db.Execute(QStringLiteral("INSERT INTO debts (member_id, amount, date, type, mark) VALUES (%1, %2.50, '%3', 0, 0)")
                       .arg(member)
                       .arg(n % 700)
                       .arg(dateOf(n)));
        db.Execute(QStringLiteral("INSERT INTO credits (member_id, amount, date) VALUES (%1, %2, '%3')")
                       .arg(member)
                       .arg(n % 650)
                       .arg(dateOf(n + 3)));
    }
    // One member with a long statement.
    for (int n = 0; n < 1000; ++n)
        db.Execute(QStringLiteral("INSERT INTO debts (member_id, amount, date, type) VALUES (1, 18, '%1', 0)")
                       .arg(dateOf(n)));
    db.CommitTransaction();
}

// The order of the fields matters, since they are destroyed in reverse: the pane goes first, then
// the guard, the program and last the folder that holds the database file.
struct Fixture {
    QTemporaryDir folder;
    CVelmo2App program;
    std::optional<AutoOpenDatabase::AutoIncrement> guard;
    std::unique_ptr<CBkAdvancedDlg> pane;

    Fixture()
    {
        // The path must be set before OpenDatabase(), so that the file is made in the temporary
        // folder.
        program.databasePathOverride = folder.filePath(QStringLiteral("bench.dat"));
        delete program.OpenDatabase();
        guard.emplace(&program.database);
        fillAccounts(*program.database.GetDatabase());
        pane = std::make_unique<CBkAdvancedDlg>(&program.database);
        pane->Create();
    }
};

void BM_MembersRemaindersOver10000MembersAnd100000Rows(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state) {
        fixture.pane->FillMembers();
        benchmark::DoNotOptimize(fixture.pane->membersGrid()->GetRowCount());
    }
    // The rate counts the 100,000 generated rows for each pass and leaves out the 1,000 extra
    // debts of member 1.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_MembersRemaindersOver10000MembersAnd100000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StatementOfAMemberWith1000Rows(benchmark::State& state)
{
    Fixture fixture;
    CGridCtrl* members = fixture.pane->membersGrid();
    // The member is looked up by id, so the benchmark does not depend on how the grid is sorted.
    // Row 0 is skipped.
    int row = 1;
    while (row < members->GetRowCount() && members->GetItemText(row, CBkAdvancedDlg::MemberColId) != u"1")
        ++row;
    // The member is selected before the loop, so that only FillStatement() is timed.
    fixture.pane->OnMemberSelChanged(row);
    for (auto _ : state) {
        fixture.pane->FillStatement();
        benchmark::DoNotOptimize(fixture.pane->statementGrid()->GetRowCount());
    }
}
BENCHMARK(BM_StatementOfAMemberWith1000Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// Own goes with the fixture, which builds a CVelmo2App of its own for each benchmark.
int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, BenchProgram::Own); }
