/*
 * Lists payments and handles adding, changing, deleting and receipting them. filter() gathers the
 * state of the boxes, the account and the dates, and feeds both the list query and the test
 * whether one saved payment belongs in the list. OnCreditSaved and OnCreditRemoved change single
 * rows in place instead of reading the list again, and a saved payment that the filter hides is
 * explained once the entry dialog has closed. The ColGroup cell carries two numbers: its text is
 * the group's id, shared by payments that belong together, and its data is the row's own id.
 */
#include "bookkeeping/CBkCreditsDlg.h"

#include "app/CVelmo2App.h"
#include "bookkeeping/BkNotices.h"
#include "bookkeeping/BkPaneTemplates.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/ReceiptWindows.h"
#include "calendar/CivilDateFormat.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/Money.h"
#include "platform/FormatC.h"
#include "platform/widgets/CGridCellCheck.h"
#include "platform/widgets/CGridCtrl.h"
#include "platform/widgets/FooButton.h"
#include "ui/ListHelpers.h"
#include "ui_CBkCreditsDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include "core/SectionTexts.h"

#include <algorithm>

namespace {

ListPanePeriod creditsPeriod;
const ListPaneTraits creditsTraits {
    "bk_credits", "CREDITS_REPORT", CBkCreditsDlg::ColLastName, CBkCreditsDlg::ColAmount, true};
constexpr COLORREF negativeAmount = RGB(255, 210, 210);

// A date cell's data orders as year, then month, then day.
qint64 dateOrder(CivilDate date) { return qint64(date.year) * 65536 + date.month * 256 + date.day; }

} // namespace

CBkCreditsDlg::CBkCreditsDlg(AutoOpenDatabase* database, QWidget* parent)
    : CBkListPane(BkPaneTemplates::Payments, BkPanePayments, database, creditsTraits, creditsPeriod, parent),
      ui_(std::make_unique<Ui::CBkCreditsDlg>())
{
    ui_->setupUi(body());
    onCommand(WithReceipts, [this] { OnReceiptBox(WithReceipts, WithoutReceipts); });
    onCommand(WithoutReceipts, [this] { OnReceiptBox(WithoutReceipts, WithReceipts); });
    onCommand(ByAccount, [this] { Refresh(); });
    onCommand(AddCredit, &CBkCreditsDlg::OnAdd);
    onCommand(UpdateCredit, &CBkCreditsDlg::OnUpdate);
    onCommand(DeleteCredit, &CBkCreditsDlg::OnDelete);
    onCommand(IssueReceipt, &CBkCreditsDlg::OnIssueReceipt);
    onCommand(ViewReceipt, &CBkCreditsDlg::OnViewReceipt);
    // Qt emits activated only for a choice made by the user, so filling the box or setting its
    // index in code neither refreshes the list nor changes the stored default account.
    connect(ui_->accountCombo, &QComboBox::activated, this, &CBkCreditsDlg::OnAccountChanged);
}

CBkCreditsDlg::~CBkCreditsDlg() = default;

bool CBkCreditsDlg::OnInitDialog()
{
    CBkListPane::OnInitDialog();
    ui_->printButton->SetBitmapResource(127);
    ui_->pickFromButton->SetBitmapResource(105);
    ui_->pickToButton->SetBitmapResource(105);
    // At least one receipt box has to be ticked from the start; OnReceiptBox keeps it so
    // afterwards.
    CheckDlgButton(WithoutReceipts, BST_CHECKED);
    FillAccounts();
    ui_->accountCombo->setCurrentIndex(0);
    SelectComboByDataNoDefault(ui_->accountCombo, int(AfxGetApp()->settings.DefaultAccountId));
    UpdateButtons();
    return true;
}

QList<ListPaneColumn> CBkCreditsDlg::columns() const
{
    return {
        {"Accounting", "CREDIT_ID", 1},
        {"Accounting", "AMOUNT", 2},
        {"Accounting", "MEANS", 0},
        {"Accounting", "ACCOUNT", 0},
        {"Accounting", "RECEIPT_ISSUED", 1},
        {"Accounting", "RECEIPT_ID", 1},
        {"Members", "MEMBER_ID", 0},
        {"Members", "LAST_NAME", 0},
        {"Members", "FIRST_NAME", 0},
        {"Global", "DATE", 3},
        {"Accounting", "REFERENCE", 0},
        {"Global", "COMMENT", 0},
    };
}

// Leaves the old entries in place when the database is not open. The default account is added
// under its own label first, which is why the row with id -1 is skipped in the loop.
void CBkCreditsDlg::FillAccounts()
{
    QComboBox* combo = ui_->accountCombo;
    AutoOpenDatabase::AutoIncrement guard(m_database);
    if (!SQLite::Database::IsOpen(m_database ? m_database->GetDatabase() : nullptr))
        return;
    combo->clear();
    combo->addItem(QStringLiteral("- %1 -").arg(accounting("DEFAULT_ACCOUNT")), -1);
    CBookKeepingDlg* window = bookKeeping();
    SQLite::Table* accounts = window ? window->bankAccounts().get() : nullptr;
    for (bool more = accounts && accounts->ResetRow(); more; more = accounts->NextRow())
        if (accounts->Value(QStringLiteral("id")).toInt() != -1)
            combo->addItem(
                accounts->Value(QStringLiteral("name")), int(accounts->Value(QStringLiteral("id")).toLongLong()));
    // The box lists its entries sorted, the default account among them.
    combo->model()->sort(0);
}

void CBkCreditsDlg::OnSharedListChanged(SharedList list)
{
    CBkListPane::OnSharedListChanged(list);
    if (list != SharedList::BankAccounts)
        return;
    // The choice is remembered by account id, because refilling and sorting can move entries. If
    // the account is gone, findData gives -1 and the first entry is taken.
    const int kept = ui_->accountCombo->currentData().toInt();
    FillAccounts();
    ui_->accountCombo->setCurrentIndex(std::max(0, ui_->accountCombo->findData(kept)));
}

CreditsFilter CBkCreditsDlg::filter() const
{
    CreditsFilter f;
    f.byDate = isDateFilterOn();
    f.from = period().from;
    f.to = period().to;
    f.withReceipts = IsDlgButtonChecked(WithReceipts) == BST_CHECKED;
    f.withoutReceipts = IsDlgButtonChecked(WithoutReceipts) == BST_CHECKED;
    f.byAccount = IsDlgButtonChecked(ByAccount) == BST_CHECKED;
    // With nothing selected the filter falls back to -1, the id of the default account.
    f.accountId = ui_->accountCombo->currentIndex() >= 0 ? ui_->accountCombo->currentData().toLongLong() : -1;
    return f;
}

QString CBkCreditsDlg::query() const { return CreditsListQuery(filter()); }

// A payment with id 7 and main_id 5 shows 5 and carries 7 as data; the main payment itself, with
// no main_id, shows 5 and carries 5.
void CBkCreditsDlg::fillRow(int row, const SQLite::Table& result)
{
    const int mainId = result.Value(QStringLiteral("main_id")).toInt();
    const int id = result.Value(QStringLiteral("id")).toInt();
    grid()->SetItemText(row, ColGroup, QString::number(mainId > 0 ? mainId : id));
    grid()->SetItemData(row, ColGroup, id);
    fillCells(row, result);
}

void CBkCreditsDlg::fillCells(int row, const SQLite::Table& result)
{
    CGridCtrl* g = grid();
    auto value = [&result](const char* column) { return result.Value(QLatin1String(column)); };
    const QString amount = Money::cellText(value("amount"));
    g->SetItemText(row, ColAmount, amount);
    g->SetItemFormat(row, ColAmount, Qt::AlignRight | Qt::AlignVCenter);
    // The colour is set in both cases, since this also runs on existing rows: an amount changed
    // from negative to positive has to lose its tint.
    g->SetItemBkColour(row, ColAmount, amount.startsWith(u'-') ? negativeAmount : GRID_DEFAULT_COLOUR);
    const int means = value("means").toInt();
    CBookKeepingDlg* window = bookKeeping();
    // A code that is not in the window's list leaves the text empty, but the code itself is still
    // kept as the cell's data, where OnIssueReceipt reads it.
    const qsizetype meansIndex = window ? window->m_paymentMeansCodes.indexOf(means) : -1;
    g->SetItemText(row, ColMeans, meansIndex >= 0 ? window->m_paymentMeansNames[meansIndex] : QString());
    g->SetItemData(row, ColMeans, means);
    g->SetItemText(row, ColAccount, value("account_name"));
    const int receiptId = value("receipt_id").toInt();
    g->SetCellType(row, ColReceiptIssued, GridCellType::Check);
    CGridCellCheck check = g->GetCheckCell(row, ColReceiptIssued);
    check.SetReadOnly();
    check.SetCentred();
    // This box is more than display: rowHasReceipt reads it to decide whether a payment may be
    // changed or given a receipt.
    check.SetCheck(receiptId >= 1);
    if (receiptId >= 1)
        g->SetItemText(row, ColReceiptId, QString::number(receiptId));
    const QString member = value("member_id");
    g->SetItemText(row, ColMember,
        member == u'0' ? QStringLiteral("0 - ") + Translate(QStringLiteral("Global"), QStringLiteral("GUEST"))
                       : member);
    g->SetItemText(row, ColLastName, value("lname"));
    g->SetItemText(row, ColFirstName, value("fname"));
    const CivilDate date = ParseDashDate(value("date"));
    g->SetItemText(row, ColDate, FormatCivilDate(date));
    // The number lets dates be compared as plain integers: 5 March 2024 gives 2024 * 65536 + 3 *
    // 256 + 5 = 132645637. Day and month never reach the next higher part.
    g->SetItemData(row, ColDate, dateOrder(date));
    g->SetItemText(row, ColReference, value("reference"));
    g->SetItemText(row, ColComment, value("comment"));
}

bool CBkCreditsDlg::rowHasReceipt(int row) const
{
    const CGridCell* cell = grid()->GetCell(row, ColReceiptIssued);
    return cell && cell->checked;
}

// Reads the cell's text, so it gives the group's id; use the item data where the single payment is
// meant.
int CBkCreditsDlg::groupOf(int row) const { return grid()->GetItemText(row, ColGroup).toInt(); }

// Goes by the focused cell; the header row or no row at all turns all four buttons off. A payment
// with a receipt can only be viewed, and a negative amount cannot get a receipt.
void CBkCreditsDlg::UpdateButtons()
{
    CGridCtrl* g = grid();
    const int row = g->GetFocusCell().row;
    const bool data = row >= 1 && row < g->GetRowCount();
    const bool receipted = data && rowHasReceipt(row);
    EnableDlgItem(UpdateCredit, data && !receipted);
    EnableDlgItem(DeleteCredit, data && !receipted);
    EnableDlgItem(IssueReceipt, data && !receipted && !g->GetItemText(row, ColAmount).startsWith(u'-'));
    EnableDlgItem(ViewReceipt, receipted);
}

// Unticking the last ticked box ticks the other one, because with both off no payment could be
// listed. If only WithoutReceipts is ticked and the user clears it, WithReceipts comes on and the
// list switches over.
void CBkCreditsDlg::OnReceiptBox(int clicked, int other)
{
    if (!IsDlgButtonChecked(clicked) && !IsDlgButtonChecked(other))
        CheckDlgButton(other, BST_CHECKED);
    Refresh();
}

// The choice is stored as the default account even while the account filter is off; only the
// refresh depends on that filter.
void CBkCreditsDlg::OnAccountChanged()
{
    if (IsDlgButtonChecked(ByAccount))
        Refresh();
    QComboBox* combo = ui_->accountCombo;
    AfxGetApp()->settings.DefaultAccountId = combo->currentIndex() >= 0 ? combo->currentData().toLongLong() : -1;
}

// Id 0 opens the dialog for a new payment. hiddenSaved_ is cleared first so that a notice left
// from an earlier entry is not shown, and is looked at only after DoModal returns, when
// OnCreditSaved may have filled it.
void CBkCreditsDlg::openEntry(int creditId)
{
    CBkAddCreditDlg entry(this, m_database);
    entry.m_creditId = creditId;
    entry.m_opener = this;
    entry.m_fromPayments = true;
    hiddenSaved_.reset();
    entry.DoModal();
    tellWhereSavedWent();
}

// Loosens one filter at a time, the others staying as they are, and blames the first whose
// loosening alone brings the payment back: receipts, then account, then dates. If the account and
// the dates both hide it, no single step helps and the general text is shown at the add button.
// The returned control is where the notice is placed.
CBkCreditsDlg::HiddenNotice CBkCreditsDlg::whyHidden(SQLite::Database& db, int creditId) const
{
    const CreditsFilter shown = filter();
    const auto listedWith = [&](auto loosen) {
        CreditsFilter looser = shown;
        loosen(looser);
        std::optional<QString> id;
        // A failed query counts as not listed, so it does not put the blame on a filter.
        return db.QueryScalar(CreditShownQuery(looser, creditId), id) == 0 && id.has_value();
    };
    const auto caption
        = [this](int control) { return qobject_cast<QAbstractButton*>(item(control))->text().remove(u'&'); };
    if (listedWith([](CreditsFilter& f) { f.withReceipts = f.withoutReceipts = true; })) {
        // When loosening the receipt boxes helps, one of them was off, and the notice has to name
        // that one.
        const int box = shown.withReceipts ? WithoutReceipts : WithReceipts;
        return {box, accounting("SAVED_PAYMENT_RECEIPT_FILTER").arg(caption(box))};
    }
    if (listedWith([](CreditsFilter& f) { f.byAccount = false; }))
        return {ByAccount, accounting("SAVED_PAYMENT_OTHER_ACCOUNT").arg(caption(ByAccount))};
    if (listedWith([](CreditsFilter& f) { f.byDate = false; }))
        return {AllDates, accounting("SAVED_PAYMENT_OUTSIDE_DATES").arg(caption(AllDates))};
    return {AddCredit, accounting("SAVED_PAYMENT_FILTERED")};
}

// While the pane is not visible the notice stays pending instead of being dropped.
void CBkCreditsDlg::tellWhereSavedWent()
{
    if (!hiddenSaved_ || !isVisible())
        return;
    ShowFilterNotice(item(hiddenSaved_->control), hiddenSaved_->text);
    hiddenSaved_.reset();
}

void CBkCreditsDlg::OnAdd() { openEntry(0); }

void CBkCreditsDlg::OnUpdate()
{
    const int row = selectedRow();
    if (row < 1 || row >= grid()->GetRowCount() || rowHasReceipt(row))
        return;
    // Opens the group's id, so choosing any payment of a group edits the group through its main
    // payment.
    openEntry(groupOf(row));
}

void CBkCreditsDlg::OnDelete()
{
    const int row = selectedRow();
    if (row < 1 || row >= grid()->GetRowCount())
        return;
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db) || !AskDeleteRecord(this))
        return;
    const int group = groupOf(row);
    // Removes the whole group, whichever of its rows is selected, but the condition on receipt_id
    // keeps payments that already have a receipt.
    if (db->Execute(FormatC("DELETE FROM credits WHERE (id=%d OR main_id=%d) AND receipt_id IS NULL", group, group))
        != 0) {
        ShowWriteFailure(this);
        return;
    }
    // Several deleted payments may stand anywhere in the grid, so the list is read again; for a
    // single one it is enough to take out the selected row.
    const int deleted = db->GetChanges();
    if (deleted > 1) {
        Refresh();
        UpdateButtons();
    } else if (deleted == 1) {
        grid()->DeleteRow(row);
        grid()->viewport()->update();
        grid()->ClearSelection();
        UpdateButtons();
    }
    MarkChanged(PaymentsChanged);
}

void CBkCreditsDlg::OnIssueReceipt()
{
    const int row = selectedRow();
    if (row < 1 || row >= grid()->GetRowCount() || !RunIssueReceiptDialog)
        return;
    const int group = groupOf(row);
    const IssueReceiptOutcome outcome = RunIssueReceiptDialog(this, m_database, group);
    if (outcome.receiptId >= 1) {
        // For means code -2 the receipt covers the whole group, so each listed row with the same
        // group id is marked. For other means only the selected row is, even if others share its
        // group.
        const bool cheque = grid()->GetItemData(row, ColMeans) == -2;
        for (int r = 1; r < grid()->GetRowCount(); ++r) {
            if (r != row && !(cheque && groupOf(r) == group))
                continue;
            grid()->GetCheckCell(r, ColReceiptIssued).SetCheck(true);
            grid()->SetItemText(r, ColReceiptId, QString::number(outcome.receiptId));
        }
        grid()->viewport()->update();
        UpdateButtons();
        if (outcome.endCode == 4)
            printReceipt(outcome.receiptId);
    }
    // Tested apart from the receipt id, so the window is told only when the dialog reports that it
    // issued a receipt; both the payments and the receipts are then out of date.
    if (outcome.issued) {
        MarkChanged(PaymentsChanged);
        MarkChanged(ReceiptsChanged);
    }
}

// Uses the same dialog as issuing, but neither the grid nor the window's change flags are touched
// afterwards.
void CBkCreditsDlg::OnViewReceipt()
{
    const int row = selectedRow();
    if (row < 1 || row >= grid()->GetRowCount() || !RunIssueReceiptDialog)
        return;
    const IssueReceiptOutcome outcome = RunIssueReceiptDialog(this, m_database, groupOf(row));
    if (outcome.endCode == 4)
        printReceipt(outcome.receiptId);
}

// Printing goes through the window's receipts pane, so a pane outside the window prints nothing.
void CBkCreditsDlg::printReceipt(qint64 receiptId)
{
    if (CBookKeepingDlg* window = bookKeeping(); window && PrintReceiptThroughPane)
        PrintReceiptThroughPane(window->createdPane(BkPaneReceipts), receiptId);
}

void CBkCreditsDlg::OnCreditSaved(int creditId, bool wasUpdate)
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    CGridCtrl* g = grid();
    if (!SQLite::Database::IsOpen(db) || !g)
        return;
    int row = -1;
    // The selected row is tried first and the other rows after it, by the payment's own id and not
    // its group. A new payment skips this and leaves row at -1, which later means insert.
    if (wasUpdate) {
        const int selected = selectedRow();
        if (selected >= 1 && selected < g->GetRowCount() && int(g->GetItemData(selected, ColGroup)) == creditId)
            row = selected;
        for (int r = 1; row < 0 && r < g->GetRowCount(); ++r)
            if (int(g->GetItemData(r, ColGroup)) == creditId)
                row = r;
    }
    // A payment the pane's own filter hides (one saved with a receipt, while
    // only payments without receipts are listed) is not listed, as Refresh
    // would not list it.
    std::optional<QString> shown;
    // Only a query that succeeds and finds nothing counts as hidden; on an error the payment is
    // treated as listed.
    if (db->QueryScalar(CreditShownQuery(filter(), creditId), shown) == 0 && !shown) {
        // Only the first hidden payment since the entry dialog was opened is explained; later ones
        // do not replace its reason.
        if (!hiddenSaved_)
            hiddenSaved_ = whyHidden(*db, creditId);
        // A change can move a listed payment out of the filter, and its old row must then go.
        if (row >= 1)
            g->DeleteRow(row);
        g->viewport()->update();
        MarkChanged(PaymentsChanged);
        UpdateButtons();
        return;
    }
    const SQLite::TablePtr result = db->Query(CreditRowQuery(creditId));
    if (result && result->ResetRow()) {
        if (row >= 1) {
            g->SetItemText(row, ColGroup, result->Value(QStringLiteral("main_id")));
            g->SetItemData(row, ColGroup, creditId);
            fillCells(row, *result);
        } else {
            row = g->InsertRow(QString());
            fillRow(row, *result);
        }
        g->EnsureVisible(row, 0);
        g->AutoSizeColumns(true);
        g->viewport()->update();
    }
    MarkChanged(PaymentsChanged);
    UpdateButtons();
}

void CBkCreditsDlg::OnCreditRemoved(int creditId)
{
    CGridCtrl* g = grid();
    // Runs from the bottom up, so deleting a row does not shift those still to be checked.
    for (int r = g->GetRowCount() - 1; r >= 1; --r)
        if (int(g->GetItemData(r, ColGroup)) == creditId)
            g->DeleteRow(r);
    g->viewport()->update();
    MarkChanged(PaymentsChanged);
    UpdateButtons();
}

// Covers the account and receipt filters only, and is empty when neither narrows the list. As
// OnReceiptBox keeps one receipt box ticked, at most one receipt phrase is added, so a comma is
// needed only after the account.
QString CBkCreditsDlg::filterDescription() const
{
    const bool byAccount = IsDlgButtonChecked(ByAccount) == BST_CHECKED;
    const bool without = IsDlgButtonChecked(WithoutReceipts) == BST_CHECKED;
    const bool with = IsDlgButtonChecked(WithReceipts) == BST_CHECKED;
    if (!byAccount && with && without)
        return QString();
    QString text = QStringLiteral("\n( ");
    if (byAccount)
        text += QStringLiteral("%1: %2").arg(accounting("ACCOUNT"), ui_->accountCombo->currentText());
    if (!without)
        text += (byAccount ? QStringLiteral(", ") : QString()) + accounting("FILTER_NORECEIPTS");
    if (!with)
        text += (byAccount ? QStringLiteral(", ") : QString()) + accounting("FILTER_RECEIPTS");
    return text + QStringLiteral(" )");
}

QString CBkCreditsDlg::printedCellText(int row, int col) const
{
    // The column holds a check box and no text, so a mark is printed in its place.
    if (col == ColReceiptIssued)
        return rowHasReceipt(row) ? QStringLiteral("X") : QString();
    return CBkListPane::printedCellText(row, col);
}
