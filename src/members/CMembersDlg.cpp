/*
 * Shows one member's record in a dialog, and loads, edits, saves and deletes it. A load fills the
 * controls from the members row, then the relatives, picture, fees and queues. A save goes the
 * other way: the controls are checked, gathered into a MemberSave and handed to WriteMember. Two
 * flags tie this together: modified says there are edits to lose, and loading_ keeps the window's
 * own filling from setting it. Whatever would replace or close the record asks PromptSaveChanges
 * first, except deletion, which has its own question. The partner values last shown are kept
 * aside, so that a save can tell which of them the user changed.
 */
#include "members/CMembersDlg.h"

#include "app/CVelmo2App.h"
#include "app/ProductTitle.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "ui/AskToSave.h"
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
#include "platform/widgets/CBalloonHelp.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/ControlNames.h"
#include "ui/CChkListBox.h"
#include "ui/CEditDate.h"
#include "ui/DateFieldPair.h"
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
// Codes run from 0 to 122. A list that leaves out the 23 split codes, 76 to 98, therefore has 100
// entries.
constexpr int kReadingCount = 123;

// Every language other than Hebrew gets the English reading names. The list and the lookup by name
// both go through here, so their texts agree.
bool readsEnglish() { return LanguageDocument::code != QLatin1String("he"); }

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
    onCommand(PartnerBirthPick, &CMembersDlg::OnPickPartnerBirth);
    // The bar or bat mitzvah falls 13 or 12 years after birth, so a change of sex moves its dates
    // at once.
    for (int radio : {Male, Female})
        onCommand(radio, [this] { ShowMitzvaDates(); });
    for (int radio : {SortById, SortByLastName, SortByFirstName})
        onCommand(radio, [this, radio] {
            // The three radio ids are consecutive, so the difference is the order itself:
            // SortByFirstName, 1307, less SortById, 1305, gives 2. Renumbering the ids would break
            // this. The choice goes into the settings straight away and is no edit of the record.
            sortOrder = radio - SortById;
            AfxGetApp()->settings.MembersIndex_SortBy = sortOrder;
        });
    birthDates_ = new DateFieldPair(this, ui_->birthCivilEdit, ui_->birthHebrewEdit, ui_->birthPickButton,
        DateFieldPair::Emptied::NoDate, qobject_cast<QAbstractButton*>(item(BirthAfterSunset)));
    weddingDates_ = new DateFieldPair(this, ui_->weddingCivilEdit, ui_->weddingHebrewEdit, ui_->weddingPickButton,
        DateFieldPair::Emptied::NoDate, qobject_cast<QAbstractButton*>(item(WeddingAfterSunset)));
    connect(birthDates_, &DateFieldPair::dateChanged, this, [this] { OnDateChosen(true); });
    connect(weddingDates_, &DateFieldPair::dateChanged, this, [this] { OnDateChosen(false); });
    // An edit left without a date gets its empty mask back, instead of staying bare.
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
    moveOnWithEnter({}); // also on what the window shows later
    connectRelatives();
    watchEdits();
}

// Closing moves the focus out of an edit, which must no longer reach this
// half-destroyed window.
CMembersDlg::~CMembersDlg()
{
    // Handlers that are lambdas go as well, because they were connected with this window as their
    // context object. The event filter is no connection and has to be taken off separately.
    for (QObject* control : body()->findChildren<QObject*>()) {
        disconnect(control, nullptr, this, nullptr);
        control->removeEventFilter(this);
    }
    for (bool birth : {true, false})
        disconnect(dates(birth), nullptr, this, nullptr);
}

// Gives null when the id belongs to a control of another kind. Callers use the result unchecked,
// so they must pass the id of a date edit.
CEditDate* CMembersDlg::dateEdit(int id) const { return dynamic_cast<CEditDate*>(item(id)); }

void CMembersDlg::watchEdits()
{
    // Looks at loading_ when the signal arrives, not when it is connected: code that fills fields
    // must hold loading_ true for as long as it writes.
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
    // Qt emits clicked and activated for the user's actions, not when code sets a mark or an
    // index, so these need no help from loading_. The sort radios are left out because they are
    // not part of the record.
    for (int box : {Male, Female, Married, ChildStatus, Deceased, BirthAfterSunset, WeddingAfterSunset})
        connect(qobject_cast<QAbstractButton*>(item(box)), &QAbstractButton::clicked, this, touch);
    connect(ui_->statusCombo, &QComboBox::activated, this, touch);
    connect(ui_->readingCombo, &QComboBox::activated, this, touch);
    connect(ui_->queueList, &CChkListBox::tickChanged, this, touch);
}

// The lists are filled before a member is loaded, because loading picks the reading, the queues
// and the fees out of them.
bool CMembersDlg::OnInitDialog()
{
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    ApplyDateFormat(ui_->partnerBirthEdit);
    ui_->partnerBirthEdit->ShowEmptyMask();
    // the bar mitzvah's civil date shows what the birth date gives, in a
    // field of its own kind: heard as the civil date, as the pairs above it
    SetKindOfValue(ui_->mitzvaCivilEdit, Translate(QStringLiteral("Global"), QStringLiteral("CIVIL_DATE")));
    fitHebrewDateFields();
    // The spouse's birth date keeps the width of the other civil dates: its
    // row's column is the relatives' names', in Hebrew narrower than a date.
    ui_->partnerBirthEdit->setMinimumWidth(ui_->birthCivilEdit->sizeHint().width());
    // The position in this list is the value stored in the status column: 0, 1 and 2 in this
    // order. Inserting or reordering entries would change the meaning of saved records.
    for (const char* tribe : {"ISRAEL", "LEVI", "COHEN"})
        ui_->statusCombo->addItem(Translate(QStringLiteral("Velmo2"), QLatin1String(tribe)));
    FillFeeCombo();
    FillReadingList();
    FillQueueList();
    // Kept aside because ClearRecord sets memberId to -1. If the member cannot be loaded, the
    // dialog stays on the empty new record.
    const int opening = memberId; // as the caller asked
    ClearRecord();
    if (opening > 0)
        LoadMember(opening);
    // A setting outside the three orders is pulled to the nearest one, 7 to 2 and -4 to 0, so that
    // the radio id worked out from it exists.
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
        // 5784 is a leap year, so all thirteen months exist in it. The sample days stay below 29
        // and so occur in every month.
        for (int month = 1; month <= 13; ++month) {
            for (int day : {22, 23, 28}) {
                const QString shown = FormatHebrewDate(HebrewDate(day, month, 5784));
                widest = std::max(widest, edit->fontMetrics().horizontalAdvance(shown));
            }
        }
        // The measured width covers the text alone. The style adds the frame and margins of a line
        // edit, and the 8 pixels leave a little room beside the text.
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        edit->setMinimumWidth(
            edit->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, QSize(widest + 8, 0), edit).width());
    }
}

// Lists the two entries that are no fee, then one entry for each row of member_fees with its id as
// data. The ids met on the way are collected to weed the record's fee lists at the end.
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
    // An id whose row is gone from member_fees leaves the held and the pending lists alike. With
    // rows 4 and 5, a list of 4 and 7 keeps only 4, so a later save does not link a fee that no
    // longer exists.
    for (QList<qint64>* list : {&feeChoice.memberFeeIds, &feeChoice.feesToAdd, &feeChoice.feesToRemove})
        list->removeIf([&fees](qint64 id) { return !fees.contains(id); });
}

// The code goes in as item data because position and code part ways once the split readings are
// skipped: code 99 then stands at position 76. Look an entry up with findData and read it with
// currentData, never by its index.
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
    // Qt selects the first item added to an empty combo box. This takes that choice back, so that
    // no reading is shown unasked.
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
    // A failed query or an empty table ends the loop before its first pass. The id kept with each
    // text is what LoadMember and collectSave match queues by.
    for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow())
        list->AddString(rows->Value(QStringLiteral("desc")), rows->Value(QStringLiteral("id")).toLongLong());
}

// The record as New leaves it: nothing held, every field empty.
void CMembersDlg::ClearRecord()
{
    // Clearing the edits emits textChanged, which would otherwise mark the record as modified.
    loading_ = true;
    memberId = -1;
    SetDlgItemText(MemberIdField, global("NEW"));
    ui_->statusCombo->setCurrentIndex(0);
    ui_->feeCombo->setCurrentIndex(0);
    // The id edit keeps the word for a new record, and the reading's inner edit is emptied through
    // its combo box below.
    for (QLineEdit* edit : body()->findChildren<QLineEdit*>())
        if (edit != ui_->memberIdEdit && edit->parent() != ui_->readingCombo)
            edit->clear();
    ui_->partnerBirthEdit->ShowEmptyMask();
    for (bool birth : {true, false})
        dates(birth)->clear();
    ui_->readingCombo->setCurrentIndex(-1);
    ui_->readingCombo->setEditText(QString());
    for (int link : {GuestOfLink, FatherLink, MotherLink, PartnerLink})
        SetDlgItemText(link, QString());
    // This mirrors the relatives' texts in the window. Those were just emptied, so entries left
    // here would describe the previous member.
    relationTextsShown_.clear();
    CheckDlgButton(Male, BST_CHECKED);
    for (int box : {Married, ChildStatus, Deceased, BirthAfterSunset, WeddingAfterSunset})
        CheckDlgButton(box, BST_UNCHECKED);
    ui_->queueList->ClearChecks();
    hasPicture = false;
    ShowPicture();
    loadedPartnerId = -1;
    loadedLastName.clear();
    feeChoice = MemberFeeChoice();
    // Taken after the fields are emptied, so that whatever is entered for the partner on a new
    // record counts as changed.
    partnerValuesShown_ = shownPartnerValues();
    modified = false;
    loading_ = false;
}

void CMembersDlg::OnNew()
{
    if (PromptSaveChanges())
        return;
    ClearRecord();
}

// The guest's id, a closed database and a missing or deleted row are all turned away before the
// first field is touched, so a false result leaves the record on screen as it was. From loading_
// on, every field is replaced.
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
    // Set ahead of the birth date, because ShowMitzvaDates reads the Male button to choose between
    // 13 and 12 years.
    CheckDlgButton(value("sex").toInt() == 1 ? Female : Male, BST_CHECKED);

    showStoredDate(true, value("birth"), value("birth_as").toInt() == 1);
    // Must come before the reading is filled in: without a birth date this call deselects the
    // reading, and the stored one would be lost from the screen.
    ShowMitzvaDates();
    // An empty column would convert to 0, which is a valid reading code, so it is turned into -1
    // first.
    const int reading = value("parasha_id").isEmpty() ? -1 : value("parasha_id").toInt();
    ui_->readingCombo->setCurrentIndex(reading < 0 ? -1 : ui_->readingCombo->findData(reading));
    // Comes after the index, since choosing an entry rewrites the text. A stored text that matches
    // no entry, or whose code is not in this list, is still shown this way.
    ui_->readingCombo->setEditText(value("parasha"));

    showStoredDate(false, value("wedding"), value("wedding_as").toInt() == 1);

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
    // All four relations are emptied before any is linked. SetRelation refuses an id that another
    // relation holds, and an id left over from the previous member could cause such a refusal.
    for (const auto& r : relatives)
        clearRelation(fieldsOf(r.relation));
    SetDlgItemText(PartnerMotherName, value("partner_mother_name"));
    SetDlgItemText(PartnerFatherName, value("partner_father_name"));
    bool partnerShown = false;
    for (const auto& r : relatives) {
        // A relative without a link shows just the name stored in this row. When the partner's
        // link is refused or cannot be read, partnerShown stays false and the birth date falls
        // back to this row's copy.
        const int linked = MemberRecord::LinkOf(value(r.idColumn));
        if (!MemberRecord::IsLink(linked))
            SetDlgItemText(fieldsOf(r.relation).name, value(r.nameColumn));
        else if (SetRelation(r.relation, linked) && r.relation == Relation::Partner)
            partnerShown = true;
    }
    // A linked partner's birth is the one his own row holds, shown as he was
    // linked: the copy in this row may be empty or older.
    if (!partnerShown) {
        // A stored text that is no date is handed to the edit to keep. shownPartnerBirth returns
        // it while the edit is blank, so saving the card does not wipe it.
        if (const auto partnerBirth = MemberRecord::ReadStoredDate(value("partner_birth")))
            dateEdit(PartnerBirth)->SetDate(partnerBirth->day, partnerBirth->month, partnerBirth->year);
        else
            dateEdit(PartnerBirth)->KeepUnshownText(value("partner_birth"));
    }
    // This is the link the row holds, even if SetRelation refused to show it. The save receives it
    // next to the partner now on the card.
    const int partner = MemberRecord::LinkOf(value("partner_id"));
    loadedPartnerId = partner;

    pictureBitmap = LoadBitmapBlob(db, FormatC("SELECT picture FROM members WHERE id=%d AND deleted=0", id));
    hasPicture = !pictureBitmap.isNull();
    ShowPicture();

    // A fresh value also drops the previous member's fees that were waiting to be added or
    // removed.
    feeChoice = MemberFeeChoice();
    SQLite::TablePtr fees = db->Query(FormatC("select fee_id from fees_members where member_id=%d", id));
    for (bool more = fees && fees->ResetRow(); more; more = fees->NextRow())
        feeChoice.memberFeeIds << fees->Value(0).toLongLong();
    ShowFeeChoice();

    ui_->queueList->ClearChecks();
    SQLite::TablePtr queues
        = db->Query(FormatC("select queue_type_id from members_queue_type where member_id=%d", id));
    for (bool more = queues && queues->ResetRow(); more; more = queues->NextRow()) {
        // A queue linked to the member but absent from the list is passed over.
        const int entry = ui_->queueList->FindData(queues->Value(0).toLongLong());
        if (entry >= 0)
            ui_->queueList->SetCheck(entry, true);
    }
    // The baseline is read back from the controls, so it must follow the partner, the wedding and
    // the married mark. Taken earlier, it would make the loaded values look like the user's
    // changes at the next save.
    partnerValuesShown_ = shownPartnerValues();
    modified = false;
    showTextStarts();
    loading_ = false;
    return true;
}

// memberId is read after the question about saving, because saving a new record gives it its
// number, and the neighbour is sought from there.
void CMembersDlg::Navigate(bool forward)
{
    if (PromptSaveChanges())
        return;
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    SQLite::TablePtr rows = db->Query(MemberNavigationQuery(sortOrder, forward, memberId));
    // A first value that is empty means there is no member to move to, and the current one stays
    // on screen.
    if (rows && rows->ResetRow() && !rows->Value(0).isEmpty())
        LoadMember(rows->Value(0).toInt());
}

void CMembersDlg::OnBack() { Navigate(false); }
void CMembersDlg::OnForward() { Navigate(true); }

bool CMembersDlg::PromptSaveChanges()
{
    if (!modified)
        return false;
    // The helper tells whether the user may go on, and callers here want to know whether to stop,
    // hence the negation. One callback saves; the other only clears modified, so that edits given
    // up are not asked about again.
    return !AskToSaveBeforeGoingOn(this, [this] { return SaveMember(); }, [this] { modified = false; });
}

// The dialog ends with IDCANCEL even when records were saved. A caller learns of a save from the
// saved flag, not from the result.
void CMembersDlg::OnCancel()
{
    if (!PromptSaveChanges())
        EndDialog(IDCANCEL);
}

// A text wider than its field (an e-mail address, a Hebrew date) shows its
// start, not its end: after it is loaded, re-shown or saved.
void CMembersDlg::showTextStarts()
{
    for (QLineEdit* edit : body()->findChildren<QLineEdit*>())
        edit->setCursorPosition(0);
}

// ---- dates ----

void CMembersDlg::showStoredDate(bool birth, const QString& stored, bool afterSunset)
{
    // The date pair was built with this same box, so the mark is in place before the pair is given
    // its date.
    CheckDlgButton(birth ? BirthAfterSunset : WeddingAfterSunset, afterSunset);
    dates(birth)->showStored(stored);
}

// The bar mitzvah's date and reading follow the birth date the user chooses;
// without one, its date goes and the reading stays as it was chosen.
void CMembersDlg::OnDateChosen(bool birth)
{
    // Nothing else on the card is worked out from the wedding date.
    if (!birth)
        return;
    if (dates(true)->isSet()) {
        ShowMitzvaDates();
        SelectMitzvaReading();
    } else {
        SetDlgItemText(MitzvaCivil, QString());
        SetDlgItemText(MitzvaHebrew, QString());
    }
}

// A date text that does not read is never saved as the date held before
// it: the save waits, and the field says why.
bool CMembersDlg::DatesRead()
{
    // Stops at the first field that does not read, so the user is told about one at a time.
    for (bool birth : {true, false})
        if (!dates(birth)->confirmShown())
            return false;
    if (CEditDate* partnerBirth = ui_->partnerBirthEdit; partnerBirth->IsRefused()) {
        partnerBirth->ShowRefusal();
        return false;
    }
    return true;
}

// A civil date edit's day as stored, or the stored text it could not show.
QString CMembersDlg::shownPartnerBirth() const
{
    const CEditDate* edit = dateEdit(PartnerBirth);
    if (edit->IsBlank())
        return edit->KeptText();
    CivilDate day;
    edit->GetDate(day.day, day.month, day.year);
    return MemberRecord::StoredDate(day);
}

// Both the baseline and the saved row take the wedding from here. Being in the same form, they
// differ only when the date does.
QString CMembersDlg::shownWedding() const
{
    const DateFieldPair* wedding = dates(false);
    return wedding->isSet() ? MemberRecord::StoredDate(wedding->date()) : wedding->keptText();
}

CMembersDlg::PartnerValues CMembersDlg::shownPartnerValues() const
{
    // The values fill PartnerValues by position. The two parents' names are both strings, so
    // swapping them here or in the struct would compile and quietly exchange father and mother.
    return {shownPartnerBirth(), GetDlgItemText(PartnerFatherName), GetDlgItemText(PartnerMotherName), shownWedding(),
        IsDlgButtonChecked(WeddingAfterSunset) != 0, IsDlgButtonChecked(Married) != 0};
}

void CMembersDlg::OnPickPartnerBirth()
{
    CEditDate* edit = dateEdit(PartnerBirth);
    // The picker opens on the date typed so far, or on today if there is none.
    const CivilDate day = edit->TypedDate().value_or(TodayCivilDate());
    // Comparing the text before and after keeps a picker closed without a new choice from marking
    // the record.
    const QString before = edit->text();
    PickDateIntoEdit(this, PartnerBirth, day);
    if (edit->text() != before)
        modified = true;
}

// The years are added in the Hebrew calendar and the result is then converted, so the civil day
// and month usually differ from those of birth. A birth in 5771 gives 5784 for a boy and 5783 for
// a girl. These fields are for display: collectSave works out the stored date from the birth date
// again.
void CMembersDlg::ShowMitzvaDates()
{
    const DateFieldPair* birth = dates(true);
    if (!birth->isSet()) {
        SetDlgItemText(MitzvaCivil, QString());
        SetDlgItemText(MitzvaHebrew, QString());
        ui_->readingCombo->setCurrentIndex(-1);
        return;
    }
    const HebrewDate mitzva = AddHebrewYears(birth->hebrewDate(), IsDlgButtonChecked(Male) ? 13 : 12);
    SetDlgItemText(MitzvaHebrew, FormatHebrewDate(mitzva));
    SetDlgItemText(MitzvaCivil, FormatCivilDate(HebrewToCivil(mitzva)));
}

// The reading of the week of the bar or bat mitzvah, by the same age as its date.
void CMembersDlg::SelectMitzvaReading()
{
    const DateFieldPair* birth = dates(true);
    if (!birth->isSet())
        return;
    const int place = GetParashaMode();
    const HebrewDate mitzva = AddHebrewYears(birth->hebrewDate(), IsDlgButtonChecked(Male) ? 13 : 12);
    // The entry is found by its text, so the name must be made with the same language and place as
    // in FillReadingList. A name that is not in the list leaves no reading selected.
    const QString name
        = QString::fromUtf16(ParashaName(ParashaCodeOfHebrewDate(mitzva, place), readsEnglish(), place));
    ui_->readingCombo->setCurrentIndex(ui_->readingCombo->findText(name, Qt::MatchExactly));
}

// The first letters of a reading are enough: the first entry beginning with them is chosen and its
// full name shown. A text that begins no entry is removed. An empty field is left alone.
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
    // hasPicture decides, not the bitmap, which OnRemovePicture leaves in place. Code that uses
    // pictureBitmap must test the flag first.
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
    // Nothing has changed yet at this point, so a cancelled choice or an unreadable file keeps the
    // picture already shown.
    if (!LoadImageFileAsBitmap(path, picture, width, height))
        return;
    pictureBitmap = FitMemberPicture(picture);
    hasPicture = true;
    // Set by hand because watchEdits follows only input controls.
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

// Copies the card into save without writing anything. It returns false when the first or last name
// is empty once trimmed, so a name of spaces does not count. The save is then only partly filled
// and must not be used.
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
    const DateFieldPair* birth = dates(true);
    // A stored text that could not be shown as a date goes back as it was, rather than being
    // replaced by nothing.
    r.birth = birth->isSet() ? MemberRecord::StoredDate(birth->date()) : birth->keptText();
    r.birthAs = IsDlgButtonChecked(BirthAfterSunset) ? 1 : 0;
    // Without a readable birth date, the mitzvah date and the Hebrew birth date keep the defaults
    // of MemberSave.
    if (birth->isSet()) {
        r.mitzva = StoredMitzvaDate(birth->hebrewDate(), r.sex == 1);
        save.birthHebrew = birth->hebrewDate();
    }
    r.parasha = ui_->readingCombo->currentText();
    // Text and code are stored separately: a text that is no entry of the list is kept with the
    // code -1.
    r.parashaId = ui_->readingCombo->currentIndex() < 0 ? -1 : ui_->readingCombo->currentData().toInt();
    const DateFieldPair* wedding = dates(false);
    r.wedding = shownWedding();
    r.weddingAs = IsDlgButtonChecked(WeddingAfterSunset) ? 1 : 0;
    if (wedding->isSet())
        save.weddingHebrew = wedding->hebrewDate();
    r.married = IsDlgButtonChecked(Married);
    r.isChildStatus = IsDlgButtonChecked(ChildStatus);
    r.dead = IsDlgButtonChecked(Deceased);
    r.status = qMax(0, ui_->statusCombo->currentIndex());
    shownRelative(Relation::Father, r.fatherId, r.fatherName);
    shownRelative(Relation::Mother, r.motherId, r.motherName);
    shownRelative(Relation::Partner, r.partnerId, r.partnerName);
    shownRelative(Relation::GuestOf, r.guestofId, r.guestofName);
    const PartnerValues partner = shownPartnerValues();
    r.partnerFatherName = partner.fatherName;
    r.partnerMotherName = partner.motherName;
    r.partnerBirth = partner.birth;
    // Each flag compares the card with what it last showed from the file, so a name retyped as it
    // was counts as unchanged. The wedding counts as changed if either its date or its sunset mark
    // differs.
    const PartnerValues& before = partnerValuesShown_;
    save.partnerChanged.birth = partner.birth != before.birth;
    save.partnerChanged.fatherName = partner.fatherName != before.fatherName;
    save.partnerChanged.motherName = partner.motherName != before.motherName;
    save.partnerChanged.wedding
        = partner.wedding != before.wedding || partner.weddingAfterSunset != before.weddingAfterSunset;
    save.partnerChanged.married = partner.married != before.married;
    save.memberId = memberId;
    // Both lists are needed to tell an unticked queue from one the card never offered. With 5, 8
    // and 9 listed and only 8 ticked, 5 and 9 were left unticked by the user, and nothing is said
    // about queue 12.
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

// The checks run in order: database, dates, relatives, names. Each one stops the save with false.
// The dialog's own state is brought up to date only after WriteMember returns 0, so after any
// failure the edits remain and modified stays set.
bool CMembersDlg::SaveMember()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    // Returns false even when there is no text to show, so that each failing path can simply
    // return its result.
    const auto tellFailure = [this] {
        if (const QString failure = SaveFailureText(); !failure.isEmpty())
            showSaveBalloon(failure);
        return false;
    };
    // A file that takes nothing is told before the fields are checked.
    if (!SQLite::Database::IsOpen(db))
        return tellFailure();
    if (!DatesRead())
        return false;
    // A refused relative has already been explained at its own field, so only an unreadable one
    // gets the general failure notice.
    switch (relativesConfirmed([](int id) { return members("NO_SUCH_RELATIVE_NUMBER").arg(id); })) {
    case RelativesCheck::Confirmed:
        break;
    case RelativesCheck::Refused:
        return false;
    case RelativesCheck::Unread:
        return tellFailure();
    }
    MemberSave save;
    if (!collectSave(save)) {
        showSaveBalloon(members("NO_FLNAME_ENTERED"));
        return false;
    }
    save.renameChildren = [this] { return CMessageBoxDlg::AskBeforeLoss(this, members("LAST_NAME_CHANGED")); };
    // The question names this card's member by the name typed on it: "this
    // member", just after the other one's name, read as that one.
    const QString cardName = QStringLiteral("%1 %2").arg(save.row.fname, save.row.lname);
    save.takePartner = [this, cardName](const MemberSave::PartnerOfAnother& other) {
        // All five values go into one arg call. Qt then replaces the markers in a single pass, and
        // a name that happens to contain %1 is not filled in by a later value.
        return CMessageBoxDlg::AskBeforeLoss(this,
            members("PARTNER_OF_ANOTHER_MEMBER")
                .arg(QString::number(other.partnerId), other.partnerName, QString::number(other.otherId),
                    other.otherName, cardName));
    };
    // Declined is tested before the other results because it is the user's own answer, not a
    // failure: no notice is shown and the card stays open for correction.
    if (const int written = WriteMember(db, save); written == MemberSaveDeclined) {
        // The spouse's number is left to be corrected.
        auto* partnerId = qobject_cast<QLineEdit*>(item(PartnerId));
        partnerId->setFocus();
        partnerId->selectAll();
        return false;
    } else if (written != 0) {
        return tellFailure();
    }
    // A new record went in with -1. Taking the number back from save lets the card go on as that
    // stored member.
    memberId = save.memberId;
    SetDlgItemText(MemberIdField, QString::number(memberId));
    // The added fees now belong to the member. Both pending lists are emptied so that the next
    // save does not apply them a second time.
    feeChoice.memberFeeIds << feeChoice.feesToAdd;
    feeChoice.feesToAdd.clear();
    feeChoice.feesToRemove.clear();
    modified = false;
    saved = true;
    showTextStarts();
    loadedLastName = save.row.lname;
    // No partner is held as -1, as ClearRecord does, whatever non-positive number the row carried.
    loadedPartnerId = save.row.partnerId > 0 ? save.row.partnerId : -1;
    // The baseline moves up to what was just written. Otherwise the next save would pass the same
    // changes on to the partner again.
    partnerValuesShown_ = shownPartnerValues();
    return true;
}

void CMembersDlg::OnDeleteMember()
{
    // A new record has the number -1 and no row to delete.
    if (memberId < 1)
        return;
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    if (!CMessageBoxDlg::AskBeforeLoss(this, members("DELETE_MEMBER_PROMPT")))
        return;
    // After a failed deletion the member stays on screen with any edits. Only success goes on to
    // ClearRecord, which also drops unsaved edits along with the modified mark.
    if (DeleteMember(db, memberId).result != 0) {
        if (const QString failure = SaveFailureText(); !failure.isEmpty())
            CMessageBoxDlg(this).Show(failure, QString(), CMessageBoxDlg::Ok);
        return;
    }
    ClearRecord();
}
