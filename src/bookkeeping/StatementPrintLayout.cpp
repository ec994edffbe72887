/*
 * Measures the statements on the target device and turns them into fonts, column widths and pages.
 * LayOutStatements works in a chain: the column needs give the widths and a text scale, the scale
 * gives the fonts, fonts and widths give the row heights, and the heights give the pages. Changing
 * an earlier step therefore means redoing those after it. Measuring goes through PrintedCells and
 * IsPrintedStatementRow throughout, so the widths and the heights rest on the same cells and rows.
 */
#include "bookkeeping/StatementPrintLayout.h"

#include "platform/CDC.h"
#include "ui/CReportTable.h"
#include "ui/DrawTextWhole.h"
#include "ui/DrawnLineStep.h"
#include "ui/PrintedCellLines.h"
#include "ui/PrintedColumns.h"
#include "ui/PrintedGridLayout.h"
#include "ui/ReportFonts.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

// Two insets of 2 points, a rule of 1 point, and a point of air.
int cellMargins(CDC* dc) { return dc->GetDeviceCaps(LOGPIXELSX) * 6 / 72 + 2; }

// The texts' lines as drawn in the font, their borrowed letters' fonts included.
int lineStepOf(CDC* dc, const QFont& font, const QStringList& texts)
{
    // The font is selected only for measuring and the previous one put back. The step is at least
    // 1, even without texts.
    const QFont previous = dc->SelectFont(font);
    const int step = DrawnLineStep(*dc, texts);
    dc->SelectFont(previous);
    return std::max(step, 1);
}

// Every cell the statements print, the balance rows too.
QStringList printedTexts(const StatementPrintSource& source)
{
    QStringList texts;
    for (const PrintedStatement& statement : source.statements) {
        // Rows that do not print are left out, so their letters cannot make the line step taller.
        for (const StatementLine& row : *statement.rows)
            if (IsPrintedStatementRow(row))
                texts << PrintedCells(row, source.columns);
        if (source.balanceRows)
            texts << PrintedCells(statement.opening, source.columns) << PrintedCells(statement.closing, source.columns);
    }
    return texts;
}

// Every line the statements print, the balance rows too, so that all their
// pages share one table.
std::vector<PrintedColumnNeed> columnNeeds(
    CDC* dc, const QFont& heading, const QFont& line, const StatementPrintSource& source)
{
    const QFontMetrics headingMetrics(heading, dc->device());
    const QFontMetrics lineMetrics(line, dc->device());
    std::vector<PrintedColumnNeed> needs;
    // The needs start from the headings, with 0 for the lines, so a column whose cells are all
    // empty still has its heading's need.
    for (const QString& title : source.headings)
        needs.push_back({0, 0, WidestPrintedLine(title, headingMetrics), WidestPrintedWord(title, headingMetrics)});
    auto widen = [&](const StatementLine& cells) {
        const QStringList texts = PrintedCells(cells, source.columns);
        for (size_t i = 0; i < needs.size() && i < size_t(texts.size()); ++i) {
            // Two widths are kept per column: that of the longest line, for cells on one line, and
            // that of the longest word, for wrapping with whole words.
            needs[i].line = std::max(needs[i].line, WidestPrintedLine(texts[qsizetype(i)], lineMetrics));
            needs[i].lineWord = std::max(needs[i].lineWord, WidestPrintedWord(texts[qsizetype(i)], lineMetrics));
        }
    };
    for (const PrintedStatement& statement : source.statements) {
        for (const StatementLine& row : *statement.rows)
            if (IsPrintedStatementRow(row))
                widen(row);
        if (source.balanceRows) {
            widen(statement.opening);
            widen(statement.closing);
        }
    }
    return needs;
}

} // namespace

QStringList PrintedCells(const StatementLine& line, const std::vector<int>& columns)
{
    QStringList cells;
    // A column outside the statement gives an empty cell instead of being dropped, which keeps the
    // cells in step with headings and widths.
    for (int col : columns)
        cells << (col >= 0 && col < StatementColumnCount ? line[size_t(col)] : QString());
    return cells;
}

bool IsPrintedStatementRow(const StatementLine& line)
{
    // Only emptiness is tested, so a cell reading "0" counts as an amount.
    return !line[StatementColDebit].isEmpty() || !line[StatementColCredit].isEmpty();
}

StatementPrintLayout LayOutStatements(CDC* dc, const QRect& body, int reserve, const StatementPrintSource& source)
{
    StatementPrintLayout layout;
    const QFont heading = ReportHeaderFont(dc);
    const QFont line = ReportLineFont(dc);
    // The smaller font decides how far both may shrink. At least 1 guards the division, as QFont
    // gives a pixel size of -1 when the size was set in points.
    const int smaller = std::max(1, std::min(heading.pixelSize(), line.pixelSize()));
    // If legible text needs 20 pixels and the smaller font has 40, the scale may go down to 0.5.
    const double smallestScale = double(dc->PointsToPixels(kLegibleTextPoints)) / smaller;
    double scale = 1;
    // Also sets scale, so it must run before the fonts are scaled.
    layout.widths
        = OnePageAcrossWidths(columnNeeds(dc, heading, line, source), cellMargins(dc), body.width(), smallestScale, &scale);
    layout.heading = ScaledReportFont(dc, heading, scale);
    layout.line = ScaledReportFont(dc, line, scale);
    // Measured in the scaled fonts, since the steps feed the row heights below.
    layout.headingStep = lineStepOf(dc, layout.heading, source.headings);
    layout.lineStep = lineStepOf(dc, layout.line, printedTexts(source));

    CReportTable table;
    // The table serves only to measure here: it counts wrapped lines and turns them into heights
    // for these widths.
    table.Begin(dc, 0, 0, 0, int(layout.widths.size()), 0, layout.widths);
    const QFontMetrics lineMetrics(layout.line, dc->device());
    auto lineHeight = [&](const StatementLine& cells) {
        return table.RowHeightOfLines(table.RowLineCount(lineMetrics, PrintedCells(cells, source.columns)),
            layout.lineStep);
    };
    const int headingHeight = table.RowHeightOfLines(
        table.RowLineCount(QFontMetrics(layout.heading, dc->device()), source.headings), layout.headingStep);
    std::vector<StatementHeights> members;
    for (const PrintedStatement& statement : source.statements) {
        StatementHeights heights;
        // Unprinted rows keep a place with height 0, so that a page's first and end are indexes
        // into the statement's own rows.
        for (const StatementLine& row : *statement.rows)
            heights.rows.push_back(IsPrintedStatementRow(row) ? lineHeight(row) : 0);
        if (source.balanceRows) {
            heights.opening = lineHeight(statement.opening);
            heights.closing = lineHeight(statement.closing);
        }
        members.push_back(std::move(heights));
    }
    // The heading's height comes off every page's room: a body of 1000 with a reserve of 50 and a
    // heading of 30 leaves 920 for rows.
    layout.pages = BreakStatementPages(members, source.balanceRows, body.height() - reserve - headingHeight);
    return layout;
}
