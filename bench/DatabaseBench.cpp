// Inserting and reading back member rows through the database wrapper, as the
// member screens and imports do: one statement per row inside a transaction,
// and one query that materialises every row.
#include <benchmark/benchmark.h>

#include "app/DatabaseSchema.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"

#include <QTemporaryDir>

namespace {

// Measures writing and reading 10,000 member rows, each benchmark against a temporary database of
// its own. The rows come from fill, which runs one generated statement per row inside a single
// transaction. The insert benchmark makes a new database for each iteration with the clock stopped
// and times the filling; the read benchmark fills once before its loop and times the query.
constexpr int kMembers = 10000;

// The six values go in through one arg call, so a percent sign inside a value is not taken for a
// placeholder. O'Cohen goes through SqlQuote because its apostrophe would otherwise end the SQL
// literal. For i = 7 the phone is 02-5550007 and the birth date 1957-08-17.
QString insertStatement(int i)
{
    return QStringLiteral("insert into members (fname, lname, city, phone, birth, comment) "
                          "values('%1', '%2', '%3', '%4', '%5', '%6')")
        .arg(SqlQuote(QStringLiteral("ישראל %1").arg(i)), SqlQuote(QStringLiteral("O'Cohen")),
            SqlQuote(QStringLiteral("ירושלים")), QStringLiteral("02-555%1").arg(i, 4, 10, QLatin1Char('0')),
            QStringLiteral("19%1-0%2-1%3").arg(50 + i % 50).arg(1 + i % 9).arg(i % 10),
            SqlQuote(QStringLiteral("member number %1").arg(i)));
}

void fill(SQLite::Database& db)
{
    db.BeginTransaction();
    for (int i = 0; i < kMembers; ++i)
        db.Execute(insertStatement(i));
    db.CommitTransaction();
}

void BM_InsertMembers(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Declared before db, so the folder is removed after the database object is gone.
        QTemporaryDir dir;
        SQLite::Database db;
        db.Open(dir.filePath("bench.dat"));
        CreateDatabaseTables(&db);
        state.ResumeTiming();
        fill(db);
    }
    state.counters["rows/s"] = benchmark::Counter(double(kMembers) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InsertMembers)->Unit(benchmark::kMillisecond);

void BM_ReadMembers(benchmark::State& state)
{
    QTemporaryDir dir;
    SQLite::Database db;
    db.Open(dir.filePath("bench.dat"));
    CreateDatabaseTables(&db);
    fill(db);
    qint64 cells = 0;
    for (auto _ : state) {
        SQLite::TablePtr table = db.Query(QStringLiteral("select * from members order by lname, fname"));
        if (table->GetRowCount() != kMembers)
            state.SkipWithError("rows missing");
        cells += qint64(table->GetRowCount()) * table->GetColumnCount();
        benchmark::DoNotOptimize(table->Value(QStringLiteral("fname")));
    }
    state.counters["rows/s"] = benchmark::Counter(double(kMembers) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["cells/s"] = benchmark::Counter(double(cells), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadMembers)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
