// The printed pages of the events and chiuvs report: for one Shabbat a table
// of congratulations and chiuvs with their dates, for a year the members'
// names in columns under a heading per Shabbat or holiday.
#pragma once

#include "schedule/EventsReportRows.h"

#include <QRect>
#include <QSet>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class CDC;

// The choices of the last print and the window's state at drawing time.
struct EventReportLayout {
    bool yearLayout = false;
    bool civilYear = false;
    bool eventsIncluded = true;
    bool chiuvsIncluded = true;
    HebrewDate reportDate;
    QString readingText; // the reading or holiday name the window shows
    bool showDescriptions = false; // the year layout prints the comments
    int place = 1;
    bool hebrew = false; // calendar names and the year in Hebrew

    bool operator==(const EventReportLayout&) const = default;
};

struct EventPageMetrics {
    int itemsPerPage = 1; // R rows, or N one-line items in K columns
    int columns = 1; // K
    int rowsPerColumn = 1;
    int pageCount = 1;
};

// The paging of a drawing rectangle (margins already applied). A rectangle
// too small for one row still gives one row, and one column, per page.
EventPageMetrics EventReportPageMetrics(CDC* dc, const QRect& rect, const EventReport& report,
    const EventReportLayout& layout);

// The entries of a one-Shabbat page: R of them from (page - 1) * R on, across groups.
std::vector<const EventReportEntry*> ShabbatPageEntries(const EventReport& report, int rowsPerPage, int page);

// One row of the year layout: a group's heading (no entry) or one of its
// entries, in the page's column (counted from 0).
struct YearPageItem {
    const EventReportGroup* group = nullptr;
    const EventReportEntry* entry = nullptr;
    int column = 0;
};
// The items of a year page: the heading of the group it begins inside (when
// its first item is an entry of a group begun earlier; it is printed above
// the first column's first row), then the page's items column by column.
struct YearPageSlice {
    const EventReportGroup* repeatedHeading = nullptr;
    std::vector<YearPageItem> items;
};
// The room a heading (no entry) or an entry takes in its column.
using YearItemHeight = std::function<int(const EventReportGroup&, const EventReportEntry*)>;
// The year layout's pages, laid out as far as they are asked for: the items
// in report order fill a column while they fit its room and then the next
// one, `columns` to a page; an item taller than a column stands alone in one.
// A page stands complete once the next has begun or the items are all placed.
class YearPager {
public:
    YearPager(const EventReport& report, int columns, int room);
    // Places items until `pages` pages stand complete or none is left.
    void PlaceUpTo(int pages, const YearItemHeight& height);
    bool Complete() const { return done_; }
    int CompletePages() const { return done_ ? int(pages_.size()) : std::max(0, int(pages_.size()) - 1); }
    const std::vector<YearPageSlice>& Pages() const { return pages_; }

private:
    void place(const EventReportGroup& group, const EventReportEntry* entry, int needed);

    const EventReport& report_;
    int columns_;
    int room_;
    std::size_t group_ = 0;
    std::size_t entry_ = 0; // of the group, after its heading
    bool headingPlaced_ = false;
    int column_;
    int used_ = 0;
    bool done_ = false;
    std::vector<YearPageSlice> pages_;
};
// Every page at once. Never empty for a report with items.
std::vector<YearPageSlice> YearPages(const EventReport& report, int columns, int room, const YearItemHeight& height);

// The texts of the pages.
QString EventReportHeading(const EventReportLayout& layout);
// The period the report covers, which names its printed file: the year, or
// the Shabbat's reading with its Hebrew year.
QString EventReportPeriod(const EventReportLayout& layout);
bool ShowsChiuvLegend(const EventReportLayout& layout);
QString ShabbatEntryText(const EventReportEntry& entry);
QString ShabbatEntryWhen(const EventReportEntry& entry, HebrewDate today);
// The entries of a group that would read alike with descriptions (the same
// names and the same description), found in one pass over the group: a week
// of thousands of entries is not searched once for each of them.
class EntriesReadingAlike {
public:
    explicit EntriesReadingAlike(const EventReportGroup& group);
    bool contains(const EventReportEntry& entry) const { return repeated_.contains(keyOf(entry)); }

private:
    static QString keyOf(const EventReportEntry& entry);
    QSet<QString> repeated_;
};

// With descriptions, each entry says what it is (its comment, or else its
// kind), and entries of its group that would read alike add their day.
QString YearEntryText(
    const EventReportEntry& entry, const EventReportLayout& layout, const EntriesReadingAlike* alike = nullptr);
QString YearGroupHeading(const EventReportGroup& group, const EventReportLayout& layout);
// Every piece the year's entry texts are joined from (names, descriptions,
// the days of the year's entries, the marks and signs between them), found
// without making the texts: the letters a year's page draws, known before
// its texts are.
QStringList YearTextPieces(const EventReport& report, const EventReportLayout& layout);

// The report laid out for a drawing rectangle (margins already applied) on
// one device. A year's names wrapped to their columns take a while for a
// large congregation, so its pages are laid out as they are asked for: a
// preview shows the first while the rest are counted, and a print lays
// every page out once and draws every page from it.
class EventReportPaging {
public:
    EventReportPaging(CDC* dc, const QRect& rect, const EventReport& report, const EventReportLayout& layout);
    ~EventReportPaging();
    EventReportPaging(EventReportPaging&&) noexcept;
    EventReportPaging& operator=(EventReportPaging&&) noexcept;

    // Lays the pages out, measuring on the context, until `page` stands
    // complete (or the last one does).
    void LayOutUpTo(CDC* dc, int page);
    void LayOutAll(CDC* dc);
    // Whether every page is laid out, and so their count known.
    bool Complete() const;
    // The paging; its page count is the pages laid out so far until complete.
    EventPageMetrics Metrics() const;

    // For drawing a laid out page.
    const YearPageSlice* YearPage(int page) const;
    int YearLineStep() const { return yearLineStep_; }
    const EntriesReadingAlike* AlikeIn(const EventReportGroup& group) const;

private:
    struct Year;
    EventPageMetrics metrics_;
    int yearLineStep_ = 1; // the year's lines as drawn, a letter lent by another font included
    std::unique_ptr<Year> year_;
};
// Laid out whole.
EventReportPaging LayOutEventReport(CDC* dc, const QRect& rect, const EventReport& report,
    const EventReportLayout& layout);

// Draws a laid out page in the drawing rectangle it was laid out for. Its
// footer counts the pages once they are all laid out.
void DrawEventReportPage(CDC* dc, const QRect& rect, int page, const EventReport& report,
    const EventReportLayout& layout, const EventReportPaging& paging);
// Lays the report out and draws one page of it (a single page's picture).
void DrawEventReportPage(CDC* dc, const QRect& rect, int page, const EventReport& report,
    const EventReportLayout& layout);
