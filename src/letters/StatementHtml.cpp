/*
 * Writes the statement table straight into the caller's text through one format object. Its row
 * flags are set before each BeginRow, then the cells follow in column order, and EndTable finishes
 * the table.
 */
#include "letters/StatementHtml.h"

#include "letters/HtmlReportFormat.h"

void WriteStatementHtml(
    QString& output, const std::vector<StatementLine>& lines, bool showBalance, const std::function<Money()>& balance)
{
    using Format = CLetterMainDlg::HtmlReportFormat;
    // Room for a row of eight styled cells per line, so the text grows once.
    constexpr qsizetype kRoomPerLine = 1024;
    // The two extra rows are the heading and the balance: ten lines reserve 12288 characters
    // beyond the present text.
    output.reserve(output.size() + qsizetype(lines.size() + 2) * kRoomPerLine);
    Format table(output);
    table.headerRow = true;
    table.BeginRow();
    for (const QString& heading : StatementHeadings())
        table.AddCell(0, heading);

    for (const StatementLine& line : lines) {
        // Closes the row before this one, at first the heading. The last line's row stays open for
        // the code after the loop.
        table.CloseRow();
        table.lastRow = line.lastOfResult;
        table.BeginRow();
        table.AddCell(0, line.mainId);
        table.AddCell(0, line.debit);
        table.AddCell(line.creditWarning ? Format::Warning : 0, line.credit);
        table.AddCell(0, line.shownDate());
        table.AddCell(0, line.comment);
        table.AddCell(0, line.reference);
        table.AddCell(0, line.aliyahKind);
        // The day's name is optional; a line without it has one cell fewer.
        if (line.dayName)
            table.AddCell(0, *line.dayName);
    }

    if (showBalance) {
        const StatementBalance cells = StatementBalanceCells(balance());
        table.CloseRow();
        table.footerRow = true;
        table.BeginRow();
        table.AddCell(0, StatementBalanceCaption());
        table.AddCell(cells.debitMarked ? Format::Warning : 0, cells.debit);
        table.AddCell(cells.creditMarked ? Format::Good : 0, cells.credit);
    }
    table.EndTable();
}
