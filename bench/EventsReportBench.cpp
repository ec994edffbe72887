// The events and chiuvs report over a large members file: a whole Hebrew
// year of events and chiuvs, one query per day of every week's window in
// both passes and one reading query per Shabbat.
#include <benchmark/benchmark.h>

#include "app/DatabaseSchema.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/WeeklyReadings.h"
#include "core/SQLiteDatabase.h"
#include "members/PersonalDates.h"
#include "schedule/EventsReportRows.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

constexpr int kMembers = 10000;
constexpr int kPersonalDates = 30000;
constexpr int kYear = 5786;

void fillMembers(SQLite::Database& db)
{
    QRandomGenerator random(39);
    db.BeginTransaction();
    for (int id = 1; id <= kMembers; ++id)
        db.Execute(QStringLiteral("insert into members (id, fname, lname, sex, married, partner_id, birth, wedding, "
                                  "parasha_id) values(%1, 'First%1', 'Last%2', %3, %4, %5, '19%6-0%7-1%8', "
                                  "'19%9-0%7-2%8', %10)")
                       .arg(id)
                       .arg(id % 700)
                       .arg(id % 2)
                       .arg(random.bounded(2))
                       .arg(id % 2 ? id - 1 : id + 1)
                       .arg(40 + random.bounded(60))
                       .arg(1 + random.bounded(9))
                       .arg(random.bounded(10))
                       .arg(60 + random.bounded(40))
                       .arg(random.bounded(10) == 0 ? QString::number(random.bounded(123)) : QStringLiteral("NULL")));
    const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const qint64 prefs[] = {PersonalDates::Obligation, PersonalDates::Birthday, PersonalDates::WeddingAnniversary};
    for (int i = 0; i < kPersonalDates; ++i) {
        const bool reading = random.bounded(20) == 0;
        db.Execute(QStringLiteral("insert into member_prefs (member_id, date, pref, comment, hebyear, hebmonth, hebday) "
                                  "values(%1, '1990-01-01', %2, 'comment %1', NULL, %3, %4)")
                       .arg(1 + random.bounded(kMembers))
                       .arg(reading ? PersonalDates::ReadingPreference(int(random.bounded(123))) : prefs[random.bounded(3)])
                       .arg(reading ? 0 : codes[random.bounded(12)])
                       .arg(reading ? 0 : int(random.bounded(1, 30))));
    }
    db.CommitTransaction();
}

void BM_HebrewYearOfEventsAndChiuvs(benchmark::State& state)
{
    QTemporaryDir dir;
    SQLite::Database db;
    db.Open(dir.filePath("bench.dat"));
    CreateDatabaseTables(&db);
    fillMembers(db);
    EventReportRequest request;
    request.reportDate = HebrewDate(1, 8, kYear);
    request.oneShabbat = false;
    request.ignoreWomen = false;
    request.readingAsBirthday = true;
    request.place = ParashaIsrael;
    qint64 lines = 0;
    for (auto _ : state)
        lines += BuildReport(&db, request).lineCount;
    state.counters["lines"] = double(lines) / double(state.iterations());
}
BENCHMARK(BM_HebrewYearOfEventsAndChiuvs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
