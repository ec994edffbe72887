// The member accounts tab's reports and exports: the members' remainders as
// listed, and the statements of one member or of chosen members, each on
// pages of his own, printed or written one worksheet a member.
#include "bookkeeping/CBkAdvancedDlg.h"

#include "app/CVelmo2App.h"
#include "bookkeeping/BkReportRows.h"
#include "bookkeeping/CBkAdvanced1Dlg.h"
#include "bookkeeping/CBkAdvanced2Dlg.h"
#include "bookkeeping/WorksheetNames.h"
#include "calendar/CivilDateFormat.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "core/SQLiteDatabase.h"
#include "members/CChooseMembersDlg.h"
#include "platform/CDC.h"
#include "platform/FormatC.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/ApplyPageMargins.h"
#include "ui/CExcel.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/CReportTable.h"
#include "ui/DrawPageHeaderFooter.h"
#include "ui/ExportGridToExcel.h"
#include "ui/FileChooserColumns.h"
#include "ui/FileFilters.h"
#include "ui/ListPageLayout.h"
#include "ui/PrintJobName.h"
#include "ui/PrintedColumns.h"
#include "ui/ReportFonts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>

#include <algorithm>
#include <set>

namespace {

QString text(const char* section, const char* key)
{
    // Section and key are taken as Latin-1, so the tables below and the callers may hold plain
    // ASCII keys only; words meant for the reader come back from Translate.
    return Translate(QString::fromLatin1(section), QString::fromLatin1(key));
}

// The headings the remainders report prints over the members grid's columns.
constexpr const char* remainderHeadings[][2] = {
    {"Members", "MEMBER_ID"},
    {"Members", "LAST_NAME"},
    {"Members", "FIRST_NAME"},
    {"Accounting", "DEBIT"},
    {"Accounting", "CREDIT"},
    {"Accounting", "SUM_DEBTS"},
    {"Accounting", "SUM_CREDITS"},
    {"Members", "ID_NUMBER"},
};

// The headings of an exported statement's columns.
constexpr const char* statementHeadings[][2] = {
    {nullptr, "#"},
    {"Accounting", "DEBIT"},
    {"Accounting", "CREDIT"},
    {"Global", "DATE"},
    {"Global", "HEBREW_DATE"},
    {"Accounting", "TYPE"},
    {"Global", "COMMENT"},
    {"Accounting", "REFERENCE"},
    {"Aliot", "ALIA_KIBBUD"},
    {"Global", "PARASHA"},
    {"Accounting", "MARK_PAID"},
    {"Accounting", "ACCUM_TOTAL"},
};

bool isStatementAmount(int col)
{
    // The amounts are written to the sheet as decimals when not empty, and keep left-to-right
    // reading on a right-to-left page. The id column is a number too, but WriteStatements gives it
    // the integer style separately.
    return col == StatementColDebit || col == StatementColCredit || col == StatementColBalance;
}

bool showsEveryRow(const StatementFilter& filter)
{
    // A period, or one of the four boxes unticked, is enough to make this false. statementSumLine
    // then words the total as a balance over all dates, because the table above it need not add up
    // to that figure.
    return !filter.byDate && filter.debts && filter.credits && filter.marked && filter.notMarked;
}

void paintLine(CReportTable& table, CDC* dc, bool alternate)
{
    // The fill and the text colour are chosen together from one flag, so a line never gets the
    // alternate background with the ordinary font colour. The colour stays selected for the cells
    // added after this call.
    const ReportSettings& s = BkReportSettings();
    table.FillRow(CDC::CreateSolidBrush(alternate ? s.AltLineBgColor : s.LineBgColor));
    dc->SetTextColor(alternate ? s.AltLineFontColor : s.LineFontColor);
}

// The balance row's cells: its caption, and the amount under DEBIT below 0, else under CREDIT.
StatementLine balanceLine(const char* key, Money amount)
{
    // The sign is carried by the column and the text is always the amount without it: -12.50 gives
    // "12.50" under DEBIT, 12.50 gives "12.50" under CREDIT, and zero goes under CREDIT. The
    // caption takes the id cell, so code that treats that cell as a number must set balance rows
    // apart.
    StatementLine line;
    line[StatementColId] = text("Reports", key);
    line[amount < Money() ? StatementColDebit : StatementColCredit] = (amount < Money() ? -amount : amount).toString();
    return line;
}

void showFileError(QWidget* parent)
{
    CMessageBoxDlg(parent).Show(text("Global", "ERROR_ACCESS_FILE"), QString(), CMessageBoxDlg::Ok);
}

} // namespace

void CBkAdvancedDlg::OnPrintRemainders()
{
    if (!halfOfPeriodShown(left_.get()))
        return;
    // Set before the preview runs, since the document's name, the page count and the page drawing
    // all branch on reportKind_.
    reportKind_ = RemaindersReport;
    runPreview();
}

void CBkAdvancedDlg::OnPrintStatements()
{
    // The period is checked first, so the user is not asked to choose members for a period that is
    // then refused. GatherStatements returns false on an empty choice or a closed database, and no
    // preview opens.
    if (!halfOfPeriodShown(right_.get()) || !GatherStatements(StatementsFor::Printing))
        return;
    reportKind_ = BalanceReport;
    runPreview();
}

void CBkAdvancedDlg::runPreview()
{
    // The preview is made at the first print and kept for later ones, for both kinds of report.
    // Its texts are set once, but its document name must be set on each run, or a second report
    // would carry the name of the first.
    if (!preview_) {
        preview_ = std::make_unique<CPrintPreviewDlg>(this);
        preview_->SetProgramTexts(isRightToLeft());
    }
    preview_->SetDocumentName(printedDocumentName());
    preview_->DoModal();
}

bool CBkAdvancedDlg::GatherStatements(StatementsFor use)
{
    // The old statements and their page layout go together, before any question is asked. The
    // layout holds page ranges and member indexes into gathered_, so keeping it over new
    // statements would draw the wrong rows; and a cancelled choice leaves nothing gathered.
    gathered_.clear();
    statementLayout_.reset();
    QList<qint64> members;
    const char* question = use == StatementsFor::Exporting ? "EXPORT_THIS_MEMBER_ONLY" : "PRINT_THIS_MEMBER_ONLY";
    // The question is put only when a member is selected in the grid. With no selection, or on any
    // answer but Yes, the members come from the chooser instead, so answering No does not cancel
    // the report.
    if (memberIdOf(memberRow_) >= 0
        && CMessageBoxDlg(this).Show(text("Reports", question), QString(), CMessageBoxDlg::YesNo) == IDYES)
        members << memberIdOf(memberRow_);
    else
        members = chooseMembers();
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (members.isEmpty() || !SQLite::Database::IsOpen(db))
        return false;
    // The filter is read once for the whole loop, so that all the statements gathered together
    // follow the same period and boxes.
    const StatementFilter filter = statementFilter();
    for (qint64 member : members)
        gathered_ << GatherMemberStatement(db, member, filter, names_, days_);
    return true;
}

// Sets the page count for the current report. It must work from the same title and fonts as the
// drawing does, since the title's lines take height from the body and so change how many rows fit.
void CBkAdvancedDlg::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    const ReportSettings& s = BkReportSettings();
    ApplyPageMargins(dc, info->m_rectDraw, s.PageMarginLeft, s.PageMarginTop, s.PageMarginRight, s.PageMarginBottom);
    if (reportKind_ == RemaindersReport) {
        // The body under the page's frame, less the total line a row below the table.
        const int heading = BkRowHeight(dc, ReportHeaderFont(dc));
        // Two heading rows are held back from the body: one is the gap under the table, the other
        // the total line that drawRemaindersPage puts there on the last page.
        const int usableHeight = PageFrameBody(dc, info->m_rectDraw, remaindersTitle(), true).height() - 2 * heading;
        rowsPerPage_ = ListRowsPerPage(usableHeight, heading, BkRowHeight(dc, ReportLineFont(dc)));
        info->SetMaxPage(UINT(ListPageCount(membersGrid()->GetRowCount(), +1, rowsPerPage_)));
        return;
    }
    // With no statements laid out the count is still 1, never 0; drawStatementPage then finds no
    // such page and draws nothing.
    info->SetMaxPage(UINT(std::max<size_t>(printedStatements(dc, info->m_rectDraw).pages.size(), 1)));
}

void CBkAdvancedDlg::OnPrintPage(CDC* dc, CPrintInfo* info)
{
    // The figures are worked out again for the device and rectangle of this page, so rowsPerPage_
    // and the last page's number fit what is about to be drawn. For statements this is cheap while
    // the page size stays the same, as the layout is kept.
    OnBeginPrinting(dc, info);
    if (reportKind_ == RemaindersReport)
        drawRemaindersPage(dc, info);
    else
        drawStatementPage(dc, info);
}

// "Statement - Levi Moshe" for one member, "Statements" for several; both,
// and the balances, by their period.
QString CBkAdvancedDlg::printedDocumentName() const
{
    if (reportKind_ == RemaindersReport)
        return remaindersDocument();
    // Anything but exactly one gathered statement takes the plural name, so an empty gathering
    // does not reach front() below.
    if (gathered_.size() != 1)
        return statementsDocument(text("Reports", "PRINTED_STATEMENTS"));
    const QString format
        = TranslateFormat(QStringLiteral("Reports"), QStringLiteral("PRINTED_STATEMENT"), QStringLiteral("Statement - %s"));
    // The UTF-8 temporaries live until the end of this full expression, so the pointers given to
    // FormatC are valid during the call. Storing constData() in a variable first would leave it
    // dangling.
    return statementsDocument(FormatC(format.toUtf8().constData(), gathered_.front().fullName.toUtf8().constData()));
}

// The period in the name keeps a member's statement of one period from
// being offered over his file of another.
QString CBkAdvancedDlg::statementsDocument(const QString& document) const
{
    return right_->IsDlgButtonChecked(FilterDatesRight) == BST_CHECKED ? DocumentOfPeriod(document, rightFrom_, rightTo_)
                                                                       : document;
}

QString CBkAdvancedDlg::remaindersDocument() const
{
    const QString report = text("Reports", "MEMBER_REMAINDERS_REPORT");
    return left_->IsDlgButtonChecked(FilterDatesLeft) == BST_CHECKED ? DocumentOfPeriod(report, leftFrom_, leftTo_)
                                                                     : report;
}

QString CBkAdvancedDlg::remaindersTitle() const
{
    // Builds the title from the filters as they stand now. With both boxes ticked it is one line,
    // with the period if dates are on; otherwise a second line names what is left out, as "( A, B
    // )" when both are off. That second line makes the page's body shorter, so the page count and
    // the drawing must both use this method.
    QString title = text("Reports", "MEMBER_REMAINDERS_REPORT");
    if (left_->IsDlgButtonChecked(FilterDatesLeft) == BST_CHECKED)
        title += QStringLiteral(" (%1 - %2)").arg(FormatCivilDate(leftFrom_), FormatCivilDate(leftTo_));
    const bool zero = left_->IsDlgButtonChecked(ShowZero) == BST_CHECKED;
    const bool plus = left_->IsDlgButtonChecked(ShowPlus) == BST_CHECKED;
    if (zero && plus)
        return title;
    QStringList notes;
    if (!zero)
        notes << text("Accounting", "NO_ZERO_REMAINDERS");
    if (!plus)
        notes << text("Accounting", "NO_CREDIT_REMAINDERS");
    return title + QStringLiteral("\n( ") + notes.join(QStringLiteral(", ")) + QStringLiteral(" )");
}

void CBkAdvancedDlg::drawRemaindersPage(CDC* dc, CPrintInfo* info)
{
    CGridCtrl* grid = membersGrid();
    const ReportSettings& s = BkReportSettings();
    const Velmo2Settings& settings = AfxGetApp()->settings;
    const bool rtl = isRightToLeft();
    const QFont heading = ReportHeaderFont(dc);
    const QFont line = ReportLineFont(dc);
    // DrawPageHeaderFooter is given this copy by address, and what is left in it is where the
    // table goes; info->m_rectDraw itself keeps the full page for the next call.
    QRect body = info->m_rectDraw;
    DrawPageHeaderFooter(dc, &body, remaindersTitle(), true, info);
    const QFont previous = dc->SelectFont(heading);
    dc->SetBkMode(TRANSPARENT);

    // Columns follow their order on screen, and one with no width there is left off. The settings
    // can also drop the two name columns, for an anonymous print, and the two sum columns. What is
    // kept here fixes the headings, the widths and the cells alike.
    std::vector<int> shown;
    for (int col : grid->GetColumnOrder()) {
        const bool name = col == MemberColLastName || col == MemberColFirstName;
        const bool sum = col == MemberColSumDebts || col == MemberColSumCredits;
        if (grid->GetColumnWidth(col) <= 0 || (settings.Anonymous_Print && name)
            || (!settings.Accounting_Advanced_PrintSumColumns && sum))
            continue;
        shown.push_back(col);
    }
    auto headingOf = [](int col) { return text(remainderHeadings[col][0], remainderHeadings[col][1]); };
    // Widths are measured over all the grid's rows, not just this page's, so that the columns
    // stand in the same place on every page. Row 0 holds the grid's own headings and is skipped.
    PrintedColumnTexts texts(dc, heading, line, int(shown.size()));
    for (size_t i = 0; i < shown.size(); ++i) {
        texts.addHeading(int(i), headingOf(shown[i]));
        for (int row = 1; row < grid->GetRowCount(); ++row)
            texts.addLine(int(i), grid->GetItemText(row, shown[i]));
    }
    CReportTable table;
    // On a right-to-left page the table starts from the body's right edge, otherwise from its
    // left.
    table.Begin(
        dc, rtl, rtl ? body.right() : body.left(), body.top(), int(shown.size()), 0, texts.widths(body.width()));
    table.FillRow(CDC::CreateSolidBrush(s.HeaderBgColor));
    dc->SetTextColor(s.HeaderFontColor);
    for (int col : shown)
        table.AddCell(headingOf(col), rtl);
    table.NewRow();

    dc->SelectFont(line);
    // Pages count from 1 and data rows from 1, after the heading row. With 30 rows a page, page 2
    // starts at 30 * (2 - 1) + 1 = 31 and ends before row 61, or at the grid's end if that comes
    // sooner.
    const int first = rowsPerPage_ * (int(info->m_nCurPage) - 1) + 1;
    const int end = std::min(grid->GetRowCount(), first + rowsPerPage_);
    for (int row = first; row < end; ++row) {
        // The alternation counts from the page's first row, so every page begins with the plain
        // colours whatever its row number is.
        paintLine(table, dc, (row - first) % 2 == 1);
        // Text columns read right to left where the program does; the four amount columns, which
        // run from MemberColDebit to MemberColSumCredits, do not. The test relies on those four
        // being neighbours in the column numbering.
        for (int col : shown)
            table.AddCell(grid->GetItemText(row, col), rtl && (col < MemberColDebit || col > MemberColSumCredits));
        table.NewRow();
    }
    table.DrawLines(true, true);
    // The totals stand on the last page but are summed over all the members listed, from the
    // grid's texts. They are taken from the grid and not from the printed columns, so they do not
    // change when a column is hidden.
    if (info->m_nCurPage == info->GetMaxPage()) {
        Money debit;
        Money credit;
        for (int row = 1; row < grid->GetRowCount(); ++row) {
            debit += Money::fromText(grid->GetItemText(row, MemberColDebit));
            credit += Money::fromText(grid->GetItemText(row, MemberColCredit));
        }
        const QString format = TranslateFormat(
            QStringLiteral("Reports"), QStringLiteral("SUM_FORMAT_2"), QStringLiteral("Debit: %.2f    Credit: %.2f"));
        dc->SelectFont(heading);
        dc->SetTextColor(s.HeaderFontColor);
        const int rowHeight = table.GetRowHeight();
        // One empty row is left between the table and this line; together they fill the two rows
        // that OnBeginPrinting held back.
        dc->DrawText(FormatC(format.toUtf8().constData(), debit.toReal(), credit.toReal()),
            QRect(body.left(), table.m_nCurY + rowHeight, body.width(), rowHeight),
            DT_SINGLELINE | DT_CENTER | DT_NOPREFIX | (rtl ? UINT(DT_RTLREADING) : 0u));
    }
    dc->SelectFont(previous);
}

QString CBkAdvancedDlg::statementTitle(const MemberStatement& statement) const
{
    QString title = text("Reports", "MEMBERS_BALANCE_REPORT")
        + QStringLiteral("\n%1, %2: %3").arg(statement.fullName, text("Members", "MEMBER_ID")).arg(statement.memberId);
    if (right_->IsDlgButtonChecked(FilterDatesRight) == BST_CHECKED)
        title += QStringLiteral(" (%1 - %2)").arg(FormatCivilDate(rightFrom_), FormatCivilDate(rightTo_));
    // The title names what the page leaves out. The Debts and Payments boxes
    // take no row off it; the paid mark's filter takes debts off.
    const StatementFilter filter = statementFilter();
    // When both paid-mark boxes stand alike nothing is left out on that account, and no note is
    // added. Otherwise the ticked box names what stays, so the note names the other: with Marked
    // ticked alone, it says that the unmarked debts are left out.
    if (filter.marked == filter.notMarked)
        return title;
    return title + QStringLiteral("\n(")
        + text("Accounting", filter.marked ? "UNMARKED_DEBTS_LEFT_OUT" : "MARKED_DEBTS_LEFT_OUT") + u')';
}

// The statement's columns in their order on screen. A statement that leaves
// debts out has no running balance: its column, empty in every row, is left
// off the page and the sheet as the screen leaves it empty.
std::vector<int> CBkAdvancedDlg::outputStatementColumns() const
{
    // Used for the sheet as it is, so an export also holds the columns hidden on screen;
    // printedStatementColumns takes those off for paper.
    const bool running = statementFilter().showsRunningBalance();
    std::vector<int> columns;
    for (int col : statementGrid()->GetColumnOrder())
        if (running || col != StatementColBalance)
            columns.push_back(col);
    return columns;
}

// On paper, only the columns the screen shows.
std::vector<int> CBkAdvancedDlg::printedStatementColumns() const
{
    std::vector<int> columns = outputStatementColumns();
    std::erase_if(columns, [this](int col) { return statementGrid()->GetColumnWidth(col) <= 0; });
    return columns;
}

// The member's balance over all his rows, below his table on paper and in
// the sheet: on a statement that leaves rows out it is not where the table
// ends, and its caption says so.
QString CBkAdvancedDlg::statementSumLine(const MemberStatement& statement) const
{
    const QString format = showsEveryRow(statementFilter())
        ? TranslateFormat(QStringLiteral("Reports"), QStringLiteral("SUM_FORMAT_1"), QStringLiteral("Total: %.2f"))
        : TranslateFormat(
              QStringLiteral("Reports"), QStringLiteral("ALL_DATES_SUM_FORMAT"), QStringLiteral("Balance over all dates: %.2f"));
    const Money remainder = statement.remainder;
    // The amount is shown without its sign and the word after it tells the side: a remainder of
    // -50 gives "Total: 50.00" followed by the word for debit. Zero counts as credit, as it does
    // in balanceLine.
    return FormatC(format.toUtf8().constData(), (remainder < Money() ? -remainder : remainder).toReal()) + u' '
        + text("Accounting", remainder < Money() ? "DEBIT" : "CREDIT");
}

// Laid out once for the gathered statements, again on a page of another size.
const StatementPrintLayout& CBkAdvancedDlg::printedStatements(CDC* dc, const QRect& page)
{
    const QString title = gathered_.isEmpty() ? QString() : statementTitle(gathered_.front());
    const QRect body = PageFrameBody(dc, page, title, true);
    // The rectangle serves only as a bundle of three numbers to compare: the device's resolution,
    // and the body's width and height. The same paper in the preview and on a printer of another
    // resolution is therefore laid out twice. Columns and filters are not in the key; the layout
    // follows a change in them only because GatherStatements drops it.
    const QRect key(dc->GetDeviceCaps(LOGPIXELSX), 0, body.width(), body.height());
    if (statementLayout_ && statementLayout_->key == key)
        return *statementLayout_;
    StatementPrintSource source;
    source.columns = printedStatementColumns();
    for (int col : source.columns)
        source.headings << statementGrid()->GetItemText(0, col);
    source.balanceRows = statementFilter().showsBalanceRows();
    // The source holds pointers to the rows inside gathered_, not copies, so gathered_ must not
    // change while LayOutStatements works from them.
    for (const MemberStatement& statement : gathered_)
        source.statements.push_back({&statement.rows, balanceLine("OPENING_BALANCE", statement.opening),
            balanceLine("CLOSING_BALANCE", statement.closing)});
    // The member's total stands a row below his last table row.
    const int totalLine = 2 * BkRowHeight(dc, ReportHeaderFont(dc));
    statementLayout_ = LayOutStatements(dc, body, totalLine, source);
    statementLayout_->key = key;
    return *statementLayout_;
}

void CBkAdvancedDlg::drawStatementPage(CDC* dc, CPrintInfo* info)
{
    const StatementPrintLayout& layout = printedStatements(dc, info->m_rectDraw);
    // The page number counts from 1. Raising it to at least 1 before subtracting keeps a page
    // number of 0 from wrapping round to a huge index.
    const size_t index = size_t(std::max<UINT>(info->m_nCurPage, 1) - 1);
    if (index >= layout.pages.size() || layout.pages[index].member >= gathered_.size())
        return;
    const StatementPage& page = layout.pages[index];
    const MemberStatement& statement = gathered_[page.member];
    const ReportSettings& s = BkReportSettings();
    const bool rtl = isRightToLeft();
    QRect body = info->m_rectDraw;
    DrawPageHeaderFooter(dc, &body, statementTitle(statement), true, info);
    const QFont previous = dc->SelectFont(layout.heading);
    dc->SetBkMode(TRANSPARENT);

    // These columns must be the ones the layout was measured for, since layout.widths is matched
    // to them by position; both come from printedStatementColumns.
    const std::vector<int> columns = printedStatementColumns();
    QStringList headings;
    std::vector<int> reading;
    for (int col : columns) {
        headings << statementGrid()->GetItemText(0, col);
        reading.push_back(rtl && !isStatementAmount(col));
    }
    CReportTable table;
    table.Begin(dc, rtl, rtl ? body.right() : body.left(), body.top(), int(layout.widths.size()), 0, layout.widths);
    dc->SetTextColor(s.HeaderFontColor);
    table.AddRowLines(QFontMetrics(layout.heading, dc->device()), layout.headingStep,
        CDC::CreateSolidBrush(s.HeaderBgColor), headings);

    dc->SelectFont(layout.line);
    const QFontMetrics metrics(layout.line, dc->device());
    // Counts the lines drawn on this page, with the opening balance as the first when there is
    // one. It goes up only when a line is really drawn, so a row passed over below does not break
    // the alternation.
    int lines = 0;
    auto drawLine = [&](const StatementLine& cells) {
        const bool alternate = lines++ % 2 == 1;
        dc->SetTextColor(alternate ? s.AltLineFontColor : s.LineFontColor);
        table.AddRowLines(metrics, layout.lineStep,
            CDC::CreateSolidBrush(alternate ? s.AltLineBgColor : s.LineBgColor), PrintedCells(cells, columns), reading);
    };
    if (page.opening)
        drawLine(balanceLine("OPENING_BALANCE", statement.opening));
    // page.first and page.end index all the member's rows, end not included, and the range may
    // hold rows that are not printed. They are passed over here.
    for (int j = page.first; j < page.end; ++j)
        if (IsPrintedStatementRow(statement.rows[j]))
            drawLine(statement.rows[j]);
    if (page.closing)
        drawLine(balanceLine("CLOSING_BALANCE", statement.closing));
    table.DrawLines(true, true);

    // Only the last page of each member's statement carries his total, a row below the table, in
    // the space that printedStatements set aside as totalLine.
    if (page.last) {
        dc->SelectFont(ReportHeaderFont(dc));
        dc->SetTextColor(s.HeaderFontColor);
        const int rowHeight = table.GetRowHeight();
        dc->DrawText(statementSumLine(statement), QRect(body.left(), table.m_nCurY + rowHeight, body.width(), rowHeight),
            DT_SINGLELINE | DT_CENTER | DT_NOPREFIX | (rtl ? UINT(DT_RTLREADING) : 0u));
    }
    dc->SelectFont(previous);
}

void CBkAdvancedDlg::OnExportRemainders()
{
    if (!halfOfPeriodShown(left_.get()))
        return;
    // Only a failed write is told; any other result, good or not, ends here without a message.
    if (ExportGridToExcel(this, membersGrid(), remaindersDocument(), true, true) == EXPORT_WRITE_FAILED)
        showFileError(this);
}

void CBkAdvancedDlg::OnExportStatements()
{
    if (!halfOfPeriodShown(right_.get()))
        return;
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(SpreadsheetFileFilters(false));
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    // Offered where the statements' print is, under the name their print of
    // several members takes: the members are chosen after the file.
    const QString offered = OfferedFileOfJob(
        PrintJobName(statementsDocument(text("Reports", "PRINTED_STATEMENTS"))), QStringLiteral("xml"));
    dialog.setDirectory(QFileInfo(offered).absolutePath());
    dialog.selectFile(QFileInfo(offered).fileName());
    ShowChooserTheProgramsWay(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().front();
    // Members are gathered after the file is named and before it is opened, so giving up at either
    // step leaves the disk as it was.
    if (!GatherStatements(StatementsFor::Exporting))
        return;
    if (!WriteStatements(path))
        showFileError(this);
}

bool CBkAdvancedDlg::WriteStatements(const QString& path) const
{
    CExcel excel;
    const int bold = excel.AddColumnStyle(CExcel::Bold, QString());
    const int integer = excel.AddColumnStyle(CExcel::NumberInteger, QString());
    const int decimal = excel.AddColumnStyle(CExcel::NumberDecimal, QString());
    if (!excel.Open(path))
        return false;
    // Order and filter are read once, so every worksheet has the same columns and either all of
    // them have balance rows or none has.
    const std::vector<int> order = outputStatementColumns();
    const bool balanceRows = statementFilter().showsBalanceRows();
    QStringList names;
    for (const MemberStatement& statement : gathered_)
        names << statement.fullName;
    // Names go in for all the members at once, because two of them may share a full name. The list
    // stays parallel to gathered_, as names[i] is the sheet of gathered_[i].
    names = UniqueWorksheetNames(names);

    auto writeBalance = [&](const char* key, Money amount) {
        excel.BeginRow();
        const StatementLine cells = balanceLine(key, amount);
        // The caption in the id column and the empty cells are written as plain text, and the
        // amount alone as a decimal. The empty cells are still written, so that the amount falls
        // under its own column.
        for (int col : order) {
            if (col == StatementColId || cells[size_t(col)].isEmpty())
                excel.WriteCell(cells[size_t(col)], -1, false);
            else
                excel.WriteCell(cells[size_t(col)], decimal, true);
        }
    };
    for (qsizetype i = 0; i < gathered_.size(); ++i) {
        const MemberStatement& statement = gathered_[i];
        excel.BeginWorksheet(names[i]);
        for (std::size_t col = 0; col < order.size(); ++col)
            excel.AddColumnWidth(0);
        // The printed title: whose statement, of which dates, and which
        // debts it leaves out.
        for (const QString& line : statementTitle(statement).split(u'\n')) {
            excel.BeginRow(bold);
            excel.WriteCell(line, bold, false);
        }
        excel.BeginRow(bold);
        for (int col : order) {
            const auto& key = statementHeadings[col];
            excel.WriteCell(key[0] ? text(key[0], key[1]) : QString::fromLatin1(key[1]), bold, false);
        }
        if (balanceRows)
            writeBalance("OPENING_BALANCE", statement.opening);
        for (const StatementLine& cells : statement.rows) {
            // A row with neither a debit nor a credit is left out, by the same test as
            // FillStatement uses on screen.
            if (cells[StatementColDebit].isEmpty() && cells[StatementColCredit].isEmpty())
                continue;
            excel.BeginRow();
            for (int col : order) {
                const QString& cell = cells[size_t(col)];
                if (col == StatementColId)
                    excel.WriteCell(cell, integer, true);
                else if (isStatementAmount(col) && !cell.isEmpty())
                    excel.WriteCell(cell, decimal, true);
                else
                    excel.WriteCell(cell, -1, false);
            }
        }
        if (balanceRows)
            writeBalance("CLOSING_BALANCE", statement.closing);
        excel.BeginRow(bold);
        excel.WriteCell(statementSumLine(statement), bold, false);
    }
    // The result of closing is the result of the export, so a failure at this last step still
    // reaches the user as a file error.
    return excel.Close();
}

// The members listed are offered as chosen; an empty choice gathers nothing.
QList<qint64> CBkAdvancedDlg::chooseMembers()
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return {};
    // Starts from the members now in the grid, so its filters carry over to the chooser. Row 0 is
    // the heading and has no member.
    std::set<qint64> listed;
    for (int row = 1; row < membersGrid()->GetRowCount(); ++row)
        listed.insert(memberIdOf(row));
    CChooseMembersDlg chooser(this, db);
    chooser.SetChosenMembers(listed);
    if (chooser.DoModal() != IDOK)
        return {};
    const std::set<qint64>& chosen = chooser.GetChosenMembers();
    // The ids are copied out while the chooser, which owns the set, still exists. A std::set runs
    // in ascending order, so the statements come out by member id and not in the grid's order.
    return QList<qint64>(chosen.begin(), chosen.end());
}
