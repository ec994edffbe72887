/*
 * Edits a list of fees in memory and writes it whole when the dialog is accepted. Opening fills
 * the vector and the list box in the same order, so an entry's position in the box is its index in
 * fees; adding, updating and deleting change both together to keep that true. Choosing an entry
 * copies its record into the fields, and readFields turns the fields back into a record or refuses
 * them. fieldsChanged_ tracks the user's edits between those two steps, and OnOK consults it
 * first, so that fields not yet taken are settled before the list is saved.
 */
#include "members/CMemberFeesDlg.h"

#include "app/CVelmo2App.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateParser.h"
#include "calendar/HebrewDateText.h"
#include "calendar/HebrewMonthName.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/LocalClock.h"
#include "calendar/VekLocaleHebrew.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "members/DebtTypes.h"
#include "members/MemberFeeText.h"
#include "platform/widgets/CButtonST.h"
#include "ui/AskToSave.h"
#include "ui/CDoubleListBox.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/DateRefusalBalloon.h"
#include "ui/EntryAmount.h"
#include "ui/ListHelpers.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CMemberFeesDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include "core/SectionTexts.h"

namespace {

// A fee of 0 charges nobody, and is told so when the fees are charged.
constexpr AmountRule kFeeAmount {AmountRule::Sign::AsTyped, AmountRule::Floor::AnyAmount};


// In a Hebrew UI the Hebrew reminder is typed in letters: the day as a
// numeral, the month by its name.
bool hebrewUi() { return LanguageDocument::code == QLatin1String("he"); }

QString feeText(const char* key) { return Translate(QStringLiteral("Members"), QString::fromLatin1(key)); }

constexpr int kBalloonMs = 10000;

// Tishrei to Elul of a common year, with one Adar.
QString hebrewMonthName(int month)
{
    // Built on the first call and kept for later ones. Month 1 reads entry 0 of the names; the
    // range test keeps the index inside the table, and a month outside 1 to 12 gives an empty
    // text.
    static const VekLocaleHebrew hebrew;
    return month >= 1 && month <= 12 ? QString::fromUtf16(hebrew.HebrewMonthNames()[month - 1]) : QString();
}

// A number typed in digits alone, from 1 to the last one the part takes.
std::optional<int> numberUpTo(const QString& text, int last)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    // toInt alone would also take a sign, so "+5" is turned away here. An empty text passes this
    // test, having no character to fail it, but toInt has already refused it.
    const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    return ok && digits && number >= 1 && number <= last ? std::optional<int>(number) : std::nullopt;
}

std::optional<int> hebrewDayOf(const QString& text)
{
    if (!hebrewUi())
        return numberUpTo(text, 30);
    const int day = ReadHebrewDayOfMonth(text);
    return day >= 1 && day <= 30 ? std::optional<int>(day) : std::nullopt;
}

std::optional<int> hebrewMonthOf(const QString& text)
{
    if (!hebrewUi())
        return numberUpTo(text, 12);
    // A commonMonth of 0 is taken as a name that was not read. The common numbering has one Adar,
    // as the stored reminder does.
    const int month = ReadHebrewMonthName(text).commonMonth;
    return month ? std::optional<int>(month) : std::nullopt;
}

QString hebrewDayText(int day) { return hebrewUi() ? HebrewNumeral(day) : QString::number(day); }
QString hebrewMonthText(int month) { return hebrewUi() ? hebrewMonthName(month) : QString::number(month); }

// A picked Hebrew month in the reminder's numbering: both Adars of a leap
// year are Adar (6), and the months after them one lower.
int reminderMonthOf(HebrewDate date)
{
    return IsHebrewLeapYear(date.year) && date.month > 6 ? date.month - 1 : date.month;
}

} // namespace

CMemberFeesDlg::CMemberFeesDlg(QWidget* parent, SQLite::Database* database)
    : CSKDialog(DialogTemplates::CMemberFeesDlg, parent), currencyType(AfxGetApp()->settings.CurrencyType),
      ui_(std::make_unique<Ui::CMemberFeesDlg>()), database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    ShowAmountAsStoredOnLeaving(ui_->amountEdit, kFeeAmount);
    onCommand(Add, &CMemberFeesDlg::OnAdd);
    onCommand(Update, &CMemberFeesDlg::OnUpdate);
    onCommand(Delete, &CMemberFeesDlg::OnDelete);
    onCommand(PickDate, &CMemberFeesDlg::OnPickDate);
    connect(ui_->feeList, &CDoubleListBox::selectionChanged, this, [this] { OnSelChange(); });
    for (int id : {CivilDay, CivilMonth, HebrewDay, HebrewMonth})
        connect(qobject_cast<QLineEdit*>(item(id)), &QLineEdit::editingFinished, this, [this, id] { correctField(id); });
    // textEdited, clicked and activated come from the user's actions and not from values set by
    // code, so showing an entry in the fields does not mark them as changed. Code that fills the
    // fields on the user's behalf has to set the flag itself, as OnPickDate does.
    const auto changed = [this] { fieldsChanged_ = true; };
    for (int id : {Name, Amount, CivilDay, CivilMonth, HebrewDay, HebrewMonth})
        connect(qobject_cast<QLineEdit*>(item(id)), &QLineEdit::textEdited, this, changed);
    for (int id : {Remind, AlignCivil, AlignHebrew})
        connect(qobject_cast<QAbstractButton*>(item(id)), &QAbstractButton::clicked, this, changed);
    connect(ui_->debtTypeCombo, &QComboBox::activated, this, changed);
}

// Closing moves the focus out of an edit, which must no longer reach this
// half-destroyed window.
CMemberFeesDlg::~CMemberFeesDlg()
{
    // Cuts just the connections that end at this dialog. It has to happen here, while the controls
    // and the members their handlers use still exist.
    for (QObject* control : body()->findChildren<QObject*>())
        disconnect(control, nullptr, this, nullptr);
}

CDoubleListBox* CMemberFeesDlg::feeList() const { return ui_->feeList; }

bool CMemberFeesDlg::OnInitDialog()
{
    helpTopic_.emplace(QStringLiteral("Member Fees.htm"));
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    if (isRightToLeft()) {
        ui_->feeList->SetRightToLeft(true);
        ui_->feeList->PlaceScrollBar();
    }
    // A new fee starts in the civil calendar, so readReminder has a calendar to go by before any
    // entry is chosen.
    CheckDlgButton(AlignCivil, BST_CHECKED);
    FillDebtTypes();
    if (SQLite::Database::IsOpen(database_))
        LoadMemberFees(database_, fees);
    // Entries are added in the order of fees, which makes the box's index usable as the vector's.
    // Nothing is chosen afterwards, so Update and Delete do nothing until the user picks an entry.
    for (const MemberFee& fee : fees)
        ui_->feeList->AddItem(fee.desc, amountText(fee), 0);
    ui_->feeList->SetCurSel(-1);
    return true;
}

void CMemberFeesDlg::FillDebtTypes()
{
    QStringList names;
    QList<int> codes;
    LoadDebtTypes(database_, names, codes);
    QComboBox* types = ui_->debtTypeCombo;
    types->clear();
    // The default goes in first because OnSelChange falls back to index 0. Its data is the marker
    // that readFields compares with; the entries after it carry their own codes.
    types->addItem(QStringLiteral("- %1 -").arg(global("DEFAULT")), DefaultDebtType);
    for (int i = 0; i < names.size(); ++i)
        types->addItem(names[i], codes[i]);
    types->setCurrentIndex(0);
}

QString CMemberFeesDlg::amountText(const MemberFee& fee) const
{
    return ShortAmountText(fee.amount.toString()) + CurrencySign(currencyType);
}

// Case is ignored, so "Dues" is refused while "dues" is listed. An update passes its own index,
// which lets a fee keep its name or change its case; -1 matches no index, so an added fee is
// compared with the whole list.
bool CMemberFeesDlg::nameTaken(const QString& name, int exceptEntry) const
{
    for (int i = 0; i < int(fees.size()); ++i) {
        if (i != exceptEntry && fees[i].desc.compare(name, Qt::CaseInsensitive) == 0) {
            ShowEntryBalloon(item(Name), feeText("FEE_NAME_TAKEN").arg(fees[i].desc), kBalloonMs);
            return true;
        }
    }
    return false;
}

std::optional<int> CMemberFeesDlg::typedReminderPart(int id) const
{
    const QString text = GetDlgItemText(id).trimmed();
    switch (id) {
    case CivilDay:
        return numberUpTo(text, 31);
    case CivilMonth:
        return numberUpTo(text, 12);
    case HebrewDay:
        return hebrewDayOf(text);
    default:
        return hebrewMonthOf(text);
    }
}

void CMemberFeesDlg::refuseReminderPart(int id) const
{
    const char* key = id == CivilDay ? "REMINDER_DAY_NOT_TAKEN"
        : id == CivilMonth           ? "REMINDER_MONTH_NOT_TAKEN"
        : id == HebrewDay            ? "REMINDER_HEBREW_DAY_NOT_TAKEN"
                                     : "REMINDER_HEBREW_MONTH_NOT_TAKEN";
    ShowDateRefusal(item(id), feeText(key));
}

// A reminder that is off may leave its fields empty: its day and month are
// then the first (or, for the Hebrew month, none), as they always were.
bool CMemberFeesDlg::readReminder(MemberFee& fee) const
{
    // The checked calendar decides which pair of fields is read; the other pair is not looked at.
    // This is set before the parts are checked, so a refused record may be half filled, and
    // callers pass one they can throw away.
    fee.remindHebrew = IsDlgButtonChecked(AlignHebrew);
    const int dayId = fee.remindHebrew ? HebrewDay : CivilDay;
    const int monthId = fee.remindHebrew ? HebrewMonth : CivilMonth;
    const bool remind = IsDlgButtonChecked(Remind);
    int parts[2] = {1, fee.remindHebrew ? 0 : 1};
    for (int i : {0, 1}) {
        const int id = i == 0 ? dayId : monthId;
        // An empty field is passed over while the reminder is off and keeps the value set above.
        // Text that is there must be a valid part even then.
        if (GetDlgItemText(id).trimmed().isEmpty() && !remind)
            continue;
        const std::optional<int> typed = typedReminderPart(id);
        if (!typed) {
            refuseReminderPart(id);
            return false;
        }
        parts[i] = *typed;
    }
    // Day and month are stored together, once both were read.
    fee.remindDay = parts[0];
    fee.remindMonth = parts[1];
    return true;
}

// Checks run from the name and amount to the reminder and stop at the first refusal, so the user
// sees one balloon at a time. The name, amount and debt type go into the record after the last
// check. The name's uniqueness is left to the callers, which know the entry to leave out.
bool CMemberFeesDlg::readFields(MemberFee& fee, int pressedButton) const
{
    const QString name = GetDlgItemText(Name).trimmed();
    const QString typed = GetDlgItemText(Amount).trimmed();
    if (name.isEmpty() || typed.isEmpty()) {
        const int empty = name.isEmpty() ? Name : Amount;
        ShowEntryBalloon(item(empty), feeText(empty == Name ? "FEE_NAME_MISSING" : "FEE_AMOUNT_MISSING"), kBalloonMs);
        return false;
    }
    const std::optional<Money> amount = EntryAmount(typed, item(pressedButton), kFeeAmount);
    if (!amount)
        return false;
    if (!readReminder(fee))
        return false;
    fee.desc = name;
    fee.amount = *amount;
    fee.remind = IsDlgButtonChecked(Remind);
    const qint64 type = ui_->debtTypeCombo->currentData().toLongLong();
    // The default entry carries -999, which gives hasDebtType false and debtType 0, so the marker
    // itself never enters the record. Another entry's code is kept as it is.
    fee.hasDebtType = type != DefaultDebtType;
    fee.debtType = fee.hasDebtType ? type : 0;
    return true;
}

// Both ends are checked, so a result of 0 or more can index fees directly; -1 means that nothing
// usable is chosen.
int CMemberFeesDlg::chosenEntry() const
{
    const int entry = ui_->feeList->selectedItem();
    return entry >= 0 && entry < int(fees.size()) ? entry : -1;
}

void CMemberFeesDlg::OnAdd() { addFields(); }

void CMemberFeesDlg::OnUpdate() { updateFields(); }

bool CMemberFeesDlg::addFields()
{
    MemberFee fee;
    // The order matters: nameTaken needs the trimmed name that readFields has just put into the
    // record.
    if (!SQLite::Database::IsOpen(database_) || !readFields(fee, Add) || nameTaken(fee.desc, -1))
        return false;
    fees.push_back(fee);
    ui_->feeList->AddItem(fee.desc, amountText(fee), 0);
    fieldsChanged_ = false;
    return true;
}

bool CMemberFeesDlg::updateFields()
{
    const int entry = chosenEntry();
    if (entry < 0)
        return false;
    // The edit is made on a copy. A refusal leaves the listed fee as it was, and whatever the
    // fields do not set is carried over from the old record.
    MemberFee edited = fees[entry];
    if (!readFields(edited, Update) || nameTaken(edited.desc, entry))
        return false;
    fees[entry] = edited;
    ui_->feeList->SetItem(edited.desc, amountText(edited), 0, entry);
    fieldsChanged_ = false;
    return true;
}

void CMemberFeesDlg::OnDelete()
{
    const int entry = chosenEntry();
    if (entry < 0)
        return;
    // The record and its list entry go together; removing one alone would shift every later index
    // against the other.
    fees.erase(fees.begin() + entry);
    ui_->feeList->DeleteItem(entry);
    ui_->feeList->SetCurSel(-1);
    fieldsChanged_ = false; // what they show went with the entry
}

void CMemberFeesDlg::OnSelChange()
{
    const int entry = chosenEntry();
    // When nothing is chosen the fields keep their text, which can then serve as the start of a
    // new fee.
    if (entry < 0)
        return;
    fieldsChanged_ = false;
    const MemberFee& fee = fees[entry];
    SetDlgItemText(Name, fee.desc);
    SetDlgItemText(Amount, fee.amount.toString());
    CheckDlgButton(Remind, fee.remind ? BST_CHECKED : BST_UNCHECKED);
    showReminder(fee);
    // findData gives -1 for a type the combo does not hold, and qMax turns that into 0, the
    // default entry.
    const int type = fee.hasDebtType ? ui_->debtTypeCombo->findData(fee.debtType) : 0;
    ui_->debtTypeCombo->setCurrentIndex(qMax(0, type));
}

void CMemberFeesDlg::showReminder(const MemberFee& fee)
{
    if (fee.remindHebrew)
        showHebrewReminder(fee.remindDay, fee.remindMonth);
    else
        showCivilReminder(fee.remindDay, fee.remindMonth);
}

// The other calendar's fields are emptied, so that just the pair in force shows a date. A month of
// 0 is how readReminder stores an empty Hebrew month, and it is shown as an empty field again.
void CMemberFeesDlg::showHebrewReminder(int day, int month)
{
    CheckDlgButton(AlignHebrew, BST_CHECKED);
    CheckDlgButton(AlignCivil, BST_UNCHECKED);
    SetDlgItemText(HebrewDay, hebrewDayText(day));
    SetDlgItemText(HebrewMonth, month == 0 ? QString() : hebrewMonthText(month));
    SetDlgItemText(CivilDay, QString());
    SetDlgItemText(CivilMonth, QString());
}

void CMemberFeesDlg::showCivilReminder(int day, int month)
{
    CheckDlgButton(AlignCivil, BST_CHECKED);
    CheckDlgButton(AlignHebrew, BST_UNCHECKED);
    SetDlgItemText(CivilDay, QString::number(day));
    SetDlgItemText(CivilMonth, QString::number(month));
    SetDlgItemText(HebrewDay, QString());
    SetDlgItemText(HebrewMonth, QString());
}

// A reminder field the user leaves shows its part as the list will, or says
// why the text there is none, which stays to be corrected.
void CMemberFeesDlg::correctField(int id)
{
    // An empty field is no mistake yet: whether it may stay so depends on the reminder being on,
    // which readReminder decides.
    if (GetDlgItemText(id).trimmed().isEmpty())
        return;
    const std::optional<int> typed = typedReminderPart(id);
    if (!typed) {
        refuseReminderPart(id);
        return;
    }
    const QString shown = id == HebrewDay ? hebrewDayText(*typed)
        : id == HebrewMonth               ? hebrewMonthText(*typed)
                                          : QString::number(*typed);
    // The comparison uses the untrimmed text, so " 7" is rewritten as well as "07"; a field that
    // already reads "7" is not touched.
    if (shown != GetDlgItemText(id))
        SetDlgItemText(id, shown);
}

void CMemberFeesDlg::OnPickDate()
{
    if (!DatePicker)
        return;
    const bool hebrew = IsDlgButtonChecked(AlignHebrew);
    CivilDate day;
    // The picker opens on the day and month typed, as far as they are read;
    // nothing is taken from it unless a day is picked.
    if (hebrew) {
        HebrewDate preset = GetTodayHebrewDate();
        preset.month = std::uint8_t(typedReminderPart(HebrewMonth).value_or(1));
        // The day is cut to the length of the preset month so that the conversion gets a date that
        // exists: 30 typed for a month of 29 days opens on the 29th. The month has to be set
        // first, because the length depends on it.
        preset.day = std::uint8_t(
            std::min(typedReminderPart(HebrewDay).value_or(1), HebrewMonthLength(preset.year, preset.month)));
        day = HebrewToCivil(preset);
    } else {
        day = TodayCivilDate();
        day.month = std::uint8_t(typedReminderPart(CivilMonth).value_or(1));
        // Day 31 with month 2 opens on the 28th, or on the 29th in a leap year. A part that is
        // missing or unreadable counts as 1.
        day.day
            = std::uint8_t(std::min(typedReminderPart(CivilDay).value_or(1), CivilMonthLength(day.year, day.month)));
    }
    if (!DatePicker(this, day))
        return;
    if (hebrew) {
        const HebrewDate picked = CivilToHebrew(day);
        showHebrewReminder(picked.day, reminderMonthOf(picked));
    } else {
        showCivilReminder(day.day, day.month);
    }
    // The fields were filled by code, which the textEdited connections do not report, so the
    // change is recorded by hand.
    fieldsChanged_ = true;
}

bool CMemberFeesDlg::fieldsPending() const
{
    if (!fieldsChanged_)
        return false;
    // With an entry chosen, a change counts even if it emptied the fields. With none chosen, some
    // text is needed: a click on Remind over empty fields is not a fee to ask about.
    if (chosenEntry() >= 0)
        return true;
    for (int id : {Name, Amount, CivilDay, CivilMonth, HebrewDay, HebrewMonth})
        if (!GetDlgItemText(id).trimmed().isEmpty())
            return true;
    return false;
}

// Yes takes the fields as Add or Update would, and refuses with their words
// what cannot be taken; No writes the list without them.
bool CMemberFeesDlg::takeOrDropPendingFields()
{
    if (!fieldsPending())
        return true;
    const int entry = chosenEntry();
    const QString question
        = entry >= 0 ? feeText("FEE_NOT_UPDATED_PROMPT").arg(fees[entry].desc) : feeText("FEE_NOT_ADDED_PROMPT");
    // The entry is settled before the question is put, so the wording and the action agree. The
    // result of updateFields or addFields goes back to the asker, so that a refused fee can stop
    // the save.
    return AskToSaveBeforeGoingOn(this, question, [this, entry] { return entry >= 0 ? updateFields() : addFields(); });
}

void CMemberFeesDlg::OnOK()
{
    // Pending fields come first, since taking them changes the list about to be written. A result
    // other than 0 from the save is a failure: the dialog stays open with the list intact, to be
    // tried again.
    if (!takeOrDropPendingFields())
        return;
    if (SQLite::Database::IsOpen(database_) && SaveMemberFees(database_, fees) != 0) {
        ShowSaveFailureBox(this);
        return;
    }
    EndDialog(IDOK);
}
