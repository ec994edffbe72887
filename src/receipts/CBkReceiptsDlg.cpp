/*
 * Lists receipts by period and status, and cancels, prints, flags and reports them to the tax
 * authority from that list. Grid cells carry numbers behind their text, the receipt id in ColId
 * and the reporting state in ColTaxReported, and the row actions work from these. To print
 * receipts, printReceipts loads them with their payment lines and then opens either the designed
 * layout's preview or the pane's own. The print handlers look at m_printMode and then at
 * m_designedJob to know what to draw, so both must be right before a preview opens. Refresh
 * rereads the list after a change, which can drop rows from it.
 */
#include "receipts/CBkReceiptsDlg.h"

#include "app/CVelmo2App.h"
#include "bookkeeping/BkDayCells.h"
#include "bookkeeping/BkNotices.h"
#include "bookkeeping/BkPaneTemplates.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/ReceiptWindows.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/Money.h"
#include "platform/CDC.h"
#include "platform/FormatC.h"
#include "platform/widgets/CBalloonHelp.h"
#include "platform/widgets/CGridCellCheck.h"
#include "platform/widgets/CGridCtrl.h"
#include "core/RegisteredMessages.h"
#include "receipts/CDesignReceiptsDlg.h"
#include "receipts/DesignedReceiptPrintJob.h"
#include "receipts/IsraelTaxApiConfig.h"
#include "receipts/ReceiptChanges.h"
#include "receipts/ReceiptLayout.h"
#include "ui/CInputBoxDlg.h"
#include "receipts/CBkTaxReportDlg.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/ListHelpers.h"
#include "ui_CBkReceiptsDlg.h"

#include <QSet>

#include <algorithm>
#include <optional>
#include "core/SectionTexts.h"

namespace {

ListPanePeriod receiptsPeriod;
const ListPaneTraits receiptsTraits {"bk_receipts", "RECEIPTS_REPORT", CBkReceiptsDlg::ColId, -1, false};

// Ends in WHERE so that each caller adds its own condition on the receipt ids; the status and
// period filters play no part. The left join keeps receipts that have no member.
const QString printOneQuery
    = QStringLiteral("SELECT receipts.*, members.address, members.city, members.zip FROM receipts LEFT JOIN members ON "
                     "members.id=receipts.member_id WHERE ");

// "Receipt 10001", or "Receipts 10001-10005" by the first and last number.
QString receiptsDocumentName(SQLite::Table& receipts)
{
    QList<qint64> numbers;
    for (bool more = receipts.ResetRow(); more; more = receipts.NextRow())
        numbers << receipts.Value(QStringLiteral("id")).toLongLong();
    if (numbers.isEmpty())
        return QString();
    // The smallest and largest are searched for, so the order of the query does not matter. The
    // name is a span, not a list: 10001 and 10005 alone also read "Receipts 10001-10005".
    const auto [first, last] = std::minmax_element(numbers.begin(), numbers.end());
    if (numbers.size() == 1) {
        const QString format = TranslateFormat(QStringLiteral("Reports"), QStringLiteral("PRINTED_RECEIPT"), QStringLiteral("Receipt %lld"));
        return FormatC(format.toUtf8().constData(), *first);
    }
    const QString format = TranslateFormat(
        QStringLiteral("Reports"), QStringLiteral("PRINTED_RECEIPTS"), QStringLiteral("Receipts %lld-%lld"));
    return FormatC(format.toUtf8().constData(), *first, *last);
}

} // namespace

CBkReceiptsDlg::CBkReceiptsDlg(AutoOpenDatabase* database, QWidget* parent)
    : CBkListPane(BkPaneTemplates::Receipts, BkPaneReceipts, database, receiptsTraits, receiptsPeriod, parent),
      ui_(std::make_unique<Ui::CBkReceiptsDlg>())
{
    ui_->setupUi(body());
    // Each status box is tied to its partner, so that OnStatusBox can keep at least one of the two
    // ticked.
    onCommand(ShowValid, [this] { OnStatusBox(ShowValid, ShowCancelled); });
    onCommand(ShowCancelled, [this] { OnStatusBox(ShowCancelled, ShowValid); });
    onCommand(ShowNotPrinted, [this] { OnStatusBox(ShowNotPrinted, ShowPrinted); });
    onCommand(ShowPrinted, [this] { OnStatusBox(ShowPrinted, ShowNotPrinted); });
    onCommand(CancelReceiptButton, &CBkReceiptsDlg::OnCancelReceipt);
    onCommand(PrintSelected, &CBkReceiptsDlg::OnPrintSelected);
    onCommand(PrintAll, &CBkReceiptsDlg::OnPrintAll);
    onCommand(PrintByNumber, &CBkReceiptsDlg::OnPrintByNumber);
    onCommand(FlagPrinted, &CBkReceiptsDlg::OnFlagPrinted);
    onCommand(UpdateFromMembers, &CBkReceiptsDlg::OnUpdateFromMembers);
    onCommand(DesignReceipts, &CBkReceiptsDlg::OnDesignReceipts);
    onCommand(ReportSelected, &CBkReceiptsDlg::OnReportSelected);
    onCommand(ReportAll, &CBkReceiptsDlg::OnReportAll);
    onCommand(Print, [this] {
        // An earlier receipt print leaves the mode at Receipts; without this line the print
        // handlers would draw those receipts instead of the list.
        m_printMode = PrintMode::List;
        OnPrintList();
    });
    // However the balloon goes away, the armed cancellation goes with it. Otherwise a later press
    // would cancel a receipt with no question on the screen.
    onMessage(CBalloonHelp::destroyedMessage(), [this](WPARAM, LPARAM) -> LRESULT {
        endCancelArmed();
        return 0;
    });
    // The preview passes its device and print info as pointers packed into the message parameters.
    // They are used only during the call and not kept.
    onMessage(WM_PREVIEW_BEGIN_PRINTING, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnBeginPrinting(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
    onMessage(WM_PREVIEW_PRINT, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnPrintPage(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
    onMessage(WM_PREVIEW_END_PRINTING, [this](WPARAM, LPARAM info) -> LRESULT {
        OnEndPrinting(reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
}

CBkReceiptsDlg::~CBkReceiptsDlg() = default;

bool CBkReceiptsDlg::OnInitDialog()
{
    CBkListPane::OnInitDialog();
    ui_->printButton->SetBitmapResource(127);
    ui_->pickFromButton->SetBitmapResource(105);
    ui_->pickToButton->SetBitmapResource(105);
    // One box of each pair starts ticked, the state OnStatusBox keeps up: the pane opens on valid
    // receipts not yet printed.
    CheckDlgButton(ShowValid, BST_CHECKED);
    CheckDlgButton(ShowNotPrinted, BST_CHECKED);
    // Nothing is selected yet. UpdateButtons turns the row buttons on by the selection, and
    // Refresh turns ReportAll on by the whole list.
    for (int id : {CancelReceiptButton, PrintSelected, FlagPrinted, ReportSelected, ReportAll})
        EnableDlgItem(id, false);
    return true;
}

QList<ListPaneColumn> CBkReceiptsDlg::columns() const
{
    // fillRow addresses these columns by their Col constants, so a column added or moved here
    // needs the constants changed with it.
    return {
        {"Accounting", "RECEIPT_ID", 1},
        {"Accounting", "AMOUNT", 2},
        {"Accounting", "ORIGINAL", 0},
        {"Accounting", "CANCELLED", 0},
        {"Accounting", "CREDIT_ID", 1},
        {"Members", "MEMBER_ID", 1},
        {"Members", "LAST_NAME", 0},
        {"Members", "FIRST_NAME", 0},
        {"Accounting", "ISSUING_DATE", 3},
        {"Accounting", "CANCEL_DATE", 3},
        {"Global", "COMMENT", 0},
        {"Accounting", "IS_DONATION", 1},
        {"Accounting", "MEANS", 0},
        {"Accounting", "ITA_CONFIRMATION_NO", 0},
        {"Accounting", "ITA_REPORTED", 0},
    };
}

// Read from the controls at each call, so a query follows what the boxes show at that moment.
ReceiptsFilter CBkReceiptsDlg::filter() const
{
    ReceiptsFilter f;
    f.byDate = isDateFilterOn();
    f.from = period().from;
    f.to = period().to;
    f.valid = IsDlgButtonChecked(ShowValid) == BST_CHECKED;
    f.cancelled = IsDlgButtonChecked(ShowCancelled) == BST_CHECKED;
    f.notPrinted = IsDlgButtonChecked(ShowNotPrinted) == BST_CHECKED;
    f.printed = IsDlgButtonChecked(ShowPrinted) == BST_CHECKED;
    return f;
}

QString CBkReceiptsDlg::BuildQuery(bool withAddress) const { return BuildReceiptsQuery(filter(), withAddress); }

void CBkReceiptsDlg::fillRow(int row, const SQLite::Table& result)
{
    CGridCtrl* g = grid();
    auto value = [&result](const char* column) { return result.Value(QLatin1String(column)); };
    const qint64 id = value("id").toLongLong();
    g->SetItemText(row, ColId, value("id"));
    // The id is stored as a number behind the text; cancelling, printing, flagging and reporting
    // take it from here.
    g->SetItemData(row, ColId, id);
    g->SetItemText(row, ColAmount, Money::cellText(value("amount")));
    g->SetItemFormat(row, ColAmount, Qt::AlignRight | Qt::AlignVCenter);
    const auto tick = [g, row](int col, bool checked) {
        // The cell must become a check cell before GetCheckCell is asked for it.
        g->SetCellType(row, col, GridCellType::Check);
        CGridCellCheck check = g->GetCheckCell(row, col);
        check.SetReadOnly();
        check.SetCentred();
        check.SetCheck(checked);
    };
    // The column shows the opposite of the stored flag: printed 0 is an original and gets the
    // tick, while printed 1 is a copy and does not.
    tick(ColOriginal, value("printed").toInt() == 0);
    tick(ColCancelled, value("cancelled").toInt() == 1);
    tick(ColDonation, value("is_donation").toInt() == 1);
    g->SetItemText(row, ColCreditIds, value("credit_ids"));
    const QString member = value("member_id");
    g->SetItemText(row, ColMember,
        member == u'0' ? QStringLiteral("0 - ") + Translate(QStringLiteral("Global"), QStringLiteral("GUEST"))
                       : member);
    g->SetItemText(row, ColLastName, value("lname"));
    g->SetItemText(row, ColFirstName, value("fname"));
    for (const auto& [col, column] : {std::pair {ColIssuingDate, "date"}, std::pair {ColCancelDate, "cancel_date"}}) {
        const BkDayCells& day = m_days.of(value(column));
        g->SetItemText(row, col, day.civil);
        g->SetItemData(row, col, day.order);
    }
    g->SetItemText(row, ColComment, value("comment"));
    const int means = value("means").toInt();
    const CBookKeepingDlg* window = bookKeeping();
    // The codes and names are parallel lists, so the place of the code gives the name. An unknown
    // code, or no bookkeeping window, leaves the cell blank; the code itself is still stored
    // behind it.
    const qsizetype meansIndex = window ? window->m_paymentMeansCodes.indexOf(means) : -1;
    g->SetItemText(row, ColMeans, meansIndex >= 0 ? window->m_paymentMeansNames[meansIndex] : QString());
    g->SetItemData(row, ColMeans, means);
    // The state depends on both reports, that of the receipt and that of its cancellation, so the
    // two flags go in together with the donation flag and the date.
    const ReceiptReporting state
        = GetReceiptReporting({value("is_donation").toInt() == 1, value("date"), value("cancelled").toInt() == 1,
            value("is_tax_reported").toInt() == 1, value("is_cancel_tax_reported").toInt() == 1});
    g->SetItemData(row, ColTaxReported, state);
    // A receipt with nothing to report keeps both cells blank, so that it is not mistaken for one
    // still waiting.
    if (state != NothingToReport) {
        g->SetItemText(row, ColTaxConfirmation, value("tax_confirmation_id"));
        g->SetItemText(
            row, ColTaxReported, accounting(state == ReportedToTax ? "ITA_REPORTED_YES" : "ITA_REPORTED_NO"));
    }
}

bool CBkReceiptsDlg::isChecked(int row, int col) const
{
    // A cell that does not exist counts as not ticked.
    const CGridCell* cell = grid()->GetCell(row, col);
    return cell && cell->checked;
}

QString CBkReceiptsDlg::printedDocumentName() const
{
    // The mode decides because both kinds of print can go through the same pane: receipts are
    // named by their numbers, the list by the base pane.
    return m_printMode == PrintMode::Receipts ? m_receiptsDocument : CBkListPane::printedDocumentName();
}

QString CBkReceiptsDlg::printedCellText(int row, int col) const
{
    // These are the three columns fillRow makes into check cells. They have no text to print, so a
    // V stands for the tick.
    if (col == ColOriginal || col == ColCancelled || col == ColDonation)
        return isChecked(row, col) ? QStringLiteral("V") : QString();
    return CBkListPane::printedCellText(row, col);
}

void CBkReceiptsDlg::OnStatusBox(int clicked, int other)
{
    // With both boxes of a pair clear no receipt could match. Clearing ShowValid while
    // ShowCancelled is clear therefore ticks ShowCancelled, and the list turns over to the
    // cancelled ones.
    if (IsDlgButtonChecked(clicked) != BST_CHECKED && IsDlgButtonChecked(other) != BST_CHECKED)
        CheckDlgButton(other, BST_CHECKED);
    Refresh();
}

void CBkReceiptsDlg::UpdateButtons()
{
    CGridCtrl* g = grid();
    const int row = selectedRow();
    // Row 0 is the header, so a receipt's row starts at 1.
    const bool data = row >= 1 && row < g->GetRowCount();
    EnableDlgItem(CancelReceiptButton, data && !isChecked(row, ColCancelled));
    EnableDlgItem(PrintSelected, data);
    EnableDlgItem(FlagPrinted, data);
    bool selectedWaiting = false;
    // One waiting receipt in the selection is enough, as OnReportSelected leaves the others out.
    for (int selected : g->GetSelectedRows())
        selectedWaiting = selectedWaiting || waitsForReporting(selected);
    EnableDlgItem(ReportSelected, selectedWaiting && reportingSetUp());
}

void CBkReceiptsDlg::Refresh()
{
    CBkListPane::Refresh();
    bool anyWaiting = false;
    // ReportAll depends on the whole list and not on the selection, so it is settled here; the
    // loop stops at the first waiting row.
    for (int row = 1; row < grid()->GetRowCount() && !anyWaiting; ++row)
        anyWaiting = waitsForReporting(row);
    EnableDlgItem(ReportAll, anyWaiting && reportingSetUp());
}

// Without the authority's address the report window could only fail: the
// receipts keep waiting, and the report buttons say why they rest.
bool CBkReceiptsDlg::reportingSetUp()
{
    const bool setUp = IsraelTaxApiConfig::Load().isSetUp();
    const QString why
        = setUp ? QString() : Translate(QStringLiteral("Settings"), QStringLiteral("ITA_TAX_STATUS_NOT_SET_UP"));
    for (int id : {ReportSelected, ReportAll})
        item(id)->setToolTip(why);
    return setUp;
}

bool CBkReceiptsDlg::waitsForReporting(int row) const
{
    // The range is tested first, so the header and rows past the end answer false without their
    // data being read.
    return row >= 1 && row < grid()->GetRowCount() && grid()->GetItemData(row, ColTaxReported) == WaitsForReporting;
}

void CBkReceiptsDlg::OnReportSelected()
{
    QList<int> rows;
    for (int row : grid()->GetSelectedRows())
        if (waitsForReporting(row))
            rows << row;
    // The selection may come in another order; sorted, the receipts go to the window in the order
    // of the list.
    std::sort(rows.begin(), rows.end());
    reportToTax(rows, false);
}

void CBkReceiptsDlg::OnReportAll()
{
    QList<int> rows;
    for (int row = 1; row < grid()->GetRowCount(); ++row)
        if (waitsForReporting(row))
            rows << row;
    reportToTax(rows, false);
}

// Runs the tax report window on the rows' receipts; each row whose receipt it
// reported shows so, the others show that they still wait.
void CBkReceiptsDlg::reportToTax(const QList<int>& rows, bool start)
{
    // Tested again here because a cancellation arrives without passing through the report buttons.
    if (!reportingSetUp()) {
        // Only a cancellation reports at once; the report buttons wait for the set-up.
        const char* notice = start ? "ITA_CANCEL_NOT_REPORTED_NOTICE" : "ITA_RECEIPTS_NOT_REPORTED_NOTICE";
        CMessageBoxDlg(this).Show(accounting(notice), QString(), CMessageBoxDlg::Ok);
        return;
    }
    CBkTaxReportDlg window(this, m_database);
    for (int row : rows)
        window.m_receiptIds << grid()->GetItemData(row, ColId);
    window.m_start = start;
    window.DoModal();
    // The ids still in the window's list after it closes are those not reported. If 10001, 10002
    // and 10003 went in and 10002 is left, the first and the last show as reported and 10002 as
    // waiting.
    for (int row : rows) {
        const bool reported = !window.m_receiptIds.contains(grid()->GetItemData(row, ColId));
        grid()->SetItemData(row, ColTaxReported, reported ? ReportedToTax : WaitsForReporting);
        grid()->SetItemText(row, ColTaxReported, accounting(reported ? "ITA_REPORTED_YES" : "ITA_REPORTED_NO"));
    }
    grid()->viewport()->update();
    UpdateButtons();
}

QList<qint64> CBkReceiptsDlg::selectedReceiptIds() const
{
    QList<qint64> ids;
    const std::vector<int> rows = grid()->GetSelectedRows();
    // Walks the selection backwards and skips the header: selected rows 2, 3 and 5 give the ids of
    // rows 5, 3 and 2.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (*it >= 1)
            ids << grid()->GetItemData(*it, ColId);
    return ids;
}

// Cancelling takes two presses. The first asks in a balloon and arms the button; a second within
// five seconds, on the same selection, does the work.
void CBkReceiptsDlg::OnCancelReceipt()
{
    const int row = selectedRow();
    if (row < 1 || row >= grid()->GetRowCount())
        return;
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    if (!m_cancelArmed) {
        QWidget* anchor = item(CancelReceiptButton);
        m_cancelBalloon = CBalloonHelp::LaunchBalloon(accounting("DELETE_RECEIPT_TITLE"), accounting("DELETE_RECEIPT_CONTENT"),
            QPoint(anchor->width() / 2, anchor->height() / 2), IDI_QUESTION,
            isRightToLeft() ? CBalloonHelp::unRTL_LAYOUT : 0u, anchor, QString(), 5000, this);
        // Runs as long as the 5000 given to the balloon, so the question and the armed state end
        // together.
        SetTimer(CancelTimer, 5000);
        m_cancelArmed = true;
        return;
    }
    // Disarmed before the write, so that after a failure too the next press asks again.
    endCancelArmed();
    const CivilDate today = TodayCivilDate();
    switch (CancelReceipt(db, grid()->GetItemData(row, ColId), today)) {
    case CancelResult::Failed:
        ShowWriteFailure(this);
        return;
    // Nothing was written, so the list and the other windows need no word of it.
    case CancelResult::AlreadyCancelled:
        return;
    case CancelResult::Cancelled:
        break;
    }
    // The row is updated in place and not by Refresh, because reportToTax below still works with
    // this row number, and Refresh may move or drop the row.
    grid()->GetCheckCell(row, ColCancelled).SetCheck(true);
    // Builds the date text in the form fillRow hands over from the database: 5 March 2024 becomes
    // 2024-03-05.
    const BkDayCells& day
        = m_days.of(FormatC("%0.4d-%0.2d-%0.2d", int(today.year), int(today.month), int(today.day)));
    grid()->SetItemText(row, ColCancelDate, day.civil);
    grid()->SetItemData(row, ColCancelDate, day.order);
    grid()->viewport()->update();
    MarkChanged(ReceiptsChanged);
    UpdateButtons();
    // A reported donation's cancellation is reported at once.
    const qint64 id = grid()->GetItemData(row, ColId);
    // Stays empty unless the query finds the receipt. It does so only for a donation already
    // reported whose cancellation is not; a donation never reported needs no report of its
    // cancellation.
    std::optional<QString> waits;
    db->QueryScalar(FormatC("SELECT id FROM receipts WHERE id = %I64d AND is_donation = 1 AND is_tax_reported = 1 AND "
                            "is_cancel_tax_reported = 0",
                        id),
        waits);
    if (waits)
        reportToTax({row}, true);
    // A list without the cancelled receipts loses this one now, not at the next Refresh.
    Refresh();
}

void CBkReceiptsDlg::endCancelArmed()
{
    // The flag and the timer are cleared before the balloon is closed, because the end of the
    // balloon leads back here through its message.
    m_cancelArmed = false;
    KillTimer(CancelTimer);
    // The balloon asks for a press that would no longer cancel.
    if (auto* balloon = qobject_cast<CBalloonHelp*>(m_cancelBalloon.data()))
        balloon->closeBalloon();
}

void CBkReceiptsDlg::onSelectionChanged()
{
    // The press that would follow was asked for another receipt.
    if (m_cancelArmed)
        endCancelArmed();
    UpdateButtons();
}

void CBkReceiptsDlg::OnTimer(UINT id)
{
    if (id == CancelTimer)
        endCancelArmed();
}

void CBkReceiptsDlg::PrintReceipt(int receiptId)
{
    // OnPrintByNumber turns what was typed into a number, and text that is none gives 0, so such
    // input prints nothing.
    if (receiptId >= 1)
        printReceipts(printOneQuery + FormatC("receipts.id=%d", receiptId));
}

void CBkReceiptsDlg::OnPrintSelected()
{
    const QList<qint64> ids = selectedReceiptIds();
    if (!ids.isEmpty())
        printReceipts(printOneQuery + ReceiptIdsMatch(ids));
}

// Every receipt of the list's filters, read again: the period the fields show.
void CBkReceiptsDlg::OnPrintAll()
{
    if (listOfPeriodShown())
        printReceipts(BuildQuery(true));
}

void CBkReceiptsDlg::OnPrintByNumber()
{
    CInputBoxDlg box(this);
    if (box.Show(accounting("CHOOSE_RECEIPT_NO"), QString(), QString()) == IDOK)
        PrintReceipt(box.value.trimmed().toInt());
}

// Loads the receipts and, for each, its payment lines. False means that nothing can be printed,
// and the caller then opens no preview.
bool CBkReceiptsDlg::LoadReceiptsToPrint(const QString& query)
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return false;
    m_receipts = db->Query(query);
    if (!m_receipts || m_receipts->GetRowCount() == 0)
        return false;
    // Drops the lines of an earlier print before the new ones are gathered.
    m_paymentLines.clear();
    for (bool more = m_receipts->ResetRow(); more; more = m_receipts->NextRow()) {
        const QString id = m_receipts->Value(QStringLiteral("id"));
        // One query for each receipt, kept under the receipt's id, so a drawing routine finds the
        // lines without asking the database again.
        m_paymentLines[id.toLongLong()] = db->Query(QStringLiteral(
            "SELECT means, reference, branch, bank, accountno, pay_date, amount FROM credits WHERE receipt_id = %1")
                                                        .arg(id));
    }
    // Set only once everything is loaded, so a failed load leaves the mode as it was.
    m_printMode = PrintMode::Receipts;
    return true;
}

void CBkReceiptsDlg::printReceipts(const QString& query)
{
    // The designed layout's job draws through the connection while its preview runs.
    AutoOpenDatabase::AutoIncrement guard(m_database);
    if (!LoadReceiptsToPrint(query))
        return;
    // Needs the loaded receipts, and must come before the designed layout's job takes them over.
    m_receiptsDocument = receiptsDocumentName(*m_receipts);
    if (PrintsDesignedLayout()) {
        printDesignedReceipts(m_database->GetDatabase());
        return;
    }
    // The print handlers test for this job first; one left from an earlier print would be drawn in
    // place of the built-in layout.
    m_designedJob.reset();
    if (CPrintPreviewDlg* preview = printPreview()) {
        preview->SetMarginGuides(0, 0, 0, 0, false);
        preview->SetPhysicalOffsetShift(true);
    }
    OnPrintPreview();
}

// Prints through a job of its own. It expects m_receipts and m_paymentLines freshly loaded, and
// hands both to the job.
void CBkReceiptsDlg::printDesignedReceipts(SQLite::Database* db)
{
    m_designedJob = std::make_unique<DesignedReceiptPrintJob>(nullptr, db);
    // The preview window is made once and used again for later prints; the job is new each time.
    if (!m_designedPreview) {
        m_designedPreview = std::make_unique<CPrintPreviewDlg>(this);
        m_designedPreview->SetProgramTexts(isRightToLeft());
    }
    m_designedPreview->SetDocumentName(m_receiptsDocument);
    m_designedJob->Attach(m_designedPreview.get(), std::move(m_receipts), std::move(m_paymentLines));
    // A map that was moved from may hold anything, so it is emptied to a known state.
    m_paymentLines.clear();
    m_designedPreview->DoModal();
}

bool CBkReceiptsDlg::PrintsDesignedLayout() { return AfxGetApp()->settings.Receipt_DesignMode == 3; }

// Paper, not the preview, makes a receipt's next print a copy.
void CBkReceiptsDlg::markPrinted(const QList<qint64>& ids)
{
    // Writes only to the database. The rows on the screen take their new state from the Refresh in
    // OnEndPrinting.
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    for (qint64 id : ids)
        db->Execute(QStringLiteral("UPDATE receipts SET printed=1 WHERE id=%1").arg(id));
}

ReceiptLayoutKind CBkReceiptsDlg::LayoutInForce()
{
    switch (AfxGetApp()->settings.Receipt_DesignMode) {
    case 1:
        return FullPageLayout;
    case 2:
        return StripLayout;
    // Mode 3 lands here too, but printReceipts has by then sent it to the designed job, so this
    // answer is not used for it.
    default:
        return StandardLayout;
    }
}

// Settles the number of pages. OnPrintPage also calls it before each page of receipts, so it must
// give the same result when repeated.
void CBkReceiptsDlg::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    if (m_printMode == PrintMode::List) {
        CBkListPane::OnBeginPrinting(dc, info);
        return;
    }
    if (m_designedJob) {
        m_designedJob->Paginate(dc, info);
        // An empty layout still gets one page, so that the preview has something to show.
        if (info->GetMaxPage() == 0)
            info->SetMaxPage(1);
        return;
    }
    const QSize drawing = info->m_rectDraw.size();
    const ReceiptPageGrid cells = GetReceiptPageGrid(drawing, ReceiptCellSize(LayoutInForce(), *dc, drawing));
    // Kept in members because the drawing methods need the same grid the page count was based on.
    m_receiptsPerRow = cells.columns;
    m_receiptsPerPage = cells.perPage();
    const int receipts = m_receipts ? m_receipts->GetRowCount() : 0;
    info->SetMaxPage(UINT(ReceiptPageCount(receipts, AfxGetApp()->settings.Receipt_2Copies, m_receiptsPerPage)));
}

void CBkReceiptsDlg::OnPrintPage(CDC* dc, CPrintInfo* info)
{
    if (m_printMode == PrintMode::List) {
        CBkListPane::OnPrintPage(dc, info);
        return;
    }
    // The grid is worked out again for the device of this very page, since the preview and the
    // printer may differ in size and resolution.
    OnBeginPrinting(dc, info);
    if (m_designedJob) {
        const QList<qint64> drawn = m_designedJob->DrawPage(dc, info);
        // The preview draws the same pages, so only a run on paper may mark the receipts as
        // printed.
        if (!info->m_bPreview)
            markPrinted(drawn);
        return;
    }
    switch (LayoutInForce()) {
    case FullPageLayout:
        DrawReceiptFullPage(dc, info);
        break;
    case StripLayout:
        DrawReceiptStrip(dc, info);
        break;
    case StandardLayout:
        DrawReceiptStandard(dc, info);
        break;
    }
}

void CBkReceiptsDlg::OnEndPrinting(CPrintInfo* info)
{
    if (!info || info->m_bPreview)
        return;
    // Takes note of the ids before the Refresh and strikes out those still there after it. If
    // 10001 to 10003 were listed and only 10003 remains, 10001 and 10002 are left over and the
    // notice appears.
    QSet<qint64> listed;
    for (int row = 1; row < grid()->GetRowCount(); ++row)
        listed.insert(grid()->GetItemData(row, ColId));
    Refresh();
    for (int row = 1; row < grid()->GetRowCount(); ++row)
        listed.remove(grid()->GetItemData(row, ColId));
    // Only a print of receipts makes copies; after a print of the list a missing row has some
    // other cause, and a hidden pane has no place for the notice.
    if (m_printMode == PrintMode::Receipts && !listed.isEmpty() && isVisible())
        tellWherePrintedWent();
}

// Paper makes a receipt a copy, and copies leave a list of originals: a
// receipt that vanished on printing would seem lost.
void CBkReceiptsDlg::tellWherePrintedWent()
{
    ShowFilterNotice(item(ShowPrinted), accounting("PRINTED_RECEIPTS_ARE_COPIES"));
}

namespace {

ReceiptPrintInput printInput(SQLite::Table* receipts, const std::map<qint64, SQLite::TablePtr>& lines, int columns,
    int perPage, AutoOpenDatabase* database)
{
    // Holds pointers to the caller's receipts and lines, not copies, so it must not outlive them;
    // the callers use it within a single drawing call.
    return ReceiptPrintInput {receipts, &lines, columns, perPage, database};
}

} // namespace

// This and the two methods below rely on the grid that OnBeginPrinting has just set for the same
// device.
void CBkReceiptsDlg::DrawReceiptStandard(CDC* dc, CPrintInfo* info)
{
    DrawReceiptStandardPage(
        *dc, *info, printInput(m_receipts.get(), m_paymentLines, m_receiptsPerRow, m_receiptsPerPage, m_database));
}

void CBkReceiptsDlg::DrawReceiptFullPage(CDC* dc, CPrintInfo* info)
{
    DrawReceiptFullPagePage(
        *dc, *info, printInput(m_receipts.get(), m_paymentLines, m_receiptsPerRow, m_receiptsPerPage, m_database));
}

void CBkReceiptsDlg::DrawReceiptStrip(CDC* dc, CPrintInfo* info)
{
    DrawReceiptStripPage(
        *dc, *info, printInput(m_receipts.get(), m_paymentLines, m_receiptsPerRow, m_receiptsPerPage, m_database));
}

void CBkReceiptsDlg::OnFlagPrinted()
{
    const QList<qint64> ids = selectedReceiptIds();
    // An empty selection is turned away before the question, so nobody confirms a step that would
    // do nothing.
    if (ids.isEmpty() || !CMessageBoxDlg::AskBeforeLoss(this, accounting("FLAG_RECEIPTS")))
        return;
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db)) {
        ShowWriteFailure(this);
        return;
    }
    if (FlagReceiptsPrinted(db, ids) != 0)
        ShowWriteFailure(this);
    // Runs after a failed write as well, so the list shows what the database really holds.
    Refresh();
    MarkChanged(ReceiptsChanged);
}

void CBkReceiptsDlg::OnUpdateFromMembers()
{
    const QList<qint64> ids = selectedReceiptIds();
    // With nothing selected the update covers all receipts, and the question says which of the two
    // will happen.
    if (!CMessageBoxDlg::AskBeforeLoss(
            this, accounting(ids.isEmpty() ? "UPDATE_ALL_RECEIPTS" : "UPDATE_SELECTED_RECEIPTS")))
        return;
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db)) {
        ShowWriteFailure(this);
        return;
    }
    // The ids go on as they are: an empty list is what stands for all receipts here.
    if (UpdateReceiptNamesFromMembers(db, ids) != 0)
        ShowWriteFailure(this);
    Refresh();
    MarkChanged(ReceiptsChanged);
}

void CBkReceiptsDlg::OnDesignReceipts()
{
    // Held while the design window is open, because that window works on the bare database
    // pointer.
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    // The design is kept in the file: one that takes nothing says why.
    if (SQLite::Database::IsOpen(db))
        CDesignReceiptsDlg(this, db).DoModal();
    else
        ShowWriteFailure(this);
}

void InstallReceiptsPane()
{
    // Fills two hooks through which the rest of the program makes this pane and prints with it,
    // without knowing its class.
    MakeReceiptsPane = [](AutoOpenDatabase* database) -> std::unique_ptr<CBkBaseDialog> {
        return std::make_unique<CBkReceiptsDlg>(database);
    };
    PrintReceiptThroughPane = [](CBkBaseDialog* pane, qint64 receiptId) {
        // A null pane or one of another kind fails the cast, and nothing is printed.
        if (auto* receipts = dynamic_cast<CBkReceiptsDlg*>(pane))
            receipts->PrintReceipt(int(receiptId));
    };
}
