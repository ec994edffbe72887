// The letters window's account statement: its option box and dialog, the
// statement query, and the statement printed under a letter and written as
// HTML for e-mail.
#include "letters/CLetterMainDlg.h"

#include "app/CVelmo2App.h"
#include "core/SQLiteDatabase.h"
#include "letters/CLetterAccountReportDlg.h"
#include "letters/StatementHtml.h"
#include "letters/StatementTableLayout.h"
#include "platform/CDC.h"
#include "settings/Velmo2Settings.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CReportTable.h"
#include "ui/PeriodDateField.h"
#include "ui/PrintedCellLines.h"

#include <QFontMetrics>

#include <optional>

namespace {

// The warning fill marks a line's credit warning and the debit side of the balance; the good fill
// marks the credit side of the balance.
const COLORREF kWarningFill = RGB(244, 223, 223);
const COLORREF kGoodFill = RGB(223, 234, 251);
const COLORREF kBlack = RGB(0, 0, 0);

// One row in lines that fit its cells, `step` apart, as tall as its cell of
// most lines: its band filled, a marked cell filled in its own colour with
// black text, the rest in the text colour given.
struct StatementRow {
    QStringList cells;
    QBrush fill;
    // May be shorter than cells or empty: a column past its end, or one holding nullopt, keeps the
    // row's band and text colour.
    std::vector<std::optional<COLORREF>> marks; // by column
};

// The fit checks in PrintStatement and the drawing in addRow both measure through here, so the
// height tested is the height drawn.
int rowHeight(const CReportTable& table, const QFontMetrics& metrics, int step, const QStringList& cells)
{
    return table.RowHeightOfLines(table.RowLineCount(metrics, cells), step);
}

// The caller selects the font that metrics describes and sets textColor on the dc first; the row
// itself selects no font and relies on both.
void addRow(CReportTable& table, CDC* dc, const QFontMetrics& metrics, int step, const StatementRow& row,
    COLORREF textColor)
{
    table.m_bFixedRowHeight = 1;
    table.m_nFixedRowHeight = rowHeight(table, metrics, step, row.cells);
    table.FillRow(row.fill);
    for (int column = 0; column < row.cells.size(); ++column) {
        const bool marked = size_t(column) < row.marks.size() && row.marks[size_t(column)];
        if (marked) {
            table.FillCell(CDC::CreateSolidBrush(*row.marks[size_t(column)]));
            dc->SetTextColor(kBlack);
        }
        table.AddCellLines(
            PrintedCellLines(row.cells[column], metrics, table.TextWidth(column)), step, table.m_bRightToLeft);
        // A marked cell has just switched the dc to black, so the row's colour is put back before
        // the next cell.
        dc->SetTextColor(textColor);
    }
    table.NewRow();
}

} // namespace

void CLetterMainDlg::OnAttachStatement()
{
    statement_.HasReport = IsDlgButtonChecked(AttachStatement);
    EnableDlgItem(StatementSettings, statement_.HasReport);
    modified_ = true;
}

void CLetterMainDlg::OnStatementSettings()
{
    // The dialog starts from the current options and they are replaced only on OK; any other way
    // out leaves them and modified_ alone.
    CLetterAccountReportDlg dialog(this, statement_);
    if (dialog.DoModal() != IDOK)
        return;
    statement_ = dialog.options();
    modified_ = true;
}

// True means the user has been told and the caller must stop, as OnPrint and OnSendEmail do. Only
// a period with both ends enabled can be refused, and one that begins and ends on the same day
// passes.
bool CLetterMainDlg::statementPeriodRefused()
{
    const LetterAccountReportSettings& s = statement_;
    if (!s.HasReport || !s.FilterDateFromEnabled || !s.FilterDateToEnabled || !(s.FilterDateTo < s.FilterDateFrom))
        return false;
    CMessageBoxDlg(this).Show(
        PeriodEndsBeforeItBegins(s.FilterDateFrom, s.FilterDateTo), QString(), CMessageBoxDlg::Ok);
    return true;
}

SQLite::TablePtr CLetterMainDlg::QueryAccountStatement(const LetterRecipient& recipient)
{
    return queryAccountStatement(recipient, database_);
}

// The connection is a parameter because e-mail messages are built on the worker's own connection,
// while printing uses the window's. A database that is not open gives an empty pointer.
SQLite::TablePtr CLetterMainDlg::queryAccountStatement(const LetterRecipient& recipient, SQLite::Database* db)
{
    if (!SQLite::Database::IsOpen(db))
        return {};
    return db->Query(AccountStatementSql(recipient.id, statement_));
}

// Draws from the table's current position down to bottomLimit and answers false when something was
// left out; drawLetterPage passes that on, and checkPagesFit then names the letter as cut. The
// table must be freshly begun with its total width set.
bool CLetterMainDlg::PrintStatement(LetterRecipient& recipient, CReportTable& table, CDC* dc, int bottomLimit)
{
    const ReportSettings& s = AfxGetApp()->settings.DefaultReportSettings;
    dc->SaveDC();
    dc->SetBkMode(TRANSPARENT);
    const SQLite::TablePtr result = QueryAccountStatement(recipient);
    const std::vector<StatementLine> lines = ReadStatementLines(result.get(), aliyahKinds_);
    std::optional<StatementBalance> balance;
    if (statement_.ShowSummarize)
        balance = StatementBalanceCells(GetRecipientBalance(recipient, database_));
    const StatementTableLayout layout = LayOutStatementTable(dc, lines, balance, table.m_nTotalWidth);
    // The widths are appended, and must be in place before any row is measured, since cells wrap
    // to their column.
    for (double width : layout.widths)
        table.m_arColumnWidths.push_back(int(width));
    table.m_nColumnCount = kStatementColumnCount;
    const QFontMetrics headingMetrics(layout.heading, dc->device());
    const QFontMetrics lineMetrics(layout.line, dc->device());

    const StatementRow headings {StatementHeadings(), CDC::CreateSolidBrush(s.HeaderBgColor), {}};
    std::optional<StatementRow> balanceRow;
    // Column 0 has no mark, but the two after it always carry a colour, so their text is black
    // even where the fill is just the heading's.
    if (balance)
        balanceRow = StatementRow {StatementBalanceRow(*balance), CDC::CreateSolidBrush(s.HeaderBgColor),
            {std::nullopt, balance->debitMarked ? kWarningFill : s.HeaderBgColor,
                balance->creditMarked ? kGoodFill : s.HeaderBgColor}};
    // Room kept free under every line so the balance still prints when lines are cut. With a limit
    // of 1000, a balance row of 40 and a line of 30, the line is drawn only if it starts at 930 or
    // higher up.
    const int balanceRoom
        = balanceRow ? rowHeight(table, headingMetrics, layout.headingStep, balanceRow->cells) : 0;
    // Without room for the headings and the balance together nothing is drawn, and the dc state
    // saved above is restored before leaving.
    if (table.m_nCurY + rowHeight(table, headingMetrics, layout.headingStep, headings.cells) + balanceRoom
        > bottomLimit) {
        dc->RestoreDC(-1);
        return false;
    }

    dc->SelectFont(layout.heading);
    dc->SetTextColor(s.HeaderFontColor);
    addRow(table, dc, headingMetrics, layout.headingStep, headings, s.HeaderFontColor);

    dc->SelectFont(layout.line);
    dc->SetTextColor(s.LineFontColor);
    bool fitted = true;
    for (const StatementLine& line : lines) {
        StatementRow row {line.cells(), CDC::CreateSolidBrush(line.lastOfResult ? s.AltLineBgColor : s.LineBgColor),
            {}};
        // The first line that does not fit ends the list; later ones are not tried even if
        // shorter, so the printed lines have no gap.
        if (table.m_nCurY + rowHeight(table, lineMetrics, layout.lineStep, row.cells) + balanceRoom > bottomLimit) {
            fitted = false;
            break;
        }
        if (line.creditWarning)
            row.marks = {std::nullopt, std::nullopt, kWarningFill};
        addRow(table, dc, lineMetrics, layout.lineStep, row, s.LineFontColor);
    }

    // Reached after a cut as well; balanceRoom has kept its place.
    if (balanceRow) {
        dc->SelectFont(layout.heading);
        dc->SetTextColor(s.HeaderFontColor);
        addRow(table, dc, headingMetrics, layout.headingStep, *balanceRow, s.HeaderFontColor);
    }
    table.DrawLines(true, true);
    dc->RestoreDC(-1);
    return fitted;
}

void CLetterMainDlg::BuildStatementHtml(LetterRecipient& recipient, QString& output)
{
    writeStatementHtml(recipient, output, database_);
}

void CLetterMainDlg::writeStatementHtml(LetterRecipient& recipient, QString& output, SQLite::Database* db)
{
    const SQLite::TablePtr result = queryAccountStatement(recipient, db);
    // The balance is handed over as a function bound to db, so it is read on the same connection
    // as the lines.
    WriteStatementHtml(output, ReadStatementLines(result.get(), aliyahKinds_), statement_.ShowSummarize,
        [&] { return GetRecipientBalance(recipient, db); });
}
