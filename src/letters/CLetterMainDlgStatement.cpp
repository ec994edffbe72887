// The letters window's account statement: its option box and dialog, the
// statement query, and the statement printed under a letter and written as
// HTML for e-mail.
#include "letters/CLetterMainDlg.h"

#include "app/CVelmo2App.h"
#include "core/SQLiteDatabase.h"
#include "letters/CLetterAccountReportDlg.h"
#include "letters/StatementHtml.h"
#include "platform/CDC.h"
#include "settings/Velmo2Settings.h"
#include "ui/CReportTable.h"
#include "ui/PrintedColumns.h"
#include "ui/ReportFonts.h"

namespace {

const COLORREF kWarningFill = RGB(244, 223, 223);
const COLORREF kGoodFill = RGB(223, 234, 251);
const COLORREF kBlack = RGB(0, 0, 0);

// A cell with a fill and black text of its own; the line's colour afterwards.
void addFilledCell(CReportTable& table, CDC* dc, const QString& text, COLORREF fill, COLORREF textAfter)
{
    table.FillCell(CDC::CreateSolidBrush(fill));
    dc->SetTextColor(kBlack);
    table.AddCell(text, table.m_bRightToLeft);
    dc->SetTextColor(textAfter);
}

int rowHeightIn(CReportTable& table, CDC* dc, const QFont& font)
{
    const QFont previous = dc->SelectFont(font);
    const int height = table.GetRowHeight();
    dc->SelectFont(previous);
    return height;
}

// The columns as wide as what they print: headings, lines and the balance row.
std::vector<double> statementColumnWidths(CDC* dc, const QFont& headerFont, const QFont& lineFont,
    const std::vector<StatementLine>& lines, const std::optional<StatementBalance>& balance, int totalWidth)
{
    PrintedColumnTexts texts(dc, headerFont, lineFont, kStatementColumnCount);
    const QStringList headings = StatementHeadings();
    for (int column = 0; column < headings.size(); ++column)
        texts.addHeading(column, headings[column]);
    for (const StatementLine& line : lines) {
        const QStringList cells = line.cells();
        for (int column = 0; column < cells.size(); ++column)
            texts.addLine(column, cells[column]);
    }
    if (balance) {
        texts.addHeading(0, StatementBalanceCaption());
        texts.addHeadingFontLine(1, balance->debit);
        texts.addHeadingFontLine(2, balance->credit);
    }
    return texts.widths(totalWidth);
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
    CLetterAccountReportDlg dialog(this, statement_);
    if (dialog.DoModal() != IDOK)
        return;
    statement_ = dialog.options();
    modified_ = true;
}

SQLite::TablePtr CLetterMainDlg::QueryAccountStatement(const LetterRecipient& recipient)
{
    return queryAccountStatement(recipient, database_);
}

SQLite::TablePtr CLetterMainDlg::queryAccountStatement(const LetterRecipient& recipient, SQLite::Database* db)
{
    if (!SQLite::Database::IsOpen(db))
        return {};
    return db->Query(AccountStatementSql(recipient.id, statement_));
}

bool CLetterMainDlg::PrintStatement(LetterRecipient& recipient, CReportTable& table, CDC* dc, int bottomLimit)
{
    const ReportSettings& s = AfxGetApp()->settings.DefaultReportSettings;
    const bool rtl = table.m_bRightToLeft;
    dc->SaveDC();
    const QFont headerFont = ReportHeaderFont(dc);
    const QFont lineFont = ReportLineFont(dc);
    dc->SetBkMode(TRANSPARENT);
    const SQLite::TablePtr result = QueryAccountStatement(recipient);
    const std::vector<StatementLine> lines = ReadStatementLines(result.get(), aliyahKinds_);
    std::optional<StatementBalance> balance;
    if (statement_.ShowSummarize)
        balance = StatementBalanceCells(GetRecipientBalance(recipient, database_));
    for (double width : statementColumnWidths(dc, headerFont, lineFont, lines, balance, table.m_nTotalWidth))
        table.m_arColumnWidths.push_back(int(width));
    table.m_nColumnCount = kStatementColumnCount;

    const int headerHeight = rowHeightIn(table, dc, headerFont);
    const int lineHeight = rowHeightIn(table, dc, lineFont);
    const int balanceRoom = statement_.ShowSummarize ? headerHeight : 0;
    if (table.m_nCurY + headerHeight + balanceRoom > bottomLimit) {
        dc->RestoreDC(-1);
        return false;
    }

    dc->SelectFont(headerFont);
    dc->SetTextColor(s.HeaderFontColor);
    table.FillRow(CDC::CreateSolidBrush(s.HeaderBgColor));
    for (const QString& heading : StatementHeadings())
        table.AddCell(heading, rtl);
    table.NewRow();
    dc->SelectFont(lineFont);

    bool fitted = true;
    for (const StatementLine& line : lines) {
        if (table.m_nCurY + lineHeight + balanceRoom > bottomLimit) {
            fitted = false;
            break;
        }
        table.FillRow(CDC::CreateSolidBrush(line.lastOfResult ? s.AltLineBgColor : s.LineBgColor));
        dc->SetTextColor(s.LineFontColor);
        const QStringList cells = line.cells();
        for (int column = 0; column < cells.size(); ++column) {
            if (column == 2 && line.creditWarning)
                addFilledCell(table, dc, cells[column], kWarningFill, s.LineFontColor);
            else
                table.AddCell(cells[column], rtl);
        }
        table.NewRow();
    }

    if (balance) {
        dc->SelectFont(headerFont);
        table.FillRow(CDC::CreateSolidBrush(s.HeaderBgColor));
        dc->SetTextColor(s.HeaderFontColor);
        table.AddCell(StatementBalanceCaption(), rtl);
        addFilledCell(
            table, dc, balance->debit, balance->debitMarked ? kWarningFill : s.HeaderBgColor, s.HeaderFontColor);
        addFilledCell(
            table, dc, balance->credit, balance->creditMarked ? kGoodFill : s.HeaderBgColor, s.HeaderFontColor);
        table.NewRow();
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
    WriteStatementHtml(output, ReadStatementLines(result.get(), aliyahKinds_), statement_.ShowSummarize,
        [&] { return GetRecipientBalance(recipient, db); });
}
