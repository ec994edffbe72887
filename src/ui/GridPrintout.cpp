#include "ui/GridPrintout.h"

#include "app/CVelmo2App.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/StoredDates.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "platform/CDC.h"
#include "platform/widgets/CGridCtrl.h"
#include "settings/Velmo2Settings.h"
#include "ui/ApplyPageMargins.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/CReportTable.h"
#include "ui/DrawPageHeaderFooter.h"
#include "ui/DrawTextWhole.h"
#include "ui/DrawnLineStep.h"
#include "ui/ListPageLayout.h"
#include "ui/PrintedCellLines.h"
#include "ui/PrintedGridLayout.h"
#include "ui/PrinterDefaults.h"
#include "ui/ReportFonts.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

// The printout laid out for one page size: its fonts, the columns of each
// page across, how many text lines every row takes and where pages break.
struct GridPrintout::Pages {
    QRect key; // dots per inch, table width and usable height it was made for
    size_t content = 0; // the grid's printed texts it was made from
    QString fonts; // and the report's fonts
    QFont heading;
    QFont line;
    int headingStep = 1; // one text line's height
    int lineStep = 1;
    std::vector<int> shown; // grid columns
    std::vector<PrintedBand> bands; // columns as indexes into shown
    int headingLines = 1;
    std::vector<int> rowLines; // by grid row
    std::vector<int> pageStarts; // the first grid row of each page down
    QStringList closing; // the closing lines, as wrapped
    int point = 0; // in pixels

    // The lines and, as in every report table, two pixels; the cell's text
    // stands a point below the row's top, so a row of several lines keeps
    // that point too, lest its last line touch the rule.
    int rowHeight(int lines, int step) const { return std::max(lines, 1) * step + 2 + (lines > 1 ? point : 0); }

    int count() const { return int(std::max<size_t>(pageStarts.size(), 1) * std::max<size_t>(bands.size(), 1)); }
};

namespace {

const ReportSettings& reportSettings() { return AfxGetApp()->settings.DefaultReportSettings; }

// The font at the scale, never below the legible size unless it was smaller.
QFont scaledFont(const QFont& font, double scale, int legiblePixels)
{
    QFont scaled = font;
    if (font.pixelSize() > 0 && scale < 1)
        scaled.setPixelSize(std::max(std::min(font.pixelSize(), legiblePixels), int(std::lround(font.pixelSize() * scale))));
    return scaled;
}

QString reportFontsKey(CDC* dc) { return ReportHeaderFont(dc).key() + u'|' + ReportLineFont(dc).key(); }

// The texts' lines as drawn in the font, their borrowed letters' fonts included.
int lineStepOf(CDC* dc, const QFont& font, const QStringList& texts)
{
    const QFont previous = dc->SelectFont(font);
    const int step = DrawnLineStep(*dc, texts);
    dc->SelectFont(previous);
    return std::max(step, 1);
}


// A table at the band's widths, to read the room its cells give their texts.
CReportTable bandTable(CDC* dc, const PrintedBand& band, bool rtl, int x, int y)
{
    CReportTable table;
    table.Begin(dc, rtl, x, y, int(band.widths.size()), 0, band.widths);
    return table;
}

// One row of the table, as tall as its lines: its band filled, then every
// cell's text in lines that fit the cell.
void printRow(CReportTable& table, const QFont& font, int step, int height, const QBrush& fill, const QStringList& texts)
{
    const QFontMetrics metrics(font, table.m_pDC->device());
    table.m_bFixedRowHeight = 1;
    table.m_nFixedRowHeight = height;
    table.FillRow(fill);
    for (int i = 0; i < texts.size(); ++i)
        table.AddCellLines(PrintedCellLines(texts[i], metrics, table.TextWidth(i)), step, 1);
    table.NewRow();
}

} // namespace

GridPrintout::GridPrintout(QWidget* window, CGridCtrl* grid) : window_(window), grid_(grid) { }

GridPrintout::~GridPrintout() = default;

bool GridPrintout::event(QEvent* event) { return dispatchMessage(event) || QObject::event(event); }

bool GridPrintout::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    if (message == WM_PREVIEW_BEGIN_PRINTING)
        BeginRun(reinterpret_cast<CDC*>(wParam), reinterpret_cast<CPrintInfo*>(lParam));
    else if (message == WM_PREVIEW_PRINT)
        OnPrintPage(reinterpret_cast<CDC*>(wParam), reinterpret_cast<CPrintInfo*>(lParam));
    else
        return false;
    return true;
}

// Measuring every cell is most of a long list's printing time: the preview's
// layout serves the printing run that follows it, unless the grid changed.
void GridPrintout::BeginRun(CDC* dc, CPrintInfo* info)
{
    if (pages_ && grid_ && (pages_->content != printedContent() || pages_->fonts != reportFontsKey(dc)))
        pages_.reset();
    OnBeginPrinting(dc, info);
}

void GridPrintout::Preview()
{
    if (!preview_) {
        preview_ = std::make_unique<CPrintPreviewDlg>(this, window_);
        preview_->SetProgramTexts(LanguageDocument::rightToLeft);
    }
    const bool wasLandscape = PrinterDefaults::GetOrientation() == DMORIENT_LANDSCAPE;
    if (landscape)
        PrinterDefaults::SetOrientation(DMORIENT_LANDSCAPE);
    preview_->DoModal();
    if (landscape && !wasLandscape)
        PrinterDefaults::SetOrientation(DMORIENT_PORTRAIT);
}

void GridPrintout::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info)
        return;
    const ReportSettings& s = reportSettings();
    ApplyPageMargins(dc, info->m_rectDraw, s.PageMarginLeft, s.PageMarginTop, s.PageMarginRight, s.PageMarginBottom);
    if (grid_)
        info->SetMaxPage(int(pages(dc, info->m_rectDraw).count()));
}

QString GridPrintout::cellText(int row, int col) const
{
    if (col == checkColumn)
        return grid_->IsCheckCell(row, col) && grid_->GetCheckCell(row, col).GetCheck() ? QStringLiteral("X")
                                                                                          : QString();
    const QString text = row > 0 && printedText ? printedText(row, col) : grid_->GetItemText(row, col);
    static const QRegularExpression stored(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (row > 0 && dateColumns.contains(col) && stored.match(text).hasMatch()) {
        const CivilDate date = ParseStoredDashDate(text);
        if (IsValidCivilDate(date))
            return FormatCivilDate(date);
    }
    return text;
}

size_t GridPrintout::printedContent() const
{
    const std::vector<int> shown = shownColumns();
    size_t seed = qHashRange(shown.begin(), shown.end());
    for (int row = 0; row < grid_->GetRowCount(); ++row)
        for (int col : shown)
            seed = qHashMulti(seed, cellText(row, col));
    return seed;
}

std::vector<int> GridPrintout::shownColumns() const
{
    std::vector<int> shown;
    for (int col : grid_->GetColumnOrder())
        if (grid_->GetColumnWidth(col) > 0 && !omittedColumns.contains(col))
            shown.push_back(col);
    return shown;
}

// Measured once a printing run (every row, so that the columns keep their
// widths from page to page), again when the page is of another size.
QRect GridPrintout::tableArea(CDC* dc, const QRect& page) const
{
    QRect body = PageFrameBody(dc, page, title ? title() : QString(), true);
    body.setTop(std::max(body.top(), page.top() + dc->PointsToPixels(tableTopPoints)));
    return body;
}

const GridPrintout::Pages& GridPrintout::pages(CDC* dc, const QRect& page)
{
    const QRect area = tableArea(dc, page);
    const int usable = area.height();
    const QRect key(dc->GetDeviceCaps(LOGPIXELSX), 0, area.width(), usable);
    if (!pages_ || pages_->key != key) {
        pages_ = std::make_unique<Pages>();
        pages_->key = key;
        pages_->content = printedContent();
        pages_->fonts = reportFontsKey(dc);
        layOut(dc, area, *pages_);
        measureRows(dc, *pages_);
        layOutClosing(dc, area.width(), *pages_);
        breakPages(usable, *pages_);
    }
    return *pages_;
}

void GridPrintout::layOut(CDC* dc, const QRect& area, Pages& pages) const
{
    pages.shown = shownColumns();
    const QFont heading = ReportHeaderFont(dc);
    const QFont line = ReportLineFont(dc);
    const QFontMetrics headingMetrics(heading, dc->device());
    const QFontMetrics lineMetrics(line, dc->device());
    std::vector<PrintedColumnNeed> needs;
    QStringList titles, texts; // for the lines' height as drawn
    int key = 0;
    for (size_t i = 0; i < pages.shown.size(); ++i) {
        const int col = pages.shown[i];
        key = col == keyColumn ? int(i) : key;
        const QString title = grid_->GetRowCount() > 0 ? grid_->GetItemText(0, col) : QString();
        titles << title;
        PrintedColumnNeed need {0, 0, WidestPrintedLine(title, headingMetrics), WidestPrintedWord(title, headingMetrics)};
        for (int row = 1; row < grid_->GetRowCount(); ++row) {
            const QString text = cellText(row, col);
            texts << text;
            need.line = std::max(need.line, WidestPrintedLine(text, lineMetrics));
            need.lineWord = std::max(need.lineWord, WidestPrintedWord(text, lineMetrics));
        }
        needs.push_back(need);
    }
    // Two insets of 2 points, a rule of 1 point, and a point of air.
    const int margins = dc->GetDeviceCaps(LOGPIXELSX) * 6 / 72 + 2;
    const int legible = dc->PointsToPixels(kLegibleTextPoints);
    const int smaller = std::max(1, std::min(heading.pixelSize(), line.pixelSize()));
    const PrintedGridLayout layout = LayOutPrintedGrid(needs, margins, area.width(), double(legible) / smaller, key);
    pages.bands = layout.bands;
    pages.heading = scaledFont(heading, layout.scale, legible);
    pages.line = scaledFont(line, layout.scale, legible);
    pages.headingStep = lineStepOf(dc, pages.heading, titles);
    pages.lineStep = lineStepOf(dc, pages.line, texts);
    pages.point = dc->PointsToPixels(1);
}

// Every row as tall as its cell of most lines on any page across, so that
// the pages across hold the same rows.
void GridPrintout::measureRows(CDC* dc, Pages& pages) const
{
    const QFontMetrics headingMetrics(pages.heading, dc->device());
    const QFontMetrics lineMetrics(pages.line, dc->device());
    pages.rowLines.assign(size_t(std::max(grid_->GetRowCount(), 0)), 1);
    for (const PrintedBand& band : pages.bands) {
        const CReportTable table = bandTable(dc, band, false, 0, 0);
        for (size_t i = 0; i < band.columns.size(); ++i) {
            const int col = pages.shown[size_t(band.columns[i])];
            const int room = table.TextWidth(int(i));
            if (grid_->GetRowCount() > 0)
                pages.headingLines = std::max(pages.headingLines,
                    int(PrintedCellLines(grid_->GetItemText(0, col), headingMetrics, room).size()));
            for (int row = 1; row < grid_->GetRowCount(); ++row)
                pages.rowLines[size_t(row)] = std::max(pages.rowLines[size_t(row)],
                    int(PrintedCellLines(cellText(row, col), lineMetrics, room).size()));
        }
    }
}

void GridPrintout::breakPages(int usableHeight, Pages& pages)
{
    const int heading = pages.rowHeight(pages.headingLines, pages.headingStep);
    rowsPerPage_ = ListRowsPerPage(usableHeight, heading, pages.rowHeight(1, pages.lineStep));
    const int room = usableHeight - heading;
    pages.pageStarts = {1};
    int used = 0;
    for (int row = 1; row < grid_->GetRowCount(); ++row) {
        const int height = pages.rowHeight(pages.rowLines[size_t(row)], pages.lineStep);
        if (used > 0 && used + height > room) {
            pages.pageStarts.push_back(row);
            used = 0;
        }
        used += height;
    }
    // The closing lines stand a line below the table, on a page of their own
    // when the last page has no room left for them.
    const int closing = pages.closing.isEmpty() ? 0 : int(pages.closing.size() + 1) * pages.rowHeight(1, pages.lineStep);
    if (closing > 0 && used > 0 && used + closing > room)
        pages.pageStarts.push_back(grid_->GetRowCount());
}

void GridPrintout::layOutClosing(CDC* dc, int width, Pages& pages) const
{
    pages.closing.clear();
    if (!closingLines)
        return;
    const QFontMetrics metrics(pages.line, dc->device());
    for (const QString& text : closingLines())
        pages.closing << PrintedCellLines(text, metrics, width);
}

void GridPrintout::drawClosing(CDC* dc, const QRect& body, int tableBottom, const Pages& pages) const
{
    const int step = pages.rowHeight(1, pages.lineStep);
    dc->SelectFont(pages.line);
    dc->SetTextColor(reportSettings().LineFontColor);
    const bool rtl = LanguageDocument::rightToLeft != 0;
    const UINT flags = DT_SINGLELINE | DT_CENTER | DT_NOPREFIX | (rtl ? UINT(DT_RTLREADING) : 0u);
    for (int i = 0; i < pages.closing.size(); ++i)
        dc->DrawText(pages.closing[i], QRect(body.left(), tableBottom + step * (i + 1), body.width(), step), flags);
}

void GridPrintout::OnPrintPage(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info || !grid_)
        return;
    OnBeginPrinting(dc, info);
    const Pages& layout = pages(dc, info->m_rectDraw);
    if (layout.bands.empty())
        return;
    const ReportSettings& s = reportSettings();
    const bool rtl = LanguageDocument::rightToLeft != 0;
    const size_t page = size_t(std::max(info->m_nCurPage, 1) - 1);
    const size_t band = page % layout.bands.size();
    const size_t down = std::min(page / layout.bands.size(), layout.pageStarts.size() - 1);

    QRect frame = info->m_rectDraw;
    DrawPageHeaderFooter(dc, &frame, title ? title() : QString(), true, info);
    const QRect body = tableArea(dc, info->m_rectDraw);
    const QFont previous = dc->SelectFont(layout.heading);
    dc->SetBkMode(TRANSPARENT);

    const PrintedBand& columns = layout.bands[band];
    CReportTable table = bandTable(dc, columns, rtl, rtl ? body.right() : body.left(), body.top());
    auto texts = [&](int row) {
        QStringList texts;
        for (int index : columns.columns)
            texts << (row == 0 ? grid_->GetItemText(0, layout.shown[size_t(index)]) : cellText(row, layout.shown[size_t(index)]));
        return texts;
    };
    dc->SetTextColor(s.HeaderFontColor);
    printRow(table, layout.heading, layout.headingStep, layout.rowHeight(layout.headingLines, layout.headingStep),
        CDC::CreateSolidBrush(s.HeaderBgColor), texts(0));

    dc->SelectFont(layout.line);
    const int first = layout.pageStarts[down];
    const int end = down + 1 < layout.pageStarts.size() ? layout.pageStarts[down + 1] : grid_->GetRowCount();
    int lines = 0;
    for (int row = first; row < end; ++row) {
        const int height = layout.rowHeight(layout.rowLines[size_t(row)], layout.lineStep);
        if (headingColoured && headingColoured(row)) {
            dc->SetTextColor(s.HeaderFontColor);
            printRow(table, layout.line, layout.lineStep, height, CDC::CreateSolidBrush(s.HeaderBgColor), texts(row));
            continue;
        }
        const bool alternate = lines++ % 2 == 1;
        dc->SetTextColor(alternate ? s.AltLineFontColor : s.LineFontColor);
        printRow(table, layout.line, layout.lineStep, height,
            CDC::CreateSolidBrush(alternate ? s.AltLineBgColor : s.LineBgColor), texts(row));
    }
    table.DrawLines(true, true);
    if (page + 1 == size_t(layout.count()))
        drawClosing(dc, body, table.m_nCurY, layout);
    dc->SelectFont(previous);
}
