/*
 * Lays out and draws a table on a device context, row by row, from a moving cursor. Begin fixes
 * the origin and column widths; adding a cell draws it at the cursor and moves the cursor one or
 * more columns on, leftwards in a right-to-left table. NewRow records the row's height and returns
 * to the first column one row down. DrawLines rules the grid from the recorded heights, so it
 * comes after the last NewRow. Fills come before the text they lie under. Without a device context
 * nothing is drawn, but the cursor still moves.
 */
#include "ui/CReportTable.h"

#include "core/DirectionalIsolate.h"
#include "platform/CDC.h"
#include "ui/DrawTextInBox.h"
#include "ui/DrawTextWhole.h"
#include "ui/PrintedCellLines.h"

#include <algorithm>
#include <numeric>

// A point is 1/72 inch and the result is cut to whole device units: 2 points are 16 units at 600
// dpi and 2 at 96 dpi.
int CReportTable::horizontalPoints(double points) const
{
    return m_pDC ? int(m_pDC->GetDeviceCaps(LOGPIXELSX) * points / 72) : 0;
}

int CReportTable::verticalPoints(double points) const
{
    return m_pDC ? int(m_pDC->GetDeviceCaps(LOGPIXELSY) * points / 72) : 0;
}

// x is the table's left edge, or its right edge when rightToLeft is set, since cells then grow
// towards smaller x. A column without a given width gets 0.
void CReportTable::Begin(
    CDC* dc, int rightToLeft, int x, int y, int columnCount, int totalWidth, const std::vector<double>& widths)
{
    m_pDC = dc;
    m_bRightToLeft = rightToLeft;
    m_nOriginX = m_nCurX = x;
    m_nOriginY = m_nCurY = y;
    m_nCurColumn = 0;
    m_nRowCount = 0;
    m_bFixedRowHeight = 0;
    m_nColumnCount = std::max(columnCount, 0);
    m_arColumnWidths.clear();
    m_arRowHeights.clear();
    // With a total width the entries are fractions of it, otherwise widths in device units. Each
    // product is cut down, so three columns of 0.3333 in 1000 are 333 each and sum to 999, while
    // the total stays 1000.
    const bool fractions = totalWidth >= 1;
    for (int col = 0; col < m_nColumnCount; ++col) {
        const double value = size_t(col) < widths.size() ? widths[size_t(col)] : 0.0;
        m_arColumnWidths.push_back(fractions ? int(totalWidth * value) : int(value));
    }
    m_nTotalWidth = fractions ? totalWidth : std::accumulate(m_arColumnWidths.begin(), m_arColumnWidths.end(), 0);
    m_nLineWidth = horizontalPoints(1);
    m_nCellInset = horizontalPoints(2);
    m_nTopInset = verticalPoints(1);
}

// Drops the recorded row heights too, so the grid of the rows so far has to be drawn before this
// call.
void CReportTable::Restart(
    CDC* dc, int rightToLeft, int x, int y, int columnCount, int totalWidth, const std::vector<double>& widths)
{
    Begin(dc, rightToLeft, x, y, columnCount, totalWidth, widths);
}

// Unless a height was fixed for this row, it follows the font selected at the moment of the call.
// Changing the font between filling a row and NewRow therefore changes the height used.
int CReportTable::GetRowHeight() const
{
    if (m_bFixedRowHeight)
        return m_nFixedRowHeight;
    return m_pDC ? m_pDC->GetTextExtent(QStringLiteral("A")).height() + 2 : 0;
}

void CReportTable::NewRow()
{
    const int height = GetRowHeight();
    m_arRowHeights.push_back(height);
    m_nCurY += height;
    ++m_nRowCount;
    m_nCurX = m_nOriginX;
    m_nCurColumn = 0;
    // A fixed height holds for one row only.
    m_bFixedRowHeight = 0;
}

// The text area of the cell at the cursor. With a width of 200, an inset of 16 and a line of 8, a
// cell spanning 100 to 300 gives x 124 to 283 in either direction, 160 units, the same as
// TextWidth. The bottom lies nearly two row heights down, so the rectangle does not end at the
// row's edge.
QRect CReportTable::textRect(int width, int height) const
{
    if (m_bRightToLeft)
        return QRect(QPoint(m_nCurX - width + m_nCellInset + m_nLineWidth, m_nCurY + m_nTopInset),
            QPoint(m_nCurX - m_nCellInset - 1, m_nCurY + 2 * height - 1));
    return QRect(QPoint(m_nCurX + m_nCellInset + m_nLineWidth, m_nCurY + m_nTopInset),
        QPoint(m_nCurX + width - m_nCellInset - 1, m_nCurY + 2 * height - 1));
}

// Moves the cursor sideways but leaves m_nCurColumn alone; the caller advances it by the number of
// columns covered.
void CReportTable::drawCell(const QString& text, int width, UINT format)
{
    m_rcCell = textRect(width, GetRowHeight());
    if (m_pDC)
        DrawTextWhole(*m_pDC, text, m_rcCell, format | DT_NOPREFIX | DT_TOP);
    m_nCurX += m_bRightToLeft ? -width : width;
}

UINT CReportTable::cellFormat(const QString& text, int rtlReading) const
{
    if (!m_bRightToLeft)
        return DT_LEFT;
    // Right-to-left reading is set only for text that has such letters, so plain numbers and Latin
    // text keep their normal order.
    return DT_RIGHT | (rtlReading && HasRightToLeftLetters(text) ? DT_RTLREADING : 0);
}

int CReportTable::TextWidth(int column) const
{
    if (column < 0 || size_t(column) >= m_arColumnWidths.size())
        return 0;
    return std::max(0, m_arColumnWidths[size_t(column)] - 2 * m_nCellInset - m_nLineWidth);
}

void CReportTable::AddCell(const QString& text, int rtlReading)
{
    // Cells beyond the last column are ignored. The cast is sound because Begin keeps the column
    // count at 0 or more.
    if (m_nCurColumn >= unsigned(m_nColumnCount) || m_nCurColumn >= m_arColumnWidths.size())
        return;
    drawCell(text, m_arColumnWidths[m_nCurColumn], cellFormat(text, rtlReading));
    ++m_nCurColumn;
}

void CReportTable::AddCellInRow(const QString& text)
{
    if (m_nCurColumn >= unsigned(m_nColumnCount) || m_nCurColumn >= m_arColumnWidths.size())
        return;
    const int width = m_arColumnWidths[m_nCurColumn];
    const int height = GetRowHeight();
    m_rcCell = textRect(width, height);
    // Unlike AddCell, the box ends with the row, at its last unit.
    m_rcCell.setBottom(m_nCurY + height - 1);
    // The mask passes on the alignment alone; the reading flag is dropped.
    if (m_pDC)
        DrawTextInBox(*m_pDC, text, m_rcCell, cellFormat(text, 1) & (DT_CENTER | DT_RIGHT));
    m_nCurX += m_bRightToLeft ? -width : width;
    ++m_nCurColumn;
}

// Draws the lines below each other inside one cell. It does not make the row taller: the caller
// fixes a height that holds the lines first, as AddRowLines does.
void CReportTable::AddCellLines(const QStringList& lines, int lineHeight, int rtlReading)
{
    if (m_nCurColumn >= unsigned(m_nColumnCount) || m_nCurColumn >= m_arColumnWidths.size())
        return;
    const int width = m_arColumnWidths[m_nCurColumn];
    for (int i = 0; i < lines.size(); ++i) {
        m_rcCell = textRect(width, lineHeight).translated(0, i * lineHeight);
        if (m_pDC)
            DrawTextWhole(*m_pDC, lines[i], m_rcCell, cellFormat(lines[i], rtlReading) | DT_NOPREFIX | DT_TOP);
    }
    m_nCurX += m_bRightToLeft ? -width : width;
    ++m_nCurColumn;
}

// With a step of 40 and a top inset of 8, one line gives 42 and three give 130. No lines count as
// one.
int CReportTable::RowHeightOfLines(int lines, int step) const
{
    return std::max(lines, 1) * step + 2 + (lines > 1 ? m_nTopInset : 0);
}

// Each text in the lines that fit its cell, from the current column on.
std::vector<QStringList> CReportTable::wrappedCells(const QFontMetrics& metrics, const QStringList& texts) const
{
    std::vector<QStringList> cells;
    for (int i = 0; i < texts.size(); ++i)
        cells.push_back(PrintedCellLines(texts[i], metrics, TextWidth(int(m_nCurColumn) + i)));
    return cells;
}

namespace {

int mostLines(const std::vector<QStringList>& cells)
{
    int lines = 1;
    for (const QStringList& cell : cells)
        lines = std::max(lines, int(cell.size()));
    return lines;
}

} // namespace

// Measures without drawing or moving the cursor, so a caller can learn a row's size beforehand.
// The texts are matched to columns from the current one on, so it is meant for the start of a row.
int CReportTable::RowLineCount(const QFontMetrics& metrics, const QStringList& texts) const
{
    return mostLines(wrappedCells(metrics, texts));
}

// Draws a complete row and ends it. The texts are wrapped first because the tallest cell decides
// the height, which must be fixed before FillRow paints that area and NewRow records it. A text
// without an entry in reading is treated as 1.
void CReportTable::AddRowLines(const QFontMetrics& metrics, int step, const QBrush& fill, const QStringList& texts,
    const std::vector<int>& reading)
{
    const std::vector<QStringList> cells = wrappedCells(metrics, texts);
    m_bFixedRowHeight = 1;
    m_nFixedRowHeight = RowHeightOfLines(mostLines(cells), step);
    FillRow(fill);
    for (size_t i = 0; i < cells.size(); ++i)
        AddCellLines(cells[i], step, i < reading.size() ? reading[i] : 1);
    NewRow();
}

// Limits a span to the columns left in the row: at column 3 of 5, a span of 4 becomes 2. A span
// below 1 counts as 1, and 0 means the row is full. This limit keeps spanWidth within the width
// list.
unsigned CReportTable::spanColumns(int span) const
{
    const unsigned columns = unsigned(std::min<size_t>(size_t(std::max(m_nColumnCount, 0)), m_arColumnWidths.size()));
    if (m_nCurColumn >= columns)
        return 0;
    return std::min(unsigned(std::max(span, 1)), columns - m_nCurColumn);
}

int CReportTable::spanWidth(unsigned columns) const
{
    int width = 0;
    for (unsigned i = 0; i < columns; ++i)
        width += m_arColumnWidths[m_nCurColumn + i];
    return width;
}

UINT CReportTable::spanFormat(const QString& text, int rtlReading, UINT alignment) const
{
    UINT format = alignment & (DT_CENTER | DT_RIGHT);
    if (m_bRightToLeft) {
        // DT_LEFT is 0, so having neither alignment bit means left. Left and right are mirrored in
        // a right-to-left table; centred text stays centred.
        if (format == DT_LEFT)
            format = DT_RIGHT;
        else if (format == DT_RIGHT)
            format = DT_LEFT;
        if (rtlReading && HasRightToLeftLetters(text))
            format |= DT_RTLREADING;
    }
    return format;
}

void CReportTable::AddSpanCell(const QString& text, int span, int rtlReading, UINT alignment)
{
    const unsigned count = spanColumns(span);
    if (count == 0)
        return;
    drawCell(text, spanWidth(count), spanFormat(text, rtlReading, alignment));
    m_nCurColumn += count;
}

// Wraps one text over the joined columns and ends the row, even if columns remain to its right or
// left. When the row is already full it returns early and does not end it.
void CReportTable::AddSpanRowLines(
    const QFontMetrics& metrics, int step, const QString& text, int span, int rtlReading, UINT alignment)
{
    const unsigned count = spanColumns(span);
    if (count == 0)
        return;
    const int width = spanWidth(count);
    // The insets and line width are taken off once for the joined width, not once per column.
    const QStringList lines = PrintedCellLines(text, metrics, std::max(0, width - 2 * m_nCellInset - m_nLineWidth));
    m_bFixedRowHeight = 1;
    m_nFixedRowHeight = RowHeightOfLines(int(lines.size()), step);
    for (int i = 0; i < lines.size(); ++i) {
        m_rcCell = textRect(width, step).translated(0, i * step);
        if (m_pDC)
            DrawTextWhole(*m_pDC, lines[i], m_rcCell, spanFormat(lines[i], rtlReading, alignment) | DT_NOPREFIX | DT_TOP);
    }
    m_nCurX += m_bRightToLeft ? -width : width;
    m_nCurColumn += count;
    NewRow();
}

// Only rows closed by NewRow are enclosed, because the bottom is the sum of the recorded heights.
void CReportTable::DrawLines(bool outer, bool inner)
{
    if (!m_pDC || (!outer && !inner))
        return;
    const QPen previous = m_pDC->GetPen();
    const QPen horizontal = CDC::CreatePen(PS_SOLID, m_nLineWidth, RGB(0, 0, 0));
    const QPen vertical = CDC::CreatePen(PS_SOLID, verticalPoints(1), RGB(0, 0, 0));
    const int left = leftEdge();
    const int right = left + m_nTotalWidth;
    const int top = m_nOriginY;
    const int bottom = top + std::accumulate(m_arRowHeights.begin(), m_arRowHeights.end(), 0);
    if (outer) {
        m_pDC->SelectPen(horizontal);
        // One path round the table: each LineTo starts where the last ended, so the order of the
        // sides matters when changing pens.
        m_pDC->MoveTo(left, top);
        m_pDC->LineTo(right, top);
        m_pDC->SelectPen(vertical);
        m_pDC->LineTo(right, bottom);
        m_pDC->SelectPen(horizontal);
        m_pDC->LineTo(left, bottom);
        m_pDC->SelectPen(vertical);
        m_pDC->LineTo(left, top);
    }
    if (inner) {
        m_pDC->SelectPen(horizontal);
        int y = top;
        // The last row is left out, as its lower edge belongs to the outer frame. Heights 42, 130
        // and 42 from a top of 100 give lines at 142 and 272; the frame ends at 314. Columns are
        // treated alike below, so any width lost in rounding shows up in the last one.
        for (size_t row = 0; row + 1 < m_arRowHeights.size(); ++row) {
            y += m_arRowHeights[row];
            m_pDC->MoveTo(left, y);
            m_pDC->LineTo(right, y);
        }
        m_pDC->SelectPen(vertical);
        int offset = 0;
        for (size_t col = 0; col + 1 < m_arColumnWidths.size(); ++col) {
            offset += m_arColumnWidths[col];
            const int x = m_bRightToLeft ? m_nOriginX - offset : m_nOriginX + offset;
            m_pDC->MoveTo(x, top);
            m_pDC->LineTo(x, bottom);
        }
    }
    m_pDC->SelectPen(previous);
}

// Covers the full table width at the current row, so it has to run before the row's cells, or it
// would paint over their text.
void CReportTable::FillRow(const QBrush& brush)
{
    if (m_pDC)
        m_pDC->FillRect(QRect(leftEdge(), m_nCurY, m_nTotalWidth, GetRowHeight()), brush);
}

// Fills the cell about to be added, so it comes before the call that draws its text and moves the
// cursor on.
void CReportTable::FillCell(const QBrush& brush)
{
    if (!m_pDC || m_nCurColumn >= m_arColumnWidths.size())
        return;
    const int width = m_arColumnWidths[m_nCurColumn];
    // Right to left, the cursor is at the cell's right edge: at 300 with a width of 200 the fill
    // starts at 100.
    const int x = m_bRightToLeft ? m_nCurX - width : m_nCurX;
    m_pDC->FillRect(QRect(x, m_nCurY, width, GetRowHeight()), brush);
}
