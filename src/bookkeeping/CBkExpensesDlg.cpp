/*
 * Lists expenses in a grid, narrows them by type, provider and account, and deletes them or marks
 * them paid in the database. The base pane runs the query built from filter() and hands each
 * result row to fillRow, which keeps the record's id as the data of the amount cell; recordIdOf
 * reads it back for editing, deleting and marking. Saving and deleting change single rows instead
 * of reading the list again, so those paths call showSum and UpdateButtons themselves. The sum is
 * taken from the grid's texts, so it follows the rows on show.
 */
#include "bookkeeping/CBkExpensesDlg.h"

#include "app/CVelmo2App.h"
#include "bookkeeping/BkAmount.h"
#include "bookkeeping/BkNotices.h"
#include "bookkeeping/BkPaneTemplates.h"
#include "bookkeeping/CBkAddExpenseDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/LookupCombo.h"
#include "calendar/CivilDateFormat.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/Money.h"
#include "platform/FormatC.h"
#include "platform/widgets/CGridCellCheck.h"
#include "platform/widgets/CGridCtrl.h"
#include "platform/widgets/FooButton.h"
#include "ui/CMenu.h"
#include "ui/ListHelpers.h"
#include "ui_CBkExpensesDlg.h"

#include <QComboBox>
#include "core/SectionTexts.h"

#include <algorithm>

namespace {

// The base holds this by reference, so the period outlives the pane and the next expenses pane
// opens with it.
ListPanePeriod expensesPeriod;
// Also held by reference, so it has to outlive every pane. The provider column leads each page
// across, and the amount column is the one summed.
const ListPaneTraits expensesTraits {
    "bk_expenses", "EXPENSES_REPORT", CBkExpensesDlg::ColProvider, CBkExpensesDlg::ColAmount, true};
constexpr COLORREF negativeExpense = RGB(255, 210, 210);

// A date cell's data orders as year, then month, then day.
qint64 expenseDateOrder(CivilDate date) { return qint64(date.year) * 65536 + date.month * 256 + date.day; }

} // namespace

CBkExpensesDlg::CBkExpensesDlg(AutoOpenDatabase* database, QWidget* parent)
    : CBkListPane(BkPaneTemplates::Expenses, BkPaneExpenses, database, expensesTraits, expensesPeriod, parent),
      ui_(std::make_unique<Ui::CBkExpensesDlg>())
{
    // The form's controls have to exist before the connections below, which reach them through
    // ui_.
    ui_->setupUi(body());
    for (int box : {ByType, ByProvider, ByAccount})
        onCommand(box, [this] { Refresh(); });
    onCommand(AddExpense, &CBkExpensesDlg::OnAdd);
    onCommand(UpdateExpense, &CBkExpensesDlg::OnUpdate);
    onCommand(DeleteExpense, &CBkExpensesDlg::OnDelete);
    // Qt emits activated only for a choice by the user, so filling the combos or setting their
    // index in code does not tick a filter box.
    connect(ui_->typeCombo, &QComboBox::activated, this, [this] { OnFilterChoice(ByType); });
    connect(ui_->providerCombo, &QComboBox::activated, this, [this] { OnFilterChoice(ByProvider); });
    connect(ui_->accountCombo, &QComboBox::activated, this, &CBkExpensesDlg::OnAccountChosen);
}

// Defined here because the header only declares Ui::CBkExpensesDlg, and unique_ptr needs the
// complete type to delete it.
CBkExpensesDlg::~CBkExpensesDlg() = default;

bool CBkExpensesDlg::OnInitDialog()
{
    // Comes first: it builds the grid and, for a pane outside the bookkeeping window, reads the
    // accounts that FillAccounts shows.
    CBkListPane::OnInitDialog();
    ui_->printButton->SetBitmapResource(127);
    ui_->pickFromButton->SetBitmapResource(105);
    ui_->pickToButton->SetBitmapResource(105);
    for (int box : {ByType, ByProvider, ByAccount})
        CheckDlgButton(box, BST_UNCHECKED);
    FillAccounts();
    FillProviders();
    FillExpenseTypes();
    ui_->providerCombo->setCurrentIndex(0);
    ui_->accountCombo->setCurrentIndex(0);
    // The account kept in the settings is preselected, but its box stays unticked, so it does not
    // narrow the list yet.
    SelectComboByDataNoDefault(ui_->accountCombo, int(AfxGetApp()->settings.DefaultAccountId));
    ui_->typeCombo->setCurrentIndex(0);
    grid()->SetRightClickHandler([this](int row, int, const QPoint& screenPoint) {
        if (row < 1)
            return false; // the heading keeps its column chooser
        OnContextMenu(screenPoint);
        return true;
    });
    UpdateButtons();
    return true;
}

// The order must match the Column enum, because the columns are inserted in this order and cells
// are addressed by the enum's numbers.
QList<ListPaneColumn> CBkExpensesDlg::columns() const
{
    return {
        {"Accounting", "AMOUNT", 2},
        {"Global", "DATE", 3},
        {"Accounting", "EXPENSE_TYPE", 0},
        {"Accounting", "PROVIDER", 0},
        {"Accounting", "ACCOUNT", 0},
        {"Global", "COMMENT", 0},
        {"Accounting", "REFERENCE", 0},
        {"Accounting", "PAID", 0},
    };
}

// Takes the accounts from accountTable() instead of querying them, so the base must have refreshed
// that table first. Without an open database the combo keeps its entries.
void CBkExpensesDlg::FillAccounts()
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    if (!SQLite::Database::IsOpen(m_database ? m_database->GetDatabase() : nullptr))
        return;
    FillLookupCombo(ui_->accountCombo, NoneEntryText("Accounting", "DEFAULT_ACCOUNT"), accountTable());
}

void CBkExpensesDlg::OnSharedListChanged(SharedList list)
{
    // The base reads the pane's own account table again here, so it has to run before
    // FillAccounts.
    CBkListPane::OnSharedListChanged(list);
    if (list != SharedList::BankAccounts)
        return;
    // The choice is remembered by account id, as the position may differ after refilling.
    const qint64 kept = ChosenLookupData(ui_->accountCombo);
    FillAccounts();
    // If account 7 was chosen and is gone, findData gives -1 and max turns that into 0, the first
    // entry.
    ui_->accountCombo->setCurrentIndex(std::max(0, ui_->accountCombo->findData(int(kept))));
}

// Unlike the accounts, the providers are queried afresh on each call.
void CBkExpensesDlg::FillProviders()
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (SQLite::Database::IsOpen(db))
        FillLookupCombo(
            ui_->providerCombo, NoneEntryText("Global", "NONE"), db, QStringLiteral("SELECT id,name FROM providers"));
}

void CBkExpensesDlg::FillExpenseTypes()
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (SQLite::Database::IsOpen(db))
        FillLookupCombo(
            ui_->typeCombo, NoneEntryText("Global", "NONE"), db, QStringLiteral("SELECT id,name FROM expense_types"));
}

// Choosing an entry also ticks its box. The tick has to come before Refresh, which reads the boxes
// through filter().
void CBkExpensesDlg::OnFilterChoice(int box)
{
    CheckDlgButton(box, BST_CHECKED);
    Refresh();
}

void CBkExpensesDlg::OnAccountChosen()
{
    OnFilterChoice(ByAccount);
    // Remembered in the settings, from which OnInitDialog preselects the account next time.
    AfxGetApp()->settings.DefaultAccountId = ChosenLookupData(ui_->accountCombo);
}

// The dates and ids are filled in even when their filters are off; the flags beside them say which
// boxes are ticked.
ExpensesFilter CBkExpensesDlg::filter() const
{
    ExpensesFilter f;
    f.byDate = isDateFilterOn();
    f.from = period().from;
    f.to = period().to;
    f.byType = IsDlgButtonChecked(ByType) == BST_CHECKED;
    f.typeId = int(ChosenLookupData(ui_->typeCombo));
    f.byProvider = IsDlgButtonChecked(ByProvider) == BST_CHECKED;
    f.providerId = int(ChosenLookupData(ui_->providerCombo));
    f.byAccount = IsDlgButtonChecked(ByAccount) == BST_CHECKED;
    f.accountId = ChosenLookupData(ui_->accountCombo);
    return f;
}

QString CBkExpensesDlg::query() const { return ExpensesListQuery(filter()); }

// The base empties and refills the grid and drops the selection, so the sum and the buttons are
// brought up to date after it.
void CBkExpensesDlg::Refresh()
{
    CBkListPane::Refresh();
    showSum();
    UpdateButtons();
}

// Serves both a new row and one rewritten after an edit, so it must set every cell and leave
// nothing of the former content.
void CBkExpensesDlg::fillRow(int row, const SQLite::Table& result)
{
    CGridCtrl* g = grid();
    auto value = [&result](const char* column) { return result.Value(QLatin1String(column)); };
    const QString amount = Money::cellText(value("amount"));
    g->SetItemText(row, ColAmount, amount);
    // The record id travels with the row here, so it stays right when the grid is sorted.
    g->SetItemData(row, ColAmount, value("id").toLongLong());
    g->SetItemFormat(row, ColAmount, Qt::AlignRight | Qt::AlignVCenter);
    // The default colour is set explicitly, so that an expense edited from -25.00 to 25.00 loses
    // its tint.
    g->SetItemBkColour(row, ColAmount, AmountFromText(amount) < 0 ? negativeExpense : GRID_DEFAULT_COLOUR);
    const CivilDate date = ParseDashDate(value("date"));
    g->SetItemText(row, ColDate, date.day != 0 ? FormatCivilDate(date) : QString());
    // The date column sorts by this number, not by the text. 15 March 2024 gives 2024*65536 +
    // 3*256 + 15 = 132645647, and 1 April 2024 gives 132645889, so it sorts later. A row without a
    // date gets 0 and comes before the dated ones in ascending order.
    g->SetItemData(row, ColDate, date.day != 0 ? expenseDateOrder(date) : 0);
    g->SetItemText(row, ColType, value("type_name"));
    g->SetItemText(row, ColProvider, value("provider_name"));
    g->SetItemText(row, ColAccount, value("account_name"));
    g->SetItemText(row, ColComment, value("comment"));
    g->SetItemText(row, ColReference, value("reference"));
    // The cell becomes a check cell before GetCheckCell asks for it, here and in showPaid.
    g->SetCellType(row, ColPaid, GridCellType::Check);
    // The box cannot be clicked, since a paid mark has to go through MarkSelection to be stored.
    g->GetCheckCell(row, ColPaid).SetReadOnly();
    showPaid(row, value("paid").toInt() == 1, value("paid_date"));
}

// The box at the cell's leading edge, the payment date beside it.
void CBkExpensesDlg::showPaid(int row, bool paid, const QString& paidDate)
{
    CGridCtrl* g = grid();
    // Day 0 stands for no date; text and data are then reset, so marking an expense unpaid also
    // removes the date shown.
    const CivilDate date = ParseDashDate(paidDate);
    g->GetCheckCell(row, ColPaid).SetCheck(paid);
    g->SetItemText(row, ColPaid, date.day != 0 ? FormatCivilDate(date) : QString());
    g->SetItemData(row, ColPaid, date.day != 0 ? expenseDateOrder(date) : 0);
}

void CBkExpensesDlg::showSum()
{
    CGridCtrl* g = grid();
    Money sum;
    // Row 0 is the heading. A saved row that does not match the filters counts too while it is
    // shown: 120.50 and -20.00 give 100.50.
    for (int row = 1; row < g->GetRowCount(); ++row)
        sum += Money::fromColumn(g->GetItemText(row, ColAmount));
    SetDlgItemText(Sum, sum.toString());
}

// Gives 0 for the heading, for -1 and for a row past the end, so callers may pass the selected row
// unchecked.
int CBkExpensesDlg::recordIdOf(int row) const
{
    CGridCtrl* g = grid();
    return row >= 1 && row < g->GetRowCount() ? int(g->GetItemData(row, ColAmount)) : 0;
}

// The selected row is 0 after a refresh and -1 after a deletion; both turn the two buttons off.
void CBkExpensesDlg::UpdateButtons()
{
    const bool expense = selectedRow() >= 1 && selectedRow() < grid()->GetRowCount();
    EnableDlgItem(UpdateExpense, expense);
    EnableDlgItem(DeleteExpense, expense);
}

// An id of 0 opens the entry for a new expense. The fields have to be set before DoModal, which
// returns only when the entry is closed.
void CBkExpensesDlg::openEntry(int expenseId)
{
    CBkAddExpenseDlg entry(this, m_database);
    entry.mExpenseId = expenseId;
    entry.mNotifyWnd = this;
    entry.DoModal();
}

void CBkExpensesDlg::OnAdd() { openEntry(0); }

void CBkExpensesDlg::OnUpdate()
{
    // A double click arrives here as well, so the case of no selected data row is ruled out first.
    if (selectedRow() >= 1)
        openEntry(recordIdOf(selectedRow()));
}

void CBkExpensesDlg::OnDelete()
{
    const int row = selectedRow();
    if (row < 1 || row >= grid()->GetRowCount())
        return;
    // The id is read while the row still exists. When the user declines or the statement fails,
    // the row stays and the sum needs no change.
    if (!deleteRecordRow(row, FormatC("DELETE FROM expenses WHERE id=%d", recordIdOf(row)), ExpensesChanged))
        return;
    showSum();
    UpdateButtons();
}

void CBkExpensesDlg::OnExpenseSaved(int expenseId, bool wasUpdate)
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    CGridCtrl* g = grid();
    if (!SQLite::Database::IsOpen(db) || !g)
        return;
    const SQLite::TablePtr result = db->Query(ExpenseRowQuery(expenseId));
    // The row shows whether or not it matches the filters, until the next refresh.
    if (result && result->ResetRow()) {
        // An edited expense that the list does not hold gives -1, like a new one, and gets a row
        // of its own.
        int row = wasUpdate ? findRecordRow(expenseId) : -1;
        if (row < 1)
            row = g->InsertRow(QString());
        fillRow(row, *result);
        revealRow(row);
    }
    showSum();
    // Announced even if the row could not be read back, since the entry has already written the
    // expense.
    MarkChanged(ExpensesChanged);
    UpdateButtons();
}

void CBkExpensesDlg::OnContextMenu(const QPoint& screenPoint)
{
    if (grid()->GetSelectedRows().empty())
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(
        MF_STRING, MarkPaidCommand, Translate(QStringLiteral("ContextMenu_Expenses"), QStringLiteral("MENU_ITEM_1")));
    menu.AppendMenu(
        MF_STRING, MarkUnpaidCommand, Translate(QStringLiteral("ContextMenu_Expenses"), QStringLiteral("MENU_ITEM_2")));
    // TPM_RETURNCMD makes the call return the chosen command, or 0 when the menu is dismissed,
    // instead of sending it to the window.
    UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON;
    if (isRightToLeft())
        flags |= TPM_LAYOUTRTL | TPM_RIGHTALIGN;
    const int chosen = menu.TrackPopupMenu(flags, screenPoint.x(), screenPoint.y(), this);
    if (chosen == MarkPaidCommand || chosen == MarkUnpaidCommand)
        MarkSelection(chosen == MarkPaidCommand);
}

// The caller must have made sure that the database is open; the pointer is used unchecked.
bool CBkExpensesDlg::writePaid(int expenseId, bool paid)
{
    SQLite::Database* db = m_database->GetDatabase();
    const CivilDate today = TodayCivilDate();
    // A stored payment date wins: an expense paid on 2024-02-10 and marked again on 2024-03-15
    // keeps 2024-02-10, and only one without a date gets today's. Marking unpaid erases the date,
    // so a later mark starts from that day.
    const QString sql = paid
        ? FormatC("UPDATE expenses SET paid=1, paid_date=(CASE WHEN paid_date IS NOT NULL AND 1 THEN paid_date ELSE "
                  "'%0.4d-%0.2d-%0.2d' END)  WHERE id=%d",
            int(today.year), int(today.month), int(today.day), expenseId)
        : FormatC("UPDATE expenses SET paid=0, paid_date=NULL  WHERE id=%d", expenseId);
    // An expense that no longer exists makes the statement succeed with no row changed, which
    // counts as a failure here.
    return db->Execute(sql) == 0 && db->GetChanges() == 1;
}

// Each row is written by its own statement, and a failure does not stop the others. The change is
// announced once and a failure told once, however many rows are involved. Amounts stay the same,
// so the sum is left alone.
void CBkExpensesDlg::MarkSelection(bool paid)
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    bool failed = !SQLite::Database::IsOpen(db);
    bool written = false;
    // Without an open database the loop gets an empty list, and only the failure message remains.
    for (int row : failed ? std::vector<int>() : grid()->GetSelectedRows()) {
        const int id = recordIdOf(row);
        if (id < 1)
            continue;
        if (!writePaid(id, paid)) {
            failed = true;
            continue;
        }
        written = true;
        // The box shows what is stored: a payment date kept, or today's.
        const SQLite::TablePtr stored = db->Query(FormatC("SELECT paid_date FROM expenses WHERE id=%d", id));
        showPaid(row, paid, stored && stored->ResetRow() ? stored->Value(0) : QString());
    }
    grid()->viewport()->update();
    if (written)
        MarkChanged(ExpensesChanged);
    if (failed)
        ShowWriteFailure(this);
}

// With type and account ticked the result is a new line followed by "( type label: chosen type,
// account label: chosen account )". Unticked filters are left out, and with none ticked nothing is
// added to the title.
QString CBkExpensesDlg::filterDescription() const
{
    QStringList parts;
    const std::pair<int, std::pair<const char*, QComboBox*>> boxes[] = {
        {ByType, {"EXPENSE_TYPE", ui_->typeCombo}},
        {ByProvider, {"PROVIDER", ui_->providerCombo}},
        {ByAccount, {"ACCOUNT", ui_->accountCombo}},
    };
    for (const auto& [box, labelled] : boxes)
        if (IsDlgButtonChecked(box) == BST_CHECKED)
            parts << QStringLiteral("%1: %2").arg(accounting(labelled.first), labelled.second->currentText());
    return parts.isEmpty() ? QString()
                           : QStringLiteral("\n( ") + parts.join(QStringLiteral(", ")) + QStringLiteral(" )");
}
