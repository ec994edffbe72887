// What an office waits for on a real congregation's file, and on one twice its
// size (the argument): 2,000 families of 10,000 members with 100,000 personal
// dates, 100,000 aliyot, 100,000 bookkeeping rows and 20,000 receipts. Each
// benchmark runs the program's own code from the window or report the user
// opens; the times at both sizes show how the cost grows with the data.
#include <benchmark/benchmark.h>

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
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>

namespace {

constexpr int kFamilies = 2000;
constexpr int kMembersPerFamily = 5;
constexpr int kPersonalDates = 100000;
constexpr int kAliyot = 100000;
constexpr int kDebts = 50000;
constexpr int kCredits = 50000;
constexpr int kReceipts = 20000;

// Binds the values in order and runs the prepared insert once.
class Insert {
public:
    Insert(sqlite3* handle, const char* sql) { sqlite3_prepare_v2(handle, sql, -1, &statement_, nullptr); }
    ~Insert() { sqlite3_finalize(statement_); }
    template <class... Values> void operator()(const Values&... values)
    {
        int column = 0;
        (bind(++column, values), ...);
        sqlite3_step(statement_);
        sqlite3_reset(statement_);
    }

private:
    void bind(int column, qint64 value) { sqlite3_bind_int64(statement_, column, value); }
    void bind(int column, int value) { sqlite3_bind_int64(statement_, column, value); }
    void bind(int column, double value) { sqlite3_bind_double(statement_, column, value); }
    void bind(int column, const QString& value)
    {
        const QByteArray text = value.toUtf8();
        sqlite3_bind_text(statement_, column, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    sqlite3_stmt* statement_ = nullptr;
};

QString dayOf(QRandomGenerator& random, int firstYear, int years)
{
    return QString::asprintf("%04d-%02d-%02d", firstYear + int(random.bounded(years)), 1 + int(random.bounded(12)),
        1 + int(random.bounded(28)));
}

void fillCongregation(SQLite::Database& db, int scale)
{
    QRandomGenerator random(61);
    sqlite3* handle = db.Handle();
    const int members = kFamilies * kMembersPerFamily * scale;
    db.BeginTransaction();
    db.Execute(QStringLiteral("insert or ignore into queue_type (id, desc) values(1, 'Aliyah')"));
    {
        Insert member(handle,
            "insert into members (id, fname, lname, status, sex, married, partner_id, birth, wedding, mitzva, "
            "parasha_id, email, address, city, is_child_status) values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Insert queueMember(handle, "insert into members_queue_type (member_id, queue_type_id) values(?, 1)");
        Insert position(handle, "insert into queue_positions (member_id, queue_type_id, last_date) values(?, 1, ?)");
        for (int id = 1; id <= members; ++id) {
            const int place = (id - 1) % kMembersPerFamily; // father, mother, three children
            const bool parent = place < 2;
            member(id, QStringLiteral("First%1").arg(id), QStringLiteral("Family%1").arg((id - 1) / kMembersPerFamily),
                int(random.bounded(3)), place == 1 ? 1 : int(random.bounded(2)), parent ? 1 : 0,
                parent ? (place == 0 ? id + 1 : id - 1) : 0, dayOf(random, parent ? 1950 : 1990, 30),
                parent ? dayOf(random, 1975, 30) : QString(), dayOf(random, 1963, 40), int(random.bounded(54)),
                QStringLiteral("member%1@example.org").arg(id), QStringLiteral("%1 Herzl Street").arg(id % 200),
                QStringLiteral("Jerusalem"), parent ? 0 : 1);
            queueMember(id);
            if (random.bounded(4) != 0)
                position(id, dayOf(random, 2015, 10));
        }
    }
    {
        Insert pref(handle, "insert into member_prefs (member_id, date, pref, comment, hebyear, hebmonth, hebday) "
                            "values(?, ?, ?, ?, NULL, ?, ?)");
        const int codes[] = {1, 2, 3, 4, 5, 6, 20, 30, 7, 8, 9, 10, 11, 12};
        for (int i = 0; i < kPersonalDates * scale; ++i) {
            const bool reading = random.bounded(10) == 0;
            pref(1 + int(random.bounded(members)), dayOf(random, 1950, 70),
                reading ? -100 - int(random.bounded(54)) : int(random.bounded(4)) - 2, QStringLiteral("note %1").arg(i),
                reading ? 0 : codes[random.bounded(14)], reading ? 0 : 1 + int(random.bounded(29)));
        }
    }
    {
        Insert alia(handle, "insert into aliot (id, member_id, type, date, comment) values(?, ?, ?, ?, '')");
        Insert debt(handle, "insert into debts (member_id, amount, comment, date, type, alia_id) values(?, ?, ?, ?, ?, ?)");
        for (int id = 1; id <= kAliyot * scale; ++id) {
            const int memberId = 1 + int(random.bounded(members));
            const QString date = dayOf(random, 2015, 10);
            alia(id, memberId, int(random.bounded(12)), date);
            if (id % 2 == 0)
                debt(memberId, double(18 * (1 + random.bounded(10))), QStringLiteral("Aliyah"), date, 0, id);
        }
    }
    {
        Insert credit(handle, "insert into credits (id, member_id, main_id, amount, comment, receipt_id, date, means, "
                              "reference) values(?, ?, ?, ?, 'Payment', NULL, ?, ?, ?)");
        for (int id = 1; id <= kCredits * scale; ++id)
            credit(id, 1 + int(random.bounded(members)), id, double(50 + random.bounded(500)), dayOf(random, 2015, 10),
                -1 - int(random.bounded(5)), QString::number(id));
        Insert receipt(handle, "insert into receipts (id, member_id, credit_ids, amount, printed, is_donation, date, "
                               "lname, fname) values(?, ?, ?, 100, ?, 1, ?, 'Family', 'First')");
        for (int id = 1; id <= kReceipts * scale; ++id)
            receipt(id, 1 + int(random.bounded(members)), QString::number(id), random.bounded(4) != 0 ? 1 : 0,
                dayOf(random, 2015, 10));
        db.Execute(QStringLiteral("update credits set receipt_id=id where id <= %1").arg(kReceipts * scale));
    }
    {
        Insert debt(handle, "insert into debts (member_id, amount, comment, date, type) values(?, ?, 'Dues', ?, 1)");
        for (int i = kAliyot * scale / 2; i < kDebts * scale; ++i)
            debt(1 + int(random.bounded(members)), double(100 + random.bounded(900)), dayOf(random, 2015, 10));
    }
    db.CommitTransaction();
}

// One file of each size, made once for all the benchmarks of the run and
// copied for each, so that none sees another's changes.
QString congregationFile(int scale)
{
    static QTemporaryDir folder;
    static std::map<int, QString> files;
    if (auto made = files.find(scale); made != files.end())
        return made->second;
    const QString path = folder.filePath(QStringLiteral("congregation%1.dat").arg(scale));
    CVelmo2App& maker = *AfxGetApp();
    maker.databasePathOverride = path;
    delete maker.OpenDatabase();
    {
        AutoOpenDatabase::AutoIncrement guard(&maker.database);
        fillCongregation(*maker.database.GetDatabase(), scale);
    }
    maker.databasePathOverride.clear();
    return files[scale] = path;
}

// The program opened on a fresh copy of the congregation's file.
class Program {
public:
    explicit Program(int scale)
    {
        const QString path = folder_.filePath(QStringLiteral("Velmora2.dat"));
        QFile::copy(congregationFile(scale), path);
        app.databasePathOverride = path;
        delete app.OpenDatabase();
        guard_.emplace(&app.database);
    }
    ~Program() { app.databasePathOverride.clear(); }
    SQLite::Database* db() { return app.database.GetDatabase(); }

    CVelmo2App& app = *AfxGetApp();

private:
    QTemporaryDir folder_;
    std::optional<AutoOpenDatabase::AutoIncrement> guard_;
};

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
    QFile::copy(congregationFile(int(state.range(0))), path);
    CVelmo2App& app = *AfxGetApp();
    app.databasePathOverride = path;
    for (auto _ : state)
        delete app.OpenDatabase();
    app.databasePathOverride.clear();
}
BENCHMARK(BM_StartOpenSequence)->Apply(scales);

// Reading every page of the file for damage: what the start would wait for
// if the check did not run beside the main window.
void BM_EveryPageCheck(benchmark::State& state)
{
    SQLite::Database db;
    db.Open(congregationFile(int(state.range(0))), SQLite::Database::OpenMode::ReadOnly);
    for (auto _ : state) {
        if (CheckDatabaseFile(db, FileCheckDepth::EveryPage) != DatabaseFileState::Usable)
            state.SkipWithError("the file is not sound");
    }
}
BENCHMARK(BM_EveryPageCheck)->Apply(scales);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, BenchProgram::Shared); }
