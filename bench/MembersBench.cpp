// The member picker and the members' record over a large congregation:
// loading 10,000 members and narrowing them by two typed words, and walking
// Back and Forward by last name.
#include <benchmark/benchmark.h>

#include "app/DatabaseSchema.h"
#include "core/SQLiteDatabase.h"
#include "members/CSearchMemberDlg.h"
#include "members/MemberNavigation.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

constexpr int kMembers = 10000;

void fillMembers(SQLite::Database& db)
{
    const char* const first[] = {"Avraham", "Yitzchak", "Yaakov", "Sarah", "Rivka", "Rachel", "Leah", "Moshe"};
    const char* const last[] = {"Cohen", "Levi", "Mizrahi", "Peretz", "Biton", "Friedman", "Katz", "Azulay"};
    const char* const cities[] = {"Haifa", "Jerusalem", "Tel Aviv", "Beer Sheva", "Safed"};
    // The fixed seed gives the same sequence of draws in each run, which keeps timings comparable.
    // Adding or removing a draw changes all the rows after it.
    QRandomGenerator random(7);
    db.BeginTransaction();
    // The last name gets a number from 0 to 99, as in 'Cohen42'. Births fall in 1940 to 1999, in
    // months 1 to 9, which need the literal 0 before them, and on days 10 to 19, so every date is
    // valid.
    for (int id = 1; id <= kMembers; ++id)
        db.Execute(QStringLiteral("insert into members (id, fname, lname, mname, city, birth, sex) values(%1, '%2', "
                                  "'%3%4', '', '%5', '19%6-0%7-1%8', %9)")
                       .arg(id)
                       .arg(QLatin1String(first[random.bounded(8)]), QLatin1String(last[random.bounded(8)]))
                       .arg(random.bounded(100))
                       .arg(QLatin1String(cities[random.bounded(5)]))
                       .arg(40 + random.bounded(60))
                       .arg(1 + random.bounded(9))
                       .arg(random.bounded(10))
                       .arg(random.bounded(2)));
    db.CommitTransaction();
}

// The database object is destroyed before the folder, as it is declared after it.
struct Congregation {
    QTemporaryDir dir;
    SQLite::Database db;
    Congregation()
    {
        db.Open(dir.filePath("bench.dat"));
        CreateDatabaseTables(&db);
        fillMembers(db);
    }
};

void BM_PickerLoadsAndNarrowsByTwoWords(benchmark::State& state)
{
    Congregation congregation;
    qint64 listed = 0;
    for (auto _ : state) {
        // The query is inside the loop, so each pass times both the loading of all members and the
        // narrowing.
        SQLite::TablePtr rows = congregation.db.Query(CSearchMemberDlg::MembersQuery(-1, -1));
        // By the odds of the draws, about 10,000 / 8 / 5 = 250 members are a Cohen living in
        // Haifa. The sum over all passes is kept only so that the work has a used result.
        listed += CSearchMemberDlg::MatchingRows(*rows, QStringLiteral("cohen haifa")).size();
    }
    benchmark::DoNotOptimize(listed);
}
BENCHMARK(BM_PickerLoadsAndNarrowsByTwoWords)->Unit(benchmark::kMillisecond);

void BM_ForwardByLastName(benchmark::State& state)
{
    Congregation congregation;
    const int steps = 100;
    for (auto _ : state) {
        // Every pass starts again from -1, an id that no inserted member has, so all passes walk
        // the same 100 members.
        int member = -1;
        for (int i = 0; i < steps; ++i) {
            SQLite::TablePtr next = congregation.db.Query(MemberNavigationQuery(1, true, member));
            // A failed query and an empty result both end the walk early.
            if (!next || !next->ResetRow())
                break;
            // The id in the first column becomes the starting point of the next query, so each
            // step depends on the one before, as with repeated presses of Forward.
            member = next->Value(0).toInt();
        }
        benchmark::DoNotOptimize(member);
    }
    // A hundred steps stay far from the end of 10,000 members, so each pass is counted as the full
    // 100.
    state.SetItemsProcessed(state.iterations() * steps);
}
BENCHMARK(BM_ForwardByLastName)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
