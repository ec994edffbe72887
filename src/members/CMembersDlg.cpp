#include "members/CMembersDlg.h"

#include "app/CVelmo2App.h"
#include "app/ProductTitle.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "ui/TypedHebrewDate.h"
#include "calendar/HebrewDateText.h"
#include "calendar/WeeklyReadings.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/PictureBlob.h"
#include "members/CSearchMemberDlg.h"
#include "members/DeleteMember.h"
#include "members/FieldBalloon.h"
#include "members/MemberFeeText.h"
#include "members/MemberNavigation.h"
#include "members/MemberPicture.h"
#include "members/MemberRecord.h"
#include "members/MemberSave.h"
#include "platform/FormatC.h"
#include "platform/LeadingNumber.h"
#include "platform/widgets/CBalloonHelp.h"
#include "platform/widgets/CButtonST.h"
#include "ui/CChkListBox.h"
#include "ui/CEditDate.h"
#include "ui/RefusedDateReminder.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CStaticBmp.h"
#include "ui/ChooseFileToOpen.h"
#include "ui/FileFilters.h"
#include "ui/ListHelpers.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CMembersDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include "core/SectionTexts.h"

namespace {


// Split reading codes that only the combined place of readings lists.
constexpr int kFirstSplitReading = 76;
constexpr int kLastSplitReading = 98;
constexpr int kReadingCount = 123;

bool readsEnglish() { return LanguageDocument::code != QLatin1String("he"); }

// The edit's integer as the save and the relatives read it: leading digits, none 0.
int idFieldValue(const QString& text) { return LeadingInteger(text.trimmed()); }

} // namespace

CMembersDlg::CMembersDlg(QWidget* parent, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CMembersDlg, parent), ui_(std::make_unique<Ui::CMembersDlg>()), database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    placeholderBitmap = MemberPlaceholderPicture();
    onCommand(Search, &CMembersDlg::OnSearch);
    onCommand(FeeDefinitions, &CMembersDlg::OnFeeDefinitions);
    onCommand(Preferences, &CMembersDlg::OnPreferences);
    onCommand(PrefixSuffixBulk, &CMembersDlg::OnPrefixSuffixBulk);
    onCommand(QueuesBulk, &CMembersDlg::OnQueuesBulk);
    onCommand(Children, &CMembersDlg::OnChildren);
    onCommand(CopyToChildren, &CMembersDlg::OnCopyToChildren);
    onCommand(Back, &CMembersDlg::OnBack);
    onCommand(Forward, &CMembersDlg::OnForward);
    onCommand(New, &CMembersDlg::OnNew);
    onCommand(Save, [this] { SaveMember(); });
    onCommand(Delete, &CMembersDlg::OnDeleteMember);
    onCommand(LoadPicture, &CMembersDlg::OnLoadPicture);
    onCommand(RemovePicture, &CMembersDlg::OnRemovePicture);
    onCommand(BirthPick, [this] { OnPickDate(true); });
    onCommand(WeddingPick, [this] { OnPickDate(false); });
    onCommand(PartnerBirthPick, &CMembersDlg::OnPickPartnerBirth);
    onCommand(BirthAfterSunset, [this] { OnCivilDateDone(true); });
    onCommand(WeddingAfterSunset, [this] { OnCivilDateDone(false); });
    for (int radio : {Male, Female})
        onCommand(radio, [this] { ShowMitzvaDates(); });
    for (int radio : {SortById, SortByLastName, SortByFirstName})
        onCommand(radio, [this, radio] {
            sortOrder = radio - SortById;
            AfxGetApp()->settings.MembersIndex_SortBy = sortOrder;
        });
    connect(ui_->birthCivilEdit, &QLineEdit::editingFinished, this, [this] { OnCivilDateDone(true); });
    connect(ui_->weddingCivilEdit, &QLineEdit::editingFinished, this, [this] { OnCivilDateDone(false); });
    connect(ui_->birthHebrewEdit, &QLineEdit::editingFinished, this, [this] { OnHebrewDateDone(true); });
    connect(ui_->weddingHebrewEdit, &QLineEdit::editingFinished, this, [this] { OnHebrewDateDone(false); });
    RemindRefusedHebrewDate(ui_->birthHebrewEdit);
    RemindRefusedHebrewDate(ui_->weddingHebrewEdit);
    connect(ui_->partnerBirthEdit, &QLineEdit::editingFinished, this, [this] {
        if (ui_->partnerBirthEdit->IsBlank())
            ui_->partnerBirthEdit->ShowEmptyMask();
    });
    connect(ui_->readingCombo->lineEdit(), &QLineEdit::editingFinished, this, &CMembersDlg::OnReadingDone);
    connect(ui_->memberIdEdit, &QLineEdit::editingFinished, this, &CMembersDlg::OnMemberIdDone);
    for (int name : {LastName, FirstName, MiddleName})
        connect(qobject_cast<QLineEdit*>(item(name)), &QLineEdit::editingFinished, this, [this, name] { TidyName(name); });
    connect(ui_->feeCombo, &QComboBox::activated, this, &CMembersDlg::OnFeeChosen);
    for (QWidget* child : body()->findChildren<QWidget*>())
        child->installEventFilter(this);
    connectRelatives();
    watchEdits();
}

// Closing moves the focus out of an edit, which must no longer reach this
// half-destroyed window.
CMembersDlg::~CMembersDlg()
{
    for (QObject* control : body()->findChildren<QObject*>()) {
        disconnect(control, nullptr, this, nullptr);
        control->removeEventFilter(this);
    }
}

CEditDate* CMembersDlg::dateEdit(int id) const { return dynamic_cast<CEditDate*>(item(id)); }

void CMembersDlg::watchEdits()
{
    auto touch = [this] {
        if (!loading_)
            modified = true;
    };
    // Every change of a text, not only one typed: the date masks write their
    // own text as keys come, and a screen reader sets the text whole. The
    // window's own filling happens while loading.
    for (QLineEdit* edit : body()->findChildren<QLineEdit*>())
        if (!edit->isReadOnly() && edit != ui_->memberIdEdit) // typing an id asks for another member
            connect(edit, &QLineEdit::textChanged, this, touch);
    for (int box : {Male, Female, Married, ChildStatus, Deceased, BirthAfterSunset, WeddingAfterSunset})
        connect(qobject_cast<QAbstractButton*>(item(box)), &QAbstractButton::clicked, this, touch);
    connect(ui_->statusCombo, &QComboBox::activated, this, touch);
    connect(ui_->readingCombo, &QComboBox::activated, this, touch);
    connect(ui_->queueList, &CChkListBox::tickChanged, this, touch);
}

bool CMembersDlg::OnInitDialog()
{
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    for (int id : {BirthCivil, WeddingCivil, PartnerBirth}) {
        ApplyDateFormat(dateEdit(id));
        dateEdit(id)->ShowEmptyMask();
    }
    fitHebrewDateFields();
    for (const char* tribe : {"ISRAEL", "LEVI", "COHEN"})
        ui_->statusCombo->addItem(Translate(QStringLiteral("Velmo2"), QLatin1String(tribe)));
    FillFeeCombo();
    FillReadingList();
    FillQueueList();
    const int opening = memberId; // as the caller asked
    ClearRecord();
    if (opening > 0)
        LoadMember(opening);
    sortOrder = qBound(0, AfxGetApp()->settings.MembersIndex_SortBy, 2);
    CheckDlgButton(SortById + sortOrder, BST_CHECKED);
    modified = false;
    return true;
}

// The English form ("11th in Teveth, year 5741") is longer than the Hebrew
// one: each Hebrew date field is wide enough for the longest date of a year.
void CMembersDlg::fitHebrewDateFields()
{
    for (int id : {BirthHebrew, MitzvaHebrew, WeddingHebrew}) {
        auto* edit = qobject_cast<QLineEdit*>(item(id));
        int widest = 0;
        for (int month = 1; month <= 13; ++month) {
            for (int day : {22, 23, 28}) {
                const QString shown = FormatHebrewDate(HebrewDate(day, month, 5784));
                widest = std::max(widest, edit->fontMetrics().horizontalAdvance(shown));
            }
        }
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        edit->setMinimumWidth(
            edit->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, QSize(widest + 8, 0), edit).width());
    }
}

void CMembersDlg::FillFeeCombo()
{
    QComboBox* combo = ui_->feeCombo;
    combo->clear();
    combo->addItem(QStringLiteral("-%1-").arg(global("NONE")), NoFee);
    combo->addItem(QStringLiteral("-%1-").arg(members("MULTI_FEES")), SeveralFees);
    QSet<qint64> fees;
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (SQLite::Database::IsOpen(db)) {
        const int currency = AfxGetApp()->settings.CurrencyType;
        SQLite::TablePtr rows = db->Query(QStringLiteral("select * from member_fees"));
        for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow()) {
            const qint64 id = rows->Value(QStringLiteral("id")).toLongLong();
            fees << id;
            combo->addItem(MemberFeeEntryText(rows->Value(QStringLiteral("desc")),
                               rows->Value(QStringLiteral("amount")), currency),
                id);
        }
    }
    combo->setCurrentIndex(0);
    for (QList<qint64>* list : {&feeChoice.memberFeeIds, &feeChoice.feesToAdd, &feeChoice.feesToRemove})
        list->removeIf([&fees](qint64 id) { return !fees.contains(id); });
}

void CMembersDlg::FillReadingList()
{
    const int place = GetParashaMode();
    QComboBox* combo = ui_->readingCombo;
    combo->clear();
    for (int code = 0; code < kReadingCount; ++code) {
        if (place != 0 && code >= kFirstSplitReading && code <= kLastSplitReading)
            continue;
        combo->addItem(QString::fromUtf16(ParashaName(code, readsEnglish(), place)), code);
    }
    combo->setCurrentIndex(-1);
}

void CMembersDlg::FillQueueList()
{
    CChkListBox* list = ui_->queueList;
    list->ResetContent();
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    SQLite::TablePtr rows = db->Query(QStringLiteral("select * from queue_type"));
    for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow())
        list->AddString(rows->Value(QStringLiteral("desc")), rows->Value(QStringLiteral("id")).toLongLong());
}

// The record as New leaves it: nothing held, every field empty.
void CMembersDlg::ClearRecord()
{
    loading_ = true;
    memberId = -1;
    SetDlgItemText(MemberIdField, global("NEW"));
    ui_->statusCombo->setCurrentIndex(0);
    ui_->feeCombo->setCurrentIndex(0);
    for (QLineEdit* edit : body()->findChildren<QLineEdit*>())
        if (edit != ui_->memberIdEdit && edit->parent() != ui_->readingCombo)
            edit->clear();
    for (int id : {BirthCivil, WeddingCivil, PartnerBirth})
        dateEdit(id)->ShowEmptyMask();
    ui_->readingCombo->setCurrentIndex(-1);
    ui_->readingCombo->setEditText(QString());
    for (int link : {GuestOfLink, FatherLink, MotherLink, PartnerLink})
        SetDlgItemText(link, QString());
    CheckDlgButton(Male, BST_CHECKED);
    for (int box : {Married, ChildStatus, Deceased, BirthAfterSunset, WeddingAfterSunset})
        CheckDlgButton(box, BST_UNCHECKED);
    ui_->queueList->ClearChecks();
    hasBirthDate = hasWeddingDate = birthAfterSunset = weddingAfterSunset = false;
    hasPicture = false;
    ShowPicture();
    loadedPartnerId = -1;
    loadedLastName.clear();
    feeChoice = MemberFeeChoice();
    modified = false;
    loading_ = false;
}

void CMembersDlg::OnNew()
{
    if (PromptSaveChanges())
        return;
    ClearRecord();
}

bool CMembersDlg::LoadMember(int id)
{
    if (id == MemberRecord::GuestId) {
        CMessageBoxDlg(this).Show(members("CANT_PICK_UP_GUEST"), QString(), CMessageBoxDlg::Ok);
        return false;
    }
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return false;
    SQLite::TablePtr rows = db->Query(FormatC(
        "SELECT fname, lname, mname, prefix, suffix, idnum, phone, cellphone, email, city, state, country, address, "
        "zip, birth, birth_as, mitzva, parasha, parasha_id, wedding, wedding_as,sex, married, is_child_status, dead, "
        "status, father_id, mother_id, partner_id, guestof_id, father_name, mother_name, partner_name, "
        "partner_mother_name, partner_father_name, partner_birth, guestof_name, comment FROM members WHERE id=%d AND "
        "deleted=0",
        id));
    if (!rows || !rows->ResetRow())
        return false;
    const SQLite::Table& r = *rows;
    auto value = [&r](const char* column) { return r.Value(QLatin1String(column)); };
    loading_ = true;
    memberId = id;
    SetDlgItemText(MemberIdField, QString::number(id));
    const std::pair<int, const char*> texts[] = {{FirstName, "fname"}, {LastName, "lname"}, {MiddleName, "mname"},
        {Prefix, "prefix"}, {Suffix, "suffix"}, {IdNumber, "idnum"}, {Phone, "phone"}, {Cellphone, "cellphone"},
        {Email, "email"}, {City, "city"}, {State, "state"}, {Country, "country"}, {Address, "address"},
        {Zip, "zip"}, {Comment, "comment"}};
    for (const auto& [field, column] : texts)
        SetDlgItemText(field, value(column));
    loadedLastName = value("lname");
    CheckDlgButton(value("sex").toInt() == 1 ? Female : Male, BST_CHECKED);

    birthAfterSunset = value("birth_as").toInt() == 1;
    CheckDlgButton(BirthAfterSunset, birthAfterSunset);
    if (const auto birth = MemberRecord::ReadStoredDate(value("birth")))
        HoldDate(true, *birth, CivilToHebrew(*birth));
    else
        ClearHeldDate(true);
    const int reading = value("parasha_id").isEmpty() ? -1 : value("parasha_id").toInt();
    ui_->readingCombo->setCurrentIndex(reading < 0 ? -1 : ui_->readingCombo->findData(reading));
    ui_->readingCombo->setEditText(value("parasha"));

    weddingAfterSunset = value("wedding_as").toInt() == 1;
    CheckDlgButton(WeddingAfterSunset, weddingAfterSunset);
    if (const auto wedding = MemberRecord::ReadStoredDate(value("wedding")))
        HoldDate(false, *wedding, CivilToHebrew(*wedding));
    else
        ClearHeldDate(false);

    CheckDlgButton(Married, value("married").toInt() == 1);
    CheckDlgButton(ChildStatus, value("is_child_status").toInt() == 1);
    CheckDlgButton(Deceased, value("dead").toInt() == 1);
    ui_->statusCombo->setCurrentIndex(qBound(0, value("status").toInt(), 2));

    // Linked relatives go through the setters, which warn about one deleted since.
    const struct {
        Relation relation;
        const char *idColumn, *nameColumn;
    } relatives[] = {{Relation::Father, "father_id", "father_name"}, {Relation::Mother, "mother_id", "mother_name"},
        {Relation::GuestOf, "guestof_id", "guestof_name"}, {Relation::Partner, "partner_id", "partner_name"}};
    for (const auto& r : relatives)
        clearRelation(fieldsOf(r.relation));
    SetDlgItemText(PartnerMotherName, value("partner_mother_name"));
    SetDlgItemText(PartnerFatherName, value("partner_father_name"));
    for (const auto& r : relatives) {
        const int linked = MemberRecord::LinkOf(value(r.idColumn));
        if (MemberRecord::IsLink(linked))
            SetRelation(r.relation, linked);
        else
            SetDlgItemText(fieldsOf(r.relation).name, value(r.nameColumn));
    }
    if (const auto partnerBirth = MemberRecord::ReadStoredDate(value("partner_birth")))
        dateEdit(PartnerBirth)->SetDate(partnerBirth->day, partnerBirth->month, partnerBirth->year);
    else
        dateEdit(PartnerBirth)->ShowEmptyMask();
    const int partner = MemberRecord::LinkOf(value("partner_id"));
    loadedPartnerId = partner;

    pictureBitmap = LoadBitmapBlob(db, FormatC("SELECT picture FROM members WHERE id=%d AND deleted=0", id));
    hasPicture = !pictureBitmap.isNull();
    ShowPicture();

    feeChoice = MemberFeeChoice();
    SQLite::TablePtr fees = db->Query(FormatC("select fee_id from fees_members where member_id=%d", id));
    for (bool more = fees && fees->ResetRow(); more; more = fees->NextRow())
        feeChoice.memberFeeIds << fees->Value(0).toLongLong();
    ShowFeeChoice();

    ui_->queueList->ClearChecks();
    SQLite::TablePtr queues
        = db->Query(FormatC("select queue_type_id from members_queue_type where member_id=%d", id));
    for (bool more = queues && queues->ResetRow(); more; more = queues->NextRow()) {
        const int entry = ui_->queueList->FindData(queues->Value(0).toLongLong());
        if (entry >= 0)
            ui_->queueList->SetCheck(entry, true);
    }
    modified = false;
    showTextStarts();
    loading_ = false;
    return true;
}

void CMembersDlg::Navigate(bool forward)
{
    if (PromptSaveChanges())
        return;
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    SQLite::TablePtr rows = db->Query(MemberNavigationQuery(sortOrder, forward, memberId));
    if (rows && rows->ResetRow() && !rows->Value(0).isEmpty())
        LoadMember(rows->Value(0).toInt());
}

void CMembersDlg::OnBack() { Navigate(false); }
void CMembersDlg::OnForward() { Navigate(true); }

bool CMembersDlg::PromptSaveChanges()
{
    if (!modified)
        return false;
    switch (CMessageBoxDlg(this).Show(global("SAVE_PROMPT"), QString(), CMessageBoxDlg::YesNoCancel)) {
    case IDYES:
        return !SaveMember();
    case IDNO:
        modified = false;
        return false;
    default:
        return true;
    }
}

void CMembersDlg::OnCancel()
{
    if (!PromptSaveChanges())
        EndDialog(IDCANCEL);
}

// ---- dates ----

CMembersDlg::DatePairIds CMembersDlg::idsOf(bool birth)
{
    return birth ? DatePairIds {BirthCivil, BirthHebrew, BirthAfterSunset}
                 : DatePairIds {WeddingCivil, WeddingHebrew, WeddingAfterSunset};
}

CMembersDlg::HeldDate CMembersDlg::held(bool birth)
{
    return birth ? HeldDate {birthDate, birthHebrew, hasBirthDate, birthAfterSunset}
                 : HeldDate {weddingDate, weddingHebrew, hasWeddingDate, weddingAfterSunset};
}

// Holds the pair with the box as it stands: the Hebrew date is the civil
// day's own, or the next one after sunset.
void CMembersDlg::HoldDate(bool birth, CivilDate civil, HebrewDate hebrew)
{
    HeldDate h = held(birth);
    h.afterSunset = IsDlgButtonChecked(idsOf(birth).afterSunset);
    h.civil = civil;
    h.hebrew = h.afterSunset ? NextHebrewDay(hebrew) : hebrew;
    h.has = true;
    ShowHeldDate(birth);
    if (birth)
        ShowMitzvaDates();
}

void CMembersDlg::ShowHeldDate(bool birth)
{
    const HeldDate h = held(birth);
    const DatePairIds ids = idsOf(birth);
    dateEdit(ids.civil)->SetDate(h.civil.day, h.civil.month, h.civil.year);
    SetDlgItemText(ids.hebrew, FormatHebrewDate(h.hebrew));
    if (auto* hebrewDate = qobject_cast<QLineEdit*>(item(ids.hebrew)))
        hebrewDate->setCursorPosition(0); // a long date shows its day first
}

// A text wider than its field (an e-mail address, a Hebrew date) shows its
// start, not its end: after it is loaded, re-shown or saved.
void CMembersDlg::showTextStarts()
{
    for (QLineEdit* edit : body()->findChildren<QLineEdit*>())
        edit->setCursorPosition(0);
}

void CMembersDlg::ClearHeldDate(bool birth)
{
    HeldDate h = held(birth);
    h.has = false;
    const DatePairIds ids = idsOf(birth);
    dateEdit(ids.civil)->ShowEmptyMask();
    SetDlgItemText(ids.hebrew, QString());
    if (birth) {
        SetDlgItemText(MitzvaCivil, QString());
        SetDlgItemText(MitzvaHebrew, QString());
    }
}

void CMembersDlg::OnCivilDateDone(bool birth)
{
    CEditDate* edit = dateEdit(idsOf(birth).civil);
    if (edit->IsBlank()) {
        ClearHeldDate(birth);
        return;
    }
    // A text that is no day was refused by the edit as it was left: the
    // member keeps the date held, and saving waits until the text reads.
    const std::optional<CivilDate> read = edit->TypedDate();
    if (!read)
        return;
    const CivilDate typed = *read;
    const HeldDate h = held(birth);
    const bool sunset = IsDlgButtonChecked(idsOf(birth).afterSunset);
    if (h.has && typed == h.civil && sunset == h.afterSunset) {
        ShowHeldDate(birth);
        return;
    }
    HoldDate(birth, typed, CivilToHebrew(typed));
    if (birth)
        SelectMitzvaReading();
}

void CMembersDlg::OnHebrewDateDone(bool birth)
{
    const DatePairIds ids = idsOf(birth);
    const QString text = GetDlgItemText(ids.hebrew).trimmed();
    if (text.isEmpty()) {
        if (held(birth).has)
            ClearHeldDate(birth);
        return;
    }
    const std::optional<HebrewDate> parsed = ReadTypedHebrewDate(text);
    if (!parsed) {
        // The member keeps the date held; saving waits until the text reads.
        RefuseTypedHebrewDate(item(ids.hebrew));
        return;
    }
    const HeldDate h = held(birth);
    const bool sunset = IsDlgButtonChecked(ids.afterSunset);
    if (!h.has || !(*parsed == h.hebrew) || sunset != h.afterSunset) {
        // The parsed day is the Hebrew date itself; after sunset the civil day before.
        CivilDate civil = HebrewToCivil(*parsed);
        if (sunset)
            civil = PrevCivilDay(civil);
        HoldDate(birth, civil, CivilToHebrew(civil));
        if (birth)
            SelectMitzvaReading();
    } else if (!dateEdit(ids.civil)->IsRefused()) {
        // The day held, shown again in its own words; a civil text refused
        // beside it stays to be corrected.
        ShowHeldDate(birth);
    }
}

// The record is saved with the dates its fields show: a field still being
// typed in (Escape and Enter leave none) or given its text by a screen reader
// has not been left, and the pair would keep the day held before.
void CMembersDlg::takeShownDates()
{
    for (bool birth : {true, false}) {
        const HeldDate h = held(birth);
        CEditDate* civil = dateEdit(idsOf(birth).civil);
        const std::optional<CivilDate> typed = civil->TypedDate();
        if (civil->IsBlank() ? h.has : !(typed && h.has && *typed == h.civil)) {
            OnCivilDateDone(birth);
            continue;
        }
        const QString hebrew = GetDlgItemText(idsOf(birth).hebrew).trimmed();
        const std::optional<HebrewDate> read = ReadTypedHebrewDate(hebrew);
        if (hebrew.isEmpty() ? h.has : !(read && h.has && *read == h.hebrew))
            OnHebrewDateDone(birth);
    }
}

// A date text that does not read is never saved as the date held before
// it: the save waits, and the field says why.
bool CMembersDlg::DatesRead()
{
    for (int id : {BirthCivil, WeddingCivil, PartnerBirth}) {
        if (CEditDate* edit = dateEdit(id); edit->IsRefused()) {
            edit->ShowRefusal();
            return false;
        }
    }
    for (bool birth : {true, false}) {
        const int id = idsOf(birth).hebrew;
        const QString text = GetDlgItemText(id).trimmed();
        if (!text.isEmpty() && !ReadTypedHebrewDate(text)) {
            RefuseTypedHebrewDate(item(id));
            return false;
        }
    }
    return true;
}

void CMembersDlg::OnPickDate(bool birth)
{
    const HeldDate h = held(birth);
    CivilDate day = TodayCivilDate();
    if (h.has)
        day = h.afterSunset ? NextCivilDay(h.civil) : h.civil;
    if (!DatePicker || !DatePicker(this, day))
        return;
    const bool sunset = IsDlgButtonChecked(idsOf(birth).afterSunset);
    const CivilDate civil = sunset ? PrevCivilDay(day) : day;
    HoldDate(birth, civil, CivilToHebrew(civil));
    if (birth)
        SelectMitzvaReading();
    modified = true;
}

void CMembersDlg::OnPickPartnerBirth()
{
    CEditDate* edit = dateEdit(PartnerBirth);
    CivilDate day = TodayCivilDate();
    if (!edit->IsBlank())
        edit->GetDate(day.day, day.month, day.year);
    const QString before = edit->text();
    PickDateIntoEdit(this, PartnerBirth, day);
    if (edit->text() != before)
        modified = true;
}

void CMembersDlg::ShowMitzvaDates()
{
    if (!hasBirthDate) {
        SetDlgItemText(MitzvaCivil, QString());
        SetDlgItemText(MitzvaHebrew, QString());
        ui_->readingCombo->setCurrentIndex(-1);
        return;
    }
    const HebrewDate mitzva = AddHebrewYears(birthHebrew, IsDlgButtonChecked(Male) ? 13 : 12);
    SetDlgItemText(MitzvaHebrew, FormatHebrewDate(mitzva));
    SetDlgItemText(MitzvaCivil, FormatCivilDate(HebrewToCivil(mitzva)));
}

// The reading of the week of the bar or bat mitzvah, by the same age as its date.
void CMembersDlg::SelectMitzvaReading()
{
    if (!hasBirthDate)
        return;
    const int place = GetParashaMode();
    const HebrewDate mitzva = AddHebrewYears(birthHebrew, IsDlgButtonChecked(Male) ? 13 : 12);
    const QString name
        = QString::fromUtf16(ParashaName(ParashaCodeOfHebrewDate(mitzva, place), readsEnglish(), place));
    ui_->readingCombo->setCurrentIndex(ui_->readingCombo->findText(name, Qt::MatchExactly));
}

void CMembersDlg::OnReadingDone()
{
    QComboBox* combo = ui_->readingCombo;
    const QString text = combo->currentText();
    if (text.isEmpty())
        return;
    const int entry = combo->findText(text, Qt::MatchStartsWith);
    combo->setCurrentIndex(entry);
    if (entry < 0)
        combo->setEditText(QString());
}

// ---- picture ----

void CMembersDlg::ShowPicture()
{
    CStaticBmp* frame = ui_->pictureFrame;
    if (hasPicture)
        frame->SetBitmap(pictureBitmap);
    else
        frame->SetTransparentBitmap(placeholderBitmap);
}

void CMembersDlg::OnLoadPicture()
{
    const QString path = ChooseFileToOpen(this, QString(), PictureFileFilters());
    if (path.isEmpty())
        return;
    QImage picture;
    int width = 0, height = 0;
    if (!LoadImageFileAsBitmap(path, picture, width, height))
        return;
    pictureBitmap = FitMemberPicture(picture);
    hasPicture = true;
    modified = true;
    ShowPicture();
}

void CMembersDlg::OnRemovePicture()
{
    if (!hasPicture)
        return;
    hasPicture = false;
    modified = true;
    ShowPicture();
}

// ---- save and delete ----

void CMembersDlg::showSaveBalloon(const QString& text)
{
    ShowFieldBalloon(item(Save), text, IDI_QUESTION);
}

bool CMembersDlg::collectSave(MemberSave& save) const
{
    MemberRow& r = save.row;
    r.fname = GetDlgItemText(FirstName).trimmed();
    r.lname = GetDlgItemText(LastName).trimmed();
    if (r.fname.isEmpty() || r.lname.isEmpty())
        return false;
    r.mname = GetDlgItemText(MiddleName).trimmed();
    r.prefix = GetDlgItemText(Prefix).trimmed();
    r.suffix = GetDlgItemText(Suffix).trimmed();
    r.idnum = GetDlgItemText(IdNumber);
    r.phone = GetDlgItemText(Phone);
    r.cellphone = GetDlgItemText(Cellphone);
    r.email = GetDlgItemText(Email);
    r.city = GetDlgItemText(City);
    r.state = GetDlgItemText(State);
    r.country = GetDlgItemText(Country);
    r.address = GetDlgItemText(Address);
    r.zip = GetDlgItemText(Zip);
    r.comment = GetDlgItemText(Comment);
    r.sex = IsDlgButtonChecked(Female) ? 1 : 0;
    r.birth = hasBirthDate ? MemberRecord::StoredDate(birthDate) : QString();
    r.birthAs = IsDlgButtonChecked(BirthAfterSunset) ? 1 : 0;
    if (hasBirthDate) {
        r.mitzva = MemberRecord::StoredDate(HebrewToCivil(AddHebrewYears(birthHebrew, r.sex == 1 ? 12 : 13)));
        save.birthHebrew = birthHebrew;
    }
    r.parasha = ui_->readingCombo->currentText();
    r.parashaId = ui_->readingCombo->currentIndex() < 0 ? -1 : ui_->readingCombo->currentData().toInt();
    r.wedding = hasWeddingDate ? MemberRecord::StoredDate(weddingDate) : QString();
    r.weddingAs = IsDlgButtonChecked(WeddingAfterSunset) ? 1 : 0;
    if (hasWeddingDate)
        save.weddingHebrew = weddingHebrew;
    r.married = IsDlgButtonChecked(Married);
    r.isChildStatus = IsDlgButtonChecked(ChildStatus);
    r.dead = IsDlgButtonChecked(Deceased);
    r.status = qMax(0, ui_->statusCombo->currentIndex());
    // A relative is linked by a typed id, else named in free text.
    auto relative = [this](int idField, int nameField, int& id, QString& name) {
        const QString idText = GetDlgItemText(idField).trimmed();
        id = idText.isEmpty() ? -1 : idFieldValue(idText);
        name = idText.isEmpty() ? GetDlgItemText(nameField) : QString();
    };
    relative(FatherId, FatherName, r.fatherId, r.fatherName);
    relative(MotherId, MotherName, r.motherId, r.motherName);
    relative(PartnerId, PartnerName, r.partnerId, r.partnerName);
    relative(GuestOfId, GuestOfName, r.guestofId, r.guestofName);
    r.partnerFatherName = GetDlgItemText(PartnerFatherName);
    r.partnerMotherName = GetDlgItemText(PartnerMotherName);
    CEditDate* partnerBirth = dateEdit(PartnerBirth);
    if (!partnerBirth->IsBlank()) {
        CivilDate day;
        partnerBirth->GetDate(day.day, day.month, day.year);
        r.partnerBirth = MemberRecord::StoredDate(day);
    }
    save.memberId = memberId;
    for (int i = 0; i < ui_->queueList->GetCount(); ++i) {
        save.listedQueues << ui_->queueList->GetItemData(i);
        if (ui_->queueList->GetCheck(i))
            save.tickedQueues << ui_->queueList->GetItemData(i);
    }
    if (hasPicture)
        save.picture = pictureBitmap;
    save.loadedPartnerId = loadedPartnerId;
    save.loadedLastName = loadedLastName;
    save.feesToAdd = feeChoice.feesToAdd;
    save.feesToRemove = feeChoice.feesToRemove;
    return true;
}

bool CMembersDlg::SaveMember()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    const auto tellFailure = [this] {
        if (const QString failure = SaveFailureText(); !failure.isEmpty())
            showSaveBalloon(failure);
        return false;
    };
    // A file that takes nothing is told before the fields are checked.
    if (!SQLite::Database::IsOpen(db))
        return tellFailure();
    takeShownDates();
    if (!DatesRead())
        return false;
    MemberSave save;
    if (!collectSave(save)) {
        showSaveBalloon(members("NO_FLNAME_ENTERED"));
        return false;
    }
    save.renameChildren = [this] { return CMessageBoxDlg::AskBeforeLoss(this, members("LAST_NAME_CHANGED")); };
    if (WriteMember(db, save) != 0)
        return tellFailure();
    memberId = save.memberId;
    SetDlgItemText(MemberIdField, QString::number(memberId));
    feeChoice.memberFeeIds << feeChoice.feesToAdd;
    feeChoice.feesToAdd.clear();
    feeChoice.feesToRemove.clear();
    modified = false;
    saved = true;
    showTextStarts();
    loadedLastName = save.row.lname;
    loadedPartnerId = save.row.partnerId > 0 ? save.row.partnerId : -1;
    return true;
}

void CMembersDlg::OnDeleteMember()
{
    if (memberId < 1)
        return;
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    if (!CMessageBoxDlg::AskBeforeLoss(this, members("DELETE_MEMBER_PROMPT")))
        return;
    if (DeleteMember(db, memberId).result != 0) {
        if (const QString failure = SaveFailureText(); !failure.isEmpty())
            CMessageBoxDlg(this).Show(failure, QString(), CMessageBoxDlg::Ok);
        return;
    }
    ClearRecord();
}
