// The list windows of honours and personal dates over a large congregation's
// file: the aliyot list of 100,000 aliyot with 50,000 donations (to load in
// well under a second) and the preferences list of 100,000 rows, each from
// opening the window to its filled, sorted and fitted grid.
#include "aliyot/CManageQueuesDlg.h"
#include "app/CVelmo2App.h"
#include "core/AutoOpenDatabase.h"
#include "core/SQLiteDatabase.h"
#include "members/CMemberPreferencesDlg.h"
#include "platform/widgets/CGridCtrl.h"

#include <benchmark/benchmark.h>

#include "support/WindowBenchmarks.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

// Times opening the aliyot list and the preferences list over 100,000 rows each. A BenchFile gives
// each benchmark a fresh database with the members already in it, on the application object shared
// by both, and the benchmark adds its own rows in one transaction. Every timed iteration then
// constructs a window, creates it, reads its row count and destroys it.
constexpr int kMembers = 2000;

// A fresh file with the members; the rows of the benchmark come on top.
class BenchFile {
public:
    // The order matters: the path override comes before the opening, and the guard is in place
    // before the database pointer is taken. The application is held by reference and must outlive
    // this object.
    explicit BenchFile(CVelmo2App& app) : app_(app)
    {
        app.databasePathOverride = folder_.filePath(QStringLiteral("Velmora2.dat"));
        delete app.OpenDatabase();
        guard_ = std::make_unique<AutoOpenDatabase::AutoIncrement>(&app.database);
        db = app.database.GetDatabase();
        db->BeginTransaction();
        for (int id = 1; id <= kMembers; ++id)
            db->Execute(QStringLiteral("insert into members (id, fname, lname, status) values(%1, 'First%1', 'Last%2', %3)")
                            .arg(id)
                            .arg(id % 97)
                            .arg(id % 3));
        db->CommitTransaction();
    }
    ~BenchFile()
    {
        // Released before the path override is cleared. The temporary folder is a member, so it is
        // removed only after this body has finished.
        guard_.reset();
        app_.databasePathOverride.clear();
    }
    // Borrowed from the application's database; this class does not delete it.
    SQLite::Database* db = nullptr;

private:
    CVelmo2App& app_;
    QTemporaryDir folder_;
    std::unique_ptr<AutoOpenDatabase::AutoIncrement> guard_;
};

// A Shabbat or a weekday of 2020-2024, spread over the period.
QString dayOf(int i)
{
    // Days stop at 28, so the date exists in every month. For i = 13 the result is 2023-02-14, and
    // the sequence repeats after 420 values.
    return QStringLiteral("%1-%2-%3").arg(2020 + i % 5).arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
}

void BM_AliyotListOf100000Aliyot(benchmark::State& state)
{
    CVelmo2App& app = *AfxGetApp();
    BenchFile file(app);
    file.db->BeginTransaction();
    for (int i = 1; i <= 100000; ++i)
        file.db->Execute(QStringLiteral("insert into aliot (id, member_id, type, date, comment) values(%1, %2, %3, '%4', '')")
                             .arg(i)
                             .arg(i % kMembers + 1)
                             .arg(i % 12)
                             .arg(dayOf(i)));
    // Donations go to the even aliyah ids, 2 to 100,000, and carry the same date as their aliyah:
    // i = 3 belongs to aliyah 6, on 2021-07-07.
    for (int i = 1; i <= 50000; ++i)
        file.db->Execute(QStringLiteral("insert into debts (member_id, amount, alia_id, date) values(%1, 18, %2, '%3')")
                             .arg(i % kMembers + 1)
                             .arg(i * 2)
                             .arg(dayOf(i * 2)));
    file.db->CommitTransaction();
    int rows = 0;
    for (auto _ : state) {
        // Set before each window is constructed, with a range wide enough to take in every
        // generated date from 2020 to 2024.
        CManageQueuesDlg::period() = {CivilDate(1, 1, 2000), CivilDate(31, 12, 2030), true};
        CManageQueuesDlg list(nullptr, &app.database);
        list.Create();
        rows = list.grid()->GetRowCount() - 1;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_AliyotListOf100000Aliyot)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PreferencesListOf100000Rows(benchmark::State& state)
{
    CVelmo2App& app = *AfxGetApp();
    BenchFile file(app);
    file.db->BeginTransaction();
    for (int i = 1; i <= 100000; ++i) {
        const bool dated = i % 2 == 0;
        // Odd rows get an empty date. Every third row has a preference from -100 down to -149 and
        // the others have 0, so row 6 is dated 2021-07-07 with preference -106.
        file.db->Execute(QStringLiteral("insert into member_prefs (member_id, date, pref, comment, hebmonth, hebday) "
                                        "values(%1, '%2', %3, 'note', %4, %5)")
                             .arg(i % kMembers + 1)
                             .arg(dated ? dayOf(i) : QString())
                             .arg(i % 3 == 0 ? -100 - i % 50 : 0)
                             .arg(i % 12 + 1)
                             .arg(i % 29 + 1));
    }
    file.db->CommitTransaction();
    int rows = 0;
    for (auto _ : state) {
        CMemberPreferencesDlg list(nullptr, &app.database);
        list.Create();
        // One row is taken off for the headings.
        rows = list.grid()->GetRowCount() - 1;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PreferencesListOf100000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, BenchProgram::Shared); }
