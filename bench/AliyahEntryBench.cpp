// The aliyah entry's last-name suggestions over a large congregation: 10,000
// members loaded into the autocomplete edit and narrowed by a typed prefix.
#include <benchmark/benchmark.h>

#include "app/DatabaseSchema.h"
#include "core/SQLiteDatabase.h"
#include "ui/CACEdit.h"

#include <QApplication>
#include <QCompleter>
#include <QTemporaryDir>

namespace {

// Fills a temporary database with made-up members once, then times building a fresh edit, loading
// the members into its suggestions and narrowing them to one prefix. Only the loop over state is
// timed, so the inserts do not count.
constexpr int kMembers = 10000;

void BM_LastNameSuggestionsLoadedAndNarrowed(benchmark::State& state)
{
    QTemporaryDir dir;
    SQLite::Database db;
    db.Open(dir.filePath("bench.dat"));
    CreateDatabaseTables(&db);
    const char* const last[] = {"Cohen", "Levi", "Mizrahi", "Peretz", "Biton", "Friedman", "Katz", "Azulay"};
    db.BeginTransaction();
    // id % 8 picks the name and id % 97 the number after it: id 8 becomes Cohen8, id 104 Cohen7.
    // One in eight, 1,250 of the 10,000, is a Cohen.
    for (int id = 1; id <= kMembers; ++id)
        db.Execute(QStringLiteral("insert into members (id, fname, lname) values(%1, 'First%1', '%2%3')")
                       .arg(id)
                       .arg(QLatin1String(last[id % 8]))
                       .arg(id % 97));
    db.CommitTransaction();
    qint64 shown = 0;
    for (auto _ : state) {
        CACEdit edit;
        SQLite::TablePtr rows = db.Query(QStringLiteral("SELECT id,lname,fname FROM members WHERE deleted=0 AND dead=0"));
        for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow())
            edit.AddString(QStringLiteral("%1 %2").arg(rows->Value(1), rows->Value(2)), rows->Value(0).toInt());
        edit.suggestions()->setCompletionPrefix(QStringLiteral("Coh"));
        shown += edit.suggestions()->completionCount();
    }
    benchmark::DoNotOptimize(shown);
}
BENCHMARK(BM_LastNameSuggestionsLoadedAndNarrowed)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
