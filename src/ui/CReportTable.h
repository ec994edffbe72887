// The ruled tables of the printed reports. A page handler begins a table at
// a point with its column widths, adds cells row by row (each cell one line
// of text, inset from its rules), closes rows, fills row or cell bands, and
// finally draws the frame and the inner rules of the rows closed so far. A
// right-to-left table starts at its right edge and runs leftwards. Lengths
// are device pixels of the context; the insets and line widths are points.
//
// The fields are public: handlers add widths to m_arColumnWidths (raising
// m_nColumnCount), set a fixed height for one row and read m_nCurY.
#pragma once

#include "platform/WinTypes.h"

#include <QBrush>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class CDC;
class QFontMetrics;

class CReportTable {
public:
    int m_bRightToLeft = 0;
    int m_bFixedRowHeight = 0; // the current row has m_nFixedRowHeight; cleared by NewRow
    int m_nFixedRowHeight = 0;
    int m_nOriginX = 0; // leading edge: left, or right in a right-to-left table
    int m_nOriginY = 0;
    int m_nCurX = 0; // leading edge of the next cell
    int m_nCurY = 0; // top of the current row
    unsigned m_nCurColumn = 0;
    int m_nRowCount = 0; // rows closed so far
    int m_nColumnCount = 0;
    int m_nTotalWidth = 0;
    CDC* m_pDC = nullptr; // not owned
    int m_nLineWidth = 0; // 1 point
    QRect m_rcCell; // text rectangle of the last cell drawn
    int m_nCellInset = 0; // 2 points
    int m_nTopInset = 0; // 1 point
    std::vector<int> m_arColumnWidths;
    std::vector<int> m_arRowHeights;

    // With totalWidth >= 1 the widths are fractions of it; below 1 they are
    // widths in pixels and the total is their sum.
    void Begin(CDC* dc, int rightToLeft, int x, int y, int columnCount, int totalWidth,
        const std::vector<double>& widths = {});
    // Begin on a table in use: new widths and origin, no rows.
    void Restart(CDC* dc, int rightToLeft, int x, int y, int columnCount, int totalWidth,
        const std::vector<double>& widths = {});
    void NewRow();
    // Draws the text in the next column and moves past it; nothing past the
    // last column. A text too wide for its cell shrinks to fit it. A text
    // without right-to-left letters (a date, an amount, a Latin name) reads
    // left to right whatever the flag says. The reading flag counts only in a right-to-left table.
    void AddCell(const QString& text, int rtlReading = 0);
    // Draws the text in the next column within the current row's height, in a
    // smaller face or wrapped between words where one line cannot hold it
    // (DrawTextInBox), and moves past it.
    void AddCellInRow(const QString& text);
    // Draws the lines one under the other in the next column (the row's
    // height, set by the caller, holds them) and moves past it.
    void AddCellLines(const QStringList& lines, int lineHeight, int rtlReading = 0);
    // The room a column's cell gives its text, between its insets and rules.
    int TextWidth(int column) const;
    // One row of texts in lines that fit their cells (PrintedCellLines),
    // `step` apart: its band filled first, the row as tall as its cell of
    // most lines. reading: AddCell's flag by column, set where it is missing.
    void AddRowLines(const QFontMetrics& metrics, int step, const QBrush& fill, const QStringList& texts,
        const std::vector<int>& reading = {});
    // The lines of a row of those texts: the most any of its cells wraps to.
    int RowLineCount(const QFontMetrics& metrics, const QStringList& texts) const;
    // The height of a row of that many lines `step` apart: a row of several
    // keeps the point of air its text has above it below its last line too.
    int RowHeightOfLines(int lines, int step) const;
    // Draws the text over span columns (0 counts as 1), aligned by DT_LEFT,
    // DT_CENTER or DT_RIGHT as on a left-to-right page (mirrored in a
    // right-to-left table). Note the order: reading flag, then alignment.
    void AddSpanCell(const QString& text, int span, int rtlReading, UINT alignment);
    // One row of one text over span columns (as AddSpanCell) in lines that
    // fit them (PrintedCellLines), `step` apart, the row as tall as its lines.
    void AddSpanRowLines(const QFontMetrics& metrics, int step, const QString& text, int span, int rtlReading,
        UINT alignment);
    // The frame and the inner rules of the rows closed so far.
    void DrawLines(bool outer, bool inner);
    void FillRow(const QBrush& brush);
    void FillCell(const QBrush& brush);
    // The fixed height when set, else the height of "A" in the current font + 2.
    int GetRowHeight() const;

private:
    QRect textRect(int width, int height) const;
    std::vector<QStringList> wrappedCells(const QFontMetrics& metrics, const QStringList& texts) const;
    UINT cellFormat(const QString& text, int rtlReading) const;
    UINT spanFormat(const QString& text, int rtlReading, UINT alignment) const;
    // The columns a span from the current one covers (at least one) and their width.
    unsigned spanColumns(int span) const;
    int spanWidth(unsigned columns) const;
    void drawCell(const QString& text, int width, UINT format);
    int horizontalPoints(double points) const;
    int verticalPoints(double points) const;
    int leftEdge() const { return m_bRightToLeft ? m_nOriginX - m_nTotalWidth : m_nOriginX; }
};
