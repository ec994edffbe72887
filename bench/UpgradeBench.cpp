// Upgrading a file of the oldest schema holding 10,000 members and 50,000
// bookkeeping rows to the current version, as the first start after an
// update does; and a file twice that size (the argument). The members hold
// every weekly reading's name, in both languages.
#include <benchmark/benchmark.h>

#include "../tests/app/OlderDatabaseFixture.h"
#include "app/DatabaseSchema.h"
#include "app/DatabaseUpgrade.h"
#include "core/SQLiteDatabase.h"
#include "core/SettingsTable.h"
#include "core/TextQuoting.h"
#include "calendar/WeeklyReadings.h"
#include "settings/Velmo2Settings.h"

#include <QFile>
#include <QTemporaryDir>

// The fixture builder is shared with the tests.
#include "../tests/app/OlderDatabaseFixture.cpp"

namespace {

constexpr int kMembers = 10000;
constexpr int kCredits = 20000;
constexpr int kDebts = 20000;
constexpr int kReceipts = 10000;

void fillOldestFile(const QString& path, int scale)
{
    const char16_t* const* names[] = {GetParashaNames(false), GetParashaNames(true)};
    SQLite::Database db;
    db.Open(path);
    BuildOlderSchema(db, 0);
    db.BeginTransaction();
    for (int i = 1; i <= kMembers * scale; ++i) {
        db.Execute(QStringLiteral(
            "insert into members (id, fname, lname, birth, wedding, mitzva, parasha, fees, last_alia, ole) "
            "values(%1, 'Member %1', 'O''Name', '19%2-0%3-1%4', '20%2-0%4-2%3', '19%2-0%3-1%4', '%7', %5, "
            "'2020-01-0%3', %6)")
                       .arg(i)
                       .arg(10 + i % 80)
                       .arg(1 + i % 9)
                       .arg(i % 10)
                       .arg(i % 3)
                       .arg(i % 2)
                       .arg(SqlQuote(QString::fromUtf16(names[i % 2][i % 123]))));
    }
    for (int i = 1; i <= kReceipts * scale; ++i)
        db.Execute(QStringLiteral(
            "insert into receipts (id, member_id, amount, credit_id, date) values(%1, %2, 100, %1, '2015-01-01')")
                       .arg(i)
                       .arg(1 + i % (kMembers * scale)));
    for (int i = 1; i <= kCredits * scale; ++i)
        db.Execute(QStringLiteral(
            "insert into credits (id, member_id, amount, receipt_id, date) values(%1, %2, %3, %4, '2015-01-01')")
                       .arg(i)
                       .arg(1 + i % (kMembers * scale))
                       .arg(i % 2 ? 0 : 50)
                       .arg(i <= kReceipts * scale ? i : -1));
    for (int i = 1; i <= kDebts * scale; ++i)
        db.Execute(QStringLiteral(
            "insert into debts (id, member_id, amount, date, alia_id) values(%1, %2, 18, '2015-01-01', -1)")
                       .arg(i)
                       .arg(1 + i % (kMembers * scale)));
    db.CommitTransaction();
}

void BM_UpgradeOldestFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString oldest = dir.filePath("oldest.dat");
    const int scale = int(state.range(0));
    fillOldestFile(oldest, scale);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = dir.filePath(QStringLiteral("run%1.dat").arg(run++));
        QFile::copy(oldest, path);
        SQLite::Database db;
        db.Open(path);
        Velmo2Settings settings;
        UpgradeContext context;
        context.settings = &settings;
        context.saveSettings = [&](SQLite::Database& connection) {
            return SaveSerializable(QStringLiteral("Velmo2Settings"), &connection, &settings);
        };
        context.backupFolder = dir.filePath(QStringLiteral("Backups%1").arg(run));
        state.ResumeTiming();

        CreateDatabaseTables(&db);
        const UpgradeResult result = UpgradeDatabase(db, context);
        if (result.status != UpgradeResult::Upgraded)
            state.SkipWithError("the upgrade did not complete cleanly");
    }
    state.counters["members"] = kMembers * scale;
    state.counters["bookkeeping rows"] = (kCredits + kDebts + kReceipts) * scale;
    state.counters["rows/s"] = benchmark::Counter(
        double(kMembers + kCredits + kDebts + kReceipts) * scale * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UpgradeOldestFile)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
