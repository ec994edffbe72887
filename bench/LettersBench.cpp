// The letters window: its recipients over a large congregation (10,000
// members queried, sorted by name and put into the check list, as every
// filter change does), and a stored letter opened whatever its lines: one
// word or one paragraph of up to a million characters, rich or plain (the
// aim is under a second).
#include <benchmark/benchmark.h>

#include "support/WindowBenchmarks.h"

#include "app/DatabaseSchema.h"
#include "core/SQLiteDatabase.h"
#include "letters/CLetterMainDlg.h"
#include "platform/widgets/CBalloonHelp.h"
#include "ui/CChkListBox.h"
#include "ui/CRichTextBox.h"

#include <QApplication>
#include <QAbstractTextDocumentLayout>
#include <QTemporaryDir>
#include <QTextDocument>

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

enum LetterKind { RichWord, RichParagraph, PlainWord };

// A body of `length` characters in one paragraph: one word, or words of five letters.
QString storedBody(LetterKind kind, int length)
{
    QString text(length, u'x');
    if (kind == RichParagraph) {
        for (int i = 5; i < length; i += 6)
            text[i] = u' ';
    }
    return kind == PlainWord ? text : "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 " + text + "\\par}";
}

void BM_OpenStoredLetter(benchmark::State& state)
{
    const auto kind = LetterKind(state.range(0));
    const int length = int(state.range(1));
    QTemporaryDir dir;
    SQLite::Database db;
    db.Open(dir.filePath("bench.dat"));
    CreateDatabaseTables(&db);
    db.Execute(QStringLiteral("insert into letters (subject, body, plain) values ('Long', '%1', %2)")
                   .arg(storedBody(kind, length))
                   .arg(kind == PlainWord ? 1 : 0));
    CLetterMainDlg window(nullptr, &db);
    window.Create();
    for (auto _ : state) {
        window.OnSubjectSelected(0);
        // The editor lays out in steps from the event loop: all of them count.
        benchmark::DoNotOptimize(window.editor()->document()->documentLayout()->documentSize());
        QApplication::processEvents();
        state.PauseTiming();
        qDeleteAll(window.findChildren<CBalloonHelp*>());
        state.ResumeTiming();
    }
    state.SetLabel(kind == RichWord ? "rich, one word" : kind == RichParagraph ? "rich, one paragraph" : "plain, one word");
}
BENCHMARK(BM_OpenStoredLetter)
    ->ArgsProduct({{RichWord, RichParagraph, PlainWord}, {100'000, 300'000, 1'000'000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, BenchProgram::Own); }
