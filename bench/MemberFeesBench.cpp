// Fees and queues over a large congregation: one press of "Charge all" by
// rate for two fees over 10,000 members with 20,000 fee links, and queues
// given to every member at once.
#include <benchmark/benchmark.h>

#include "app/DatabaseSchema.h"
#include "core/SQLiteDatabase.h"
#include "members/FeeCharging.h"
#include "members/QueueAssignment.h"

#include <QTemporaryDir>

namespace {

constexpr int kMembers = 10000;

// A database opened directly, without the program around it. The folder is declared first so that
// it is removed only after the database object is gone.
struct Congregation {
    QTemporaryDir dir;
    SQLite::Database db;
    Congregation()
    {
        db.Open(dir.filePath("bench.dat"));
        CreateDatabaseTables(&db);
        db.BeginTransaction();
        // Every fiftieth member is marked dead, 200 in all, and the sex alternates between 1 for
        // odd ids and 0 for even ones.
        for (int id = 1; id <= kMembers; ++id)
            db.Execute(QStringLiteral("insert into members (id, fname, lname, dead, deleted, sex) values(%1, 'First', "
                                      "'Last', %2, 0, %3)")
                           .arg(id)
                           .arg(id % 50 == 0 ? 1 : 0)
                           .arg(id % 2));
        db.Execute(QStringLiteral("insert into member_fees (id, desc, amount) values(1, 'Yearly', 1200), (2, 'Seat', "
                                  "350.5)"));
        db.Execute(QStringLiteral("insert into queue_type (id, desc) values(1, 'Torah'), (2, 'Maftir')"));
        // The links are selected from the members table, so the members must already be inserted.
        // The two statements give 10,000 links each.
        db.Execute(QStringLiteral("insert into fees_members (fee_id, member_id) select 1, id from members where id>0"));
        db.Execute(QStringLiteral("insert into fees_members (fee_id, member_id) select 2, id from members where id>0"));
        db.CommitTransaction();
    }
};

void BM_ChargeTwoFeesByRate(benchmark::State& state)
{
    Congregation congregation;
    for (auto _ : state) {
        const int rc = ChargeFeesByRate(&congregation.db, {1, 2}, CivilDate(1, 9, 2025), QStringLiteral("Charge"));
        benchmark::DoNotOptimize(rc);
        // The charge is undone off the clock, with one call for each of the two fees, so that
        // every pass starts from the same file.
        state.PauseTiming();
        DeleteLastFeeCharge(&congregation.db);
        DeleteLastFeeCharge(&congregation.db);
        state.ResumeTiming();
    }
    // Counts the fee links, 2 x 10,000 for a pass, including those of the 200 members marked dead.
    state.SetItemsProcessed(state.iterations() * 2 * kMembers);
}
BENCHMARK(BM_ChargeTwoFeesByRate)->Unit(benchmark::kMillisecond);

void BM_AssignTwoQueuesToEveryone(benchmark::State& state)
{
    Congregation congregation;
    QueueAssignment assignment;
    assignment.ignoreQueued = false;
    // These are the ids that the fixture inserted into queue_type.
    assignment.queueTypes = {1, 2};
    // Nothing is undone between passes here: from the second pass on, the assignment works on the
    // file that the previous pass left.
    for (auto _ : state)
        benchmark::DoNotOptimize(AssignQueues(&congregation.db, assignment));
    // Counts members, not pairs of member and queue, so a pass adds 10,000 although it deals with
    // two queue types.
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_AssignTwoQueuesToEveryone)->Unit(benchmark::kMillisecond);

} // namespace

// No dialog is opened in these benchmarks, so the library's own main is enough.
BENCHMARK_MAIN();
