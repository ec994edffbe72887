/*
 * Turns collected seat records into printed pages, either a table of names and seat positions or a
 * scaled drawing of the hall. PrepareSeatPages shrinks the drawing rectangle, measures the rows
 * and stores in the printout where each list page starts; DrawSeatPage runs it first and then
 * hands over to drawList or drawMap. Measuring and drawing set up their table through the same
 * beginList and take their text from the same recordCells, so a row is measured with the columns
 * and cells it is drawn with. The drawing functions put back the font they found in the device
 * context.
 */
#include "seating/SeatPrintout.h"

#include "app/ProductTitle.h"
#include "core/LanguageDocument.h"
#include "platform/CDC.h"
#include "seating/SeatMapObject.h"
#include "settings/ReportSettings.h"
#include "ui/ApplyPageMargins.h"
#include "ui/CPrintInfo.h"
#include "ui/CReportTable.h"
#include "ui/DrawPageHeaderFooter.h"
#include "ui/DrawTextInBox.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

const QString kMapFace = QStringLiteral("Arial");

// A point is 1/72 inch, so 60 points at 600 dots per inch give 500 device units; fractions are cut
// off.
int pointsY(CDC* dc, double points) { return int(dc->logPixelsY() * points / 72); }
int pointsX(CDC* dc, double points) { return int(dc->logPixelsX() * points / 72); }

QFont reportFont(CDC* dc, const QString& face, float size, bool bold, bool italic, bool underline)
{
    QFont font = dc->CreateFont(int(dc->logPixelsY() * size / 72), bold ? FW_BOLD : FW_NORMAL, italic, underline,
        false, face);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont headerFont(CDC* dc, const ReportSettings& r)
{
    return reportFont(dc, r.HeaderFontFace, r.HeaderFontSize, r.HeaderFontBold, r.HeaderFontItalic,
        r.HeaderFontUnderline);
}

QFont lineFont(CDC* dc, const ReportSettings& r)
{
    return reportFont(dc, r.LineFontFace, r.LineFontSize, r.LineFontBold, r.LineFontItalic, r.LineFontUnderline);
}

int rowHeightIn(CDC* dc, const QFont& font)
{
    // The table measures with the font selected in the context, so the font is selected just for
    // the measurement and the caller's one is put back.
    const QFont previous = dc->SelectFont(font);
    CReportTable table;
    table.m_pDC = dc;
    const int height = table.GetRowHeight();
    dc->SelectFont(previous);
    return height;
}

// The list's table of last name, first name and seat position, centred on the page.
void beginList(CReportTable& table, CDC* dc, const QRect& rect)
{
    const bool rtl = LanguageDocument::rightToLeft != 0;
    const int tableWidth = pointsX(dc, 320);
    const int margin = (rect.width() - tableWidth) / 2;
    // The three column widths add up to the 320 points centred above; change them together. A
    // right-to-left table starts at its right edge instead of its left one.
    table.Begin(dc, rtl, rtl ? rect.right() - margin : rect.left() + margin, rect.top() + pointsY(dc, 60), 3, 0,
        {double(pointsX(dc, 120)), double(pointsX(dc, 120)), double(pointsX(dc, 80))});
}

QStringList headingCells()
{
    return {Translate(QStringLiteral("Members"), QStringLiteral("LAST_NAME")),
        Translate(QStringLiteral("Members"), QStringLiteral("FIRST_NAME")),
        Translate(QStringLiteral("SeatMapping"), QStringLiteral("SEATS_POSITION"))};
}

QStringList recordCells(const SeatPrintRecord& record, SeatLetterSet letters)
{
    return {record.text1, record.text2, SeatPositionText(record, letters)};
}

// A font's metrics and the step between the lines of a wrapped row.
struct RowFont {
    RowFont(CDC* dc, const QFont& font) : font(font), metrics(font, dc->device()), step(rowHeightIn(dc, font) - 2) { }
    QFont font;
    QFontMetrics metrics;
    int step;
};

void drawList(CDC* dc, const QRect& rect, const CPrintInfo& info, const SeatPrintout& printout,
    const ReportSettings& report)
{
    CReportTable table;
    beginList(table, dc, rect);
    const RowFont heading(dc, headerFont(dc, report));
    const QFont previous = dc->SelectFont(heading.font);
    dc->SetTextColor(report.HeaderFontColor);
    table.AddRowLines(heading.metrics, heading.step, CDC::CreateSolidBrush(report.HeaderBgColor), headingCells());

    const RowFont line(dc, lineFont(dc, report));
    dc->SelectFont(line.font);
    // Pages count from 1, page starts from 0. With starts {0, 20, 38} and 50 records, page 2 draws
    // records 20 to 37 and page 3 draws 38 to 49; a page beyond the last start gets the heading
    // only.
    const std::size_t page = std::size_t(info.m_nCurPage - 1);
    const std::vector<std::size_t>& starts = printout.pageStarts;
    const std::size_t first = page < starts.size() ? starts[page] : printout.records.size();
    const std::size_t last = page + 1 < starts.size() ? starts[page + 1] : printout.records.size();
    for (std::size_t i = first; i < last; ++i) {
        // Counted from the page's first record, so each page begins with the same row colours
        // whatever the preceding page ended on.
        const bool even = (i - first) % 2 == 0;
        dc->SetTextColor(even ? report.LineFontColor : report.AltLineFontColor);
        table.AddRowLines(line.metrics, line.step,
            CDC::CreateSolidBrush(even ? report.LineBgColor : report.AltLineBgColor),
            recordCells(printout.records[i], printout.letters));
    }
    table.DrawLines(true, true);
    dc->SelectFont(previous);
}

// The first record of each page: rows follow the heading row while they fit
// the page's height; a page holds at least one.
std::vector<std::size_t> listPageStarts(CDC* dc, const QRect& rect, const SeatPrintout& printout,
    const ReportSettings& report, int available)
{
    CReportTable table;
    beginList(table, dc, rect);
    const RowFont heading(dc, headerFont(dc, report));
    const RowFont line(dc, lineFont(dc, report));
    const int headingHeight = table.RowHeightOfLines(table.RowLineCount(heading.metrics, headingCells()), heading.step);
    // Starting with record 0 gives an empty list one page, which shows just the heading.
    std::vector<std::size_t> starts {0};
    int used = headingHeight;
    for (std::size_t i = 0; i < printout.records.size(); ++i) {
        const QStringList cells = recordCells(printout.records[i], printout.letters);
        const int height = table.RowHeightOfLines(table.RowLineCount(line.metrics, cells), line.step);
        // With a heading of 20, rows of 30 and 100 available, two rows reach 80 and the third
        // would reach 110, so record 2 opens the next page. The second test keeps a row taller
        // than the page from opening page after page without being placed.
        if (used + height > available && i > starts.back()) {
            starts.push_back(i);
            used = headingHeight;
        }
        used += height;
    }
    return starts;
}

// Moves a map coordinate to the page: 150 with origin 100, scale 2.5 and offset 40 becomes 165.
// The subtraction is done in 64 bits, before the scaling.
int scaled(std::int64_t value, std::int64_t origin, double scale, int offset)
{
    return int(std::trunc(double(value - origin) * scale)) + offset;
}

// A name or a caption whole inside its box, clear of the box's sides.
void drawWhole(CDC* dc, const QString& text, const QRect& box, UINT vertical)
{
    const int side = dc->PointsToPixels(1);
    DrawTextInBox(*dc, text, box.adjusted(side, 0, -side, 0), DT_CENTER | vertical);
}

// Expects textFont to be selected already and leaves it selected. Records of kind 0 show their
// caption in the larger font; the others show a number or a name, depending on the mode.
void drawMapRecord(CDC* dc, const SeatPrintRecord& record, const QRect& box, SeatPrintMode mode,
    SeatLetterSet letters, const QFont& captionFont, const QFont& textFont, int inner)
{
    dc->Rectangle(box);
    if (record.kind == 0) {
        if (!record.text1.isEmpty()) {
            dc->SelectFont(captionFont);
            drawWhole(dc, record.text1, box, DT_VCENTER);
            dc->SelectFont(textFont);
        }
        return;
    }
    if (mode == SeatPrintMode::MapNumbers) {
        // Such a seat has no number to show, so only its frame is printed.
        if (record.block == SeatMapObject::NoBlock || record.seatNumber < 0)
            return;
        const QString number = QString::number(record.seatNumber);
        if (record.block == 0) {
            dc->DrawText(number, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        } else {
            // Letter and number share the box, one at its top and one at its bottom, whereas a
            // seat of block 0 has its number centred alone.
            dc->DrawText(SeatBlockLetter(record.block, letters), box, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
            dc->DrawText(number, box, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
        }
    } else if (mode == SeatPrintMode::MapFullNames) {
        drawWhole(dc, record.text1, box.adjusted(0, inner, 0, 0), DT_TOP);
    } else {
        drawWhole(dc, record.text1, box, DT_VCENTER);
    }
}

void drawMap(CDC* dc, const QRect& rect, const SeatPrintout& printout)
{
    // Without records there is nothing to scale to.
    if (printout.records.empty() || printout.bounds.empty)
        return;
    QRect area = rect;
    // The 60 points at the top stay clear for the page header, the 12 at the bottom for the
    // product caption that DrawSeatPage prints.
    area.setTop(area.top() + pointsY(dc, 60));
    area.setBottom(area.bottom() - pointsY(dc, 12));
    const SeatPrintBounds& b = printout.bounds;
    // The smaller ratio makes the whole map fit without distortion: bounds of 999 by 499 in an
    // area of 2000 by 1500 give min(2, 3) = 2. Adding 1 avoids dividing by zero when the bounds
    // have no extent. Spare room stays to the right or below, as the map is not centred.
    const double scale = std::min(double(area.width()) / double(b.width() + 1), double(area.height()) / double(b.height() + 1));

    // Sizes are in map units and grow with the scale; at scale 2 a number is 16 device units high,
    // a name 10 and a caption 32.
    const int textSize = printout.mode == SeatPrintMode::MapNumbers ? 8 : 5;
    QFont textFont = dc->CreateFont(-int(std::trunc(scale * textSize)), FW_NORMAL, false, false, false, kMapFace);
    QFont captionFont = dc->CreateFont(-int(std::trunc(scale * 16)), FW_NORMAL, false, false, false, kMapFace);
    for (QFont* font : {&textFont, &captionFont})
        font->setStyleStrategy(QFont::PreferAntialias);
    const QFont previousFont = dc->SelectFont(textFont);
    // With no fill, overlapping boxes do not cover each other's frames and texts.
    const QBrush previousBrush = dc->SelectBrush(CDC::NullBrush());
    const QPen previousPen = dc->SelectPen(CDC::CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    const int inner = int(std::trunc(scale * 3));

    // Drawn from last to first, so the earlier records end up on top.
    for (auto it = printout.records.rbegin(); it != printout.records.rend(); ++it) {
        // Both corners are scaled from map coordinates rather than adding a scaled width, so boxes
        // that share an edge in the map share it on paper too. The sums are made in 64 bits
        // because x plus width may exceed 32.
        const QRect box(QPoint(scaled(it->x, b.left, scale, area.left()), scaled(it->y, b.top, scale, area.top())),
            QPoint(scaled(std::int64_t(it->x) + it->width, b.left, scale, area.left()),
                scaled(std::int64_t(it->y) + it->height, b.top, scale, area.top())));
        drawMapRecord(dc, *it, box, printout.mode, printout.letters, captionFont, textFont, inner);
    }
    dc->SelectPen(previousPen);
    dc->SelectBrush(previousBrush);
    dc->SelectFont(previousFont);
}

const char* titleKey(SeatPrintMode mode)
{
    switch (mode) {
    case SeatPrintMode::AllSeats:
        return "SEATS_LIST_PRINT";
    case SeatPrintMode::TakenSeats:
        return "TAKEN_SEATS_LIST_PRINT";
    case SeatPrintMode::EmptySeats:
        return "EMPTY_SEATS_LIST_PRINT";
    default:
        return "SEATS_MAP_PRINTOUT";
    }
}

} // namespace

QString SeatPositionText(const SeatPrintRecord& record, SeatLetterSet letters)
{
    if (record.block == 0)
        return QString::number(record.seatNumber);
    return QStringLiteral("%1 - %2").arg(SeatBlockLetter(record.block, letters)).arg(record.seatNumber);
}

QString SeatPrintoutTitle(SeatPrintMode mode, const QString& hallName)
{
    QString title = Translate(QStringLiteral("SeatMapping"), QString::fromLatin1(titleKey(mode)));
    if (!hallName.isEmpty())
        title += QStringLiteral(" - %1").arg(hallName);
    return title;
}

void PrepareSeatPages(CDC* dc, CPrintInfo* info, SeatPrintout& printout, const ReportSettings& report)
{
    ApplyPageMargins(dc, info->m_rectDraw, report.PageMarginLeft, report.PageMarginTop, report.PageMarginRight,
        report.PageMarginBottom);
    if (IsSeatMapPrintout(printout.mode)) {
        info->SetMaxPage(1);
        return;
    }
    // The table starts 60 points below the top, which leaves 10 points free under its last row.
    const int available = info->m_rectDraw.height() - pointsY(dc, 70);
    const int header = rowHeightIn(dc, headerFont(dc, report));
    const int line = std::max(rowHeightIn(dc, lineFont(dc, report)), 1);
    // A page too small for one row still takes one, so that the list ends.
    printout.rowsPerPage = std::max((available - header) / line, 1);
    const QFont previous = dc->GetFont();
    printout.pageStarts = listPageStarts(dc, info->m_rectDraw, printout, report, available);
    dc->SelectFont(previous);
    info->SetMaxPage(UINT(printout.pageStarts.size()));
}

void DrawSeatPage(CDC* dc, CPrintInfo* info, SeatPrintout& printout, const ReportSettings& report)
{
    // Repeated here so that the margins and page starts fit the context being drawn on; drawList
    // relies on the starts.
    PrepareSeatPages(dc, info, printout, report);
    const QRect page = info->m_rectDraw;
    const bool list = !IsSeatMapPrintout(printout.mode);
    // The header and footer get a copy to change, while list and map are placed from the unchanged
    // page rectangle.
    QRect frame = page;
    DrawPageHeaderFooter(dc, &frame, SeatPrintoutTitle(printout.mode, printout.hallName), list, info);
    dc->SetBkMode(TRANSPARENT);
    if (list) {
        drawList(dc, page, *info, printout, report);
        return;
    }
    drawMap(dc, page, printout);
    // Printed even when drawMap had no records to draw.
    const QFont previous = dc->SelectFont(lineFont(dc, report));
    dc->SetTextColor(RGB(0, 0, 0));
    dc->DrawText(GetProductCaption(), page,
        DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | (LanguageDocument::rightToLeft ? DT_RTLREADING : 0));
    dc->SelectFont(previous);
}
