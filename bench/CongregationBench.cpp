// What an office waits for on a real congregation's file, and on one twice its
// size (the argument): 2,000 families of 10,000 members with 100,000 personal
// dates, 100,000 aliyot, 100,000 bookkeeping rows and 20,000 receipts. Each
// benchmark runs the program's own code from the window or report the user
// opens; the times at both sizes show how the cost grows with the data.
#include <benchmark/benchmark.h>

#include "support/Congregation.h"
#include "support/WindowBenchmarks.h"

#include "aliyot/AliyotList.h"
#include "aliyot/CManageQueuesDlg.h"
#include "aliyot/QueueSuggestion.h"
#include "app/CVelmo2App.h"
#include "app/DatabaseFileCheck.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/WeeklyReadings.h"
#include "core/AutoOpenDatabase.h"
#include "core/SQLiteDatabase.h"
#include "letters/CLetterMainDlg.h"
#include "members/CMemberPreferencesDlg.h"
#include "platform/widgets/CGridCtrl.h"
#include "receipts/CBkReceiptsDlg.h"
#include "schedule/EventsReportRows.h"
#include "ui/CRichTextBox.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <unistd.h>

#include <memory>
#include <optional>

namespace {

using Program = CongregationProgram;

void scales(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond); }

// One e-mail of the mailing to every member: the letter with the member's
// balance and account statement, built as the e-mail worker builds it.
void BM_MailingMessageWithStatement(benchmark::State& state)
{
    Program program(int(state.range(0)));
    CLetterMainDlg window(nullptr, program.db());
    window.Create();
    window.subjectBox()->setEditText(QStringLiteral("Dues of [2]"));
    window.editor()->setPlainText(QStringLiteral("Dear [0],\nyour balance is [4].\nThank you."));
    window.pressButton(CLetterMainDlg::AttachStatement);
    window.pressButton(CLetterMainDlg::SelectAll);
    window.PrepareEmail();
    const int count = window.GetMessageCount();
    if (count == 0) {
        state.SkipWithError("no message to build");
        return;
    }
    int i = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        QString subject;
        QString html;
        window.GetMessage(i++ % count, subject, html);
        bytes += html.size();
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["messages"] = count;
}
BENCHMARK(BM_MailingMessageWithStatement)->Apply(scales)->Unit(benchmark::kMicrosecond);

// The receipts tab with every date and the printed receipts ticked too.
void BM_ReceiptsTabWithPrinted(benchmark::State& state)
{
    Program program(int(state.range(0)));
    CBkReceiptsDlg pane(&program.app.database);
    pane.Create();
    pane.CheckDlgButton(CBkListPane::AllDates, BST_CHECKED);
    pane.CheckDlgButton(CBkListPane::FilterDates, BST_UNCHECKED);
    pane.CheckDlgButton(CBkReceiptsDlg::ShowPrinted, BST_CHECKED);
    pane.CheckDlgButton(CBkReceiptsDlg::ShowNotPrinted, BST_CHECKED);
    for (auto _ : state)
        pane.Refresh();
    state.counters["rows"] = pane.grid()->GetRowCount() - 1;
}
BENCHMARK(BM_ReceiptsTabWithPrinted)->Apply(scales);

// The honours suggestion for a Shabbat with 52 weeks of coming events.
void BM_Suggestion52Weeks(benchmark::State& state)
{
    Program program(int(state.range(0)));
    QueueSuggestionInput input;
    input.queueTypeId = 1;
    input.date = HebrewDate(13, 3, 5785); // a Shabbat
    input.today = CivilDate(11, 12, 2024);
    input.options.MaxFutureEventsWeeks = 52;
    input.options.MaxMemberChildren = 2;
    std::size_t shown = 0;
    for (auto _ : state)
        shown = SuggestQueueCandidates(program.db(), input).value_or(std::vector<QueueCandidate>()).size();
    state.counters["candidates"] = double(shown);
}
BENCHMARK(BM_Suggestion52Weeks)->Apply(scales);

// The events report of a whole (leap) Hebrew year, events and chiuvs.
void BM_EventsReportOfAYear(benchmark::State& state)
{
    Program program(int(state.range(0)));
    EventReportRequest request;
    request.reportDate = HebrewDate(1, 8, 5784);
    request.oneShabbat = false;
    request.ignoreWomen = false;
    request.readingAsBirthday = true;
    request.place = ParashaIsrael;
    qint64 lines = 0;
    for (auto _ : state)
        lines = BuildReport(program.db(), request).lineCount;
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_EventsReportOfAYear)->Apply(scales);

// The aliyot list of every honour, from opening to its filled grid.
void BM_AliyotListOfEveryHonour(benchmark::State& state)
{
    Program program(int(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        CManageQueuesDlg::period() = {CivilDate(1, 1, 2000), CivilDate(31, 12, 2030), true};
        CManageQueuesDlg list(nullptr, &program.app.database);
        list.Create();
        rows = list.grid()->GetRowCount() - 1;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_AliyotListOfEveryHonour)->Apply(scales);

// The personal-dates list of every member, from opening to its filled grid.
void BM_PersonalDatesListOfEveryMember(benchmark::State& state)
{
    Program program(int(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        CMemberPreferencesDlg list(nullptr, &program.app.database);
        list.Create();
        rows = list.grid()->GetRowCount() - 1;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PersonalDatesListOfEveryMember)->Apply(scales);

// The aliyot list's query read into a result table, against the same rows
// stepped through with the C API alone: the wrapper's own cost.
void BM_AliyotQueryThroughTheWrapper(benchmark::State& state)
{
    Program program(int(state.range(0)));
    AliyotListFilter filter;
    filter.datesOn = false;
    const QString sql = AliyotListQuery(filter);
    int rows = 0;
    for (auto _ : state)
        rows = program.db()->QueryTable(sql).GetRowCount();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_AliyotQueryThroughTheWrapper)->Apply(scales);

void BM_AliyotQueryRaw(benchmark::State& state)
{
    Program program(int(state.range(0)));
    AliyotListFilter filter;
    filter.datesOn = false;
    const QByteArray sql = AliyotListQuery(filter).toUtf8();
    qint64 bytes = 0;
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(program.db()->Handle(), sql.constData(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
                bytes += sqlite3_column_bytes(statement, c);
            }
        }
        sqlite3_finalize(statement);
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_AliyotQueryRaw)->Apply(scales);

// The open sequence of an ordinary start on the file.
void BM_StartOpenSequence(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Velmora2.dat"));
    QFile::copy(CongregationFile(int(state.range(0))), path);
    CVelmo2App& app = *AfxGetApp();
    app.databasePathOverride = path;
    for (auto _ : state)
        delete app.OpenDatabase();
    app.databasePathOverride.clear();
}
BENCHMARK(BM_StartOpenSequence)->Apply(scales);

// The sizes a start on another path is measured at: a congregation's file
// and one four times its size.
void startScales(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond); }

// The start on a copy of the file (another disk's, the file manager's): a
// copy is read whole before the start writes its own identity into it, under
// the window that says so. Each start is on a fresh copy.
void BM_StartOnACopiedFile(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("copy.dat"));
    const QString original = CongregationFile(int(state.range(0)));
    CVelmo2App& app = *AfxGetApp();
    app.databasePathOverride = path;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        QFile::copy(original, path);
        state.ResumeTiming();
        delete app.OpenDatabase();
        state.PauseTiming();
        app.CloseSession();
        app.databasePathOverride = path;
        state.ResumeTiming();
    }
    app.databasePathOverride.clear();
}
BENCHMARK(BM_StartOnACopiedFile)->Apply(startScales);

// Starts that reach one file by its two paths in turn (a hard link, a second
// mount of its disk): each is an ordinary start, its pages read beside the
// main window.
void BM_StartOnASecondPathToTheFile(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Velmora2.dat"));
    const QString second = folder.filePath(QStringLiteral("second path.dat"));
    QFile::copy(CongregationFile(int(state.range(0))), path);
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()) != 0) {
        state.SkipWithError("no hard link");
        return;
    }
    CVelmo2App& app = *AfxGetApp();
    app.databasePathOverride = path;
    delete app.OpenDatabase(); // the copy becomes a file of its own, noted at its first path
    int starts = 0;
    for (auto _ : state) {
        app.databasePathOverride = ++starts % 2 ? second : path;
        delete app.OpenDatabase();
    }
    app.CloseSession();
}
BENCHMARK(BM_StartOnASecondPathToTheFile)->Apply(startScales);

// Reading every page of the file for damage: what the start would wait for
// if the check did not run beside the main window.
void BM_EveryPageCheck(benchmark::State& state)
{
    SQLite::Database db;
    db.Open(CongregationFile(int(state.range(0))), SQLite::Database::OpenMode::ReadOnly);
    for (auto _ : state) {
        if (CheckDatabaseFile(db, FileCheckDepth::EveryPage) != DatabaseFileState::Usable)
            state.SkipWithError("the file is not sound");
    }
}
BENCHMARK(BM_EveryPageCheck)->Apply(scales);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, BenchProgram::Shared); }
