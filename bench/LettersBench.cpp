// The letters window's recipients over a large congregation: 10,000 members
// queried, sorted by name and put into the check list, as every filter
// change does.
#include <benchmark/benchmark.h>

#include "app/DatabaseSchema.h"
#include "core/SQLiteDatabase.h"
#include "letters/CLetterMainDlg.h"
#include "ui/CChkListBox.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

constexpr int kMembers = 10000;

void BM_LoadRecipients(benchmark::State& state)
{
    QTemporaryDir dir;
    SQLite::Database db;
    db.Open(dir.filePath("bench.dat"));
    CreateDatabaseTables(&db);
    const char* const first[] = {"Avraham", "Sarah", "Moshe", "Rivka", "דוד", "רחל", "Yaakov", "Leah"};
    const char* const last[] = {"Cohen", "Levi", "Mizrahi", "פרץ", "Biton", "כהן", "Katz", "Azulay"};
    db.BeginTransaction();
    for (int id = 1; id <= kMembers; ++id)
        db.Execute(QStringLiteral("insert into members (id, fname, lname, sex, married, email) "
                                  "values(%1, '%2', '%3%4', %5, %6, 'm%1@example.org')")
                       .arg(id)
                       .arg(QString::fromUtf8(first[id % 8]), QString::fromUtf8(last[(id / 8) % 8]))
                       .arg(id % 997)
                       .arg(id % 2)
                       .arg((id / 2) % 2));
    db.CommitTransaction();
    CLetterMainDlg window(nullptr, &db);
    window.Create();
    qint64 listed = 0;
    for (auto _ : state) {
        window.LoadRecipients();
        listed += window.recipientList()->GetCount();
    }
    benchmark::DoNotOptimize(listed);
}
BENCHMARK(BM_LoadRecipients)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
