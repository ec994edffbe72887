// The choose-members picker over a large congregation's file: ">>" moving
// 10,000 members to the chosen list (to take well under 0.3 s), "<<" moving
// them back, and ">" on every other row, which must stay linear in the rows.
#include "app/CVelmo2App.h"
#include "core/AutoOpenDatabase.h"
#include "core/SQLiteDatabase.h"
#include "members/CChooseMembersDlg.h"
#include "platform/widgets/CGridCtrl.h"

#include <benchmark/benchmark.h>

#include "support/WindowBenchmarks.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTemporaryDir>

namespace {

// Times the picker's move buttons on a generated members file. Each benchmark opens the file
// through the shared program, creates one picker and reuses it for all five passes, so every pass
// must put the lists back as it found them, with the clock paused. MembersFile gives the shared
// program back without its path override, ready for the next benchmark.
constexpr int kMembers = 10000;

class MembersFile {
public:
    explicit MembersFile(CVelmo2App& app) : app_(app)
    {
        // The path has to be set before OpenDatabase, or the shared program would not open the
        // file in the temporary folder.
        app.databasePathOverride = folder_.filePath(QStringLiteral("Velmora2.dat"));
        delete app.OpenDatabase();
        guard_ = std::make_unique<AutoOpenDatabase::AutoIncrement>(&app.database);
        db = app.database.GetDatabase();
        db->BeginTransaction();
        for (int id = 1; id < kMembers; ++id) // with the guest, 10,000 rows
            db->Execute(QStringLiteral("insert into members (id, fname, lname) values(%1, 'First %1', 'Last %2')")
                            .arg(id)
                            .arg(id % 97));
        db->CommitTransaction();
    }
    ~MembersFile()
    {
        // The program outlives this object, so the guard is released by hand while the path still
        // stands; left to member destruction, it would go only after the override was cleared.
        guard_.reset();
        app_.databasePathOverride.clear();
    }

    SQLite::Database* db = nullptr;

private:
    CVelmo2App& app_;
    QTemporaryDir folder_;
    std::unique_ptr<AutoOpenDatabase::AutoIncrement> guard_;
};

CGridCtrl* grid(CChooseMembersDlg& d, int id) { return qobject_cast<CGridCtrl*>(d.item(id)); }

void BM_ChooseAllMembers(benchmark::State& state)
{
    MembersFile file(*AfxGetApp());
    // Declared after the file, so the picker is destroyed first, while the database it was given
    // is still held.
    CChooseMembersDlg picker(nullptr, file.db);
    picker.Create();
    size_t chosen = 0;
    for (auto _ : state) {
        picker.pressButton(CChooseMembersDlg::ChooseAll);
        // Counting the chosen members falls inside the timed part along with the move.
        chosen = picker.GetChosenMembers().size();
        state.PauseTiming();
        picker.pressButton(CChooseMembersDlg::UnchooseAll);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(chosen);
}
BENCHMARK(BM_ChooseAllMembers)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UnchooseAllMembers(benchmark::State& state)
{
    MembersFile file(*AfxGetApp());
    CChooseMembersDlg picker(nullptr, file.db);
    picker.Create();
    for (auto _ : state) {
        state.PauseTiming();
        picker.pressButton(CChooseMembersDlg::ChooseAll);
        state.ResumeTiming();
        picker.pressButton(CChooseMembersDlg::UnchooseAll);
    }
}
BENCHMARK(BM_UnchooseAllMembers)->Unit(benchmark::kMillisecond)->Iterations(5);

// Half the rows selected, scattered over the list.
void BM_ChooseEveryOtherMember(benchmark::State& state)
{
    MembersFile file(*AfxGetApp());
    CChooseMembersDlg picker(nullptr, file.db);
    picker.Create();
    CGridCtrl* members = grid(picker, CChooseMembersDlg::MembersGrid);
    for (auto _ : state) {
        state.PauseTiming();
        QItemSelection every;
        // Taking every second row makes each selected row a range of its own: 10,000 rows give
        // 5,000 ranges, with no neighbours to merge.
        for (int row = 0; row < members->model()->rowCount(); row += 2)
            every.select(members->model()->index(row, 0), members->model()->index(row, 2));
        // The selection is made afresh in each pass because the moves before it changed the rows.
        members->selectionModel()->select(every, QItemSelectionModel::ClearAndSelect);
        state.ResumeTiming();
        picker.pressButton(CChooseMembersDlg::Choose);
        state.PauseTiming();
        picker.pressButton(CChooseMembersDlg::UnchooseAll);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChooseEveryOtherMember)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, BenchProgram::Shared); }
