/*
 * Lays the statement out in two passes. First each column's needs are measured in the full-size
 * fonts, and OnePageAcrossWidths turns them into column widths and one common scale. Then both
 * fonts are scaled by it, and the line heights are measured in the scaled fonts. All measuring
 * uses the given device context, so the results hold for that device.
 */
#include "letters/StatementTableLayout.h"

#include "platform/CDC.h"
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

// A line's height as the texts draw it in the font: a letter the face lacks
// comes from another installed font, whose line may be taller.
int drawnStep(CDC* dc, const QFont& font, const QStringList& texts)
{
    // The font is selected just for measuring, and the caller's own is put back afterwards.
    const QFont previous = dc->SelectFont(font);
    const int step = DrawnLineStep(*dc, texts);
    dc->SelectFont(previous);
    // At least one pixel, so that a statement without lines still gets a usable step.
    return std::max(step, 1);
}

// Keeps the widest values seen so far: the whole line, for a cell that stays on one line, and the
// longest word, below which wrapping would break a word.
void widenLine(PrintedColumnNeed& need, const QString& text, const QFontMetrics& metrics)
{
    need.line = std::max(need.line, WidestPrintedLine(text, metrics));
    need.lineWord = std::max(need.lineWord, WidestPrintedWord(text, metrics));
}

void widenHeading(PrintedColumnNeed& need, const QString& text, const QFontMetrics& metrics)
{
    need.heading = std::max(need.heading, WidestPrintedLine(text, metrics));
    need.headingWord = std::max(need.headingWord, WidestPrintedWord(text, metrics));
}

// The heading row's and the lines' texts; the balance row counts as a
// heading where it captions and as a line where it holds an amount.
std::vector<PrintedColumnNeed> columnNeeds(CDC* dc, const QFont& heading, const QFont& line,
    const std::vector<StatementLine>& lines, const std::optional<StatementBalance>& balance)
{
    // Metrics made for the device give widths in its own pixels, the unit of the total width.
    const QFontMetrics headingMetrics(heading, dc->device());
    const QFontMetrics lineMetrics(line, dc->device());
    std::vector<PrintedColumnNeed> needs(kStatementColumnCount);
    const QStringList headings = StatementHeadings();
    // Both limits are needed: the list of texts may be shorter or longer than the number of
    // columns.
    for (int column = 0; column < headings.size() && column < kStatementColumnCount; ++column)
        widenHeading(needs[size_t(column)], headings[column], headingMetrics);
    for (const StatementLine& statementLine : lines) {
        const QStringList cells = statementLine.cells();
        for (int column = 0; column < cells.size() && column < kStatementColumnCount; ++column)
            widenLine(needs[size_t(column)], cells[column], lineMetrics);
    }
    if (balance) {
        const QStringList cells = StatementBalanceRow(*balance);
        widenHeading(needs[0], cells[0], headingMetrics);
        // The amounts count as line text but are measured in the heading font, because the balance
        // row is drawn in it.
        for (int column = 1; column < cells.size() && column < kStatementColumnCount; ++column)
            widenLine(needs[size_t(column)], cells[column], headingMetrics);
    }
    return needs;
}

} // namespace

QStringList StatementBalanceRow(const StatementBalance& balance)
{
    QStringList cells {StatementBalanceCaption(), balance.debit, balance.credit};
    // Padding to the full column count lets callers walk this row by the same column numbers as
    // the others.
    while (cells.size() < kStatementColumnCount)
        cells << QString();
    return cells;
}

StatementTableLayout LayOutStatementTable(
    CDC* dc, const std::vector<StatementLine>& lines, const std::optional<StatementBalance>& balance, int totalWidth)
{
    const QFont heading = ReportHeaderFont(dc);
    const QFont line = ReportLineFont(dc);
    // The smaller font sets the limit, since it reaches the legible size first. The floor of 1
    // keeps the division below from meeting zero or a negative size.
    const int smaller = std::max(1, std::min(heading.pixelSize(), line.pixelSize()));
    // With a legible size of 20 pixels and a smaller font of 40, the scale may go down to 0.5.
    const double smallestScale = double(dc->PointsToPixels(kLegibleTextPoints)) / smaller;
    StatementTableLayout layout;
    // OnePageAcrossWidths writes the chosen scale here, so it must run before the two fonts are
    // scaled.
    double scale = 1;
    layout.widths = OnePageAcrossWidths(
        columnNeeds(dc, heading, line, lines, balance), cellMargins(dc), totalWidth, smallestScale, &scale);
    layout.heading = ScaledReportFont(dc, heading, scale);
    layout.line = ScaledReportFont(dc, line, scale);
    QStringList headingTexts = StatementHeadings();
    // The balance row shares the heading font, so its texts count towards the heading's line
    // height.
    if (balance)
        headingTexts << StatementBalanceRow(*balance);
    QStringList lineTexts;
    for (const StatementLine& statementLine : lines)
        lineTexts << statementLine.cells();
    // Measured with the scaled fonts: steps taken from the full-size ones would be too tall for a
    // table that was shrunk.
    layout.headingStep = drawnStep(dc, layout.heading, headingTexts);
    layout.lineStep = drawnStep(dc, layout.line, lineTexts);
    return layout;
}
