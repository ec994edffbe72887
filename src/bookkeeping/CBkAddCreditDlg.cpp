/*
 * Enters or edits one payment, possibly made of several cheques or shared by several payers.
 * OnInitDialog fills the combos, then the stored payment or the given payer. The chosen means
 * decides which pane stands below: cheque lines, wire details or card digits, each with a flag
 * that collectEntry consults. OnOK and OnAdd both go through SavePayment, which checks the fields,
 * gathers a PaymentEntry, has WritePayment store it and tells the opener which rows changed.
 * Stored cheque rows dropped on the way wait in removedRowIds_ until a save succeeds.
 */
#include "bookkeeping/CBkAddCreditDlg.h"

#include "app/CVelmo2App.h"
#include "app/HelpTopicStack.h"
#include "bookkeeping/BkAmount.h"
#include "bookkeeping/BkNotices.h"
#include "bookkeeping/CBkAddCreditCheckDlg.h"
#include "bookkeeping/CBkAddCreditCheckHeaderDlg.h"
#include "bookkeeping/CBkAddCreditCreditDetailsDlg.h"
#include "bookkeeping/CBkAddCreditSplitDlg.h"
#include "bookkeeping/CBkAddCreditWireTransferDlg.h"
#include "bookkeeping/CBkAdvancedDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CPaymentMethodsDlg.h"
#include "bookkeeping/ChequeNumber.h"
#include "ui/DateFieldPair.h"
#include "bookkeeping/PaymentMeans.h"
#include "bookkeeping/ReceiptWindows.h"
#include "calendar/CalendarArithmetic.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "members/CSearchMemberDlg.h"
#include "members/MemberNameSuggestions.h"
#include "members/MemberRecord.h"
#include "platform/FormatC.h"
#include "platform/widgets/CButtonST.h"
#include "ui/CACEdit.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/AmountTyping.h"
#include "ui/EntryAmount.h"
#include "ui/GrowingRows.h"
#include "ui/ListHelpers.h"
#include "ui/TabStops.h"
#include "ui/MemberNumberField.h"
#include "ui/NoMemberChosen.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CBkAddCreditDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QWindow>
#include <QKeyEvent>
#include "core/SectionTexts.h"

namespace {

// Both name fields load and save their drop-down size under this one name.
const QString kDropDownName = QStringLiteral("add_credit__name");

// A payment below 0 is money paid back; one of 0, or a cheque of 0, is none.
constexpr AmountRule kPaymentAmount {AmountRule::Sign::AsTyped, AmountRule::Floor::NotZero};

// An amount as typed, once SavePayment has refused what is no amount.
Money readAmount(const QString& typed) { return ReadTypedAmount(typed, kPaymentAmount).amount; }

} // namespace

CBkAddCreditDlg::CBkAddCreditDlg(QWidget* parent, AutoOpenDatabase* database)
    : CBkEntryDialog(DialogTemplates::CBkAddCreditDlg, parent), ui_(std::make_unique<Ui::CBkAddCreditDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    detailRows_ = new GrowingRows(this, ui_->detailsArea);
    ui_->amountEdit->m_bAllowDecimal = true;
    ui_->amountEdit->m_bExpression = true;
    ui_->amountEdit->m_amountRule = kPaymentAmount;
    dates_ = new DateFieldPair(
        this, ui_->civilDateEdit, ui_->hebrewDateEdit, ui_->pickDateButton, DateFieldPair::Emptied::HeldDayOrToday);
    onCommand(Add, &CBkAddCreditDlg::OnAdd);
    onCommand(SearchMember, &CBkAddCreditDlg::OnSearchMember);
    onCommand(PaymentMethods, &CBkAddCreditDlg::OnPaymentMethods);
    onCommand(SplitCheques, &CBkAddCreditDlg::OnSplitCheques);
    onCommand(IssueReceipt, [this] { updateReceiptBoxes(); });
    onCommand(DonationReceipt, [this] { updateReceiptBoxes(); });
    connect(ui_->meansCombo, &QComboBox::activated, this, &CBkAddCreditDlg::OnMeansChanged);
    connect(ui_->memberIdEdit, &QLineEdit::editingFinished, this, &CBkAddCreditDlg::OnMemberIdDone);
    connect(ui_->amountEdit, &QLineEdit::textChanged, this, &CBkAddCreditDlg::updateReceiptBoxes);
    onMessage(WM_ACEDIT_CHOICE, [this](WPARAM, LPARAM id) {
        OnNameChoice(int(id));
        return LRESULT(0);
    });
    // The line arrives as a bare pointer in a posted message and may be gone by then, so
    // AddChequeLine and RemoveChequeLine look it up in lines_ before they use it.
    onMessage(WM_ADDCREDIT_ADD_CHECK, [this](WPARAM, LPARAM line) {
        AddChequeLine(reinterpret_cast<CBkAddCreditCheckDlg*>(line));
        return LRESULT(0);
    });
    onMessage(WM_ADDCREDIT_REMOVE_CHECK, [this](WPARAM, LPARAM line) {
        RemoveChequeLine(reinterpret_cast<CBkAddCreditCheckDlg*>(line));
        return LRESULT(0);
    });
    ui_->splitButton->hide();
}

CBkAddCreditDlg::~CBkAddCreditDlg() = default;

bool CBkAddCreditDlg::OnInitDialog()
{
    PushHelpTopic();
    helpTopicPushed_ = true;
    AfxGetApp()->helpTopic = QStringLiteral("Add Credit.htm");
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    const Velmo2Settings& settings = AfxGetApp()->settings;
    {
        AutoOpenDatabase::AutoIncrement guard(database_);
        LoadDropDownSize(ui_->lastNameEdit, kDropDownName, database_->GetDatabase());
        LoadDropDownSize(ui_->firstNameEdit, kDropDownName, database_->GetDatabase());
    }
    // The means and account combos must be filled before loadEdited runs, because it selects the
    // stored codes among their entries.
    fillMeans(0);
    CheckDlgButton(IssueReceipt, settings.Auto_Issue_Receipt);
    CheckDlgButton(DonationReceipt, settings.Issue_Receipt_Donation_Checked);
    // Without online reporting the box would promise a report that cannot be
    // sent; the remembered wish waits for the day it is set up.
    CheckDlgButton(ReportTax, settings.Issue_Receipt_Report_Tax && OnlineTaxReportingSetUp());
    if (!OnlineTaxReportingSetUp())
        item(ReportTax)->setToolTip(Translate(QStringLiteral("Settings"), QStringLiteral("ITA_TAX_STATUS_NOT_SET_UP")));
    fillAccounts();
    dates_->setDate(TodayCivilDate());
    if (m_amount > Money())
        SetDlgItemText(Amount, m_amount.toString());
    // loadEdited sets m_memberId and m_comment from the stored row. The payer is therefore locked
    // for an edited payment too, and the comment field is written after this step, not before.
    if (m_creditId > 0)
        loadEdited();
    else if (m_memberId >= 0)
        LoadMember(m_memberId);
    if (m_memberId >= 0)
        lockPayer();
    SetDlgItemText(Comment, m_comment);
    // With several payers the amounts come with m_payers, so the amount field and the fields
    // naming a single payer are disabled.
    if (!m_payers.isEmpty()) {
        for (int id :
            {int(Amount), int(SearchMember), int(MemberIdEdit), int(LastName), int(FirstName), int(MiddleName)})
            EnableDlgItem(id, false);
    } else {
        LoadLastNameSuggestions();
    }
    // An opener set by the caller is kept. Otherwise it is the parent, or the parent's parent when
    // the entry was started from the accounts; NotifyOpener casts it to the window it expects.
    if (!m_opener)
        m_opener = m_fromAccounts && parentWidget() ? parentWidget()->parentWidget() : parentWidget();
    updateReceiptBoxes();
    // With the payer known, the focus goes to what is still missing: the amount, or the OK button
    // when an amount was given as well.
    if (m_memberId >= 0)
        (m_amount > Money() ? item(IDOK) : item(Amount))->setFocus();
    else
        ui_->civilDateEdit->setFocus();
    return true;
}

// Rebuilds the means list with each code as item data. keepCode is the code to select again after
// the rebuild; 0 leaves the first entry selected.
void CBkAddCreditDlg::fillMeans(int keepCode)
{
    {
        AutoOpenDatabase::AutoIncrement guard(database_);
        LoadPaymentMeans(meansNames_, meansCodes_, database_->GetDatabase(), m_payers.isEmpty());
    }
    QComboBox* combo = ui_->meansCombo;
    combo->clear();
    for (qsizetype i = 0; i < meansNames_.size(); ++i)
        combo->addItem(meansNames_[i], meansCodes_[i]);
    combo->setCurrentIndex(0);
    if (keepCode != 0)
        SelectComboByDataNoDefault(combo, keepCode);
}

void CBkAddCreditDlg::fillAccounts()
{
    QComboBox* combo = ui_->accountCombo;
    combo->clear();
    combo->addItem(QStringLiteral("- %1 -").arg(accounting("DEFAULT_ACCOUNT")), -1);
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (SQLite::Database::IsOpen(db)) {
        // The default account was added by hand above with data -1, so its stored row is left out
        // here to avoid a second entry.
        SQLite::TablePtr rows = db->Query(QStringLiteral("SELECT id,name FROM bank_accounts WHERE id!=-1"));
        for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow())
            combo->addItem(rows->Value(1), int(rows->Value(0).toLongLong()));
    }
    // Sorting moves the entries, so the selection is made afterwards. The ids travel with their
    // names as item data.
    combo->model()->sort(0);
    combo->setCurrentIndex(0);
    SelectComboByDataNoDefault(combo, int(AfxGetApp()->settings.DefaultAccountId));
}

void CBkAddCreditDlg::loadEdited()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (SQLite::Database::IsOpen(db)) {
        // The LEFT JOIN keeps the payment even when its member row is missing; the name fields are
        // then empty.
        SQLite::TablePtr row = db->Query(FormatC(
            "SELECT credits.*, members.fname AS fname, members.lname AS lname, members.mname AS mname, members.prefix "
            "AS prefix, members.suffix AS suffix FROM credits LEFT JOIN members ON credits.member_id = members.id "
            "WHERE credits.id=%d",
            m_creditId));
        if (row && row->ResetRow()) {
            auto value = [&row](const char* column) { return row->Value(QLatin1String(column)); };
            m_comment = value("comment");
            SetDlgItemText(Amount, Money::cellText(value("amount")));
            m_memberId = value("member_id").toInt();
            SetDlgItemText(MemberIdEdit, value("member_id"));
            ui_->firstNameEdit->SetTextQuietly(value("fname"));
            ui_->lastNameEdit->SetTextQuietly(value("lname"));
            SetDlgItemText(MiddleName, value("mname"));
            SetDlgItemText(Reference, value("reference"));
            prefix_ = value("prefix");
            suffix_ = value("suffix");
            const int means = value("means").toInt();
            if (means == 0)
                ui_->meansCombo->setCurrentIndex(0);
            else
                SelectComboByDataNoDefault(ui_->meansCombo, means);
            const qint64 bank = value("bank_id").toLongLong();
            ui_->accountCombo->setCurrentIndex(0);
            if (bank > 0)
                SelectComboByDataNoDefault(ui_->accountCombo, int(bank));
            dates_->showStored(value("date"));
            // Remembered so that collectEntry does not ask for a second receipt for this payment.
            hadReceipt_ = value("receipt_id").toInt() != 0;
            // Selecting an entry from code does not emit activated, so OnMeansChanged does not run
            // and the pane is opened here. The cheque list opens without a line, as loadCheques
            // adds one for each stored row.
            if (means == MeansCheque) {
                ShowChequeList(false);
                loadCheques(db);
            } else if (means == MeansWireTransfer) {
                ShowWirePane();
                wire_->setDetails(value("branch"), value("bank"), value("accountno"));
            } else if (means == MeansCreditCard) {
                ShowCardPane();
                card_->setLastDigits(value("last_4_digits"));
            }
        }
    }
    SetWindowText(accounting("UPDATE_CREDIT"));
    EnableDlgItem(Add, false);
}

// A payment of several cheques is one main row, whose id is m_creditId, and further rows that name
// it in main_id; the query fetches both kinds, in order of pay date.
void CBkAddCreditDlg::loadCheques(SQLite::Database* db)
{
    SQLite::TablePtr rows = db->Query(
        FormatC("SELECT * FROM credits WHERE main_id=%d OR id=%d ORDER BY pay_date", m_creditId, m_creditId));
    for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow()) {
        // Adding after the last line copies that line's details and suggests a number and date.
        // The setters below overwrite these with stored values, and so must run for empty values
        // too. The loaded lines also form one chain, so "+" on the first adds after the last.
        CBkAddCreditCheckDlg* line = AddChequeLine(lines_.empty() ? nullptr : lines_.back());
        auto value = [&rows](const char* column) { return rows->Value(QLatin1String(column)); };
        // A stored date whose day is 0 is shown as an empty field.
        const auto paid = MemberRecord::ReadStoredDate(value("pay_date"));
        line->setDate(paid && paid->day != 0 ? paid : std::nullopt);
        line->setAccountNo(value("accountno"));
        line->setBank(value("bank"));
        line->setBranch(value("branch"));
        line->setNumber(value("reference"));
        line->setAmountText(Money::cellText(value("amount")));
        line->rowId = value("id").toInt();
    }
}

// Read-only is also the mark that the payer is fixed: OnMemberIdDone and clearForNext test it on
// the number field. The search button stays usable unless m_payerLocked is set, so a payer can
// still be replaced through it.
void CBkAddCreditDlg::lockPayer()
{
    for (QLineEdit* edit :
        {ui_->memberIdEdit, static_cast<QLineEdit*>(ui_->lastNameEdit), static_cast<QLineEdit*>(ui_->firstNameEdit)})
        edit->setReadOnly(true);
    EnableDlgItem(SearchMember, !m_payerLocked);
}

// ---- the payer ----

bool CBkAddCreditDlg::LoadMember(int id)
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return false;
    SQLite::TablePtr row
        = db->Query(FormatC("SELECT fname, lname, mname, prefix, suffix FROM members WHERE id=%d AND deleted=0", id));
    if (!row || !row->ResetRow())
        return false;
    m_memberId = id;
    SetDlgItemText(MemberIdEdit, QString::number(id));
    ui_->firstNameEdit->SetTextQuietly(row->Value(0));
    ui_->lastNameEdit->SetTextQuietly(row->Value(1));
    SetDlgItemText(MiddleName, row->Value(2));
    prefix_ = row->Value(3);
    suffix_ = row->Value(4);
    return true;
}

// A payer set by the caller, or payers several, are not the field's to change.
bool CBkAddCreditDlg::OnMemberIdDone()
{
    if (!m_payers.isEmpty() || ui_->memberIdEdit->isReadOnly())
        return true;
    return TakeMemberNumber(ui_->memberIdEdit, m_memberId, [this](int id) { return LoadMember(id); });
}

void CBkAddCreditDlg::OnSearchMember()
{
    CSearchMemberDlg picker(this, database_);
    if (picker.DoModal() == IDOK && picker.chosenId >= 0 && LoadMember(picker.chosenId))
        ui_->amountEdit->setFocus();
}

void CBkAddCreditDlg::LoadLastNameSuggestions()
{
    // The leading :: on the call below reaches the free function; the bare name would find this
    // method instead.
    AutoOpenDatabase::AutoIncrement guard(database_);
    ::LoadLastNameSuggestions(ui_->lastNameEdit, database_->GetDatabase());
}

void CBkAddCreditDlg::OnNameChoice(int ctrlId)
{
    if (ctrlId == FirstName) {
        const int chosen = ui_->firstNameEdit->GetChosenData();
        if (chosen >= 0 && LoadMember(chosen))
            ui_->amountEdit->setFocus();
        return;
    }
    if (ctrlId != LastName)
        return;
    // A new last name makes the old first-name suggestions wrong, so they are dropped even when
    // the choice carries no member.
    const int chosen = ui_->lastNameEdit->GetChosenData();
    ui_->firstNameEdit->RemoveAll();
    if (chosen < 0)
        return;
    if (LoadMember(chosen))
        ui_->amountEdit->setFocus();
    // The last name is read after LoadMember, which may have replaced the typed text with the
    // stored one.
    AutoOpenDatabase::AutoIncrement guard(database_);
    LoadFirstNameSuggestions(ui_->firstNameEdit, database_->GetDatabase(), GetDlgItemText(LastName));
}

// ---- receipt boxes and means ----

void CBkAddCreditDlg::updateReceiptBoxes()
{
    const bool positive = !m_payers.isEmpty() || readAmount(GetDlgItemText(Amount)) >= Money();
    EnableDlgItem(IssueReceipt, positive);
    EnableDlgItem(DonationReceipt, positive && IsDlgButtonChecked(IssueReceipt));
    EnableDlgItem(ReportTax,
        OnlineTaxReportingSetUp() && IsDlgItemEnabled(DonationReceipt) && IsDlgButtonChecked(DonationReceipt));
}

// The combo emits activated even when the current entry is picked again. The early returns keep
// the open pane as it is then; for cheques, going on would add another line.
void CBkAddCreditDlg::OnMeansChanged()
{
    const int code = ui_->meansCombo->currentData().toInt();
    if (code == MeansCheque) {
        if (chequeListShown_)
            return;
        HideWirePane();
        HideCardPane();
        ShowChequeList(true);
        return;
    }
    if ((code == MeansWireTransfer && wireShown_) || (code == MeansCreditCard && cardShown_))
        return;
    // Leaving cheques marks the stored extra rows for removal at the next save. Without an open
    // list the call does nothing.
    HideChequeList(true);
    if (code == MeansWireTransfer) {
        HideCardPane();
        ShowWirePane();
    } else if (code == MeansCreditCard) {
        HideWirePane();
        ShowCardPane();
    } else {
        HideWirePane();
        HideCardPane();
    }
}

void CBkAddCreditDlg::OnPaymentMethods()
{
    // The code is kept across the editor, because the rebuilt list may have the same means at
    // another index.
    const int selected = ui_->meansCombo->currentData().toInt();
    {
        AutoOpenDatabase::AutoIncrement guard(database_);
        SQLite::Database* db = database_->GetDatabase();
        if (!SQLite::Database::IsOpen(db))
            return;
        CPaymentMethodsDlg(this, db).DoModal();
    }
    fillMeans(selected);
}

// ---- the detail panes ----

void CBkAddCreditDlg::ShowChequeList(bool withLine)
{
    for (int id : {int(ReferenceLabel), int(Reference), int(AmountLabel), int(Amount)})
        ShowDlgItem(id, false);
    ui_->splitButton->show();
    if (!header_) {
        header_ = new CBkAddCreditCheckHeaderDlg(ui_->detailsArea);
        ui_->detailsLayout->insertWidget(0, header_);
    }
    header_->show();
    chequeListShown_ = true;
    if (withLine) {
        CBkAddCreditCheckDlg* line = AddChequeLine(nullptr);
        line->setAmountText(GetDlgItemText(Amount));
    }
    fitToPanes();
}

// With discard, the stored rows behind the lines are noted for deletion, except the payment's own
// row, which goes on under another means. Without it, the lines belong to a payment already saved,
// so they vanish from the screen and the noted ids are forgotten.
void CBkAddCreditDlg::HideChequeList(bool discard)
{
    if (!chequeListShown_)
        return;
    for (CBkAddCreditCheckDlg* line : lines_) {
        if (discard && line->rowId > 0 && line->rowId != m_creditId)
            removedRowIds_ << line->rowId;
        delete line;
    }
    lines_.clear();
    if (!discard)
        removedRowIds_.clear();
    if (header_)
        header_->hide();
    for (int id : {int(ReferenceLabel), int(Reference), int(AmountLabel), int(Amount)})
        ShowDlgItem(id, true);
    ui_->splitButton->hide();
    chequeListShown_ = false;
    fitToPanes();
}

// The number after `previous` in its book that no other cheque of the
// payment has: lines added one after another from the same line each take
// the next number free.
QString CBkAddCreditDlg::unusedChequeNumberAfter(const QString& previous) const
{
    QString number = NextChequeNumber(previous);
    const auto taken = [this](const QString& n) {
        return std::any_of(
            lines_.begin(), lines_.end(), [&n](const CBkAddCreditCheckDlg* line) { return line->number() == n; });
    };
    // If NextChequeNumber gives 102 and another line has it, the search goes on from 102. An empty
    // number means there is no next one, and ends the search.
    while (!number.isEmpty() && taken(number))
        number = NextChequeNumber(number);
    return number;
}

// The last of the rows added one after another from the line with "+": the
// line itself when none was. "+" pressed again on a line adds after them, so
// that each new cheque follows on from the one added before it, a month later
// and numbered next, in order on the screen.
CBkAddCreditCheckDlg* CBkAddCreditDlg::lastFollowingOn(CBkAddCreditCheckDlg* line) const
{
    auto at = std::find(lines_.begin(), lines_.end(), line);
    if (at == lines_.end())
        return line;
    // With B added from A and C added from B, "+" on A leads to C. addedAfter turns null when its
    // line is deleted, so once B is removed the chain from A ends at A itself.
    while (at + 1 != lines_.end() && (*(at + 1))->addedAfter == *at)
        ++at;
    return *at;
}

// Inserts a line after the given one, or at the end with blank fields when after is null. A
// pointer that is not among the lines gives nullptr and changes nothing. lines_ and the layout
// must keep the same order, as the saved cheques, the tab order and the "+" chain rely on it.
CBkAddCreditCheckDlg* CBkAddCreditDlg::AddChequeLine(CBkAddCreditCheckDlg* after)
{
    if (after)
        after = lastFollowingOn(after);
    const auto place = std::find(lines_.begin(), lines_.end(), after);
    if (after && place == lines_.end())
        return nullptr;
    auto* line = new CBkAddCreditCheckDlg(ui_->detailsArea);
    line->addedAfter = after;
    line->setAmountRule(kPaymentAmount);
    const auto position = after ? place + 1 : lines_.end();
    // Taken as a number because it serves both containers. After the second of three lines the
    // index is 2 in lines_ and 3 in the layout, where slot 0 holds the header.
    const int index = int(position - lines_.begin());
    lines_.insert(lines_.begin() + index, line);
    ui_->detailsLayout->insertWidget(index + 1, line); // below the header
    for (CBkAddCreditCheckDlg* each : lines_)
        each->setRemovable(lines_.size() > 1);
    if (after) {
        line->setAmountText(after->amountText());
        line->setBranch(after->branch());
        line->setBank(after->bank());
        line->setAccountNo(after->accountNo());
        // The new line is already in lines_, but its number is still empty and so does not count
        // as taken.
        line->setNumber(unusedChequeNumberAfter(after->number()));
        const auto previous = after->date();
        line->setDate(previous ? std::optional<CivilDate>(NextCivilMonth(*previous)) : std::nullopt);
    }
    line->show();
    fitToPanes();
    return line;
}

void CBkAddCreditDlg::RemoveChequeLine(CBkAddCreditCheckDlg* line)
{
    const auto place = std::find(lines_.begin(), lines_.end(), line);
    // The last line stays: an open cheque list has at least one, and the focus step below needs a
    // neighbour to go to.
    if (place == lines_.end() || lines_.size() < 2)
        return;
    // A line not yet saved has nothing to delete, and the payment's own row is not listed because
    // m_creditId still stands for the payment.
    if (line->rowId > 0 && line->rowId != m_creditId)
        removedRowIds_ << line->rowId;
    const auto at = lines_.erase(place);
    // The focus moves before the line is deleted, to the line above, or to the new first line when
    // the first was removed.
    FocusRowInPlaceOf(line, at == lines_.begin() ? *at : *(at - 1));
    delete line;
    for (CBkAddCreditCheckDlg* each : lines_)
        each->setRemovable(lines_.size() > 1);
    fitToPanes();
}

// The pane is made on first need and afterwards hidden, not deleted, so switching the means back
// and forth keeps what was typed. wireShown_ decides whether collectEntry takes it; isVisible()
// would say no as long as the dialog itself is not shown.
void CBkAddCreditDlg::ShowWirePane()
{
    if (!wire_) {
        wire_ = new CBkAddCreditWireTransferDlg(ui_->detailsArea);
        ui_->detailsLayout->addWidget(wire_);
    }
    wire_->show();
    wireShown_ = true;
    fitToPanes();
}

void CBkAddCreditDlg::HideWirePane()
{
    if (wire_)
        wire_->hide();
    wireShown_ = false;
    fitToPanes();
}

void CBkAddCreditDlg::ShowCardPane()
{
    if (!card_) {
        card_ = new CBkAddCreditCreditDetailsDlg(ui_->detailsArea);
        ui_->detailsLayout->addWidget(card_);
    }
    card_->show();
    cardShown_ = true;
    fitToPanes();
}

void CBkAddCreditDlg::HideCardPane()
{
    if (card_)
        card_->hide();
    cardShown_ = false;
    fitToPanes();
}

// Each change to the panes or cheque lines ends here, so that the holder's visibility, the tab
// order and the size follow together.
void CBkAddCreditDlg::fitToPanes()
{
    detailRows_->holder()->setVisible(chequeListShown_ || wireShown_ || cardShown_);
    chainDetails();
    detailRows_->fit();
}

// The panes and cheque rows, made as they are needed, are reached by Tab
// after the payment's own amount and reference, as they stand below them.
void CBkAddCreditDlg::chainDetails()
{
    // The layout's order is the order on the screen; its items that hold no widget are passed
    // over.
    QList<QWidget*> parts;
    for (int i = 0; i < ui_->detailsLayout->count(); ++i)
        if (QWidget* part = ui_->detailsLayout->itemAt(i)->widget())
            parts << part;
    ChainTabStopsAfter(ui_->referenceEdit, parts);
}

void CBkAddCreditDlg::showEvent(QShowEvent* event)
{
    // loadEdited may have built panes during OnInitDialog, so they are fitted again as the window
    // is shown.
    CBkEntryDialog::showEvent(event);
    fitToPanes();
}

void CBkAddCreditDlg::OnSplitCheques()
{
    CBkAddCreditSplitDlg split(this);
    split.m_firstDate = dates_->date();
    split.m_firstDateSet = dates_->isSet();
    // If the split names no first date, the payment's own date is used, and then it must be
    // confirmed first.
    if (split.DoModal() != IDOK || (!split.m_firstDateSet && !dates_->confirmHeld()))
        return;
    ApplySplit(split.m_total, split.m_count, split.m_firstDateSet ? split.m_firstDate : dates_->date());
}

// Spreads the total over count cheques, one month apart, reusing the lines present from the top.
// With two lines and a count of 3, a third is added after the last and takes its bank details;
// with four, the fourth is removed. Reused lines keep their numbers and stored rows.
void CBkAddCreditDlg::ApplySplit(Money total, int count, CivilDate firstDate)
{
    if (total <= Money() || count < 1 || !chequeListShown_)
        return;
    const QList<Money> instalments = total.splitIntoInstalments(count);
    CivilDate due = firstDate;
    for (int i = 0; i < instalments.size(); ++i) {
        if (int(lines_.size()) <= i)
            AddChequeLine(lines_.empty() ? nullptr : lines_.back());
        lines_[std::size_t(i)]->setAmountText(instalments[i].toString());
        lines_[std::size_t(i)]->setDate(due);
        due = NextCivilMonth(due);
    }
    // RemoveChequeLine keeps the last line, so this loop needs at least one instalment to come to
    // an end.
    while (int(lines_.size()) > instalments.size())
        RemoveChequeLine(lines_.back());
}

// ---- saving ----

Money CBkAddCreditDlg::typedAmount() const { return readAmount(GetDlgItemText(Amount)); }

// Each cheque is an amount of its own: a row left empty, or 0, is refused at
// that row as the payment's own amount is, never stored as a cheque of 0.00.
bool CBkAddCreditDlg::typedAmountsAreAmounts()
{
    if (chequeListShown_) {
        for (const CBkAddCreditCheckDlg* line : lines_) {
            if (!EntryAmount(line->amountText(), line->amountEdit(), kPaymentAmount)) {
                line->amountEdit()->setFocus();
                return false;
            }
        }
        return true;
    }
    // Several payers bring their own amounts, so the amount field is not checked for them.
    return !m_payers.isEmpty() || EntryAmount(GetDlgItemText(Amount), item(Amount), kPaymentAmount);
}

PaymentEntry CBkAddCreditDlg::collectEntry() const
{
    PaymentEntry e;
    e.creditId = m_creditId;
    e.memberId = m_memberId;
    // The amount is 0 when the cheques or the payers carry the money, so the hidden or disabled
    // field does not count as well.
    e.amount = chequeListShown_ || !m_payers.isEmpty() ? Money() : typedAmount();
    e.comment = GetDlgItemText(Comment).trimmed();
    e.reference = GetDlgItemText(Reference).trimmed();
    e.means = ui_->meansCombo->currentData().toInt();
    e.accountId = ui_->accountCombo->currentIndex() >= 0 ? ui_->accountCombo->currentData().toLongLong() : -1;
    e.date = dates_->date();
    if (wireShown_)
        e.wire = BankDetails {wire_->branch(), wire_->bank(), wire_->accountNo()};
    if (cardShown_)
        e.cardDigits = card_->lastDigits();
    if (chequeListShown_) {
        // Set to a list even before a line is added: its presence tells a cheque payment from
        // others. The cheques follow the order of lines_, by which SavePayment later matches the
        // ids.
        e.cheques = QList<ChequeLine> {};
        for (const CBkAddCreditCheckDlg* line : lines_)
            e.cheques->append({line->rowId, readAmount(line->amountText()), line->date(), line->number(),
                line->branch(), line->bank(), line->accountNo()});
    }
    e.removedRowIds = removedRowIds_;
    e.payers = m_payers;
    // A box can be ticked and yet disabled, as for an amount below 0; it then asks for no receipt.
    e.issueReceipt = IsDlgButtonChecked(IssueReceipt) && IsDlgItemEnabled(IssueReceipt) && !hadReceipt_;
    e.donation = IsDlgButtonChecked(DonationReceipt) == BST_CHECKED;
    e.receiptDate = TodayCivilDate();
    e.names = {GetDlgItemText(LastName).trimmed(), GetDlgItemText(FirstName).trimmed(),
        GetDlgItemText(MiddleName).trimmed(), prefix_, suffix_};
    return e;
}

void CBkAddCreditDlg::showBalloon(const QString& text, int timeoutMs) { ShowEntryBalloon(item(IDOK), text, timeoutMs); }

// Checks come first and write nothing: the file, the payer, the date, the cheque dates, then the
// amounts. A false return leaves the form as typed for another try. After the write, the order is
// to take over row ids, remember settings, tell the opener and last run the follow-up windows.
bool CBkAddCreditDlg::SavePayment()
{
    {
        AutoOpenDatabase::AutoIncrement guard(database_);
        if (TellFileTakesNothing(database_->GetDatabase(), item(IDOK), 10000))
            return false;
    }
    // The number field is read here as well, because a number just typed may not have been taken
    // yet. With several payers neither test matters.
    if ((!OnMemberIdDone() || m_memberId < 0) && m_payers.isEmpty()) {
        ShowNoMemberChosen(ui_->memberIdEdit);
        return false;
    }
    if (!dates_->confirmHeld())
        return false;
    if (chequeListShown_)
        for (const CBkAddCreditCheckDlg* line : lines_)
            if (!line->dateRead())
                return false;
    if (!typedAmountsAreAmounts())
        return false;
    PaymentEntry entry = collectEntry();
    // Read from the tick alone, unlike entry.issueReceipt, so that the notice at the end can say
    // why a payment below 0 got no receipt.
    const bool receiptAsked = IsDlgButtonChecked(IssueReceipt) && !hadReceipt_;
    PaymentSaveResult result;
    PaymentSaveStatus status;
    {
        // Kept open until a failure is told: its words are read from the
        // connection (a full disk, a lock, a folder that takes no change).
        AutoOpenDatabase::AutoIncrement guard(database_);
        status = WritePayment(database_->GetDatabase(), entry, result);
        if (status == PaymentSaveStatus::Failed) {
            ShowSaveFailure(item(IDOK), 10000);
            return false;
        }
    }
    if (status == PaymentSaveStatus::HasReceipt) {
        showBalloon(accounting("CREDIT_HAS_RECEIPT"), 10000);
        return false;
    }
    // The way on lies in another window: the box stays until it is read.
    if (status == PaymentSaveStatus::ReceiptNumberingUnset) {
        CMessageBoxDlg(this).Show(accounting("RECEIPT_NUMBERING_UNSET"), QString(), CMessageBoxDlg::Ok);
        return false;
    }
    // The lines take the row ids the entry holds after the write, matched by position.
    if (entry.cheques)
        for (std::size_t i = 0; i < lines_.size() && i < std::size_t(entry.cheques->size()); ++i)
            lines_[i]->rowId = (*entry.cheques)[qsizetype(i)].rowId;
    // Emptied just after a successful write, so a failed save still carries the removals into the
    // next try.
    removedRowIds_.clear();
    Velmo2Settings& settings = AfxGetApp()->settings;
    // The ticks are remembered when a receipt was asked for, and the report wish just while online
    // reporting is set up; otherwise its forced-off box would overwrite the wish.
    if (entry.issueReceipt) {
        settings.Issue_Receipt_Donation_Checked = IsDlgButtonChecked(DonationReceipt);
        if (OnlineTaxReportingSetUp())
            settings.Issue_Receipt_Report_Tax = IsDlgButtonChecked(ReportTax);
    }
    NotifyOpener(result);
    m_saved = true;
    // Adds up over the payments saved with Add while the dialog stays open.
    m_savedTotal += PaymentEntryTotal(entry);
    // Not set up, the report window's way tells once why the receipt waits.
    const bool report = IsDlgButtonChecked(ReportTax) || !OnlineTaxReportingSetUp();
    if (entry.issueReceipt && entry.donation && report && RunTaxReportWindow) {
        // One report window for each receipt issued; a payment without a receipt id has nothing to
        // report.
        for (const SavedPayment& payment : result.payments)
            if (payment.receiptId > 0)
                RunTaxReportWindow(this, database_, {payment.receiptId});
    }
    settings.DefaultAccountId
        = ui_->accountCombo->currentIndex() >= 0 ? ui_->accountCombo->currentData().toLongLong() : -1;
    // The box stays ticked for the next payment; this one was paid back.
    if (receiptAsked && PaymentEntryTotal(entry) < Money())
        CMessageBoxDlg(this).Show(accounting("NO_RECEIPT_BELOW_ZERO"), QString(), CMessageBoxDlg::Ok);
    return true;
}

// Tells the window that started the entry which rows are new, changed or gone, so it can update
// them. The flag and the window's type must both fit: the accounts need m_fromAccounts, the
// payments pane m_fromPayments without it. An opener of another type hears nothing.
void CBkAddCreditDlg::NotifyOpener(const PaymentSaveResult& result)
{
    if (auto* accounts = qobject_cast<CBkAdvancedDlg*>(m_opener); accounts && m_fromAccounts) {
        for (const SavedPayment& payment : result.payments) {
            accounts->OnPaymentSaved(payment.mainId, payment.existed);
            for (const auto& [id, existed] : payment.otherRows)
                accounts->OnPaymentSaved(id, existed);
        }
        accounts->OnPaymentRowsRemoved(result.removedRowIds);
        return;
    }
    auto* pane = qobject_cast<CBkCreditsDlg*>(m_opener);
    if (m_fromAccounts || !m_fromPayments || !pane)
        return;
    for (const SavedPayment& payment : result.payments) {
        pane->OnCreditSaved(payment.mainId, payment.existed);
        for (int removed : result.removedRowIds)
            pane->OnCreditRemoved(removed);
        for (const auto& [id, existed] : payment.otherRows)
            pane->OnCreditSaved(id, existed);
    }
}

void CBkAddCreditDlg::OnOK()
{
    savingButton_ = IDOK;
    if (!SavePayment())
        return;
    // Remembered on OK after a successful save; Add leaves this setting alone.
    AfxGetApp()->settings.Auto_Issue_Receipt = IsDlgButtonChecked(IssueReceipt);
    {
        AutoOpenDatabase::AutoIncrement guard(database_);
        SaveDropDownSize(ui_->lastNameEdit, kDropDownName, database_->GetDatabase());
        SaveDropDownSize(ui_->firstNameEdit, kDropDownName, database_->GetDatabase());
    }
    EndDialog(IDOK);
}

void CBkAddCreditDlg::OnAdd()
{
    savingButton_ = Add;
    // Add makes new payments, so it does nothing while a stored one is being edited.
    if (m_creditId > 0 || !SavePayment())
        return;
    clearForNext();
}

void CBkAddCreditDlg::clearForNext()
{
    // Setting the index from code does not run OnMeansChanged, so the panes are closed by hand.
    // The cheque list closes without discard: its rows were just saved, and marking them would
    // delete them at the next save.
    ui_->meansCombo->setCurrentIndex(0);
    HideChequeList(false);
    HideWirePane();
    HideCardPane();
    for (int id : {int(Amount), int(Comment), int(Reference)})
        SetDlgItemText(id, QString());
    // A fixed payer stays for the next payment, and the focus goes to the amount; otherwise the
    // payer is emptied, with -1 for none.
    if (!ui_->memberIdEdit->isReadOnly()) {
        m_memberId = -1;
        ui_->lastNameEdit->SetTextQuietly(QString());
        ui_->firstNameEdit->SetTextQuietly(QString());
        SetDlgItemText(MiddleName, QString());
        SetDlgItemText(MemberIdEdit, QString());
        ui_->lastNameEdit->setFocus();
    } else {
        ui_->amountEdit->setFocus();
    }
}

void CBkAddCreditDlg::done(int result)
{
    // Popped once for the one push in OnInitDialog, however often done is called.
    if (helpTopicPushed_) {
        PopHelpTopic();
        helpTopicPushed_ = false;
    }
    CBkEntryDialog::done(result);
}
