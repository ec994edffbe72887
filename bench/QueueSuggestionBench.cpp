// One suggestion of members for a queue's honours over a large file: 10,000
// members in the queue, 100,000 personal dates and 100,000 aliot, with four
// weeks of coming events (the usual, which reads only the personal dates of
// those weeks) and with a whole year of them (which reads them all).
#include <benchmark/benchmark.h>

#include "aliyot/QueueSuggestion.h"
#include "app/DatabaseSchema.h"
#include "calendar/CalendarArithmetic.h"
#include "core/SQLiteDatabase.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

constexpr int kMembers = 10000;
constexpr int kRows = 100000;

void fillFile(SQLite::Database& db)
{
    QRandomGenerator random(26);
    db.BeginTransaction();
    for (int id = 1; id <= kMembers; ++id) {
        db.Execute(QStringLiteral("insert into members (id, fname, lname, status, sex, married, birth, parasha_id, "
                                  "is_child_status) values(%1, 'F%1', 'L%1', %2, %3, %4, '19%5-0%6-1%7', %8, %9)")
                       .arg(id)
                       .arg(random.bounded(3))
                       .arg(random.bounded(2))
                       .arg(random.bounded(2))
                       .arg(40 + random.bounded(60))
                       .arg(1 + random.bounded(9))
                       .arg(random.bounded(10))
                       .arg(random.bounded(54))
                       .arg(random.bounded(20) == 0 ? 1 : 0));
        db.Execute(QStringLiteral("insert into members_queue_type (member_id, queue_type_id) values(%1, 1)").arg(id));
        if (random.bounded(4) != 0)
            db.Execute(QStringLiteral("insert into queue_positions (member_id, queue_type_id, last_date) values(%1, 1, "
                                      "'20%2-%3-15')")
                           .arg(id)
                           .arg(15 + random.bounded(10))
                           .arg(1 + random.bounded(12), 2, 10, QLatin1Char('0')));
    }
    const int codes[] = {1, 2, 3, 4, 5, 6, 20, 30, 7, 8, 9, 10, 11, 12};
    for (int i = 0; i < kRows; ++i) {
        const bool reading = random.bounded(10) == 0;
        db.Execute(QStringLiteral("insert into member_prefs (member_id, date, pref, comment, hebmonth, hebday) "
                                  "values(%1, '', %2, '', %3, %4)")
                       .arg(1 + random.bounded(kMembers))
                       .arg(reading ? -100 - int(random.bounded(54)) : int(random.bounded(5)) - 2)
                       .arg(reading ? 0 : codes[random.bounded(14)])
                       .arg(reading ? 0 : int(random.bounded(1, 30))));
        db.Execute(QStringLiteral("insert into aliot (member_id, type, date) values(%1, %2, '20%3-%4-%5')")
                       .arg(1 + random.bounded(kMembers))
                       .arg(random.bounded(14))
                       .arg(15 + random.bounded(10))
                       .arg(1 + random.bounded(12), 2, 10, QLatin1Char('0'))
                       .arg(1 + random.bounded(28), 2, 10, QLatin1Char('0')));
    }
    db.CommitTransaction();
}

void BM_SuggestMembers(benchmark::State& state)
{
    QTemporaryDir dir;
    SQLite::Database db;
    db.Open(dir.filePath("bench.dat"));
    CreateDatabaseTables(&db);
    db.Execute(QStringLiteral("insert into queue_type (id, desc) values(1, 'Aliyah')"));
    fillFile(db);
    QueueSuggestionInput input;
    input.queueTypeId = 1;
    input.date = HebrewDate(13, 3, 5785); // a Shabbat
    input.today = CivilDate(11, 12, 2024);
    input.options.MaxFutureEventsWeeks = int(state.range(0));
    input.options.MaxMemberChildren = 2;
    std::size_t shown = 0;
    for (auto _ : state)
        shown += SuggestQueueCandidates(&db, input).value_or(std::vector<QueueCandidate>()).size();
    state.counters["candidates"] = double(shown) / double(state.iterations());
}
BENCHMARK(BM_SuggestMembers)->Arg(4)->Arg(52)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
