/*
 * Runs the dialog that adds or changes one row of member_prefs. OnInitDialog fills the boxes, then
 * loads the row or the preset member; after that the member, the date and the day and month boxes
 * each have handlers that keep memberId, dates_ and boxesDay_ current, and OnOK turns these into
 * one INSERT or UPDATE. The four mode buttons decide which of them are stored. Boxes speak in
 * 1-based entries, with 0 for none, while a month is either a number within a known year or a code
 * without one, and the helpers below convert between the three.
 */
#include "members/CAddPrefDlg.h"

#include "app/CVelmo2App.h"
#include "app/ProductTitle.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "ui/TypedHebrewDate.h"
#include "calendar/HebrewDateParser.h"
#include "calendar/HebrewDateText.h"
#include "calendar/HebrewMonthName.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/VekLocaleBase.h"
#include "calendar/WeeklyReadings.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "core/TextQuoting.h"
#include "members/CSearchMemberDlg.h"
#include "members/MemberNameSuggestions.h"
#include "members/MemberRecord.h"
#include "members/PersonalDates.h"
#include "members/PreferenceKinds.h"
#include "platform/FormatC.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/FooButton.h"
#include "ui/CACEdit.h"
#include "ui/CEditDate.h"
#include "ui/DateFieldPair.h"
#include "ui/DateRefusalBalloon.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/DateFieldLabel.h"
#include "ui/ListHelpers.h"
#include "ui/MemberNumberField.h"
#include "ui/NoMemberChosen.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CAddPrefDlg.h"

#include <QComboBox>

namespace {

const QString kDropDownName = QStringLiteral("add_pref__name");
// The month box: the twelve months of a common year, then Adar I and Adar II.
constexpr int kAdarIEntry = 13;
constexpr int kAdarIIEntry = 14;

bool englishTexts() { return !CalendarTextsInHebrew(); }

QString prefText(const char* key) { return Translate(QStringLiteral("MemberPrefs"), QString::fromLatin1(key)); }

// The month of the year that a month box entry means in the date's year.
int monthOfEntry(int entry, int year)
{
    // A common year has one Adar, so entries 13 and 14 both fall on month 6. In a leap year the
    // months after Shevat move up by one: entry 7, Nisan, is month 8, and the plain Adar, entry 6,
    // becomes month 7, the same as Adar II.
    if (!IsHebrewLeapYear(year))
        return entry >= kAdarIEntry ? 6 : entry;
    if (entry == kAdarIEntry)
        return 6;
    if (entry == kAdarIIEntry)
        return 7;
    return entry >= 6 ? entry + 1 : entry;
}

// The month box entry of a month of the year.
int entryOfMonth(HebrewDate date)
{
    // The inverse of monthOfEntry, except that a leap year never yields the plain Adar, entry 6:
    // its month 6 is entry 13, month 7 is entry 14, and month 8 goes back to entry 7.
    if (!IsHebrewLeapYear(date.year) || date.month < 6)
        return date.month;
    if (date.month == 6)
        return kAdarIEntry;
    if (date.month == 7)
        return kAdarIIEntry;
    return date.month - 1;
}

// The stored month code of a month box entry, for a row of unknown year.
int codeOfEntry(int entry)
{
    if (entry == kAdarIEntry)
        return PersonalDates::AdarI;
    if (entry == kAdarIIEntry)
        return PersonalDates::AdarII;
    return entry;
}

// Undoes codeOfEntry. A code the month box has no line for gives 0, which callers turn into index
// -1, an empty box.
int entryOfCode(int code)
{
    if (code == PersonalDates::AdarI)
        return kAdarIEntry;
    if (code == PersonalDates::AdarII)
        return kAdarIIEntry;
    return code >= 1 && code <= 12 ? code : 0;
}

// The month box entry of a month's name: a bare Adar is the common year's.
int entryOfMonthName(const QString& text)
{
    const NamedHebrewMonth month = ReadHebrewMonthName(text);
    if (month.adar == NamedHebrewMonth::Adar::First)
        return kAdarIEntry;
    if (month.adar == NamedHebrewMonth::Adar::Second)
        return kAdarIIEntry;
    return month.commonMonth;
}

int entryOfDay(const QString& text)
{
    const int day = ReadHebrewDayOfMonth(text);
    // A number above 30 counts as no day, since the box holds entries 1 to 30 and the entry minus
    // one is used as its index.
    return day <= 30 ? day : 0;
}

} // namespace

CAddPrefDlg::CAddPrefDlg(QWidget* parent, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CAddPrefDlg, parent), ui_(std::make_unique<Ui::CAddPrefDlg>()), database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    onCommand(SearchMember, &CAddPrefDlg::OnSearchMember);
    onCommand(DateMode, [this] { SetMode(ModeDate); });
    onCommand(UnknownYearMode, [this] { SetMode(ModeUnknownYear); });
    onCommand(MevarchimMode, [this] { SetMode(ModeMevarchim); });
    onCommand(ReadingMode, [this] { SetMode(ModeReading); });
    // QComboBox emits activated only for a choice made by the user, so the setCurrentIndex calls
    // elsewhere in this class do not come back into these handlers. The index plus one is the
    // entry.
    connect(ui_->kindCombo, &QComboBox::activated, this, [this] { OnKindChange(); });
    connect(ui_->dayCombo, &QComboBox::activated, this, [this](int index) { OnDayChosen(index + 1); });
    connect(ui_->monthCombo, &QComboBox::activated, this, [this](int index) { OnMonthChosen(index + 1); });
    // Text typed into a box arrives by its line edit instead, when the edit is left or Enter is
    // pressed; the boxes must therefore be editable, or lineEdit() would be null.
    for (QComboBox* box : {ui_->dayCombo, ui_->monthCombo, ui_->readingCombo})
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, box] { OnBoxLeft(box); });
    dates_ = new DateFieldPair(this, ui_->civilDateEdit, ui_->hebrewDateEdit, ui_->pickDateButton,
        DateFieldPair::Emptied::NoDate);
    connect(dates_, &DateFieldPair::dateChanged, this, &CAddPrefDlg::OnDateChosen);
    connect(ui_->memberIdEdit, &QLineEdit::editingFinished, this, &CAddPrefDlg::OnMemberIdDone);
    onMessage(WM_ACEDIT_CHOICE, [this](WPARAM, LPARAM id) {
        OnNameChoice(int(id));
        return LRESULT(0);
    });
}

// Closing moves the focus out of an edit, which must no longer reach this
// half-destroyed window.
CAddPrefDlg::~CAddPrefDlg()
{
    for (QObject* control : body()->findChildren<QObject*>())
        disconnect(control, nullptr, this, nullptr);
    disconnect(dates_, nullptr, this, nullptr);
}

QComboBox* CAddPrefDlg::combo(int id) const { return qobject_cast<QComboBox*>(item(id)); }

bool CAddPrefDlg::OnInitDialog()
{
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    ui_->pickDateButton->SetFaceColor(backgroundColor());
    ui_->pickDateButton->SetBitmapResource(105);
    ui_->civilDateLabel->setText(DateFieldLabel(CivilDateFormatCode, isRightToLeft()));
    // The guard is taken before GetDatabase and lives to the end of the method, so db is used only
    // while it stands. The methods called below that query take a guard of their own.
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    LoadDropDownSize(ui_->lastNameEdit, kDropDownName, db);
    LoadDropDownSize(ui_->firstNameEdit, kDropDownName, db);
    // The boxes must be filled before SetMode and LoadRow, which select kinds and readings by
    // looking up their item data.
    FillBoxes();
    SetMode(ModeDate);
    // A row to change wins over a preset member, as LoadRow brings the row's own member with it.
    // With neither, the dialog opens with no member.
    if (rowId >= 1)
        LoadRow();
    else if (memberId > 0)
        LoadMember(memberId);
    LoadLastNameSuggestions(ui_->lastNameEdit, db);
    // The window opens in the member's number: a number typed there names
    // another member in place of the one shown, as when the field is
    // reached by Tab, rather than lengthening his.
    if (!ui_->memberIdEdit->text().isEmpty()) {
        ui_->memberIdEdit->setFocus();
        ui_->memberIdEdit->selectAll();
    }
    return true;
}

void CAddPrefDlg::FillBoxes()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    BuildPreferenceKindList(kinds, database_ ? database_->GetDatabase() : nullptr);
    // The kind's id travels as item data and is what the rest of the class reads; the position in
    // the list carries no meaning. The reading box below works the same way.
    for (const IdNameItem& kind : kinds)
        ui_->kindCombo->addItem(kind.name, kind.id);
    const bool english = englishTexts();
    for (int code = 0; code < kParashaCount; ++code)
        ui_->readingCombo->addItem(QString::fromUtf16(ParashaName(code, english, GetParashaMode())), code);
    // A combo box selects its first item when items are added to an empty one. Index -1 undoes
    // that, so that OnOK can tell a reading not chosen from the first reading.
    ui_->readingCombo->setCurrentIndex(-1);
    const VekLocaleBase& names = VekLocale(english);
    for (int i = 0; i < 12; ++i)
        ui_->monthCombo->addItem(QString::fromUtf16(names.HebrewMonthNames()[i]));
    for (int i : {5, 6})
        ui_->monthCombo->addItem(QString::fromUtf16(names.HebrewLeapMonthNames()[i]));
    const bool digits = LanguageDocument::code == QLatin1String("en");
    for (int day = 1; day <= 30; ++day)
        ui_->dayCombo->addItem(digits ? QString::number(day) : HebrewNumeral(day));
    for (QComboBox* box : {ui_->dayCombo, ui_->monthCombo})
        box->setCurrentIndex(-1);
}

// ---- mode and kind ----

int CAddPrefDlg::mode() const
{
    // Relies on the four button ids being consecutive and in the order of Mode: ModeMevarchim is
    // 2, and 1305 + 2 is MevarchimMode. With no button checked the answer is ModeDate.
    for (int m = ModeDate; m <= ModeReading; ++m)
        if (IsDlgButtonChecked(DateMode + m) == BST_CHECKED)
            return m;
    return ModeDate;
}

void CAddPrefDlg::SetMode(int m)
{
    for (int other = ModeDate; other <= ModeReading; ++other)
        CheckDlgButton(DateMode + other, other == m ? BST_CHECKED : BST_UNCHECKED);
    // The tick itself is kept while the control is disabled; OnOK reads it only in date mode.
    EnableDlgItem(OneTime, m == ModeDate);
    const qint64 reading = PersonalDates::ReadingPreference(0);
    QComboBox* kind = ui_->kindCombo;
    // Keeps kind and mode in step. Leaving the reading mode replaces the reading kind by an
    // obligation, and entering it selects the reading kind; a change among the other three modes
    // leaves any other kind as chosen.
    if (m != ModeReading && kind->currentData().toLongLong() == reading)
        kind->setCurrentIndex(kind->findData(PersonalDates::Obligation));
    else if (m == ModeReading)
        kind->setCurrentIndex(kind->findData(reading));
}

void CAddPrefDlg::OnKindChange()
{
    if (ui_->kindCombo->currentData().toLongLong() == PersonalDates::ReadingPreference(0))
        SetMode(ModeReading);
}

// ---- member ----

bool CAddPrefDlg::LoadMember(int id)
{
    // The guest is turned away before any query, with a message, and the member shown until now
    // stays.
    if (id == MemberRecord::GuestId) {
        CMessageBoxDlg(this).Show(Translate(QStringLiteral("Members"), QStringLiteral("CANT_PICK_UP_GUEST")),
            QString(), CMessageBoxDlg::Ok);
        return false;
    }
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return false;
    const SQLite::TablePtr rows
        = db->Query(FormatC("SELECT fname, lname, mname FROM members WHERE id=%d AND deleted=0", id));
    if (!rows || !rows->ResetRow())
        return false;
    // Nothing is changed before this point, so a number that is unknown or belongs to a deleted
    // member leaves memberId and the name fields as they were.
    memberId = id;
    SetDlgItemText(MemberIdEdit, QString::number(id));
    ui_->firstNameEdit->SetTextQuietly(rows->Value(0));
    ui_->lastNameEdit->SetTextQuietly(rows->Value(1));
    SetDlgItemText(MiddleName, rows->Value(2));
    return true;
}

bool CAddPrefDlg::OnMemberIdDone()
{
    // Runs when the number field is left and again at the start of OnOK, where a false result
    // stops the save.
    return TakeMemberNumber(ui_->memberIdEdit, memberId, [this](int id) { return LoadMember(id); });
}

void CAddPrefDlg::OnSearchMember()
{
    CSearchMemberDlg picker(this, database_);
    picker.refuseGuest = true;
    if (picker.DoModal() == IDOK && picker.chosenId >= 0)
        LoadMember(picker.chosenId);
}

void CAddPrefDlg::OnNameChoice(int ctrlId)
{
    if (ctrlId == LastName) {
        const int chosen = ui_->lastNameEdit->GetChosenData();
        // Cleared before the check, so that a choice which names no member does not leave the
        // entries of an earlier last name behind.
        ui_->firstNameEdit->RemoveAll();
        if (chosen < 0)
            return;
        if (LoadMember(chosen))
            ui_->kindCombo->setFocus();
        AutoOpenDatabase::AutoIncrement guard(database_);
        // Read after LoadMember, which may have rewritten the last name: the suggestions follow
        // the name now in the field.
        LoadFirstNameSuggestions(ui_->firstNameEdit, database_->GetDatabase(), GetDlgItemText(LastName));
    } else if (ctrlId == FirstName) {
        const int chosen = ui_->firstNameEdit->GetChosenData();
        if (chosen >= 0 && LoadMember(chosen))
            ui_->kindCombo->setFocus();
    }
}

// ---- the date ----

bool CAddPrefDlg::hasDate() const { return dates_->isSet(); }
CivilDate CAddPrefDlg::civilDate() const { return dates_->date(); }
// The month means two things here: with a date it is the month's number in that year, without one
// it is a stored code and the year is not set. Test hasDate() before using it; Adar I, for
// instance, is 6 in a leap year's date but PersonalDates::AdarI from the boxes.
HebrewDate CAddPrefDlg::hebrewDate() const { return hasDate() ? dates_->hebrewDate() : boxesDay_; }

void CAddPrefDlg::SetDate(CivilDate civil) { dates_->setDate(civil); }

void CAddPrefDlg::ClearDate()
{
    dates_->clear();
    boxesDay_ = HebrewDate();
}

void CAddPrefDlg::ShowDate()
{
    SyncDayAndMonth();
    SetMode(ModeDate);
}

// A date typed, picked, removed or refused is the date the user means to
// record; the boxes' own day goes with the date it was chosen beside.
void CAddPrefDlg::OnDateChosen()
{
    if (!hasDate())
        boxesDay_ = HebrewDate();
    ShowDate();
}

void CAddPrefDlg::SyncDayAndMonth()
{
    // Without a date the boxes hold the user's own partial choice, which must not be overwritten.
    // With one, the 15th selects index 14, and Nisan of a leap year, month 8, is entry 7 and so
    // index 6.
    if (!hasDate())
        return;
    ui_->dayCombo->setCurrentIndex(hebrewDate().day - 1);
    ui_->monthCombo->setCurrentIndex(entryOfMonth(hebrewDate()) - 1);
}

void CAddPrefDlg::OnDayChosen(int entry)
{
    // A date on screen is moved within its Hebrew month and year, and the boxes are then set from
    // the resulting date rather than from the entry. The date stays in its fields, but the mode
    // becomes unknown year, in which OnOK stores the day and month and leaves the date empty.
    if (hasDate()) {
        HebrewDate moved = hebrewDate();
        moved.day = std::uint8_t(entry);
        SetDate(HebrewToCivil(moved));
        SyncDayAndMonth();
    } else {
        boxesDay_.day = std::uint8_t(entry);
    }
    SetMode(ModeUnknownYear);
}

void CAddPrefDlg::OnMonthChosen(int entry)
{
    if (hasDate()) {
        HebrewDate moved = hebrewDate();
        // The entry depends on the date's year: the plain Adar chosen beside a date in 5784, a
        // leap year, becomes month 7, and SyncDayAndMonth then shows it as Adar II. Without a date
        // there is no year to go by, so the branch below keeps a code.
        moved.month = std::uint8_t(monthOfEntry(entry, moved.year));
        SetDate(HebrewToCivil(moved));
        SyncDayAndMonth();
    } else {
        boxesDay_.month = std::uint8_t(codeOfEntry(entry));
    }
    SetMode(ModeUnknownYear);
}

void CAddPrefDlg::OnBoxLeft(QComboBox* box)
{
    if (box == ui_->readingCombo)
        takeReading();
    else
        takeBox(box);
}

int CAddPrefDlg::typedEntry(QComboBox* box) const
{
    const QString text = box->currentText().trimmed();
    if (text.isEmpty())
        return 0;
    // The list's own wording is tried first, then for a day or month the spellings the date
    // readers know, and a mere beginning last, so that a short text is not taken for the first
    // entry it happens to begin.
    if (const int index = box->findText(text, Qt::MatchExactly); index >= 0)
        return index + 1;
    if (box == ui_->dayCombo || box == ui_->monthCombo)
        if (const int entry = box == ui_->dayCombo ? entryOfDay(text) : entryOfMonthName(text))
            return entry;
    // Letter case does not matter here, as MatchStartsWith is given without MatchCaseSensitive. No
    // match is -1, which the added one turns into 0.
    return box->findText(text, Qt::MatchStartsWith) + 1;
}

void CAddPrefDlg::refuseBox(QComboBox* box, const QString& words, int icon) const
{
    ShowDateRefusal(box->lineEdit(), words, icon);
}

// An emptied box leaves a date as it was, and shows it again; without a
// date its part is gone, and OK says so.
bool CAddPrefDlg::takeBox(QComboBox* box)
{
    const bool dayBox = box == ui_->dayCombo;
    if (box->currentText().trimmed().isEmpty()) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
        if (hasDate())
            SyncDayAndMonth();
        else if (dayBox)
            boxesDay_.day = 0;
        else
            boxesDay_.month = 0;
        return true;
    }
    const int entry = typedEntry(box);
    if (entry == 0) {
        // Typing here means a day of unknown year, which OK will not take.
        SetMode(ModeUnknownYear);
        refuseBox(box, prefText(dayBox ? "PREF_DAY_NOT_TAKEN" : "PREF_MONTH_NOT_TAKEN"), IDI_WARNING);
        return false;
    }
    // Selecting the entry replaces the typed spelling by the list's own. From there a typed entry
    // takes the same path as a picked one, including the change of mode.
    box->setCurrentIndex(entry - 1);
    if (dayBox)
        OnDayChosen(entry);
    else
        OnMonthChosen(entry);
    return true;
}

bool CAddPrefDlg::takeReading()
{
    QComboBox* box = ui_->readingCombo;
    if (box->currentText().trimmed().isEmpty()) {
        // An empty box is accepted here, since the user may just be passing through; OnOK refuses
        // the resulting index -1 when a reading is needed.
        box->setCurrentIndex(-1);
        return true;
    }
    const int entry = typedEntry(box);
    if (entry == 0) {
        refuseBox(box, prefText("PREF_READING_NOT_TAKEN"), IDI_WARNING);
        return false;
    }
    box->setCurrentIndex(entry - 1);
    return true;
}

bool CAddPrefDlg::confirmDayAndMonth()
{
    // Both boxes are read again, as a text may have been refused or emptied since. This also
    // clears a month code from a loaded row that the box could not show: the box is empty, so
    // takeBox sets the month to 0 and the check below catches it.
    if (!takeBox(ui_->dayCombo) || !takeBox(ui_->monthCombo))
        return false;
    if (hasDate()) // a day of the calendar, with its month
        return true;
    if (boxesDay_.day == 0 || boxesDay_.month == 0) {
        // With both parts missing the day is asked for first.
        const bool noDay = boxesDay_.day == 0;
        refuseBox(noDay ? ui_->dayCombo : ui_->monthCombo, prefText(noDay ? "PREF_NO_DAY" : "PREF_NO_MONTH"), IDI_ERROR);
        return false;
    }
    // The year is unknown, so the day is held against the longest the month can be in any year: 30
    // Tevet is refused, as Tevet has 29 days.
    if (boxesDay_.day > PersonalDates::LongestRecurringMonth(boxesDay_.month)) {
        const QString month = ui_->monthCombo->itemText(entryOfCode(boxesDay_.month) - 1);
        refuseBox(ui_->dayCombo, prefText("PREF_NO_SUCH_DAY").arg(month), IDI_ERROR);
        return false;
    }
    return true;
}

// ---- the row ----

void CAddPrefDlg::LoadRow()
{
    SetWindowText(Translate(QStringLiteral("MemberPrefs"), QStringLiteral("UPDATE_PREF")));
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    // The LEFT JOIN still finds the row when its member is gone from the table, with the names
    // empty. Rows whose pref lies between -99 and -1 are not loaded.
    const SQLite::TablePtr rows = db->Query(
        FormatC("SELECT member_prefs.*, members.fname AS fname, members.lname AS lname, members.mname AS mname FROM "
                "member_prefs LEFT JOIN members ON member_prefs.member_id = members.id WHERE member_prefs.id=%d AND "
                "(member_prefs.pref>-1 OR member_prefs.pref<=-100)",
            rowId));
    if (!rows || !rows->ResetRow())
        return;
    const auto value = [&rows](const char* column) { return rows->Value(QLatin1String(column)); };
    SetDlgItemText(MemberIdEdit, value("member_id"));
    ui_->lastNameEdit->SetTextQuietly(value("lname"));
    ui_->firstNameEdit->SetTextQuietly(value("fname"));
    SetDlgItemText(MiddleName, value("mname"));
    SetDlgItemText(Comment, value("comment"));
    memberId = value("member_id").toInt();
    // OnOK writes a year only for a date that falls once, so a stored year is what marks one.
    CheckDlgButton(OneTime, value("hebyear").isEmpty() ? BST_UNCHECKED : BST_CHECKED);
    const qint64 pref = value("pref").toLongLong();
    const int kind = ui_->kindCombo->findData(PreferenceKindOf(pref));
    // A kind that is no longer in the list is not found, and the first kind is selected instead of
    // none.
    ui_->kindCombo->setCurrentIndex(qMax(0, kind));
    const int hebmonth = value("hebmonth").toInt();
    const int hebday = value("hebday").toInt();
    if (const std::optional<CivilDate> date = MemberRecord::ReadStoredDate(value("date"))) {
        SetDate(*date);
        ShowDate();
    } else {
        // Order matters: ClearDate resets boxesDay_ and ShowDate selects the date mode, so the
        // row's day, month and mode are put in after them. A stored day of 0 gives index -1, an
        // empty box.
        ClearDate();
        ShowDate();
        boxesDay_.day = std::uint8_t(hebday);
        boxesDay_.month = std::uint8_t(hebmonth);
        ui_->dayCombo->setCurrentIndex(hebday - 1);
        ui_->monthCombo->setCurrentIndex(entryOfCode(hebmonth) - 1);
        SetMode(hebmonth == PersonalDates::MevarchimMonth ? ModeMevarchim : ModeUnknownYear);
    }
    // Readings are stored downwards from ReadingPreference(0): a pref three below it is reading 3.
    // Such a row has no date, so the branch above has just set another mode and may have replaced
    // the kind; selecting the reading mode last puts both right.
    if (pref <= PersonalDates::ReadingPreference(0)) {
        SetMode(ModeReading);
        ui_->readingCombo->setCurrentIndex(ui_->readingCombo->findData(int(PersonalDates::ReadingPreference(0) - pref)));
    }
}

// Each refusal says why at its field: a file that takes nothing, no member,
// no date, a day or month of unknown year missing or not taken, no reading;
// a statement that fails keeps the dialog open with what was typed.
void CAddPrefDlg::OnOK()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    // Read once, before the checks below, because takeBox can change the mode buttons while it
    // confirms the day and month.
    const int m = mode();
    if (!SQLite::Database::IsOpen(db)) {
        ShowSaveFailureBox(this);
        return;
    }
    // The number is taken first, since that may set memberId; a value below 1, such as the initial
    // -1, means no member was chosen.
    if (!OnMemberIdDone() || memberId < 1) {
        ShowNoMemberChosen(ui_->memberIdEdit);
        return;
    }
    if (m == ModeDate && !dates_->confirmHeld())
        return;
    qint64 pref = ui_->kindCombo->currentData().toLongLong();
    // The comment is the user's own text and is set between single quotes in the statement, hence
    // SqlQuote.
    const QString comment = SqlQuote(GetDlgItemText(Comment).trimmed());
    QString date;
    // Goes into the statement without quotes, so that it is SQL's NULL and not a text.
    QString hebyear = QStringLiteral("null");
    int hebmonth = 0;
    int hebday = 0;
    if (m == ModeDate) {
        const HebrewDate hebrew = hebrewDate();
        date = MemberRecord::StoredDate(civilDate());
        hebday = hebrew.day;
        // A date that falls once keeps its year and the month's number in that year, 8 for Nisan
        // 5784. One that recurs keeps no year, so its month is encoded in a form that stands
        // without one.
        if (IsDlgButtonChecked(OneTime) == BST_CHECKED) {
            hebyear = QString::number(hebrew.year);
            hebmonth = hebrew.month;
        } else {
            hebmonth = PersonalDates::EncodeRecurringMonth(hebrew);
        }
    } else if (m == ModeUnknownYear) {
        if (!confirmDayAndMonth())
            return;
        const HebrewDate hebrew = hebrewDate();
        hebday = hebrew.day;
        // A month taken from the boxes alone is already a code and must not be encoded again. The
        // date stays empty, which is how LoadRow later knows the row for one without a date.
        hebmonth = hasDate() ? PersonalDates::EncodeRecurringMonth(hebrew) : hebrew.month;
    } else if (m == ModeMevarchim) {
        hebmonth = PersonalDates::MevarchimMonth;
    }
    if (m == ModeReading || pref == PersonalDates::ReadingPreference(0)) {
        if (!takeReading())
            return;
        const int reading = ui_->readingCombo->currentIndex();
        if (reading < 0) {
            refuseBox(ui_->readingCombo, prefText("PREF_NO_READING"), IDI_ERROR);
            return;
        }
        // The reading replaces the kind, and whatever the branches above collected is emptied, as
        // a reading's row carries neither a date nor a day and month.
        pref = PersonalDates::ReadingPreference(ui_->readingCombo->itemData(reading).toInt());
        date.clear();
        hebyear = QStringLiteral("null");
        hebmonth = hebday = 0;
    }
    // FormatC's %s takes char pointers, and these arrays own the bytes until the statement is
    // built.
    const QByteArray d = date.toUtf8(), c = comment.toUtf8(), y = hebyear.toUtf8();
    const QString sql = rowId >= 1
        ? FormatC("UPDATE member_prefs SET member_id=%d, date='%s', pref=%I64d, comment='%s', hebyear=%s, "
                  "hebmonth=%d, hebday=%d WHERE id=%d",
            memberId, d.constData(), pref, c.constData(), y.constData(), hebmonth, hebday, rowId)
        : FormatC("INSERT INTO member_prefs (member_id, date, pref, comment, hebyear, hebmonth, hebday) VALUES (%d, "
                  "'%s', %I64d, '%s', %s, %d, %d)",
            memberId, d.constData(), pref, c.constData(), y.constData(), hebmonth, hebday);
    if (db->Execute(sql) != 0) {
        ShowSaveFailureBox(this);
        return;
    }
    if (rowId < 1)
        rowId = int(db->GetLastInsertRowId());
    SaveDropDownSize(ui_->lastNameEdit, kDropDownName, db);
    SaveDropDownSize(ui_->firstNameEdit, kDropDownName, db);
    EndDialog(IDOK);
}
