// The events and chiuvs report over a large members file: a whole Hebrew
// year of events and chiuvs, one query per day of every week's window in
// both passes and one reading query per Shabbat; and that year's pages with
// the events' descriptions, where every week's entries are told apart by
// their days where they would read alike, at the usual size and at four
// times it.
#include <benchmark/benchmark.h>

#include "app/CVelmo2App.h"
#include "app/DatabaseSchema.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/WeeklyReadings.h"
#include "core/SQLiteDatabase.h"
#include "members/PersonalDates.h"
#include "platform/CDC.h"
#include "schedule/EventsReportPages.h"
#include "schedule/EventsReportRows.h"

#include <QApplication>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

constexpr int kMembers = 10000;
constexpr int kPersonalDates = 30000;
constexpr int kYear = 5786;

// scale: 1 for the usual members file, 4 for four times as many members and dates.
void fillMembers(SQLite::Database& db, int scale = 1)
{
    const int members = scale * kMembers;
    const int dates = scale * kPersonalDates;
    QRandomGenerator random(39);
    db.BeginTransaction();
    for (int id = 1; id <= members; ++id)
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
    for (int i = 0; i < dates; ++i) {
        const bool reading = random.bounded(20) == 0;
        db.Execute(
            QStringLiteral("insert into member_prefs (member_id, date, pref, comment, hebyear, hebmonth, hebday) "
                           "values(%1, '1990-01-01', %2, 'comment %1', NULL, %3, %4)")
                .arg(1 + random.bounded(members))
                .arg(reading ? PersonalDates::ReadingPreference(int(random.bounded(123))) : prefs[random.bounded(3)])
                .arg(reading ? 0 : codes[random.bounded(12)])
                .arg(reading ? 0 : int(random.bounded(1, 30))));
    }
    db.CommitTransaction();
}

EventReportRequest hebrewYearRequest()
{
    EventReportRequest request;
    request.reportDate = HebrewDate(1, 8, kYear);
    request.oneShabbat = false;
    request.ignoreWomen = false;
    request.readingAsBirthday = true;
    request.place = ParashaIsrael;
    return request;
}

void BM_HebrewYearOfEventsAndChiuvs(benchmark::State& state)
{
    QTemporaryDir dir;
    SQLite::Database db;
    db.Open(dir.filePath("bench.dat"));
    CreateDatabaseTables(&db);
    fillMembers(db);
    const EventReportRequest request = hebrewYearRequest();
    qint64 lines = 0;
    for (auto _ : state)
        lines += BuildReport(&db, request).lineCount;
    state.counters["lines"] = double(lines) / double(state.iterations());
}
BENCHMARK(BM_HebrewYearOfEventsAndChiuvs)->Unit(benchmark::kMillisecond);

// The Hebrew year's report of a members file of the scale, built once.
const EventReport& yearReport(int scale)
{
    static std::map<int, EventReport> reports;
    if (const auto found = reports.find(scale); found != reports.end())
        return found->second;
    QTemporaryDir dir;
    SQLite::Database db;
    db.Open(dir.filePath("bench.dat"));
    CreateDatabaseTables(&db);
    fillMembers(db, scale);
    return reports[scale] = BuildReport(&db, hebrewYearRequest());
}

EventReportLayout yearWithDescriptions()
{
    EventReportLayout layout;
    layout.yearLayout = true;
    layout.showDescriptions = true;
    layout.reportDate = HebrewDate(1, 8, kYear);
    layout.place = ParashaIsrael;
    return layout;
}

// The preview's first page, as it is shown: the year's pages laid out up to
// the first (the rest are counted while it is on the screen) and that page
// drawn.
void BM_YearWithDescriptionsFirstPage(benchmark::State& state)
{
    const EventReport& report = yearReport(int(state.range(0)));
    const EventReportLayout layout = yearWithDescriptions();
    QTemporaryDir folder;
    for (auto _ : state) {
        QPdfWriter writer(folder.filePath(QStringLiteral("bench.pdf")));
        writer.setResolution(600);
        CDC dc(&writer);
        const QRect page(0, 0, writer.width(), writer.height());
        EventReportPaging paging(&dc, page, report, layout);
        paging.LayOutUpTo(&dc, 1);
        DrawEventReportPage(&dc, page, 1, report, layout, paging);
    }
    state.counters["entries"] = double(report.lineCount);
}
BENCHMARK(BM_YearWithDescriptionsFirstPage)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The whole year printed: every page laid out once and drawn once, each in a
// time that does not grow with the year's size, so four times the data takes
// about four times as long (a little more: its longer member numbers wrap a
// few more entries onto second lines).
void BM_YearWithDescriptionsPrinted(benchmark::State& state)
{
    const EventReport& report = yearReport(int(state.range(0)));
    const EventReportLayout layout = yearWithDescriptions();
    QTemporaryDir folder;
    int pages = 0;
    for (auto _ : state) {
        QPdfWriter writer(folder.filePath(QStringLiteral("bench.pdf")));
        writer.setResolution(600);
        CDC dc(&writer);
        const QRect rect(0, 0, writer.width(), writer.height());
        const EventReportPaging paging = LayOutEventReport(&dc, rect, report, layout);
        pages = paging.Metrics().pageCount;
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                writer.newPage();
            DrawEventReportPage(&dc, rect, page, report, layout, paging);
        }
    }
    state.counters["pages"] = double(pages);
    state.counters["entries"] = double(report.lineCount);
}
BENCHMARK(BM_YearWithDescriptionsPrinted)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    CVelmo2App program; // the pages read their words and the synagogue's title from the program
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
