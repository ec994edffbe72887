// The statement half of the member accounts tab: the selected member's rows
// with their running balance, and what is entered, edited, deleted and marked
// paid from them.
#include "bookkeeping/CBkAdvancedDlg.h"

#include "bookkeeping/BkNotices.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkAddDebtDlg.h"
#include "bookkeeping/CBkAdvanced1Dlg.h"
#include "bookkeeping/CBkAdvanced2Dlg.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "platform/FormatC.h"
#include "platform/LeadingNumber.h"
#include "platform/widgets/CGridCellCheck.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/CMenu.h"

namespace {

// The background of a payment whose amount begins with a minus sign, to tell it from ordinary
// payments.
constexpr COLORREF kNegativeCredit = RGB(255, 210, 210);

} // namespace

// Reads the filter from the controls each time, and the screen, the titles, the print and the
// export all take it from here. The two dates are filled in even when byDate is false, so byDate
// must be tested before they are used.
StatementFilter CBkAdvancedDlg::statementFilter() const
{
    StatementFilter filter;
    filter.byDate = right_->IsDlgButtonChecked(FilterDatesRight) == BST_CHECKED;
    filter.from = rightFrom_;
    filter.to = rightTo_;
    filter.debts = right_->IsDlgButtonChecked(DebtsBox) == BST_CHECKED;
    filter.credits = right_->IsDlgButtonChecked(CreditsBox) == BST_CHECKED;
    filter.marked = right_->IsDlgButtonChecked(Marked) == BST_CHECKED;
    filter.notMarked = right_->IsDlgButtonChecked(NotMarked) == BST_CHECKED;
    return filter;
}

void CBkAdvancedDlg::OnPairedBox(int clicked, int other)
{
    // At least one box of a pair stays ticked. Unticking Marked while NotMarked is already off
    // ticks NotMarked, so the statement turns to the other kind instead of becoming empty.
    if (!right_->IsDlgButtonChecked(clicked) && !right_->IsDlgButtonChecked(other))
        right_->CheckDlgButton(other, BST_CHECKED);
    FillStatement();
}

int CBkAdvancedDlg::statementKind(int row) const
{
    CGridCtrl* grid = statementGrid();
    // A row out of range, the heading row 0 or the -1 of no selection included, counts as a
    // balance row. Callers act on debts and payments only, so they need no range check of their
    // own.
    return row >= 1 && row < grid->GetRowCount() ? int(grid->GetItemData(row, StatementColId)) : BalanceRow;
}

void CBkAdvancedDlg::appendBalanceRow(const QString& key, Money amount)
{
    CGridCtrl* grid = statementGrid();
    const int row = grid->InsertRow(Translate(QStringLiteral("Reports"), key));
    // The kind kept in the id cell is what stops this row from being edited, deleted or paid. The
    // amount goes in without its sign: -30 is shown as 30 under debit.
    grid->SetItemData(row, StatementColId, BalanceRow);
    grid->SetItemText(row, amount < Money() ? StatementColDebit : StatementColCredit,
        (amount < Money() ? -amount : amount).toString());
}

// Rebuilds the statement from the database. Rows go in as the query returns them, so that the
// running balance is right; sorting and formatting follow once all of them are in.
void CBkAdvancedDlg::FillStatement()
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    CGridCtrl* grid = statementGrid();
    grid->ClearSelection();
    grid->DeleteNonFixedRows();
    const int member = memberIdOf(memberRow_);
    // With no member selected the grid is left empty and the remainder and the record count are
    // still refreshed, so nothing of the last member stays on screen.
    if (member < 0) {
        grid->AutoSizeColumns(true);
        grid->viewport()->update();
        showMemberRemainder();
        right_->SetDlgItemText(Records, QStringLiteral("0"));
        return;
    }
    const StatementFilter filter = statementFilter();
    const bool balanceRows = filter.showsBalanceRows();
    // The running balance starts from its opening figure and moves on with each call of after(),
    // so those calls must follow the query's order, one for each row shown.
    StatementRunningBalance balance(db, member, filter);
    if (balanceRows)
        appendBalanceRow(QStringLiteral("OPENING_BALANCE"), balance.opening());

    const SQLite::TablePtr rows = db->Query(BuildStatementQuery(member, StatementPeriod, filter));
    for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow()) {
        const StatementLine line = StatementLineOf(*rows, names_, days_);
        const bool debt = !line[StatementColDebit].isEmpty();
        // A row with neither amount is passed over before it reaches the grid or the running
        // balance.
        if (!debt && line[StatementColCredit].isEmpty())
            continue;
        const int mainId = rows->Value(QStringLiteral("main_id")).toInt();
        const int id = line[StatementColId].toInt();
        // A payment that belongs to a group shows the group's id: row 12 with main_id 10 is shown
        // as 10, and a row with no main_id as its own 12. Update and delete read this text, and so
        // act on the whole payment.
        const int row = grid->InsertRow(QString::number(debt || mainId < 1 ? id : mainId));
        for (int col = StatementColDebit; col < StatementColMark; ++col)
            grid->SetItemText(row, col, line[col]);
        setDayCells(row, rows->Value(QStringLiteral("date")));
        grid->SetItemText(row, StatementColBalance, balance.after(line));
        // Item data keeps what the texts don't show: the id cell has the row's kind, the debit
        // cell its own id, and the credit cell its receipt's id. Editing, marking, paying and
        // selecting rows all depend on these three.
        grid->SetItemData(row, StatementColId, debt ? DebtRow : PaymentRow);
        grid->SetItemData(row, StatementColDebit, id);
        grid->SetItemData(row, StatementColCredit, rows->Value(QStringLiteral("receipt_id")).toLongLong());
        // Only debts get a box for the paid mark; a payment's cell in that column stays without
        // one.
        if (debt) {
            grid->SetCellType(row, StatementColMark, GridCellType::Check);
            CGridCellCheck mark = grid->GetCheckCell(row, StatementColMark);
            mark.SetCentred();
            mark.SetCheck(rows->Value(QStringLiteral("mark")).toInt() == 1);
        } else if (line[StatementColCredit].startsWith(u'-')) {
            grid->SetItemBkColour(row, StatementColCredit, kNegativeCredit);
        }
    }
    if (balanceRows) // the balance at the period's end, where the running balance ends
        appendBalanceRow(QStringLiteral("CLOSING_BALANCE"), balance.current());

    // Sorting can move rows, so the row numbers used while filling no longer hold after this. The
    // formats below are therefore set by column on all rows.
    grid->Resort();
    grid->AutoSizeColumns(true);
    const Qt::Alignment balanceAlignment = (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    for (int row = 1; row < grid->GetRowCount(); ++row) {
        grid->SetItemFormat(row, StatementColDebit, Qt::AlignRight | Qt::AlignVCenter);
        grid->SetItemFormat(row, StatementColCredit, Qt::AlignRight | Qt::AlignVCenter);
        grid->SetItemFormat(row, StatementColBalance, balanceAlignment);
    }
    grid->viewport()->update();
    showMemberRemainder();
    right_->SetDlgItemText(Records, QString::number(grid->GetRowCount() - 1));
    // The rows are new, so the old selection is dropped and the update and delete buttons go off
    // with it.
    OnStatementSelChanged(-1);
}

void CBkAdvancedDlg::OnStatementSelChanged(int row)
{
    statementRow_ = row;
    CGridCtrl* grid = statementGrid();
    // A row with a receipt id of 1 or more can be neither updated nor deleted.
    const bool editable = row >= 1 && row < grid->GetRowCount() && grid->GetItemData(row, StatementColCredit) < 1;
    right_->EnableDlgItem(UpdateRow, editable);
    right_->EnableDlgItem(DeleteRow, editable);
}

void CBkAdvancedDlg::OnMarkPaidEdited(int row, int col)
{
    if (col != StatementColMark || statementKind(row) != DebtRow)
        return;
    CGridCtrl* grid = statementGrid();
    CGridCellCheck box = grid->GetCheckCell(row, StatementColMark);
    const bool checked = box.GetCheck();
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    // The write counts as done only if the statement ran and changed exactly one row; a debt that
    // has meanwhile gone from the table is a failure too.
    const bool written = SQLite::Database::IsOpen(db)
        && db->Execute(FormatC(
               "UPDATE debts SET mark=%d WHERE id=%d", checked ? 1 : 0, int(grid->GetItemData(row, StatementColDebit))))
            == 0
        && db->GetChanges() == 1;
    if (written)
        return;
    // The box shows what is stored, not what was asked for.
    box.SetCheck(!checked);
    grid->viewport()->update();
    ShowWriteFailure(this);
}

// An entry tells what it wrote while it is still open, one payment row or
// debt at a time; both halves are read again once, after it closes, so that
// the statement's running balance, its closing row, the member's sums and the
// totals all follow what is stored.
void CBkAdvancedDlg::noteWritten(int kind, int ownId)
{
    // The first report of an entry is kept and later ones are ignored: when rows 21 and 22 are
    // saved in one entry, row 21 is the one selected afterwards.
    if (!written_)
        written_ = StatementEntry {kind, ownId};
}

void CBkAdvancedDlg::readAgainAfterEntry()
{
    if (!written_)
        return;
    // The entry is copied and cleared before the reading, so that it is spent whatever the reading
    // sets off. An ownId of 0 asks for the reading without a selection.
    const StatementEntry entry = *written_;
    written_.reset();
    ReadAgain();
    if (entry.ownId > 0)
        selectStatementEntry(entry.kind, entry.ownId);
}

void CBkAdvancedDlg::selectStatementEntry(int kind, int ownId)
{
    CGridCtrl* grid = statementGrid();
    for (int row = 1; row < grid->GetRowCount(); ++row) {
        // Looks for the row's own id in the item data, because the text of a payment may be its
        // group's id. The kind must match as well, since debts and payments are numbered in
        // separate tables. If the filter hides the row, nothing is selected.
        if (statementKind(row) != kind || grid->GetItemData(row, StatementColDebit) != ownId)
            continue;
        grid->SetSelectedRange(row, 0, row, grid->GetColumnCount() - 1);
        grid->SetFocusCell(row, 0);
        grid->EnsureVisible(row, 0);
        OnStatementSelChanged(row);
        return;
    }
}

void CBkAdvancedDlg::runPaymentEntry(
    int creditId, int memberId, Money amount, const QString& comment, bool payerLocked, bool* saved, Money* paid)
{
    CBkAddCreditDlg entry(right_.get(), m_database);
    entry.m_creditId = creditId;
    // The member is handed over for a new payment only. For an existing one, with creditId of 1 or
    // more, memberId is not used, and OnUpdate passes -1.
    if (creditId < 1)
        entry.m_memberId = memberId;
    entry.m_amount = amount;
    entry.m_comment = comment;
    entry.m_payerLocked = payerLocked;
    entry.m_fromAccounts = true;
    entry.m_opener = this;
    entry.DoModal();
    *saved = entry.m_saved;
    if (paid)
        *paid = entry.m_savedTotal;
    // Reading again rebuilds the grid, so callers must not rely on a row number from before this
    // call.
    readAgainAfterEntry();
}

void CBkAdvancedDlg::OnAddCredit()
{
    // With no member selected memberIdOf is negative, and the entry opens with 0 in its place.
    const int member = std::max(memberIdOf(memberRow_), 0);
    bool saved = false;
    runPaymentEntry(0, member, Money(), QString(), false, &saved);
    if (saved)
        MarkChanged(PaymentsChanged);
}

void CBkAdvancedDlg::OnAddDebt()
{
    CBkAddDebtDlg entry(right_.get(), m_database);
    entry.mMemberId = std::max(memberIdOf(memberRow_), 0);
    entry.mFromMemberAccounts = true;
    entry.mNotifyWnd = this;
    entry.DoModal();
    readAgainAfterEntry();
    if (entry.mSaved)
        MarkChanged(DebtsChanged);
}

void CBkAdvancedDlg::OnUpdate()
{
    const int row = statementRow_;
    const int kind = statementKind(row);
    // The kind and the id are taken from the grid before the entry opens, as the grid is filled
    // anew when it closes. For a payment this is the group's id.
    const int id = LeadingInteger(statementGrid()->GetItemText(row, StatementColId));
    if (kind == DebtRow) {
        CBkAddDebtDlg entry(right_.get(), m_database);
        entry.mDebtId = id;
        entry.mFromMemberAccounts = true;
        entry.mNotifyWnd = this;
        entry.DoModal();
        readAgainAfterEntry();
    } else if (kind == PaymentRow) {
        bool saved = false;
        runPaymentEntry(id, -1, Money(), QString(), false, &saved);
    }
}

void CBkAdvancedDlg::OnDelete()
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db) || !AskDeleteRecord(this))
        return;
    const int row = statementRow_;
    const int kind = statementKind(row);
    const int id = LeadingInteger(statementGrid()->GetItemText(row, StatementColId));
    if (kind == PaymentRow) {
        // The whole payment goes, every row of its group, unless a receipt was issued for it.
        if (db->Execute(FormatC("DELETE FROM credits WHERE (id=%d OR main_id=%d) AND receipt_id IS NULL", id, id))
            != 0) {
            ShowWriteFailure(this);
            return;
        }
        // No row is changed when the payment has a receipt, and the grid is then left as it is.
        if (db->GetChanges() > 0)
            ReadAgain();
        MarkChanged(PaymentsChanged);
    } else if (kind == DebtRow) {
        if (db->Execute(FormatC("DELETE FROM debts WHERE id=%d", id)) != 0) {
            ShowWriteFailure(this);
            return;
        }
        ReadAgain();
        MarkChanged(DebtsChanged);
    }
}

void CBkAdvancedDlg::OnStatementContextMenu(int row, const QPoint& screenPoint)
{
    const int kind = statementKind(row);
    // Balance rows have no menu, as there is no record behind them.
    if (kind == BalanceRow)
        return;
    statementGrid()->SetFocusCell(row, 0);
    // The clicked row becomes the current one before the menu opens, because OnUpdate works on
    // statementRow_ and the test below reads the state of the button that this call sets.
    OnStatementSelChanged(row);
    const bool payment = kind == PaymentRow;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING | (payment ? UINT(MF_GRAYED) : 0u), PayDebtCommand,
        Translate(QStringLiteral("ContextMenu_Debts"), QStringLiteral("MENU_ITEM_1")));
    const bool hasReceipt = statementGrid()->GetItemData(row, StatementColCredit) > 0;
    menu.AppendMenu(MF_STRING | (payment && hasReceipt ? UINT(MF_GRAYED) : 0u), UpdateCommand,
        Translate(QStringLiteral("ContextMenu_Debts"),
            payment ? QStringLiteral("MENU_ITEM_2_CREDIT") : QStringLiteral("MENU_ITEM_2_DEBT")));
    UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON;
    if (isRightToLeft())
        flags |= TPM_LAYOUTRTL | TPM_RIGHTALIGN;
    const int command = menu.TrackPopupMenu(flags, screenPoint.x(), screenPoint.y(), this);
    // The button's state is checked as well as the menu's greying, which covers payments with a
    // receipt but not debts.
    if (command == UpdateCommand && right_->IsDlgItemEnabled(UpdateRow))
        OnUpdate();
    else if (command == PayDebtCommand)
        PayStatementDebt(row);
}

void CBkAdvancedDlg::PayStatementDebt(int row)
{
    const int member = memberIdOf(memberRow_);
    if (statementKind(row) != DebtRow || member < 0)
        return;
    CGridCtrl* grid = statementGrid();
    statementRow_ = row;
    // The debt's id and amount are read before the payment entry runs. The entry fills the grid
    // anew, after which this row number may stand for another row.
    const int debtId = int(grid->GetItemData(row, StatementColDebit));
    bool saved = false;
    Money paid;
    const Money owed = Money::fromText(grid->GetItemText(row, StatementColDebit));
    // The payment is this member's: the search cannot hand his debt to someone else.
    runPaymentEntry(0, member, owed, grid->GetItemText(row, StatementColComment), true, &saved, &paid);
    if (!saved)
        return;
    MarkChanged(PaymentsChanged);
    // The payment is already stored here; declining leaves the debt unmarked but keeps the
    // payment.
    if (!MayMarkDebtsPaid(this, owed, paid, 1))
        return;
    if (markDebtsPaid(FormatC("UPDATE debts SET mark=1 WHERE id=%d", debtId)))
        FillStatement();
}

// Writes a paid mark after a saved payment; a failure is told.
bool CBkAdvancedDlg::markDebtsPaid(const QString& sql)
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    // Only a closed database or a failed statement counts as a failure; unlike OnMarkPaidEdited,
    // this does not check how many rows were changed.
    if (!SQLite::Database::IsOpen(db) || db->Execute(sql) != 0) {
        ShowWriteFailure(this);
        return false;
    }
    return true;
}

void CBkAdvancedDlg::setDayCells(int row, const QString& stored)
{
    CGridCtrl* grid = statementGrid();
    // The civil date, Hebrew date and reading all come from one stored day, so they can't
    // disagree. The day's order goes into both date cells as a number beside their texts; an order
    // of 0 means there is none, and the item data is left alone.
    const BkDayCells& day = days_.of(stored);
    grid->SetItemText(row, StatementColDate, day.civil);
    grid->SetItemText(row, StatementColHebrewDate, day.hebrew);
    grid->SetItemText(row, StatementColReading, day.reading);
    if (day.order != 0) {
        grid->SetItemData(row, StatementColDate, day.order);
        grid->SetItemData(row, StatementColHebrewDate, day.order);
    }
}

void CBkAdvancedDlg::OnPaymentSaved(int creditId, bool)
{
    // Called by the payment entry while it is still open, so the row is only noted here;
    // runPaymentEntry does the reading when the entry has closed.
    noteWritten(PaymentRow, creditId);
    MarkChanged(PaymentsChanged);
}

void CBkAdvancedDlg::OnPaymentRowsRemoved(const QList<int>& ids)
{
    if (ids.isEmpty())
        return;
    // The rows are gone, so there is nothing to select; the 0 still makes both halves be read
    // again. If a save was noted before this, that one stays and its row is selected.
    noteWritten(PaymentRow, 0);
    MarkChanged(PaymentsChanged);
}

void CBkAdvancedDlg::OnDebtSaved(int debtId, bool)
{
    noteWritten(DebtRow, debtId);
    MarkChanged(DebtsChanged);
}
