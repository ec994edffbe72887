// The members index over a large congregation's file: 10,000 members with
// 100,000 aliyot, from opening the window to its queried, filled and sorted
// grid (to take well under a second), the grid narrowed again as the user
// types a name and a city (each refill well under 0.3 s), and the window
// closed after a screen reader visited every cell (well under a second).
#include "app/CVelmo2App.h"
#include "core/AutoOpenDatabase.h"
#include "core/SQLiteDatabase.h"
#include "members/CMembersIndexDlg.h"
#include "platform/widgets/CGridCtrl.h"

#include <benchmark/benchmark.h>

#include "support/WindowBenchmarks.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QTemporaryDir>

namespace {

constexpr int kMembers = 10000;
constexpr int kAliyot = 100000;

// Fills the shared program's database once for each benchmark, and puts the program's path
// override back when it ends.
class IndexFile {
public:
    explicit IndexFile(CVelmo2App& app) : app_(app)
    {
        // Set before the opening, which would otherwise use the program's usual path.
        app.databasePathOverride = folder_.filePath(QStringLiteral("Velmora2.dat"));
        delete app.OpenDatabase();
        guard_ = std::make_unique<AutoOpenDatabase::AutoIncrement>(&app.database);
        SQLite::Database* db = app.database.GetDatabase();
        const char* const first[] = {"Avraham", "Yitzchak", "Yaakov", "Sarah", "Rivka", "Rachel", "Leah", "Moshe"};
        const char* const last[] = {"Cohen", "Levi", "Mizrahi", "Peretz", "Biton", "Friedman", "Katz", "Azulay"};
        const char* const cities[] = {"Haifa", "Jerusalem", "Tel Aviv", "Beer Sheva", "Safed"};
        db->BeginTransaction();
        // Every value follows from the id, so the file is the same in each run. Id 9 becomes
        // Yitzchak Levi9 of Safed, born 1949-05-19, married. The first name changes with each id
        // and the last name with every eighth, so the pairs of names repeat only after 64 members.
        // Members from 101 on have the one 100 ids earlier as father, and partners point at each
        // other: 9 at 10 and 10 at 9.
        for (int id = 1; id <= kMembers; ++id)
            db->Execute(QStringLiteral("insert into members (id, fname, lname, city, address, phone, birth, sex, "
                                       "married, status, father_id, partner_id, parasha_id) values(%1, '%2', '%3%4', "
                                       "'%5', 'Herzl %4', '04-8%1', '19%6-05-1%7', %8, %9, %10, %11, %12, %13)")
                            .arg(id)
                            .arg(QLatin1String(first[id % 8]), QLatin1String(last[id / 8 % 8]))
                            .arg(id % 100)
                            .arg(QLatin1String(cities[id % 5]))
                            .arg(40 + id % 60)
                            .arg(id % 10)
                            .arg(id % 2)
                            .arg(id % 3 == 0 ? 1 : 0)
                            .arg(id % 3)
                            .arg(id > 100 ? id - 100 : 0)
                            .arg(id % 2 ? id + 1 : id - 1)
                            .arg(id % 54));
        // Each member gets ten aliyot. For i = 1 the row is member 2, type 1, 2022-02-02; i =
        // 10000 wraps round to member 1.
        for (int i = 1; i <= kAliyot; ++i)
            db->Execute(QStringLiteral("insert into aliot (member_id, type, date) values(%1, %2, '%3-%4-%5')")
                            .arg(i % kMembers + 1)
                            .arg(i % 14)
                            .arg(2021 + i % 5)
                            .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                            .arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        db->CommitTransaction();
    }
    ~IndexFile()
    {
        // The guard goes first and the path after it, as the program lives on for the next
        // benchmark.
        guard_.reset();
        app_.databasePathOverride.clear();
    }

private:
    CVelmo2App& app_;
    QTemporaryDir folder_;
    std::unique_ptr<AutoOpenDatabase::AutoIncrement> guard_;
};

void BM_MembersIndexOpens(benchmark::State& state)
{
    CVelmo2App& app = *AfxGetApp();
    IndexFile file(app);
    int rows = 0;
    for (auto _ : state) {
        // The window is local to the pass, so its destruction is timed along with the opening and
        // filling.
        CMembersIndexDlg index(nullptr, &app.database);
        index.Create();
        // One row is taken off for the header.
        rows = index.grid()->GetRowCount() - 1;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_MembersIndexOpens)->Unit(benchmark::kMillisecond)->Iterations(3);

// One refill per typed character, as the timer brings them.
void BM_MembersIndexRefiltersAsTyped(benchmark::State& state)
{
    CVelmo2App& app = *AfxGetApp();
    IndexFile file(app);
    CMembersIndexDlg index(nullptr, &app.database);
    index.Create();
    const QString typed = QStringLiteral("cohen haifa");
    int rows = 0;
    for (auto _ : state) {
        // The text has 11 characters, so this makes 11 refills: "c", "co" and so on, with the
        // space as a step of its own.
        for (int length = 1; length <= typed.size(); ++length) {
            index.SetDlgItemText(CMembersIndexDlg::SearchEdit, typed.left(length));
            // The timer's handler is called directly, so no waiting time enters the measurement.
            index.OnTimer(CMembersIndexDlg::TextTimer);
        }
        // Read before the search is cleared, or the counter would show the whole list instead of
        // the narrowed one.
        rows = index.grid()->GetRowCount() - 1;
        index.SetDlgItemText(CMembersIndexDlg::SearchEdit, QString());
        index.OnTimer(CMembersIndexDlg::TextTimer);
    }
    state.counters["rows"] = rows;
    // The refill after clearing the text counts too: 11 + 1 = 12 for a pass.
    state.SetItemsProcessed(state.iterations() * (typed.size() + 1));
}
BENCHMARK(BM_MembersIndexRefiltersAsTyped)->Unit(benchmark::kMillisecond)->Iterations(3);

// Only the closing is timed: the reader's walk over every cell comes before.
void BM_MembersIndexClosesAfterAReaderWalkedIt(benchmark::State& state)
{
    CVelmo2App& app = *AfxGetApp();
    IndexFile file(app);
    // Accessibility is switched on before the windows are made, as it would be with a reader
    // running. It is state of the whole process, so it is switched off again after the loop.
    QAccessible::setActive(true);
    int cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that the window can be made while the clock is stopped and destroyed,
        // by reset(), while it runs.
        auto index = std::make_unique<CMembersIndexDlg>(nullptr, &app.database);
        index->Create();
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(index->grid())->tableInterface();
        // Cleared for each pass, so the counter gives the cells of one window and not a sum.
        cells = 0;
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                cells += table->cellAt(row, column) ? 1 : 0;
        state.ResumeTiming();
        index->EndDialog(IDCANCEL);
        index.reset();
    }
    QAccessible::setActive(false);
    state.counters["cells"] = cells;
}
BENCHMARK(BM_MembersIndexClosesAfterAReaderWalkedIt)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, BenchProgram::Shared); }
