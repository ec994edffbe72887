// The two daily loops of members and honours over a large file: the personal
// dates of every day of a Hebrew year (filter built and run, one query per
// day, as the schedule and the suggestion do), and recalculating every queue
// position from the aliyot.
#include <benchmark/benchmark.h>

#include "aliyot/QueuePositions.h"
#include "app/DatabaseSchema.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/WeeklyReadings.h"
#include "core/SQLiteDatabase.h"
#include "members/PersonalDates.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

constexpr int kRows = 100000;
constexpr int kYear = 5784; // a leap year: every Adar clause runs

// About a tenth of the rows are readings, with month and day 0 and a pref from -100 to -222.
// Another tenth belong to a single year from 5780 to 5787. The rest have no year and take their
// month from the codes.
void fillPersonalDates(SQLite::Database& db)
{
    QRandomGenerator random(19);
    const int codes[] = {1, 2, 3, 4, 5, 6, 20, 30, 7, 8, 9, 10, 11, 12};
    db.BeginTransaction();
    for (int i = 0; i < kRows; ++i) {
        const int kind = int(random.bounded(10));
        const bool reading = kind == 0;
        const bool once = kind == 1;
        // The upper bound of bounded(1, 14) is not included, so the month is 1 to 13; in the same
        // way the day below is 1 to 30.
        const int month = reading ? 0 : once ? int(random.bounded(1, 14)) : codes[random.bounded(14)];
        db.Execute(QStringLiteral("insert into member_prefs (member_id, date, pref, comment, hebyear, hebmonth, hebday) "
                                  "values(%1, '19%2-03-11', %3, '', %4, %5, %6)")
                       .arg(i % 5000)
                       .arg(50 + i % 50)
                       .arg(reading ? -100 - int(random.bounded(123)) : int(random.bounded(3)) - 1)
                       .arg(once ? QString::number(5780 + random.bounded(8)) : QStringLiteral("NULL"))
                       .arg(month)
                       .arg(reading ? 0 : int(random.bounded(1, 31))));
    }
    db.CommitTransaction();
}

void BM_PersonalDatesOfAYear(benchmark::State& state)
{
    QTemporaryDir dir;
    SQLite::Database db;
    db.Open(dir.filePath("bench.dat"));
    CreateDatabaseTables(&db);
    fillPersonalDates(db);
    const int first = HebrewDayNumber(kYear, 1, 1);
    // The first day of the following year, used as an exclusive end, so the loop covers the year
    // whatever its length.
    const int last = HebrewDayNumber(kYear + 1, 1, 1);
    MemberPrefsFilterOptions options;
    options.withMevarchim = true;
    qint64 found = 0;
    for (auto _ : state) {
        for (int day = first; day < last; ++day) {
            // The filter differs from day to day, so it is built inside the timed loop together
            // with its query. It is appended right after "where", so it must be a complete
            // condition and not empty.
            const QString filter = BuildMemberPrefsDateFilter(HebrewDateOfDayNumber(day), options, ParashaIsrael);
            found += db.QueryTable(QStringLiteral("select id, member_id, pref from member_prefs where ") + filter)
                         .GetRowCount();
        }
    }
    // The rows found are summed over all passes, and dividing gives those of one year: 12,000 rows
    // in three passes are shown as 4,000.
    state.counters["rows"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_PersonalDatesOfAYear)->Unit(benchmark::kMillisecond);

void BM_RecalculateQueuePositions(benchmark::State& state)
{
    QTemporaryDir dir;
    SQLite::Database db;
    db.Open(dir.filePath("bench.dat"));
    CreateDatabaseTables(&db);
    // Types 0 to 3 share queue type 1. The rows below draw types 0 to 11, and 4, 5, 6 and 8 get no
    // queue here, so about a third of the aliyot have no mapping from this statement.
    db.Execute("insert into aliot_types_to_queue_type values(0, 1), (1, 1), (2, 1), (3, 1), (7, 5), (9, 2), (10, 3), "
               "(11, 4)");
    QRandomGenerator random(5);
    db.BeginTransaction();
    // Some 33 aliyot for each of the 3,000 member ids from 0 to 2999, dated 2010 to 2024.
    for (int i = 0; i < kRows; ++i)
        db.Execute(QStringLiteral("insert into aliot (member_id, type, date) values(%1, %2, '20%3-%4-%5')")
                       .arg(random.bounded(3000))
                       .arg(random.bounded(12))
                       .arg(10 + random.bounded(15))
                       .arg(1 + random.bounded(12), 2, 10, QLatin1Char('0'))
                       .arg(1 + random.bounded(28), 2, 10, QLatin1Char('0')));
    db.CommitTransaction();
    for (auto _ : state)
        if (RecalculateAllQueuePositions(&db) != 0)
            state.SkipWithError("recalculation failed");
}
BENCHMARK(BM_RecalculateQueuePositions)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
