/*
 * Runs the window in which an honour is entered or edited. OnInitDialog fills the lists and either
 * loads the honour named by aliaId or starts a new one on the latest honours day. The member,
 * date, kind and donation handlers keep the fields and their derived texts in step. Add and OK
 * both go through SaveAlia, which gathers the fields into an AliyahSave, may ask about the day,
 * and calls WriteAliyah; Add then clears the window for the next honour, while OK closes it. At
 * least one donation line is kept from OnInitDialog on, and much of the code uses lines_.front()
 * unchecked.
 */
#include "aliyot/CAddAliaDlg.h"

#include "aliyot/AliyahDates.h"
#include "aliyot/AliyahSave.h"
#include "aliyot/CAddAliaDonDlg.h"
#include "aliyot/CAliaTypesDlg.h"
#include "aliyot/CMinyanListDlg.h"
#include "members/DebtTypes.h"
#include "app/CVelmo2App.h"
#include "app/HelpTopicStack.h"
#include "app/ProductTitle.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "ui/DateFieldPair.h"
#include "calendar/HebrewDateText.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/DirectionalIsolate.h"
#include "core/RegisteredMessages.h"
#include "members/AliaTypeList.h"
#include "members/CSearchMemberDlg.h"
#include "members/MemberNameSuggestions.h"
#include "members/MemberRecord.h"
#include "platform/FormatC.h"
#include "platform/widgets/CButtonST.h"
#include "ui/CACEdit.h"
#include "ui/CFontStatic.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/DateFieldLabel.h"
#include "ui/DayStepArrows.h"
#include "ui/EntryAmount.h"
#include "ui/GrowingRows.h"
#include "ui/ListHelpers.h"
#include "ui/MemberNumberField.h"
#include "ui/NoMemberChosen.h"
#include "ui/SaveFailureNotice.h"
#include "ui/TabStops.h"
#include "ui_CAddAliaDlg.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

QString aliot(const char* key) { return Translate(QStringLiteral("Aliot"), QLatin1String(key)); }
// Any language other than Hebrew gets the English names of readings and holidays.
bool readsEnglish() { return LanguageDocument::code != QLatin1String("he"); }
const QString kDropDownName = QStringLiteral("add_alia__name");
// The aliyot proper fill the list's entries 1 to 9; entry 9 is the maftir.
constexpr int kAliyotProper = AliaKinds::LastAliyahProper + 1;
constexpr int kMaftirEntry = 8;

} // namespace

CAddAliaDlg::CAddAliaDlg(QWidget* parent, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CAddAliaDlg, parent), ui_(std::make_unique<Ui::CAddAliaDlg>()), database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    lineRows_ = new GrowingRows(this, ui_->donationArea);
    {
        // Loaded here because each donation line is built from these names and codes, and
        // OnInitDialog adds the first one.
        AutoOpenDatabase::AutoIncrement guard(database_);
        LoadDebtTypes(database_->GetDatabase(), debtTypeNames, debtTypeCodes);
    }
    onCommand(Add, &CAddAliaDlg::OnAdd);
    onCommand(SearchMember, &CAddAliaDlg::OnSearchMember);
    onCommand(PreviousDay, [this] { OnStepDay(false); });
    onCommand(NextDay, [this] { OnStepDay(true); });
    onCommand(Minyanim, &CAddAliaDlg::OnMinyanim);
    onCommand(Kinds, &CAddAliaDlg::OnKinds);
    moveOnWithEnter({Add, IDOK, IDCANCEL});
    // The activated signal comes from a choice by the user, not from setCurrentIndex. Code that
    // moves the combo itself must therefore set the debt type on its own, as OnAdd does.
    connect(ui_->kindCombo, &QComboBox::activated, this, [this] { OnKindChange(); });
    dates_ = new DateFieldPair(
        this, ui_->civilDateEdit, ui_->hebrewDateEdit, ui_->pickDateButton, DateFieldPair::Emptied::NoDate);
    connect(dates_, &DateFieldPair::dateChanged, this, &CAddAliaDlg::ShowDayName);
    connect(ui_->memberIdEdit, &QLineEdit::editingFinished, this, &CAddAliaDlg::OnMemberIdDone);
    onMessage(WM_ACEDIT_CHOICE, [this](WPARAM, LPARAM id) {
        OnNameChoice(int(id));
        return LRESULT(0);
    });
    // The message carries the line as a pointer. AddDonationLine and RemoveDonationLine look it up
    // in lines_ before using it, so one that is not in the list is ignored.
    onMessage(WM_ADDALIA_ADD_DONATION, [this](WPARAM, LPARAM line) {
        AddDonationLine(reinterpret_cast<CAddAliaDonDlg*>(line));
        return LRESULT(0);
    });
    onMessage(WM_ADDALIA_REMOVE_DONATION, [this](WPARAM, LPARAM line) {
        RemoveDonationLine(reinterpret_cast<CAddAliaDonDlg*>(line));
        return LRESULT(0);
    });
}

// Closing moves the focus out of a date field, whose day must no longer
// reach this half-destroyed window.
CAddAliaDlg::~CAddAliaDlg() { disconnect(dates_, nullptr, this, nullptr); }

Velmo2Settings& CAddAliaDlg::settings() const { return AfxGetApp()->settings; }

bool CAddAliaDlg::OnInitDialog()
{
    PushHelpTopic();
    // Remembers that a topic was pushed, so that done() takes it off once.
    helpTopicPushed_ = true;
    AfxGetApp()->helpTopic = QStringLiteral("Add Alia.htm");
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    ShowDayStepArrows(ui_->previousDayButton, ui_->nextDayButton, isRightToLeft(), backgroundColor());
    ui_->warningText->SetFontStyle(font().family(), QFontMetrics(font()).height(), RGB(255, 0, 0), CFontStatic::Bold);
    SetDlgItemText(CivilDateLabel, DateFieldLabel(CivilDateFormatCode, isRightToLeft()));
    ShowDlgItem(DonationsPlace, false);
    AutoOpenDatabase::AutoIncrement guard(database_);
    // The guard above lasts to the end of the method, so db can serve the loading steps that
    // follow.
    SQLite::Database* db = database_->GetDatabase();
    // Opened on its own, the dialog keeps the lists the aliyot list would share.
    if (!aliaTypes) {
        aliaTypes = &ownKinds_;
        BuildAliaTypeList(ownKinds_, db);
    }
    if (!minyanList) {
        minyanList = &ownMinyanim_;
        LoadMinyanList(ownMinyanim_, db);
    }
    FillMinyanCombo();
    LoadDropDownSize(ui_->lastNameEdit, kDropDownName, db);
    LoadDropDownSize(ui_->firstNameEdit, kDropDownName, db);
    // The half of the list with the preset kind has to be in the combo before that kind can be
    // selected. With presetKind 0 the window opens on the aliyot proper, at their first entry.
    FillKindCombo(presetKind <= AliaKinds::LastAliyahProper);
    if (presetKind > 0)
        SelectComboByDataNoDefault(ui_->kindCombo, int(presetKind));
    // The first line must exist before LoadExisting, which puts the first stored debt into it.
    AddDonationLine(nullptr);
    CheckDlgButton(MaftirQueue, settings().Maftir_Queue);
    CheckDlgButton(AutoComment, settings().Auto_Comment_Alia);
    // An honour whose stored date is no day stays without one: Save then
    // asks for a day rather than storing the default one unseen.
    if (aliaId > 0)
        LoadExisting();
    else
        SetDate(LatestHonoursDay(TodayCivilDate(), GetParashaMode()));
    LoadLastNameSuggestions();
    return true;
}

// Refills the combo and keeps the chosen minyan by its id. If that minyan is no longer in the
// list, findData gives -1 and qMax turns it into 0, the empty entry that stands for no minyan.
void CAddAliaDlg::FillMinyanCombo()
{
    QComboBox* combo = ui_->minyanCombo;
    const qint64 selected = combo->currentData().toLongLong();
    combo->clear();
    combo->addItem(QString(), qint64(0));
    for (const auto& entry : *minyanList)
        combo->addItem(entry->Name, entry->MinyanId);
    const int again = selected > 0 ? combo->findData(selected) : 0;
    combo->setCurrentIndex(qMax(0, again));
}

// Shows one half of the kinds at a time, the aliyot proper or the rest, with an entry in front
// that switches between them. Because of that entry, the combo index of an aliyah is its place in
// aliaTypes plus 1, which is the numbering AliyahStatusWarningKey expects.
void CAddAliaDlg::FillKindCombo(bool aliyot)
{
    aliyotMode = aliyot;
    QComboBox* combo = ui_->kindCombo;
    combo->clear();
    combo->addItem(aliyot ? QStringLiteral("<...>") : aliot("ALIA"), SwitchEntry);
    // The comparison picks the half: places below kAliyotProper when aliyot is true, the others
    // when it is false.
    for (int i = 0; i < int(aliaTypes->size()); ++i)
        if ((i < kAliyotProper) == aliyot)
            combo->addItem((*aliaTypes)[std::size_t(i)].name, (*aliaTypes)[std::size_t(i)].id);
    // Index 1 is the first real kind; if this half is empty, only the switch entry is left to
    // stand on.
    combo->setCurrentIndex(combo->count() > 1 ? 1 : 0);
    EnableDlgItem(MaftirQueue, aliyotMode && combo->currentIndex() == kMaftirEntry);
}

// Reacts to a choice in the kind combo. The switch entry is not a kind: it swaps the halves and
// opens the list again, so that the user can go on to choose.
void CAddAliaDlg::OnKindChange()
{
    QComboBox* combo = ui_->kindCombo;
    if (combo->currentData().toLongLong() == SwitchEntry) {
        FillKindCombo(!aliyotMode);
        combo->showPopup();
    } else {
        EvaluateStatusWarning();
        EnableDlgItem(MaftirQueue, aliyotMode && combo->currentIndex() == kMaftirEntry);
    }
    // An empty first line takes the debt type bound to the kind; a text that
    // is no amount stays for the save to refuse.
    CAddAliaDonDlg* first = lines_.front();
    const TypedAmountReading typed = ReadTypedAmount(first->amountText());
    if (typed.ok() && typed.amount == Money()) {
        AutoOpenDatabase::AutoIncrement guard(database_);
        // The data is read from the combo again, because after a switch the current entry is the
        // first kind of the new half and no longer the switch entry.
        first->setDebtType(int(GetDebtTypeForAliaType(database_->GetDatabase(), combo->currentData().toLongLong())));
        first->setAmountText(QString());
    }
}

// Depends on the chosen entry, the mode, the member and memberStatus, so it has to run after any
// of them changes. Without a member, or outside the aliyot proper, it clears the warning.
void CAddAliaDlg::EvaluateStatusWarning()
{
    const int entry = ui_->kindCombo->currentIndex();
    const QString key = aliyotMode && memberId > 0 ? AliyahStatusWarningKey(entry, memberStatus) : QString();
    SetDlgItemText(StatusWarning, key.isEmpty() ? QString() : Translate(QStringLiteral("Aliot"), key));
}

// ---- member ----

bool CAddAliaDlg::LookupMember(int id)
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return false;
    SQLite::TablePtr rows
        = db->Query(FormatC("SELECT fname, lname, mname, status FROM members WHERE id=%d AND deleted=0", id));
    // Leaves before any field is touched, so an unknown or deleted number does not disturb the
    // member already shown.
    if (!rows || !rows->ResetRow())
        return false;
    memberId = id;
    SetDlgItemText(MemberIdEdit, QString::number(id));
    ui_->firstNameEdit->SetTextQuietly(rows->Value(0));
    ui_->lastNameEdit->SetTextQuietly(rows->Value(1));
    SetDlgItemText(MiddleName, rows->Value(2));
    // Set before EvaluateStatusWarning below, which compares it with the chosen kind.
    memberStatus = rows->Value(3).toInt();
    SetDlgItemText(StatusText, GetTribeText(memberStatus));
    EvaluateStatusWarning();
    return true;
}

// Runs when the number field is left and again from collectSave, so that a number still being
// typed is looked up before it is saved. LookupMember does the search and fills the other fields.
bool CAddAliaDlg::OnMemberIdDone()
{
    return TakeMemberNumber(ui_->memberIdEdit, memberId, [this](int id) { return LookupMember(id); });
}

void CAddAliaDlg::OnSearchMember()
{
    CSearchMemberDlg picker(this, database_);
    // The focus moves on to the kind only if the picked member could be loaded; otherwise it is
    // left as it is.
    if (picker.DoModal() == IDOK && picker.chosenId >= 0 && LookupMember(picker.chosenId))
        ui_->kindCombo->setFocus();
}

void CAddAliaDlg::LoadLastNameSuggestions()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    ::LoadLastNameSuggestions(ui_->lastNameEdit, database_->GetDatabase());
}

// A suggestion carries a member id, so a chosen last name already loads a member. The first names
// are then offered for that last name, to reach another member of the same name.
void CAddAliaDlg::OnNameChoice(int ctrlId)
{
    if (ctrlId == LastName) {
        const int chosen = ui_->lastNameEdit->GetChosenData();
        // Emptied before the check, so that first names offered for an earlier last name do not
        // stay behind.
        ui_->firstNameEdit->RemoveAll();
        if (chosen < 0)
            return;
        if (LookupMember(chosen))
            ui_->kindCombo->setFocus();
        AutoOpenDatabase::AutoIncrement guard(database_);
        // The last name is read from its field after LookupMember, which may have rewritten it.
        LoadFirstNameSuggestions(ui_->firstNameEdit, database_->GetDatabase(), GetDlgItemText(LastName));
    } else if (ctrlId == FirstName) {
        const int chosen = ui_->firstNameEdit->GetChosenData();
        if (chosen >= 0 && LookupMember(chosen))
            ui_->kindCombo->setFocus();
    }
}

// ---- date ----

bool CAddAliaDlg::dateSet() const { return dates_->isSet(); }
CivilDate CAddAliaDlg::civilDate() const { return dates_->date(); }

void CAddAliaDlg::SetDate(CivilDate civil)
{
    dates_->setDate(civil);
    ShowDayName();
}

// The label is more than display: collectSave reads its text for the automatic comment, so it must
// be brought up to date whenever the date changes. Without a date it is emptied.
void CAddAliaDlg::ShowDayName()
{
    SetDlgItemText(DayName,
        dateSet() ? HonoursDayName(dates_->hebrewDate(), civilDate(), GetParashaMode(), readsEnglish()) : QString());
}

void CAddAliaDlg::OnStepDay(bool forward)
{
    // Without a date there is no day to step from, so the arrows do nothing.
    if (dateSet())
        SetDate(StepHonoursDay(civilDate(), forward, GetParashaMode()));
}

// ---- minyanim and kinds ----

void CAddAliaDlg::OnMinyanim()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    CMinyanListDlg(this, *minyanList, db).DoModal();
    // Done whatever the dialog returned, since the list may have changed while it was open. The
    // guard keeps its place until after the dialog has closed.
    FillMinyanCombo();
}

void CAddAliaDlg::OnKinds()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    // Kept before the refill, which moves the combo to its first kind.
    const qint64 selected = ui_->kindCombo->currentData().toLongLong();
    CAliaTypesDlg kinds(this, db);
    kinds.aliaTypes = aliaTypes;
    kinds.DoModal();
    // Rebuilt in place through the pointer, so whoever lent the list to this window sees the new
    // kinds as well.
    BuildAliaTypeList(*aliaTypes, db);
    FillKindCombo(aliyotMode);
    SelectComboByDataNoDefault(ui_->kindCombo, int(selected));
}

// ---- donation lines ----

CAddAliaDonDlg* CAddAliaDlg::AddDonationLine(CAddAliaDonDlg* after)
{
    // A null after appends the new line; otherwise the line goes directly below after. A pointer
    // that is not in the list adds nothing and returns null.
    const auto place = std::find(lines_.begin(), lines_.end(), after);
    if (after && place == lines_.end())
        return nullptr;
    // The last argument is false for the first line made and true for later ones.
    auto* line = new CAddAliaDonDlg(ui_->donationArea, debtTypeNames, debtTypeCodes, !lines_.empty());
    const auto position = after ? place + 1 : lines_.end();
    // Worked out before the insert, which can invalidate the iterators. The same index is used for
    // the layout, so the lines on the screen keep the order of lines_: adding below the first of
    // two lines gives index 1 in both.
    const int index = int(position - lines_.begin());
    lines_.insert(position, line);
    ui_->donationLayout->insertWidget(index, line);
    // Every line's fields after the comment, line after line, as they stand.
    ChainTabStopsAfter(ui_->commentEdit, QList<QWidget*>(lines_.begin(), lines_.end()));
    line->show();
    fitToLines();
    return line;
}

void CAddAliaDlg::fitToLines() { lineRows_->fit(); }

void CAddAliaDlg::showEvent(QShowEvent* event)
{
    CSKDialog::showEvent(event);
    fitToLines(); // now in the font and style it is shown with
}

// Takes a line out of the window but leaves the database alone. Its stored debt is only noted in
// debtsToDelete and goes with the next successful save, so closing the window without saving keeps
// the donation.
void CAddAliaDlg::RemoveDonationLine(CAddAliaDonDlg* line)
{
    const auto place = std::find(lines_.begin(), lines_.end(), line);
    if (place == lines_.end() || !line->removable())
        return;
    if (line->debtId > 0)
        debtsToDelete << line->debtId;
    const auto at = lines_.erase(place);
    // The focus goes to the line above, or to the new first line when the top one went. It has to
    // move before the delete, because the old line is still needed for it.
    FocusRowInPlaceOf(line, at == lines_.begin() ? (at == lines_.end() ? nullptr : *at) : *(at - 1));
    delete line;
    fitToLines();
}

// Unlike RemoveDonationLine, this notes no debts for deletion: OnAdd calls it after a save, when
// the debts of these lines have just been written and must stay.
void CAddAliaDlg::ClearExtraLines()
{
    while (lines_.size() > 1) {
        delete lines_.back();
        lines_.pop_back();
    }
    fitToLines();
}

// ---- editing an honour recorded before ----

void CAddAliaDlg::LoadExisting()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (SQLite::Database::IsOpen(db)) {
        // The left join loads the honour even if its member row is missing; the names and the
        // status then come back empty.
        SQLite::TablePtr rows = db->Query(FormatC(
            "SELECT aliot.member_id AS member_id, aliot.type AS type, aliot.MinyanId AS MinyanId, aliot.date AS "
            "date, aliot.comment AS comment, members.fname AS fname, members.lname AS lname, members.status AS "
            "status FROM aliot LEFT JOIN members ON aliot.member_id = members.id WHERE aliot.id=%I64d",
            aliaId));
        if (rows && rows->ResetRow()) {
            auto value = [&rows](const char* column) { return rows->Value(QLatin1String(column)); };
            SetDlgItemText(MemberIdEdit, value("member_id"));
            ui_->firstNameEdit->SetTextQuietly(value("fname"));
            ui_->lastNameEdit->SetTextQuietly(value("lname"));
            SetDlgItemText(MiddleName, QString());
            memberStatus = value("status").toInt();
            SetDlgItemText(StatusText, GetTribeText(memberStatus));
            SetDlgItemText(Comment, value("comment"));
            const qint64 kind = value("type").toLongLong();
            // The half that holds the stored kind is filled first, so that the kind can be found
            // and selected.
            FillKindCombo(kind <= AliaKinds::LastAliyahProper);
            SelectComboByDataNoDefault(ui_->kindCombo, int(kind));
            SelectComboByDataNoDefault(ui_->minyanCombo, value("MinyanId").toInt());
            memberId = value("member_id").toInt();
            dates_->showStored(value("date"));
            ShowDayName();
            // Comes last because it reads the member, the status and the kind set above.
            EvaluateStatusWarning();
        }
        SQLite::TablePtr debts
            = db->Query(FormatC("SELECT id,amount,comment,type FROM debts WHERE alia_id=%I64d", aliaId));
        // The first debt goes into the line that OnInitDialog made and each further one gets a new
        // line at the end, so three debts give three lines and an honour without debts keeps one
        // empty line.
        for (bool more = debts && debts->ResetRow(), first = true; more; more = debts->NextRow(), first = false) {
            CAddAliaDonDlg* line = first ? lines_.front() : AddDonationLine(lines_.back());
            // With this id the save updates the stored debt, or deletes it if the amount is now 0,
            // instead of inserting a second one.
            line->debtId = debts->Value(0).toLongLong();
            line->setAmountText(debts->Value(1));
            line->setComment(debts->Value(2));
            line->setDebtType(debts->Value(3).toInt());
        }
    }
    SetWindowText(aliot("UPDATE_ALIA"));
    EnableDlgItem(DoNotAffectQueue, false);
    // Add is for entering one honour after another; OnAdd also returns at once while aliaId is
    // above 0.
    EnableDlgItem(Add, false);
}

// ---- saving ----

// A donation line's amount as typed, or nothing after a balloon at the line's
// amount field: a text that is no amount, or too large, is not read as the
// number it starts with, and a pledge below 0 is none. Only an empty field or
// a typed 0 gives 0, which removes the line's donation: "-0" or "0.004" would
// take an edited honour's pledge away unmeant.
std::optional<Money> CAddAliaDlg::donationAmount(CAddAliaDonDlg* line)
{
    QWidget* field = line->amountEdit();
    const QString typed = line->amountText();
    std::optional<Money> amount = EntryAmount(typed, field);
    // The refusals are tried in order: a zero from a text below a cent, a zero from a text that
    // was neither empty nor written as zero, and an amount below zero. Each one resets amount, so
    // the block after them handles them together with a refusal by EntryAmount.
    if (amount && *amount == Money() && WrittenBelowACent(typed)) {
        ShowEntryBalloon(field, aliot("DONATION_BELOW_A_CENT"), 5000);
        amount.reset();
    } else if (amount && *amount == Money() && !typed.trimmed().isEmpty() && !WrittenAsZero(typed)) {
        ShowAmountRefusal(TypedAmountFault::NotAnAmount, field);
        amount.reset();
    } else if (amount && *amount < Money()) {
        ShowEntryBalloon(field, aliot("NEGATIVE_DONATION"), 5000);
        amount.reset();
    }
    // Selects the whole text, so that typing replaces the refused amount.
    if (!amount) {
        line->amountEdit()->setFocus();
        line->amountEdit()->selectAll();
    }
    return amount;
}

// Gathers the fields and stops at the first one that is refused, with the notice or focus at that
// field. On false the save may be half filled and must not be written.
bool CAddAliaDlg::collectSave(AliyahSave& save)
{
    // The lookup has to come first, because the number in the field may not have reached memberId
    // yet.
    if (!OnMemberIdDone() || memberId < 0) {
        ShowNoMemberChosen(ui_->memberIdEdit);
        return false;
    }
    if (!dates_->confirmHeld())
        return false;
    save.aliyahId = aliaId;
    save.memberId = memberId;
    save.date = civilDate();
    save.kind = ui_->kindCombo->currentData().toLongLong();
    save.minyanId = ui_->minyanCombo->currentData().toLongLong();
    save.comment = GetDlgItemText(Comment).trimmed();
    // Built once and used for the honour and for each donation line whose own comment is empty.
    // With the box unticked it stays empty, and so do those comments.
    QString automatic;
    if (IsDlgButtonChecked(AutoComment))
        automatic = AutomaticAliyahComment(
            ui_->kindCombo->currentText(), ui_->minyanCombo->currentText(), GetDlgItemText(DayName));
    if (save.comment.isEmpty())
        save.comment = automatic;
    save.affectQueue = !IsDlgButtonChecked(DoNotAffectQueue);
    for (CAddAliaDonDlg* line : lines_) {
        const std::optional<Money> amount = donationAmount(line);
        if (!amount)
            return false;
        DonationLine donation;
        donation.debtId = line->debtId;
        donation.amount = *amount;
        donation.comment = line->comment().trimmed();
        if (donation.comment.isEmpty())
            donation.comment = automatic;
        donation.debtType = line->debtType();
        save.donations << donation;
    }
    // The debts of lines removed in this window, deleted in the same savepoint as the other
    // changes.
    save.debtsToDelete = debtsToDelete;
    return true;
}

// A minyan whose honours fall on Shabbat and holidays asks before one is
// saved on another day: a date typed a day off would otherwise count in the
// queues as that day's honour without a word.
bool CAddAliaDlg::dayAgreed(const AliyahSave& save)
{
    const MinyanEntry* minyan
        = minyanList ? MinyanQuestionsDay(*minyanList, save.minyanId, save.date, GetParashaMode()) : nullptr;
    // A null result means that there is nothing to ask about this minyan and day.
    if (!minyan)
        return true;
    CMessageBoxDlg question(this);
    question.defaultNo = true;
    if (question.Show(aliot("NOT_AN_HONOURS_DAY_PROMPT").arg(IsolateLines(minyan->Name), FormatCivilDate(save.date)),
            QString(), CMessageBoxDlg::YesNo)
        == IDYES)
        return true;
    // Puts the user back at the date, the field the question was about.
    ui_->civilDateEdit->setFocus();
    return false;
}

// Saves what the window holds and tells whether it was written. On false the window keeps its
// fields, so the user can correct them and try again.
bool CAddAliaDlg::SaveAlia()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    AliyahSave save;
    // The order matters: a file that takes no changes is reported before the fields are examined,
    // and the question about the day comes only once the entry is complete.
    if (TellFileTakesNothing(db, item(savingButton_), 5000) || !collectSave(save) || !dayAgreed(save))
        return false;
    // Noted now for onSaved, because save.aliyahId is above 0 after an insert too and no longer
    // tells the two cases apart.
    const bool edit = aliaId > 0;
    if (WriteAliyah(db, save) != 0) {
        ShowSaveFailure(item(savingButton_), 5000);
        return false;
    }
    if (onSaved)
        onSaved(save.aliyahId, edit);
    // From here on the window stands for a new honour, so a further save inserts instead of
    // overwriting this one.
    aliaId = 0;
    return true;
}

void CAddAliaDlg::OnAdd()
{
    // SaveAlia shows its notices at this button, so it is set before the call.
    savingButton_ = Add;
    if (aliaId > 0 || !SaveAlia())
        return;
    // The member, the comment and the donations are cleared, while the date and the minyan stay
    // for the next honour of the same day.
    memberId = -1;
    ui_->lastNameEdit->SetTextQuietly(QString());
    ui_->firstNameEdit->SetTextQuietly(QString());
    for (int id : {MiddleName, Comment, MemberIdEdit})
        SetDlgItemText(id, QString());
    QComboBox* kinds = ui_->kindCombo;
    // Moves on to the next kind, as honours are entered in the order of the list, and stays on the
    // last one.
    if (kinds->currentIndex() + 1 < kinds->count())
        kinds->setCurrentIndex(kinds->currentIndex() + 1);
    ui_->lastNameEdit->setFocus();
    ClearExtraLines();
    CAddAliaDonDlg* first = lines_.front();
    first->setAmountText(QString());
    first->setComment(QString());
    // The remaining line has to forget any debt id, or the next save would update that debt
    // instead of adding one.
    first->debtId = 0;
    AutoOpenDatabase::AutoIncrement guard(database_);
    // Set by hand, since moving the combo in code does not run OnKindChange.
    first->setDebtType(int(GetDebtTypeForAliaType(database_->GetDatabase(), kinds->currentData().toLongLong())));
    // These were deleted by the save just made and do not belong to the next honour.
    debtsToDelete.clear();
}

void CAddAliaDlg::OnOK()
{
    savingButton_ = IDOK;
    if (!SaveAlia())
        return;
    // The ticks and the drop-down sizes are kept only after a successful save; a window closed in
    // another way leaves them as they were.
    settings().Maftir_Queue = IsDlgButtonChecked(MaftirQueue);
    settings().Auto_Comment_Alia = IsDlgButtonChecked(AutoComment);
    AutoOpenDatabase::AutoIncrement guard(database_);
    SaveDropDownSize(ui_->lastNameEdit, kDropDownName, database_->GetDatabase());
    SaveDropDownSize(ui_->firstNameEdit, kDropDownName, database_->GetDatabase());
    EndDialog(IDOK);
}

void CAddAliaDlg::done(int result)
{
    // The flag makes a second call harmless to the help topics: each push is matched by one pop,
    // and none is made if OnInitDialog never ran.
    if (helpTopicPushed_) {
        PopHelpTopic();
        helpTopicPushed_ = false;
    }
    CSKDialog::done(result);
}
