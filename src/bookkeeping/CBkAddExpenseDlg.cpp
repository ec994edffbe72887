/*
 * Runs the entry form for one expense, turning its fields into a single INSERT or UPDATE on the
 * expenses table. OnInitDialog sets defaults and fills the lookup boxes first, and only then lets
 * loadEdited overwrite them with the stored row. Both OnOK and OnAdd go through SaveExpense, which
 * checks the input, has saveStatement build the SQL and reports the written id to the expenses
 * pane. Whether mExpenseId is at least 1 decides between the two statements, so it must be set
 * before the dialog runs.
 */
#include "bookkeeping/CBkAddExpenseDlg.h"

#include "app/CVelmo2App.h"
#include "app/HelpTopicStack.h"
#include "bookkeeping/BkAmount.h"
#include "bookkeeping/BkNotices.h"
#include "bookkeeping/CBankAccountsDlg.h"
#include "bookkeeping/CBkExpensesDlg.h"
#include "bookkeeping/CExpenseLookupDlg.h"
#include "bookkeeping/LookupCombo.h"
#include "ui/DateFieldPair.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/Money.h"
#include "core/TextQuoting.h"
#include "platform/FormatC.h"
#include "platform/widgets/CButtonST.h"
#include "ui/EntryAmount.h"
#include "ui/ListHelpers.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CBkAddExpenseDlg.h"

#include <QComboBox>
#include <QKeyEvent>
#include "core/SectionTexts.h"

namespace {

// The SQL value of a lookup box: "NULL" for its none entry or no choice.
QString lookupValue(const QComboBox* combo)
{
    // Data -1 stands for no link and is written as SQL NULL; another id is written as its digits,
    // so 7 gives "7".
    const qint64 data = ChosenLookupData(combo);
    return data == -1 ? QStringLiteral("NULL") : QString::number(data);
}

// The entry of a stored id; an empty or 0 cell is the none entry.
void selectStored(QComboBox* combo, qint64 id) { SelectComboByDataNoDefault(combo, id >= 1 || id < -1 ? int(id) : -1); }

// An expense below 0 is a refund; one of 0 is none.
constexpr AmountRule kExpenseAmount {AmountRule::Sign::AsTyped, AmountRule::Floor::NotZero};

} // namespace

CBkAddExpenseDlg::CBkAddExpenseDlg(QWidget* parent, AutoOpenDatabase* database)
    : CBkEntryDialog(DialogTemplates::CBkAddExpenseDlg, parent), ui_(std::make_unique<Ui::CBkAddExpenseDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    ui_->amountEdit->m_bAllowDecimal = true;
    ui_->amountEdit->m_bExpression = true;
    // SaveExpense checks the amount against this same rule, so the field and the save must not
    // drift apart.
    ui_->amountEdit->m_amountRule = kExpenseAmount;
    dates_ = new DateFieldPair(
        this, ui_->civilDateEdit, ui_->hebrewDateEdit, ui_->pickDateButton, DateFieldPair::Emptied::HeldDayOrToday);
    onCommand(Add, &CBkAddExpenseDlg::OnAdd);
    onCommand(ExpenseTypes, &CBkAddExpenseDlg::OnExpenseTypes);
    onCommand(Providers, &CBkAddExpenseDlg::OnProviders);
    onCommand(BankAccounts, &CBkAddExpenseDlg::OnBankAccounts);
}

CBkAddExpenseDlg::~CBkAddExpenseDlg() = default;

bool CBkAddExpenseDlg::OnInitDialog()
{
    PushHelpTopic();
    // The opener's help topic is pushed before the line below replaces it, and comes back when the
    // dialog finishes, whatever the result.
    connect(this, &QDialog::finished, this, [] { PopHelpTopic(); });
    AfxGetApp()->helpTopic = QStringLiteral("Add Expense.htm");
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    dates_->setDate(TodayCivilDate());
    // A new expense starts as paid; loadEdited replaces the tick with the stored state.
    CheckDlgButton(Paid, BST_CHECKED);
    FillExpenseTypes();
    FillProviders();
    FillAccounts();
    ui_->providerCombo->setCurrentIndex(0);
    ui_->accountCombo->setCurrentIndex(0);
    // The account used in the last successful save is offered again; SaveExpense stores it.
    SelectComboByDataNoDefault(ui_->accountCombo, int(AfxGetApp()->settings.DefaultAccountId));
    ui_->typeCombo->setCurrentIndex(0);
    if (mExpenseId >= 1)
        loadEdited();
    // Without a preset the parent is told of saves. SaveExpense casts the window to the expenses
    // pane, so a parent of another class is passed over.
    if (!mNotifyWnd)
        mNotifyWnd = parentWidget();
    ui_->civilDateEdit->setFocus();
    return true;
}

// An account with id -1 is left out because -1 is the data of the none entry: lookupValue would
// save it as NULL.
void CBkAddExpenseDlg::FillAccounts()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (SQLite::Database::IsOpen(db))
        FillLookupCombo(ui_->accountCombo, NoneEntryText("Accounting", "DEFAULT_ACCOUNT"), db,
            QStringLiteral("SELECT id,name FROM bank_accounts WHERE id!=-1"));
}

void CBkAddExpenseDlg::FillProviders()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (SQLite::Database::IsOpen(db))
        FillLookupCombo(
            ui_->providerCombo, NoneEntryText("Global", "NONE"), db, QStringLiteral("SELECT id,name FROM providers"));
}

void CBkAddExpenseDlg::FillExpenseTypes()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (SQLite::Database::IsOpen(db))
        FillLookupCombo(
            ui_->typeCombo, NoneEntryText("Global", "NONE"), db, QStringLiteral("SELECT id,name FROM expense_types"));
}

// Needs the lookup boxes filled already, since it selects entries by id. If the row is gone, the
// fields keep the defaults for a new expense, and saving then fails because the UPDATE changes no
// row.
void CBkAddExpenseDlg::loadEdited()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    const SQLite::TablePtr row = SQLite::Database::IsOpen(db)
        ? db->Query(FormatC("SELECT * FROM expenses WHERE id=%d", mExpenseId))
        : SQLite::TablePtr();
    if (row && row->ResetRow()) {
        auto value = [&row](const char* column) { return row->Value(QLatin1String(column)); };
        SetDlgItemText(Comment, value("comment"));
        SetDlgItemText(Amount, Money::cellText(value("amount")));
        SetDlgItemText(Reference, value("reference"));
        selectStored(ui_->typeCombo, value("type").toLongLong());
        selectStored(ui_->providerCombo, value("provider_id").toLongLong());
        selectStored(ui_->accountCombo, value("bank_id").toLongLong());
        dates_->showStored(value("date"));
        CheckDlgButton(Paid, value("paid").toInt() != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
    SetWindowText(accounting("UPDATE_EXPENSE"));
    // With mExpenseId set, a save rewrites the same row, so going on to a "next" expense would
    // overwrite the one just edited.
    EnableDlgItem(Add, false);
}

// ---- the lookups ----

void CBkAddExpenseDlg::OnExpenseTypes()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    CExpenseTypesDlg(this, db).DoModal();
    // The box still holds its old entries here, so the choice must be read before the refill
    // clears it.
    const qint64 kept = ChosenLookupData(ui_->typeCombo);
    FillExpenseTypes();
    // A type deleted there leaves nothing chosen, which saves as no type.
    ui_->typeCombo->setCurrentIndex(ui_->typeCombo->findData(int(kept)));
}

void CBkAddExpenseDlg::OnProviders()
{
    // Stays in scope while the modal list runs, because that list works on the db pointer taken
    // below.
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    CProvidersDlg(this, db).DoModal();
    const qint64 kept = ChosenLookupData(ui_->providerCombo);
    FillProviders();
    // findData gives -1 for an id that is no longer listed, and index -1 leaves the box without a
    // choice: a deleted provider 7 is saved as NULL, not as some other provider.
    ui_->providerCombo->setCurrentIndex(ui_->providerCombo->findData(int(kept)));
}

void CBkAddExpenseDlg::OnBankAccounts()
{
    CBankAccountsDlg(this, database_).DoModal();
    const qint64 kept = ChosenLookupData(ui_->accountCombo);
    FillAccounts();
    SelectComboByDataNoDefault(ui_->accountCombo, int(kept));
}

// ---- saving ----

QString CBkAddExpenseDlg::saveStatement(qint64 cents) const
{
    // The UTF-8 texts are kept in named arrays because FormatC gets bare pointers into them, which
    // must stay valid until the statement is built.
    const QByteArray comment = SqlQuote(GetDlgItemText(Comment).trimmed()).toUtf8();
    const QByteArray reference = SqlQuote(GetDlgItemText(Reference).trimmed()).toUtf8();
    const QByteArray type = lookupValue(ui_->typeCombo).toUtf8();
    const QByteArray provider = lookupValue(ui_->providerCombo).toUtf8();
    const QByteArray account = lookupValue(ui_->accountCombo).toUtf8();
    const bool paid = IsDlgButtonChecked(Paid) == BST_CHECKED;
    // The day it is marked paid, not the day of the expense.
    const CivilDate today = TodayCivilDate();
    // The quotes are part of the value, since the statement takes it through a bare %s and null
    // must stay unquoted.
    const QByteArray paidDate = paid
        ? FormatC("'%0.4d-%0.2d-%0.2d'", int(today.year), int(today.month), int(today.day)).toUtf8()
        : QByteArrayLiteral("null");
    const CivilDate date = dates_->date();
    // Cents become a decimal amount for the %.2f below: 12345 is written as 123.45, and a refund
    // of -500 as -5.00.
    const double amount = double(cents) / 100.0;
    if (mExpenseId < 1)
        return FormatC("INSERT INTO expenses (amount, comment, date, type, provider_id, bank_id, reference, paid, "
                       "paid_date) VALUES(%.2f, '%s', '%0.4d-%0.2d-%0.2d', %s, %s, %s, '%s', %d, %s )",
            amount, comment.constData(), int(date.year), int(date.month), int(date.day), type.constData(),
            provider.constData(), account.constData(), reference.constData(), int(paid), paidDate.constData());
    // A paid expense keeps the payment date it has; one that becomes paid gets today's.
    return FormatC("UPDATE expenses SET amount=%.2f, comment='%s', date='%0.4d-%0.2d-%0.2d', type=%s, provider_id=%s, "
                   "bank_id=%s, reference='%s', paid=%d, paid_date=(CASE WHEN paid_date IS NOT NULL AND %d THEN "
                   "paid_date WHEN %d THEN %s ELSE NULL END)  WHERE id=%d",
        amount, comment.constData(), int(date.year), int(date.month), int(date.day), type.constData(),
        provider.constData(), account.constData(), reference.constData(), int(paid), int(paid), int(paid),
        paidDate.constData(), mExpenseId);
}

// Input is checked before anything is written, and a false return leaves the fields as they were
// for another try. Besides writing the row, a success remembers the account for the next entry.
bool CBkAddExpenseDlg::SaveExpense()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (TellFileTakesNothing(db, item(IDOK), 10000) || !dates_->confirmHeld())
        return false;
    const std::optional<Money> typed = EntryAmount(GetDlgItemText(Amount), item(Amount), kExpenseAmount);
    if (!typed)
        return false;
    const qint64 cents = typed->cents();
    const bool update = mExpenseId >= 1;
    // An edited expense that is no longer there was not saved either.
    if (db->Execute(saveStatement(cents)) != 0 || db->GetChanges() != 1) {
        ShowSaveFailure(item(IDOK), 10000);
        return false;
    }
    // The new id is read straight after the INSERT, before the pane is called, since another
    // insert on this connection would replace it.
    const int expenseId = update ? mExpenseId : int(db->GetLastInsertRowId());
    if (auto* pane = qobject_cast<CBkExpensesDlg*>(mNotifyWnd))
        pane->OnExpenseSaved(expenseId, update);
    AfxGetApp()->settings.DefaultAccountId = ChosenLookupData(ui_->accountCombo);
    return true;
}

// A failed save keeps the dialog open with the input in place.
void CBkAddExpenseDlg::OnOK()
{
    if (SaveExpense())
        EndDialog(IDOK);
}

// Only the amount, comment and reference are emptied. The date, type, provider, account and paid
// mark stay, which suits a run of similar expenses.
void CBkAddExpenseDlg::OnAdd()
{
    if (!SaveExpense())
        return;
    for (int id : {int(Amount), int(Comment), int(Reference)})
        SetDlgItemText(id, QString());
    ui_->civilDateEdit->setFocus();
}
