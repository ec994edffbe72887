/*
 * Enters a new debt or edits a stored one, as one row of the debts table. An mDebtId of 1 or more
 * means editing: loadEdited fills the fields from that row and a save updates it; otherwise a save
 * inserts. The number field, the search and the name suggestions all pick the member through
 * LoadMember, which keeps mMemberId in step with the names shown. OK and Add both go through
 * SaveDebt, which checks, writes and tells the opener; OK then closes, while Add clears the fields
 * for the next debt.
 */
#include "bookkeeping/CBkAddDebtDlg.h"

#include "members/DebtTypes.h"
#include "app/CVelmo2App.h"
#include "app/HelpTopicStack.h"
#include "bookkeeping/BkAmount.h"
#include "bookkeeping/BkNotices.h"
#include "bookkeeping/CBkAdvancedDlg.h"
#include "bookkeeping/CBkDebtsDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/CDebtTypesDlg.h"
#include "ui/DateFieldPair.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "core/TextQuoting.h"
#include "members/CSearchMemberDlg.h"
#include "members/MemberNameSuggestions.h"
#include "platform/FormatC.h"
#include "platform/widgets/CButtonST.h"
#include "ui/CACEdit.h"
#include "ui/EntryAmount.h"
#include "ui/ListHelpers.h"
#include "ui/MemberNumberField.h"
#include "ui/NoMemberChosen.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CBkAddDebtDlg.h"

#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include "core/SectionTexts.h"

namespace {

// Both name fields load and save their drop-down size under this one key.
const QString kDropDownName = QStringLiteral("add_debt__name");

// The search starts at the widget itself and gives null when no bookkeeping window is above it.
CBookKeepingDlg* bookKeepingAbove(QWidget* widget)
{
    for (QWidget* up = widget; up; up = up->parentWidget())
        if (auto* window = qobject_cast<CBookKeepingDlg*>(up))
            return window;
    return nullptr;
}

// A debt is owed money: nothing below a cent.
constexpr AmountRule kDebtAmount {AmountRule::Sign::AsTyped, AmountRule::Floor::AtLeastACent};

} // namespace

CBkAddDebtDlg::CBkAddDebtDlg(QWidget* parent, AutoOpenDatabase* database)
    : CBkEntryDialog(DialogTemplates::CBkAddDebtDlg, parent), ui_(std::make_unique<Ui::CBkAddDebtDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    ui_->amountEdit->m_bAllowDecimal = true;
    ui_->amountEdit->m_bExpression = true;
    // SaveDebt checks the amount by this same rule, so the field and the save must go on sharing
    // it.
    ui_->amountEdit->m_amountRule = kDebtAmount;
    dates_ = new DateFieldPair(
        this, ui_->civilDateEdit, ui_->hebrewDateEdit, ui_->pickDateButton, DateFieldPair::Emptied::HeldDayOrToday);
    onCommand(Add, &CBkAddDebtDlg::OnAdd);
    onCommand(SearchMember, &CBkAddDebtDlg::OnSearchMember);
    onCommand(GiftPreset, &CBkAddDebtDlg::OnGiftPreset);
    onCommand(DebtTypes, &CBkAddDebtDlg::OnDebtTypes);
    connect(ui_->memberIdEdit, &QLineEdit::editingFinished, this, &CBkAddDebtDlg::OnMemberIdDone);
    // QComboBox emits activated only for a choice by the user, so the setCurrentIndex calls in
    // loadEdited and OnDebtTypes do not drop the remembered type.
    connect(ui_->typeCombo, &QComboBox::activated, this, [this] { unlistedType_.reset(); });
    onMessage(WM_ACEDIT_CHOICE, [this](WPARAM, LPARAM id) {
        OnNameChoice(int(id));
        return LRESULT(0);
    });
    // Below a bookkeeping window the dialog works on that window's own lists, not on copies: a
    // reload in OnDebtTypes changes them there too, and the window must outlive the dialog.
    // Elsewhere it uses its private lists.
    if (CBookKeepingDlg* window = bookKeepingAbove(parent)) {
        typeNames_ = &window->m_debtTypeNames;
        typeCodes_ = &window->m_debtTypeCodes;
    } else {
        typeNames_ = &ownTypeNames_;
        typeCodes_ = &ownTypeCodes_;
    }
}

CBkAddDebtDlg::~CBkAddDebtDlg() = default;

QStringList& CBkAddDebtDlg::typeNames() { return *typeNames_; }
QList<int>& CBkAddDebtDlg::typeCodes() { return *typeCodes_; }

bool CBkAddDebtDlg::OnInitDialog()
{
    PushHelpTopic();
    // Tied to finished, so the topic is popped however the dialog ends, by OK or by cancelling.
    connect(this, &QDialog::finished, this, [] { PopHelpTopic(); });
    AfxGetApp()->helpTopic = QStringLiteral("Add Debt.htm");
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    // Lists borrowed from the bookkeeping window are used as they stand; only the private ones
    // need loading. This has to come before fillTypes, which reads them.
    if (typeNames_ == &ownTypeNames_)
        LoadDebtTypes(db, ownTypeNames_, ownTypeCodes_);
    fillTypes();
    ui_->typeCombo->setCurrentIndex(0);
    LoadDropDownSize(ui_->lastNameEdit, kDropDownName, db);
    LoadDropDownSize(ui_->firstNameEdit, kDropDownName, db);
    dates_->setDate(TodayCivilDate());
    // Member 0 is a real choice; only a negative number means none. When editing, the preset is
    // passed over because the row brings its own member.
    if (mDebtId < 1 && mMemberId >= 0)
        LoadMember(mMemberId);
    if (mDebtId >= 1)
        loadEdited();
    ::LoadLastNameSuggestions(ui_->lastNameEdit, db);
    // An opener set by the caller is kept. Otherwise it is the parent, or the parent's parent when
    // the entry was opened from a member's accounts.
    if (!mNotifyWnd)
        mNotifyWnd = mFromMemberAccounts && parentWidget() ? parentWidget()->parentWidget() : parentWidget();
    if (mMemberId >= 0)
        ui_->amountEdit->setFocus();
    else
        ui_->civilDateEdit->setFocus();
    return true;
}

void CBkAddDebtDlg::fillTypes()
{
    QComboBox* combo = ui_->typeCombo;
    combo->clear();
    // Stops at the shorter list, so no entry lacks a name or a code. The code travels as item
    // data, which findData and chosenType rely on.
    for (qsizetype i = 0; i < typeNames().size() && i < typeCodes().size(); ++i)
        combo->addItem(typeNames()[i], typeCodes()[i]);
}

void CBkAddDebtDlg::loadEdited()
{
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (SQLite::Database::IsOpen(db)) {
        // The left join still finds a debt whose member row is gone, with empty names. Nor does it
        // filter on deleted, as LoadMember does, so the debt of a deleted member can be opened as
        // well.
        SQLite::TablePtr row = db->Query(FormatC(
            "SELECT debts.*, members.fname AS fname, members.lname AS lname, members.mname AS mname FROM debts LEFT "
            "JOIN members ON debts.member_id = members.id WHERE debts.id=%d",
            mDebtId));
        if (row && row->ResetRow()) {
            auto value = [&row](const char* column) { return row->Value(QLatin1String(column)); };
            SetDlgItemText(Comment, value("comment"));
            SetDlgItemText(Amount, Money::cellText(value("amount")));
            SetDlgItemText(MemberIdEdit, value("member_id"));
            ui_->firstNameEdit->SetTextQuietly(value("fname"));
            ui_->lastNameEdit->SetTextQuietly(value("lname"));
            SetDlgItemText(MiddleName, value("mname"));
            const int type = value("type").toInt();
            const int index = ui_->typeCombo->findData(type);
            if (index >= 0) {
                ui_->typeCombo->setCurrentIndex(index);
            } else {
                // No entry names this type: it stays stored until another is chosen.
                ui_->typeCombo->setCurrentIndex(-1);
                unlistedType_ = type;
            }
            dates_->showStored(value("date"));
            mMemberId = value("member_id").toInt();
        }
    }
    SetWindowText(accounting("UPDATE_DEBT"));
    // Editing is bound to the one row in mDebtId: after an Add, the next save would overwrite that
    // row instead of inserting another.
    EnableDlgItem(Add, false);
}

// ---- the member ----

bool CBkAddDebtDlg::LoadMember(int id)
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return false;
    // Nothing is changed until a member not marked deleted is found, so a false result leaves
    // mMemberId and the fields as they were.
    SQLite::TablePtr row = db->Query(FormatC("SELECT fname, lname, mname FROM members WHERE id=%d AND deleted=0", id));
    if (!row || !row->ResetRow())
        return false;
    mMemberId = id;
    SetDlgItemText(MemberIdEdit, QString::number(id));
    ui_->firstNameEdit->SetTextQuietly(row->Value(0));
    ui_->lastNameEdit->SetTextQuietly(row->Value(1));
    SetDlgItemText(MiddleName, row->Value(2));
    return true;
}

// Runs when the number field is left and again from SaveDebt, so a number just typed is dealt with
// before the row is written.
bool CBkAddDebtDlg::OnMemberIdDone()
{
    return TakeMemberNumber(ui_->memberIdEdit, mMemberId, [this](int id) { return LoadMember(id); });
}

void CBkAddDebtDlg::OnSearchMember()
{
    CSearchMemberDlg picker(this, database_);
    if (picker.DoModal() == IDOK && picker.chosenId >= 0 && LoadMember(picker.chosenId))
        ui_->amountEdit->setFocus();
}

// Entries in both name lists carry a member id. A first name settles the member and ends there; a
// last name loads its member and then also offers the first names of that family.
void CBkAddDebtDlg::OnNameChoice(int ctrlId)
{
    if (ctrlId == FirstName) {
        const int chosen = ui_->firstNameEdit->GetChosenData();
        if (chosen >= 0 && LoadMember(chosen))
            ui_->amountEdit->setFocus();
        return;
    }
    if (ctrlId != LastName)
        return;
    const int chosen = ui_->lastNameEdit->GetChosenData();
    // A last name without a member id empties the first names gathered so far.
    if (chosen < 0) {
        ui_->firstNameEdit->RemoveAll();
        return;
    }
    if (LoadMember(chosen))
        ui_->amountEdit->setFocus();
    // Read after LoadMember, so on success this is the last name as stored for the member.
    addFirstNames(GetDlgItemText(LastName));
}

// The first names of a family join those of the families chosen before.
void CBkAddDebtDlg::addFirstNames(const QString& lastName)
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    // A scratch field receives the family's list, and its entries are then added one by one, which
    // leaves the names already offered in place. The id in UserRole must go along, since
    // OnNameChoice loads the member by it.
    CACEdit family;
    LoadFirstNameSuggestions(&family, db, lastName);
    const QAbstractItemModel* names = family.suggestions()->model();
    for (int row = 0; row < names->rowCount(); ++row)
        ui_->firstNameEdit->AddString(
            names->index(row, 0).data().toString(), names->index(row, 0).data(Qt::UserRole).toInt());
}

// ---- amount and type ----

void CBkAddDebtDlg::OnGiftPreset()
{
    // Overwrites whatever amount and comment were typed; member, type and date stay.
    const Velmo2Settings& settings = AfxGetApp()->settings;
    SetDlgItemText(Amount, settings.Gift_Amount.toString());
    SetDlgItemText(Comment, settings.Gift_Comment);
}

void CBkAddDebtDlg::OnDebtTypes()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    CDebtTypesDlg editor(this, db);
    editor.mTypeNames = typeNames();
    editor.mTypeCodes = typeCodes();
    editor.DoModal();
    // The lists are read again however the editor was closed.
    LoadDebtTypes(db, typeNames(), typeCodes());
    // Must be read before fillTypes, which clears the combo and its selection with it. If type 7
    // was chosen and then removed, kept is 7, findData gives -1 and the first entry is selected.
    // If 7 was the debt's unlisted type and has now been added, it is selected and no longer needs
    // remembering.
    const std::optional<int> kept = chosenType();
    fillTypes();
    const int index = kept ? ui_->typeCombo->findData(*kept) : -1;
    if (index >= 0) {
        ui_->typeCombo->setCurrentIndex(index);
        unlistedType_.reset();
    } else {
        // A removed type gives way to the first, unless the debt's own stays stored.
        ui_->typeCombo->setCurrentIndex(unlistedType_ ? -1 : 0);
    }
}

// A selected entry wins over the remembered type. The result is empty only when there is neither,
// as with an empty type list on a new debt.
std::optional<int> CBkAddDebtDlg::chosenType() const
{
    if (ui_->typeCombo->currentIndex() >= 0)
        return ui_->typeCombo->currentData().toInt();
    return unlistedType_;
}

// ---- saving ----

bool CBkAddDebtDlg::SaveDebt()
{
    // All checks come before the write, and each failure returns false with the fields untouched
    // for another try. True means exactly one row was written.
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (TellFileTakesNothing(db, item(IDOK), 10000))
        return false;
    if (!OnMemberIdDone() || mMemberId < 0) {
        ShowNoMemberChosen(ui_->memberIdEdit);
        return false;
    }
    if (!dates_->confirmHeld())
        return false;
    const std::optional<Money> typed = EntryAmount(GetDlgItemText(Amount), item(Amount), kDebtAmount);
    if (!typed)
        return false;
    const double amount = typed->toReal();
    const std::optional<int> type = chosenType();
    if (!type)
        return false;
    // The text lands between quotes in the statement, so it goes through SqlQuote first. The named
    // array keeps constData valid while the statement is formatted.
    const QByteArray comment = SqlQuote(GetDlgItemText(Comment).trimmed()).toUtf8();
    const CivilDate date = dates_->date();
    const bool update = mDebtId >= 1;
    // Amounts are written with two decimals, 12.5 as 12.50, and dates with leading zeros, month 3
    // and day 5 as 03-05, so that stored dates sort correctly as text.
    const QString sql = update
        ? FormatC("UPDATE debts SET member_id=%d, amount=%.2f, type=%d, comment='%s', date='%0.4d-%0.2d-%0.2d' WHERE "
                  "id=%d",
            mMemberId, amount, *type, comment.constData(), int(date.year), int(date.month), int(date.day), mDebtId)
        : FormatC("INSERT INTO debts (member_id, amount, type, comment, date) VALUES(%d, %.2f, %d, '%s', "
                  "'%0.4d-%0.2d-%0.2d')",
            mMemberId, amount, *type, comment.constData(), int(date.year), int(date.month), int(date.day));
    // An edited debt that is no longer there was not saved either.
    if (db->Execute(sql) != 0 || db->GetChanges() != 1) {
        ShowSaveFailure(item(IDOK), 10000);
        return false;
    }
    // Read straight after the insert, since another insert on the same connection would replace
    // the id.
    const int debtId = update ? mDebtId : int(db->GetLastInsertRowId());
    // Nothing here resets this, so after an Add it still tells of the save even if the dialog is
    // then cancelled.
    mSaved = true;
    notifyOpener(debtId, update);
    return true;
}

// The window's type and mFromMemberAccounts must agree; on a mismatch, or with no opener, nobody
// is told.
void CBkAddDebtDlg::notifyOpener(int debtId, bool wasUpdate)
{
    if (auto* accounts = qobject_cast<CBkAdvancedDlg*>(mNotifyWnd); accounts && mFromMemberAccounts)
        accounts->OnDebtSaved(debtId, wasUpdate);
    else if (auto* pane = qobject_cast<CBkDebtsDlg*>(mNotifyWnd); pane && !mFromMemberAccounts)
        pane->OnDebtSaved(debtId, wasUpdate);
}

void CBkAddDebtDlg::OnOK()
{
    if (!SaveDebt())
        return;
    {
        // The inner scope ends the guard before the dialog closes. Drop-down sizes are stored only
        // on this path, not by Add.
        AutoOpenDatabase::AutoIncrement guard(database_);
        SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
        SaveDropDownSize(ui_->lastNameEdit, kDropDownName, db);
        SaveDropDownSize(ui_->firstNameEdit, kDropDownName, db);
    }
    EndDialog(IDOK);
}

void CBkAddDebtDlg::OnAdd()
{
    if (!SaveDebt())
        return;
    // Date and type are left alone, so a run of similar debts needs them set only once.
    ui_->lastNameEdit->SetTextQuietly(QString());
    ui_->firstNameEdit->SetTextQuietly(QString());
    for (int id : {int(MiddleName), int(MemberIdEdit), int(Amount), int(Comment)})
        SetDlgItemText(id, QString());
    // Goes with the emptied number field: a leftover id could put the next debt on the previous
    // member.
    mMemberId = -1;
    ui_->lastNameEdit->setFocus();
}
