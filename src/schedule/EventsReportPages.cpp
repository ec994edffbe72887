/*
 * Lays out and draws the event report in two forms: a Shabbat list of rows of one height, paged by
 * counting, and a year report whose groups flow down columns and are paged by measured height.
 * EventReportPaging does the measuring, and for the year has YearPager place the items, on demand,
 * through LayOutUpTo. DrawEventReportPage then draws one page from that result. Both steps take a
 * year item's text, font and line step from YearItemMeasure, so an item is drawn at the height it
 * was placed with. The laid-out pages hold pointers to groups and entries, not copies.
 */
#include "schedule/EventsReportPages.h"

#include "app/ProductTitle.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateText.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/Holidays.h"
#include "calendar/LocalClock.h"
#include "calendar/WeeklyReadings.h"
#include "core/DirectionalIsolate.h"
#include "core/LanguageDocument.h"
#include "platform/CDC.h"
#include "ui/CReportTable.h"
#include "ui/DrawnLineStep.h"
#include "ui/ListHelpers.h"

#include <QFontMetrics>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>
#include "core/SectionTexts.h"

namespace {


// Null gives an empty string, so callers can pass on a lookup's result unchecked.
QString name(const char16_t* text) { return text ? QString::fromUtf16(text) : QString(); }

// Rounds up, for a not negative and b above zero: 21 lines at 10 a page give (21 + 9) / 10 = 3
// pages.
int ceilDiv(int a, int b) { return (a + b - 1) / b; }

// Lengths in points and the report's fonts on one device.
class PagePainter {
public:
    // The direction is read once here, so one painter keeps to one direction even while it serves
    // several helpers.
    explicit PagePainter(CDC* dc) : dc_(dc), rtl_(LanguageDocument::rightToLeft != 0) { }

    // A point is 1/72 inch. At 600 pixels an inch, 14 points come to 116.67 and the cast drops the
    // fraction, giving 116.
    int x(double points) const { return int(dc_->GetDeviceCaps(LOGPIXELSX) * points / 72); }
    int y(double points) const { return int(dc_->GetDeviceCaps(LOGPIXELSY) * points / 72); }
    bool rtl() const { return rtl_; }
    UINT reading() const { return rtl_ ? UINT(DT_RTLREADING) : 0u; }
    // Reading starts at the right edge in a right-to-left language; texts aligned by start and end
    // therefore mirror by themselves.
    UINT readingStart() const { return rtl_ ? UINT(DT_RIGHT) : UINT(DT_LEFT); }
    UINT readingEnd() const { return rtl_ ? UINT(DT_LEFT) : UINT(DT_RIGHT); }

    void select(double points, bool bold)
    {
        // By the GDI convention a negative height sets the size of the letters without the
        // leading, which is what makes a font's pixel size comparable with y() in
        // drawReportHeading.
        QFont font = dc_->CreateFont(-y(points), bold ? FW_BOLD : FW_NORMAL, false, false, false,
            QStringLiteral("Tahoma"));
        font.setStyleStrategy(QFont::PreferAntialias);
        dc_->SelectFont(font);
    }
    // The font made smaller, when needed, so that the text fits the room: the
    // substitutes of the report's font run wider than the font itself.
    void selectFitted(double points, bool bold, const QString& text, int room)
    {
        select(points, bold);
        const int width = dc_->GetTextExtent(text).width();
        // Without any room the full size stays, as the ratio below would come out zero or
        // negative. Past this test the width is above zero, so the division holds.
        if (room <= 0 || width <= room)
            return;
        QFont font = dc_->GetFont();
        // A 40-pixel font whose text is 500 wide in a room of 400 becomes 40 * 400 / 500 = 32
        // pixels; the lower bound keeps the size valid in a very narrow room.
        font.setPixelSize(std::max(1, int(font.pixelSize() * double(room) / width)));
        dc_->SelectFont(font);
    }
    int textWidth(const QString& text) const
    {
        // DT_CALCRECT measures without drawing, in the font selected at the moment. As
        // DT_SINGLELINE is not set, a text of two lines, such as the date, gives the width of its
        // longer line.
        QRect measured(0, 0, 1, 1);
        dc_->DrawText(text, measured, DT_CALCRECT | DT_NOPREFIX | reading());
        return measured.width();
    }
    // Leaves the regular font of this size selected, so a caller that needs another one has to
    // select it after this call.
    int rowHeight(double points)
    {
        select(points, false);
        CReportTable table;
        table.m_pDC = dc_;
        return table.GetRowHeight();
    }
    void line(const QString& text, const QRect& r, UINT align, UINT vertical = DT_TOP)
    {
        dc_->DrawText(text, r, align | vertical | DT_SINGLELINE | DT_NOPREFIX | reading());
    }
    CDC* dc() const { return dc_; }

private:
    CDC* dc_;
    bool rtl_;
};

// The report's heading centred in the room, on one line of up to 14 points;
// a long reading name breaks it into two lines of 10 points (smaller only
// when two lines cannot hold it) rather than shrink one line past reading.
// Gives the bottom of the text.
int drawReportHeading(PagePainter& p, const QString& heading, const QRect& room)
{
    CDC* dc = p.dc();
    p.selectFitted(14, true, heading, room.width());
    // The fitted size tells whether one line will do: shrunk from 14 points to 10 or more it is
    // drawn as it stands, below that the heading is wrapped.
    if (dc->GetFont().pixelSize() >= p.y(10)) {
        p.line(heading, room, DT_CENTER);
        return room.top() + dc->GetTextExtent(heading).height();
    }
    const UINT format = DT_CENTER | DT_TOP | DT_WORDBREAK | DT_NOPREFIX | p.reading();
    p.select(10, true);
    QFont font = dc->GetFont();
    QRect measured;
    for (;;) {
        // Each round measures from the room's full width again, because DT_CALCRECT changes the
        // rectangle it is given.
        measured = QRect(room.left(), room.top(), room.width(), 1);
        dc->DrawText(heading, measured, format | DT_CALCRECT);
        // The extent of the unwrapped heading gives the height of one line in the current font. A
        // measured width beyond the room means that a single word is too wide. Either case takes
        // one pixel off the font, and the floor of 5 points ends the loop in any event.
        const bool twoLines = measured.height() <= 2 * dc->GetTextExtent(heading).height();
        if ((twoLines && measured.width() <= room.width()) || font.pixelSize() <= p.y(5))
            break;
        font.setPixelSize(font.pixelSize() - 1);
        dc->SelectFont(font);
    }
    dc->DrawText(heading, QRect(room.left(), room.top(), room.width(), measured.height()), format);
    return room.top() + measured.height();
}

void drawHeading(PagePainter& p, const QRect& rect, const EventReportLayout& layout)
{
    CDC* dc = p.dc();
    const QString date = FormatDualDate(false, QChar(u'\n'), TodayCivilDate());
    const QString blessing = Translate(QStringLiteral("Global"), QStringLiteral("BASAD"));
    const QString legend = ShowsChiuvLegend(layout) ? QStringLiteral("* - %1").arg(diary("CHIUV")) : QString();
    // textWidth measures in the selected font, so the corner texts need their drawing font before
    // their widths are taken.
    p.select(14, false);
    // The title and the heading keep clear of the texts in the corners.
    const int gap = p.x(6);
    // The blessing and the legend stand one above the other on the same side, so the wider one
    // decides. An empty legend adds nothing.
    const int startSide = std::max(p.textWidth(blessing), p.textWidth(legend)) + gap;
    const int endSide = p.textWidth(date) + gap;
    // The title stands level with the date's first line, so only that line's width counts here,
    // while endSide covers both lines.
    const int titleSide = std::max(startSide, p.textWidth(date.section(u'\n', 0, 0)) + gap);

    const QString title = GetSynagogueTitle();
    // Taking the larger side off twice keeps the title centred on the page: in a width of 1000
    // with sides of 120 and 180, it may use 1000 - 360 = 640.
    p.selectFitted(20, true, title, rect.width() - 2 * titleSide);
    p.line(title, rect, DT_CENTER);

    QRect l = rect;
    l.setTop(l.top() + p.y(10));
    // The title's fitting changed the font, so the corner texts' own size is selected again.
    p.select(14, false);
    dc->DrawText(date, l, p.readingEnd() | DT_TOP | DT_NOPREFIX | p.reading());
    p.line(blessing, l, p.readingStart());

    l.setTop(l.top() + p.y(20));
    const QString heading = EventReportHeading(layout);
    // Centred between the corner texts, which the date's second line reaches.
    const QRect between = p.rtl() ? l.adjusted(endSide, 0, -startSide, 0) : l.adjusted(startSide, 0, -endSide, 0);
    const int headingBottom = drawReportHeading(p, heading, between);
    if (!legend.isEmpty()) {
        p.select(14, false);
        p.line(legend, l, p.readingStart());
    }

    // The background mode and the font are left changed on return; DrawEventReportPage puts back
    // what it found.
    dc->SetBkMode(TRANSPARENT);
    const QBrush previous = dc->SelectBrush(CDC::CreateSolidBrush(RGB(0, 0, 0)));
    // Beside a short heading the bar starts 10 + 20 + 19 = 49 points below the top and ends at 54,
    // clear of the rows that begin at 68. A wrapped heading that reaches lower pushes it down to 2
    // points under its own text.
    l.setTop(std::max(l.top() + p.y(19), headingBottom + p.y(2)));
    dc->Rectangle(QRect(QPoint(l.left(), l.top()), QPoint(l.right(), l.top() + p.y(5))));
    dc->SelectBrush(previous);
}

// "Page 2 of 9"; "Page 2" while the pages are still being counted.
void drawFooter(PagePainter& p, const QRect& rect, int page, int pageCount)
{
    p.select(14, false);
    p.line(GetProductCaption(), rect, DT_CENTER, DT_BOTTOM);
    const QString format = pageCount > 0
        ? TranslateFormat(QStringLiteral("PrintPreview"), QStringLiteral("PAGE_OF_PAGE"), QStringLiteral("Page %u of %u"))
        // The page description's first line; the whole is checked, as the language file writes it.
        : TranslateFormat(
            QStringLiteral("PrintPreview"), QStringLiteral("PAGES_DESC"), QStringLiteral("Page %u\nPages %u-%u\n"))
              .section(u'\n', 0, 0);
    // While the count is unknown the format has one placeholder, and printf formatting ignores the
    // argument left over.
    p.line(QString::asprintf(format.toUtf8().constData(), unsigned(page), unsigned(pageCount)), rect, p.readingEnd(),
        DT_BOTTOM);
}

void drawShabbatPage(PagePainter& p, const QRect& rect, int page, const EventReport& report, int rowsPerPage)
{
    // The paging divided the page's height by this same row height. Fixing the rows to it keeps
    // the number drawn in step with rowsPerPage; rows that grew with their text would run into the
    // footer.
    const int rowHeight = p.rowHeight(14);
    const int margin = p.x(20);
    CReportTable table;
    // The table is given its reading-start edge: the right one, less the margin, in a
    // right-to-left language.
    table.Begin(p.dc(), p.rtl(), p.rtl() ? rect.right() - margin : rect.left() + margin, rect.top() + p.y(68), 2,
        rect.width() - 2 * margin, {0.6, 0.4});
    const HebrewDate today = GetTodayHebrewDate();
    for (const EventReportEntry* entry : ShabbatPageEntries(report, rowsPerPage, page)) {
        table.m_bFixedRowHeight = 1;
        table.m_nFixedRowHeight = rowHeight;
        const QString texts[] = {ShabbatEntryText(*entry), ShabbatEntryWhen(*entry, today)};
        p.select(14, false);
        for (const QString& text : texts)
            table.AddCellInRow(text);
        table.NewRow();
    }
}

// The entries of each week that read alike, found once for the whole run.
using AlikeSets = std::unordered_map<const EventReportGroup*, EntriesReadingAlike>;
using AlikeIn = std::function<const EntriesReadingAlike*(const EventReportGroup&)>;

// The room of a year heading or entry in its column: its text wrapped between
// words to the column's width (a name, its chiuv mark and its description are
// never cut), its lines a row's text height apart.
class YearItemMeasure {
public:
    // This table serves for counting wrapped lines and draws nothing. It has the column width that
    // drawYearPage uses, so both break a text at the same places. The painter and the layout are
    // held by reference and must outlive the measure.
    YearItemMeasure(PagePainter& p, const EventReportLayout& layout, AlikeIn alike, int columnWidth, int step)
        : p_(p), layout_(layout), alikeIn_(std::move(alike)), step_(step)
    {
        table_.Restart(p.dc(), p.rtl(), 0, 0, 1, 0, {double(columnWidth)});
    }
    int step() const { return step_; }
    // Selects the item's font and gives its text.
    QString select(const EventReportGroup& group, const EventReportEntry* entry) const
    {
        // A null entry stands for the group's heading, which is the bold one.
        p_.select(11, entry == nullptr);
        return entry ? YearEntryText(*entry, layout_, alikeIn_(group)) : YearGroupHeading(group, layout_);
    }
    // Describes whatever font the device holds at the call, so select() has to come before it.
    QFontMetrics metrics() const { return QFontMetrics(p_.dc()->GetFont(), p_.dc()->device()); }
    int operator()(const EventReportGroup& group, const EventReportEntry* entry) const
    {
        // The selection is needed for more than the text: bold and regular letters wrap
        // differently, and the metrics on the next line read the font it sets.
        const QString text = select(group, entry);
        return table_.RowHeightOfLines(table_.RowLineCount(metrics(), {text}), step_);
    }

private:
    PagePainter& p_;
    const EventReportLayout& layout_;
    AlikeIn alikeIn_;
    int step_ = 1;
    CReportTable table_;
};

int yearColumnWidth(PagePainter& p, const QRect& rect, int columns)
{
    // Shares out the width inside the 10-point side margins and leaves the remainder unused: 2000
    // pixels in 3 columns make 666 each. The bound guards against a column count of zero.
    return (rect.width() - 2 * p.x(10)) / std::max(columns, 1);
}

// The height of the year's lines as they are drawn, its headings' and its
// entries' letters lent by another installed font included; at least a row's
// text height.
int yearLineStep(PagePainter& p, const EventReport& report, const EventReportLayout& layout)
{
    QStringList headings;
    for (const EventReportGroup& group : report.groups)
        headings << YearGroupHeading(group, layout);
    // Starts from a row's height less 2, its text height, and from here the step can only grow.
    int step = p.rowHeight(11) - 2;
    // Headings are measured in bold and entries in regular, as they are drawn, since each weight
    // may borrow letters from a different font.
    p.select(11, true);
    step = std::max(step, DrawnLineStep(*p.dc(), headings));
    p.select(11, false);
    return std::max(step, DrawnLineStep(*p.dc(), YearTextPieces(report, layout)));
}

void drawYearPage(PagePainter& p, const QRect& rect, const YearPageSlice& slice, const YearItemMeasure& measure,
    const EventPageMetrics& metrics)
{
    const QRect area = rect.adjusted(p.x(10), 0, -p.x(10), 0);
    const int width = yearColumnWidth(p, rect, metrics.columns);
    const int rowHeight = p.rowHeight(11);
    const int top = rect.top() + p.y(68);
    CReportTable table;
    int column = -1;
    for (const YearPageItem& item : slice.items) {
        // Items arrive in column order, so a new column number means starting again at the top.
        // The initial -1 makes the first item open a table too.
        if (item.column != column) {
            column = item.column;
            // Columns run in reading direction: with columns 300 wide, column 1 starts 300 to the
            // left of the area's right edge in a right-to-left language, and 300 to the right of
            // its left edge otherwise.
            const int x = p.rtl() ? area.right() - column * width : area.left() + column * width;
            table.Restart(p.dc(), p.rtl(), x, top, 1, 0, {double(width)});
            // A page that begins inside a group repeats its heading in the row above the first
            // one, where nothing else stands: the heading has the whole row, not one column.
            if (column == 0 && slice.repeatedHeading) {
                // One of the year's lines below the cell's inset: it prints at the headings' size.
                const int height = std::max(rowHeight, measure.step() + p.y(1));
                CReportTable above;
                // Begins its own height above the columns' top, so it ends where they start and
                // takes nothing from the room that the pager filled.
                above.Begin(p.dc(), p.rtl(), p.rtl() ? area.right() : area.left(), top - height, 1, 0,
                    {double(area.width())});
                above.m_bFixedRowHeight = 1;
                above.m_nFixedRowHeight = height;
                above.AddCellInRow(measure.select(*slice.repeatedHeading, nullptr));
            }
        }
        // Has to run before the row is added, because it also sets the font which the metrics and
        // the drawing of the row depend on.
        const QString text = measure.select(*item.group, item.entry);
        table.AddRowLines(measure.metrics(), measure.step(), QBrush(), {text});
    }
}

} // namespace

// The year's items and what their measure needs, kept between the calls
// that lay more pages out.
struct EventReportPaging::Year {
    Year(const EventReport& report, const EventReportLayout& layout, const QRect& rect, int columns, int room)
        : layout(layout), rect(rect), pager(report, columns, room)
    {
    }
    // A copy, since later calls of LayOutUpTo still need the layout after the constructor's
    // argument may be gone.
    EventReportLayout layout;
    QRect rect;
    // Found for a week when its first item is laid out, and kept for its pages.
    mutable AlikeSets alike;
    YearPager pager;
};

EventReportPaging::EventReportPaging(
    CDC* dc, const QRect& rect, const EventReport& report, const EventReportLayout& layout)
{
    PagePainter p(dc);
    const QFont previous = dc->GetFont();
    // Of the 90 points, 68 lie above the rows, as both drawing functions have it, and the other 22
    // are kept for the footer.
    const int height = rect.height() - p.y(90);
    EventPageMetrics& m = metrics_;
    if (!layout.yearLayout) {
        m.rowsPerColumn = std::max(height / std::max(p.rowHeight(14), 1), 1);
        m.itemsPerPage = m.rowsPerColumn;
        // An empty report still has one page. With 20 rows to a page, 45 lines need 3.
        m.pageCount = std::max(ceilDiv(report.lineCount, m.itemsPerPage), 1);
    } else {
        m.rowsPerColumn = std::max(height / std::max(p.rowHeight(11), 1), 1);
        const int width = rect.width() - 2 * p.x(10);
        // A column asks for 200 points with descriptions and 130 without, so a width of 540 points
        // holds 2 or 4 of them. A page narrower than that still gets one.
        m.columns = std::max(width / std::max(p.x(layout.showDescriptions ? 200 : 130), 1), 1);
        // For the year this is a nominal figure, as entries may wrap to several lines; its pages
        // are filled by height and not by this count.
        m.itemsPerPage = m.columns * m.rowsPerColumn;
        year_ = std::make_unique<Year>(report, layout, rect, m.columns, m.rowsPerColumn * p.rowHeight(11));
        yearLineStep_ = yearLineStep(p, report, layout);
        // Zero marks that no year page has been laid out yet; LayOutUpTo raises the count.
        m.pageCount = 0;
    }
    dc->SelectFont(previous);
}

// Defaulted at this place because Year is complete here, which destroying or moving its owning
// pointer can require.
EventReportPaging::~EventReportPaging() = default;
EventReportPaging::EventReportPaging(EventReportPaging&&) noexcept = default;
EventReportPaging& EventReportPaging::operator=(EventReportPaging&&) noexcept = default;

void EventReportPaging::LayOutUpTo(CDC* dc, int page)
{
    // Nothing is left to do for the Shabbat form, for a finished year, or when enough pages are
    // ready, so repeated calls cost little.
    if (!year_ || year_->pager.Complete() || year_->pager.CompletePages() >= page)
        return;
    PagePainter p(dc);
    const QFont previous = dc->GetFont();
    // Built anew for each call, as it refers to this call's painter. The stored line step keeps
    // pages from different calls at one spacing.
    const YearItemMeasure measure(p, year_->layout, [this](const EventReportGroup& g) { return AlikeIn(g); },
        yearColumnWidth(p, year_->rect, metrics_.columns), yearLineStep_);
    // Passing by reference spares a copy of the measure with its table; the measure lives until
    // the call returns.
    year_->pager.PlaceUpTo(page, std::cref(measure));
    metrics_.pageCount = year_->pager.CompletePages();
    dc->SelectFont(previous);
}

// The largest int serves as a page that is not reached, so the pager runs until the report's
// groups are used up.
void EventReportPaging::LayOutAll(CDC* dc) { LayOutUpTo(dc, std::numeric_limits<int>::max()); }

bool EventReportPaging::Complete() const { return !year_ || year_->pager.Complete(); }

EventPageMetrics EventReportPaging::Metrics() const
{
    EventPageMetrics m = metrics_;
    // A finished report without items still counts as one page. Before that the count may be 0,
    // which says that no page is ready.
    if (Complete())
        m.pageCount = std::max(m.pageCount, 1);
    return m;
}

const YearPageSlice* EventReportPaging::YearPage(int page) const
{
    // Pages count from 1. One that is not complete yet gives null, and the drawing then shows the
    // heading and the footer without items. The pointer leads into the pager's list, so it should
    // not be kept across a further LayOutUpTo.
    if (!year_ || page < 1 || page > year_->pager.CompletePages())
        return nullptr;
    return &year_->pager.Pages()[std::size_t(page - 1)];
}

const EntriesReadingAlike* EventReportPaging::AlikeIn(const EventReportGroup& group) const
{
    // The sets matter only to descriptions, so without them nothing is built and null tells
    // YearEntryText to add no days.
    if (!year_ || !year_->layout.showDescriptions)
        return nullptr;
    // The set is built when a group is first asked for and found again later. An unordered_map
    // does not move its elements when it grows, so pointers given out before stay valid.
    return &year_->alike.try_emplace(&group, group).first->second;
}

EventReportPaging LayOutEventReport(CDC* dc, const QRect& rect, const EventReport& report,
    const EventReportLayout& layout)
{
    EventReportPaging paging(dc, rect, report, layout);
    paging.LayOutAll(dc);
    return paging;
}

EventPageMetrics EventReportPageMetrics(CDC* dc, const QRect& rect, const EventReport& report,
    const EventReportLayout& layout)
{
    // The year's whole layout is made for these figures and then dropped; a caller that goes on to
    // draw saves work by keeping the paging instead.
    return LayOutEventReport(dc, rect, report, layout).Metrics();
}

// Entries are numbered through all groups without a break: page 3 at 20 rows takes indexes 40 to
// 59. The result points into the report, which must outlive it.
std::vector<const EventReportEntry*> ShabbatPageEntries(const EventReport& report, int rowsPerPage, int page)
{
    std::vector<const EventReportEntry*> entries;
    // Widened before the multiplication, so a large page number cannot overflow int.
    const long long first = (long long)(page - 1) * rowsPerPage;
    long long index = 0;
    for (const EventReportGroup& group : report.groups)
        for (const EventReportEntry& entry : group.entries) {
            if (index >= first && index < first + rowsPerPage)
                entries.push_back(&entry);
            ++index;
        }
    return entries;
}

// The column starts one past the last, which makes the first item placed open the first page.
YearPager::YearPager(const EventReport& report, int columns, int room)
    : report_(report), columns_(std::max(columns, 1)), room_(room), column_(columns_)
{
}

void YearPager::place(const EventReportGroup& group, const EventReportEntry* entry, int needed)
{
    // With 90 of 100 used, an item of 20 moves to the next column. An item taller than the whole
    // room is still placed in an empty column, since moving it on would gain nothing.
    if (column_ < columns_ && used_ > 0 && used_ + needed > room_) {
        ++column_;
        used_ = 0;
    }
    // Comes after the step above, because moving on from the last column also lands here.
    if (column_ >= columns_) {
        pages_.emplace_back();
        // An entry that opens a page has been parted from its group's heading, so the page notes
        // the group for repeating it. A heading that opens a page needs no such note.
        if (entry)
            pages_.back().repeatedHeading = &group;
        column_ = 0;
        used_ = 0;
    }
    pages_.back().items.push_back({&group, entry, column_});
    used_ += needed;
}

void YearPager::PlaceUpTo(int pages, const YearItemHeight& height)
{
    // Each pass takes one step: a group's heading, one of its entries, or the move to the next
    // group. The position is kept in members, so a later call goes on where this one stopped.
    while (!done_ && CompletePages() < pages) {
        if (group_ >= report_.groups.size()) {
            done_ = true;
            break;
        }
        const EventReportGroup& group = report_.groups[group_];
        if (!headingPlaced_) {
            place(group, nullptr, height(group, nullptr));
            headingPlaced_ = true;
        } else if (entry_ < group.entries.size()) {
            const EventReportEntry& entry = group.entries[entry_++];
            place(group, &entry, height(group, &entry));
        } else {
            ++group_;
            entry_ = 0;
            headingPlaced_ = false;
        }
    }
}

std::vector<YearPageSlice> YearPages(const EventReport& report, int columns, int room, const YearItemHeight& height)
{
    YearPager pager(report, columns, room);
    // Runs the pager to the report's end in one go, for callers that supply their own heights.
    pager.PlaceUpTo(std::numeric_limits<int>::max(), height);
    return pager.Pages();
}

namespace {

// The civil year, or the Hebrew year in letters in a Hebrew interface and
// as a number marked Hebrew otherwise.
QString reportYear(const EventReportLayout& layout)
{
    const HebrewDate d = layout.reportDate;
    if (layout.civilYear)
        return QString::number(HebrewToCivil(d).year);
    if (layout.hebrew)
        return HebrewNumeral(d.year);
    return QStringLiteral("%1 (Hebrew)").arg(d.year);
}

} // namespace

QString EventReportHeading(const EventReportLayout& layout)
{
    if (!layout.yearLayout) {
        // Without events the chiuvs' heading is chosen whether or not chiuvs are included; the
        // year form below decides alike.
        const char* key = layout.eventsIncluded && layout.chiuvsIncluded ? "ALL_EVENTS_FOR_PARASHA"
            : layout.eventsIncluded                                      ? "EVENTS_FOR_PARASHA"
                                                                         : "CHIUVS_FOR_PARASHA";
        return diary(key) + u' ' + layout.readingText;
    }
    const char* key = !layout.eventsIncluded ? "CHIUVS_FOR_YEAR"
        : layout.chiuvsIncluded              ? "ALL_EVENTS_FOR_YEAR"
                                             : "EVENTS_FOR_YEAR";
    return diary(key) + u' ' + reportYear(layout);
}

QString EventReportPeriod(const EventReportLayout& layout)
{
    if (layout.yearLayout)
        return reportYear(layout);
    // A Shabbat's period is told by the Hebrew year even when the layout asks for the civil one.
    // The change is made on a copy, so the caller's layout keeps its flag.
    EventReportLayout hebrewYear = layout;
    hebrewYear.civilYear = false;
    return layout.readingText + u' ' + reportYear(hebrewYear);
}

bool ShowsChiuvLegend(const EventReportLayout& layout)
{
    // The mark is needed just where chiuvs stand among events and no description tells them apart.
    // The page heading and YearEntryText both ask here, so the star and its explanation appear
    // together.
    return layout.yearLayout && layout.eventsIncluded && layout.chiuvsIncluded && !layout.showDescriptions;
}

namespace {

// A piece of the member's data, or of the calendar's language, in a line of
// the page's: it keeps its place whatever direction its letters read in.
QString piece(const QString& text) { return MarkPageDirectionAround(text, LanguageDocument::rightToLeft != 0); }

// The member's names as one piece: a Hebrew name on an English page reads
// last name first as it does on a Hebrew one.
QString nameOf(const EventReportEntry& e) { return piece(e.lastName + u' ' + e.firstName); }

} // namespace

QString ShabbatEntryText(const EventReportEntry& e)
{
    const QString mazalTov = diary("MAZAL_TOV_TO");
    QString text;
    switch (e.kind) {
    case EventBirthday:
        text = QStringLiteral("%1 %2 (%3) ").arg(mazalTov, nameOf(e)).arg(e.age) + diary("FOR_BIRTHDAY");
        break;
    case EventMitzva:
        text = QStringLiteral("%1 %2 ").arg(mazalTov, nameOf(e)) + diary(e.female ? "FOR_BAT_MITZVA" : "FOR_BAR_MITZVA");
        break;
    case EventAnniversary:
        text = QStringLiteral("%1 %2 (%3) ").arg(mazalTov, nameOf(e)).arg(e.yearsMarried) + diary("FOR_ANNIVERSARY");
        break;
    // Kinds not named above share this form, and one that is neither a chiuv nor a reading
    // preference gets the MEVARCHIM text.
    default:
        text = QStringLiteral("%1 - %2")
                   .arg(nameOf(e),
                       diary(e.kind == EventChiuv ? "CHIUV" : e.kind == EventReadingPreference ? "PREF" : "MEVARCHIM"));
        break;
    }
    if (!e.comment.isEmpty())
        text += QStringLiteral(" - ") + piece(e.comment);
    // Joining the parts can leave two spaces side by side; such a pair becomes one.
    return text.replace(QStringLiteral("  "), QStringLiteral(" ")).trimmed();
}

QString ShabbatEntryWhen(const EventReportEntry& entry, HebrewDate today)
{
    // An entry dated today already counts as occurred.
    return diary(entry.date <= today ? "OCCURRED_ON" : "TO_OCCUR") + FormatHebrewDate(entry.date);
}

namespace {

QString queuesText(const char* key) { return Translate(QStringLiteral("Queues"), QLatin1String(key)); }

// What an entry is, where its comment does not say it.
QString kindText(const EventReportEntry& e)
{
    switch (e.kind) {
    case EventBirthday:
        return queuesText("BIRTHDAY");
    case EventMitzva:
        return queuesText("MITZVA");
    case EventAnniversary:
        return queuesText("ANNIVERSARY");
    case EventChiuv:
        return diary("CHIUV");
    case EventReadingPreference:
        return diary("PREF");
    case EventMevarchimPreference:
        return diary("MEVARCHIM");
    }
    // A kind without a text gives an empty description.
    return QString();
}

QString descriptionOf(const EventReportEntry& e) { return e.comment.isEmpty() ? kindText(e) : e.comment; }

} // namespace

QString EntriesReadingAlike::keyOf(const EventReportEntry& e)
{
    // The control character between the parts keeps different entries apart: without it "AB" with
    // "C" would make the same key as "A" with "BC".
    return e.lastName + QChar(0x1F) + e.firstName + QChar(0x1F) + descriptionOf(e);
}

EntriesReadingAlike::EntriesReadingAlike(const EventReportGroup& group)
{
    QSet<QString> seen;
    for (const EventReportEntry& entry : group.entries) {
        QString key = keyOf(entry);
        // The first entry with a key goes into the local set and a second one moves the key to
        // repeated_, so an entry that reads like no other is not recorded there.
        if (seen.contains(key))
            repeated_.insert(std::move(key));
        else
            seen.insert(std::move(key));
    }
}

QString YearEntryText(const EventReportEntry& e, const EventReportLayout& layout, const EntriesReadingAlike* alike)
{
    if (layout.showDescriptions) {
        QString description = piece(descriptionOf(e));
        // A member's two chiuvs of one week without a word of their own tell their days.
        if (alike && alike->contains(e))
            description += QStringLiteral(", ") + piece(FormatHebrewDayMonth(e.date));
        return QStringLiteral("%1 (%2)").arg(nameOf(e), description);
    }
    if (e.kind == EventChiuv && ShowsChiuvLegend(layout))
        return QStringLiteral("%1 *").arg(nameOf(e));
    // Events, and chiuvs in a report that has no legend, show the bare name.
    return nameOf(e);
}

QStringList YearTextPieces(const EventReport& report, const EventReportLayout& layout)
{
    // The joining signs of YearEntryText, and the days its entries that read alike add.
    QStringList pieces {QStringLiteral("(), *")};
    QSet<int> days;
    for (const EventReportGroup& group : report.groups)
        for (const EventReportEntry& entry : group.entries) {
            pieces << nameOf(entry);
            // Without descriptions the entries print names and the star at most, so neither kinds
            // nor days need measuring.
            if (!layout.showDescriptions)
                continue;
            pieces << piece(descriptionOf(entry));
            // Packs the date into one number. Hebrew months stay below 14 and days below 32, so no
            // two dates share one: day 15 of month 7 in 5784 gives (5784 * 14 + 7) * 32 + 15 =
            // 2591471.
            const int day = (entry.date.year * 14 + entry.date.month) * 32 + entry.date.day;
            if (days.contains(day))
                continue;
            days.insert(day);
            // Added for each different day, alike or not, which may measure more than is printed
            // but spares building the sets of like entries for the whole report.
            pieces << piece(FormatHebrewDayMonth(entry.date));
        }
    return pieces;
}

QString YearGroupHeading(const EventReportGroup& group, const EventReportLayout& layout)
{
    // A group dated on a Shabbat is named by its reading and any other by its holiday. A lookup
    // that gives null leaves the heading empty.
    if (IsHebrewShabbat(group.date))
        return name(ParashaNameOfHebrewDate(group.date, !layout.hebrew, layout.place));
    return name(YomTovNameOfHebrewDate(group.date, layout.place, !layout.hebrew));
}

void DrawEventReportPage(CDC* dc, const QRect& rect, int page, const EventReport& report,
    const EventReportLayout& layout, const EventReportPaging& paging)
{
    // The helpers change the font and the background mode without restoring them, so the device's
    // state is saved here and put back at the end.
    const QFont previousFont = dc->GetFont();
    const QBrush previousBrush = dc->GetBrush();
    const int previousMode = dc->GetBkMode();
    PagePainter p(dc);
    drawHeading(p, rect, layout);
    const EventPageMetrics metrics = paging.Metrics();
    if (layout.yearLayout) {
        if (const YearPageSlice* slice = paging.YearPage(page)) {
            // The width and the step must equal those of the layout, or texts would wrap
            // differently from how the page was filled. So rect and layout have to match the ones
            // the paging was made with.
            const YearItemMeasure measure(p, layout,
                [&paging](const EventReportGroup& g) { return paging.AlikeIn(g); },
                yearColumnWidth(p, rect, metrics.columns), paging.YearLineStep());
            drawYearPage(p, rect, *slice, measure, metrics);
        }
    } else
        drawShabbatPage(p, rect, page, report, metrics.itemsPerPage);
    // Passing 0 until the layout is complete makes the footer leave out a total that could still
    // grow.
    drawFooter(p, rect, page, paging.Complete() ? metrics.pageCount : 0);
    dc->SetBkMode(previousMode);
    dc->SelectBrush(previousBrush);
    dc->SelectFont(previousFont);
}

void DrawEventReportPage(CDC* dc, const QRect& rect, int page, const EventReport& report,
    const EventReportLayout& layout)
{
    // Lays the whole report out for a single page; for a run of pages, one paging kept between the
    // calls avoids repeating that work.
    EventReportPaging paging(dc, rect, report, layout);
    paging.LayOutAll(dc);
    DrawEventReportPage(dc, rect, page, report, layout, paging);
}
