/*
 * Lets the user tick members in a filtered list and prints their cards through a preview. The
 * filter boxes and the top offset start from the settings; a click on a box corrects the boxes,
 * saves them and rebuilds the list. The preview calls back by message: OnBeginPrinting turns the
 * ticks into job_ and works out the pages, then OnPrintPage draws from job_ and cache_. The first
 * list entry stands for all members, so loops over members start one entry later. The dialog does
 * not own its connection, which must stay open while it runs.
 */
#include "members/CPrintMemberCardsDlg.h"

#include "app/CVelmo2App.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "core/SQLiteDatabase.h"
#include "members/MemberFilterControls.h"
#include "platform/CDC.h"
#include "platform/FormatC.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/FooButton.h"
#include "settings/Velmo2Settings.h"
#include "ui/CChkListBox.h"
#include "ui/CDecimalSpinCtrl.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui_CPrintMemberCardsDlg.h"

#include <QCheckBox>

#include <algorithm>

namespace {

// Cannot clash with a member, as the list query takes only ids above 0.
constexpr qint64 kAllEntryData = -1;
constexpr int kAllEntry = 0;

QString text(const char* section, const char* key)
{
    return Translate(QString::fromLatin1(section), QString::fromLatin1(key));
}

// Keeps the shown name and the id together while sorting, so that each list entry gets the id of
// its own member.
struct MemberEntry {
    QString text;
    qint64 id;
};

} // namespace

CPrintMemberCardsDlg::CPrintMemberCardsDlg(QWidget* parent, SQLite::Database* database)
    : CSKDialog(DialogTemplates::CPrintMemberCardsDlg, parent), ui_(std::make_unique<Ui::CPrintMemberCardsDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    onCommand(Print, &CPrintMemberCardsDlg::OnPrint);
    onCommand(Help, [] { AfxGetApp()->OnHelp(); });
    onCommand(SelectAll, [this] { tickAllMembers(true); });
    onCommand(ClearSelection, [this] { tickAllMembers(false); });
    onCommand(RemoveFilter, &CPrintMemberCardsDlg::OnRemoveFilter);
    // The queue list is connected apart from these boxes, because its handler also needs to know
    // which entry changed.
    const std::pair<int, MemberFilterBox> boxes[] = {{Male, MemberFilterBox::Male}, {Female, MemberFilterBox::Female},
        {Married, MemberFilterBox::Married}, {Unmarried, MemberFilterBox::Unmarried},
        {HideDeceased, MemberFilterBox::HideDeceased}};
    // The box is captured by value, since the loop variable is gone by the time a command runs.
    for (const auto& [id, box] : boxes)
        onCommand(id, [this, box] { OnBoxClicked(box); });
    connect(ui_->queueList, &CChkListBox::tickChanged, this,
        [this](int entry) { OnBoxClicked(MemberFilterBox::QueueEntry, entry); });
    connect(ui_->memberList, &CChkListBox::tickChanged, this, &CPrintMemberCardsDlg::OnMemberTicked);
    // The message carries two pointers as plain numbers, so the sender must pass exactly a CDC and
    // a CPrintInfo; they are used only during the call.
    onMessage(WM_PREVIEW_BEGIN_PRINTING, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnBeginPrinting(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
    onMessage(WM_PREVIEW_PRINT, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnPrintPage(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
}

CPrintMemberCardsDlg::~CPrintMemberCardsDlg() = default;

CChkListBox* CPrintMemberCardsDlg::memberList() const { return ui_->memberList; }
CChkListBox* CPrintMemberCardsDlg::queueList() const { return ui_->queueList; }
CDecimalSpinCtrl* CPrintMemberCardsDlg::topOffsetSpin() const { return ui_->topOffsetSpin; }

// Every control that rememberOptions reads must be set before BuildMemberList runs, because that
// call writes the controls back to the settings. Building the list earlier would replace the saved
// options with the initial state of the boxes.
bool CPrintMemberCardsDlg::OnInitDialog()
{
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    ui_->printButton->SetBitmapResource(127);
    for (FooButton* button : {ui_->printButton, ui_->helpButton})
        button->SetFaceColor(backgroundColor());
    CDecimalSpinCtrl* spin = ui_->topOffsetSpin;
    spin->SetBuddy(ui_->topOffsetEdit);
    spin->precision = 2;
    spin->trimZeros = true;
    spin->SetRange(0.0, 100.0, 0.1);
    const Velmo2Settings& settings = AfxGetApp()->settings;
    spin->SetValue(settings.Cards_TopOffset);
    // Fills queueTypeIds_, which BuildMemberList needs to turn queue ticks into conditions.
    fillQueueList();
    CheckDlgButton(Male, settings.Cards_ShowMale);
    CheckDlgButton(Female, settings.Cards_ShowFemale);
    CheckDlgButton(Married, settings.Cards_ShowMarried);
    CheckDlgButton(Unmarried, settings.Cards_ShowUnmarried);
    CheckDlgButton(HideDeceased, settings.Cards_HideDeceased);
    // Translated once for the life of the dialog: OnBeginPrinting refills other parts of job_ but
    // leaves these texts alone.
    job_.statusTexts = {text("Velmo2", "ISRAEL"), text("Velmo2", "LEVI"), text("Velmo2", "COHEN")};
    BuildMemberList();
    return true;
}

void CPrintMemberCardsDlg::fillQueueList()
{
    queueTypeIds_ = MemberFilterControls::FillQueueList(ui_->queueList, database_);
}

MemberFilterBoxes CPrintMemberCardsDlg::boxes() const
{
    return MemberFilterControls::Read(*this, ui_->queueList);
}

void CPrintMemberCardsDlg::showBoxes(const MemberFilterBoxes& b)
{
    MemberFilterControls::Show(*this, ui_->queueList, b);
}

void CPrintMemberCardsDlg::rememberOptions()
{
    Velmo2Settings& settings = AfxGetApp()->settings;
    settings.Cards_ShowMale = IsDlgButtonChecked(Male);
    settings.Cards_ShowFemale = IsDlgButtonChecked(Female);
    settings.Cards_ShowMarried = IsDlgButtonChecked(Married);
    settings.Cards_ShowUnmarried = IsDlgButtonChecked(Unmarried);
    settings.Cards_HideDeceased = IsDlgButtonChecked(HideDeceased);
    settings.Cards_TopOffset = ui_->topOffsetSpin->GetValue();
}

// Saves the options, queries the members that pass the boxes and fills the list again. Since it
// runs after each filter change, the settings follow the boxes without a separate save. Without an
// open connection it returns first, leaving both the settings and the list as they were.
void CPrintMemberCardsDlg::BuildMemberList()
{
    if (!SQLite::Database::IsOpen(database_))
        return;
    rememberOptions();
    // The guest stands for anyone who is not a member: he has no card.
    const QString sql = QStringLiteral("SELECT id, lname, fname FROM members WHERE deleted=0 AND id>0")
        + MemberFilterConditions(FilterOfBoxes(boxes(), queueTypeIds_));
    // The filter conditions are appended directly after "id>0", so their text has to be empty or
    // begin with its own AND.
    std::vector<MemberEntry> entries;
    SQLite::TablePtr rows = database_->Query(sql);
    for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow())
        entries.push_back({QStringLiteral("%1 %2").arg(rows->Value(1), rows->Value(2)), rows->Value(0).toLongLong()});
    // Sorted here by the rules of the user's locale, on last name and then first name as one text.
    // Members with equal names keep the order in which the query gave them.
    std::stable_sort(entries.begin(), entries.end(),
        [](const MemberEntry& a, const MemberEntry& b) { return a.text.localeAwareCompare(b.text) < 0; });
    CChkListBox* list = ui_->memberList;
    list->ResetContent();
    // Added before the members so that it lands at index kAllEntry.
    list->AddString(text("Reports", "FILTER_ALL"), kAllEntryData);
    for (const MemberEntry& entry : entries)
        list->AddString(entry.text, entry.id);
}

// The boxes are read after the click, corrected by the tick rules and shown again before the list
// is built, so the query sees the corrected state. A queue click without a valid entry changes
// nothing.
void CPrintMemberCardsDlg::OnBoxClicked(MemberFilterBox box, int queueEntry)
{
    if (box == MemberFilterBox::QueueEntry && queueEntry < 0)
        return;
    showBoxes(ApplyFilterTickRules(boxes(), box, queueEntry));
    BuildMemberList();
}

void CPrintMemberCardsDlg::OnRemoveFilter()
{
    for (int id : {Married, Unmarried, Male, Female})
        CheckDlgButton(id, BST_CHECKED);
    CheckDlgButton(HideDeceased, BST_UNCHECKED);
    BuildMemberList();
}

// The all entry stands for every member: it ticks or clears them all, and
// follows when the members are ticked one by one.
void CPrintMemberCardsDlg::OnMemberTicked(int entry)
{
    CChkListBox* list = ui_->memberList;
    if (entry < 0 || entry >= list->GetCount())
        return;
    if (entry == kAllEntry) {
        tickAllMembers(list->GetCheck(kAllEntry));
        return;
    }
    // One cleared member is enough to clear the all entry; only a new tick needs the scan below.
    if (!list->GetCheck(entry)) {
        list->SetCheck(kAllEntry, false);
        return;
    }
    // With members at entries 1 to 3, ticking 2 while 3 is clear stops at 3 and leaves the all
    // entry clear. Once 1, 2 and 3 are ticked, the loop runs out and the all entry is ticked.
    for (int other = kAllEntry + 1; other < list->GetCount(); ++other)
        if (!list->GetCheck(other))
            return;
    list->SetCheck(kAllEntry, true);
}

// Includes the all entry itself, so that it agrees with the members afterwards.
void CPrintMemberCardsDlg::tickAllMembers(bool ticked)
{
    for (int entry = 0; entry < ui_->memberList->GetCount(); ++entry)
        ui_->memberList->SetCheck(entry, ticked);
}

// "Member card - Cohen Avraham" for one member, "Member cards - 12 members"
// for several, so that two prints do not offer one file.
QString CPrintMemberCardsDlg::printedDocumentName() const
{
    // The all entry is skipped; counting it would turn a single member's print into one of several
    // members.
    QStringList names;
    for (int entry = kAllEntry + 1; entry < ui_->memberList->GetCount(); ++entry)
        if (ui_->memberList->GetCheck(entry))
            names << ui_->memberList->GetText(entry);
    if (names.isEmpty())
        return text("Reports", "PRINTED_BLANK_MEMBER_CARDS");
    if (names.size() == 1) {
        const QString format = TranslateFormat(
            QStringLiteral("Reports"), QStringLiteral("PRINTED_MEMBER_CARD"), QStringLiteral("Member card - %s"));
        return FormatC(format.toUtf8().constData(), names.front().toUtf8().constData());
    }
    const QString format = TranslateFormat(
        QStringLiteral("Reports"), QStringLiteral("PRINTED_MEMBER_CARDS"), QStringLiteral("Member cards - %d members"));
    // The cast matches the %d in the format, as the size of a list may be a wider type than int.
    return FormatC(format.toUtf8().constData(), int(names.size()));
}

// The offset is saved here because turning its spin does not rebuild the list, which is where the
// other options are saved. The preview is created at the first print and reused, but its document
// name is set each time, as the ticks may have changed in between.
void CPrintMemberCardsDlg::OnPrint()
{
    AfxGetApp()->settings.Cards_TopOffset = ui_->topOffsetSpin->GetValue();
    if (!preview_) {
        preview_ = std::make_unique<CPrintPreviewDlg>(this, this);
        preview_->SetProgramTexts(isRightToLeft());
    }
    preview_->SetDocumentName(printedDocumentName());
    preview_->DoModal();
}

// Takes a fresh copy of the ticks and options for this run. The steps depend on each other: the
// paging needs the top offset, and the page count needs both the number of members and the cards
// per page that the paging gives. With no member ticked, job_.members stays empty.
void CPrintMemberCardsDlg::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    // Nothing cached in an earlier run may reach this one, whose members or options can differ.
    cache_.Clear();
    job_.database = database_;
    job_.members.clear();
    for (int entry = kAllEntry + 1; entry < ui_->memberList->GetCount(); ++entry)
        if (ui_->memberList->GetCheck(entry))
            job_.members.push_back(ui_->memberList->GetItemData(entry));
    job_.topOffsetCm = ui_->topOffsetSpin->GetValue();
    job_.paging = PageMemberCards(info->m_rectDraw, dc->logPixelsX(), dc->logPixelsY(), job_.topOffsetCm);
    info->SetMaxPage(UINT(MemberCardPageCount(int(job_.members.size()), job_.paging.perPage)));
    job_.printPictures = IsDlgButtonChecked(PrintPicture);
}

// Relies on OnBeginPrinting having filled job_. Only the top offset is read again for each page;
// members, paging and the picture choice stay as they were when printing began. drawn_ holds the
// cards of the last page only.
void CPrintMemberCardsDlg::OnPrintPage(CDC* dc, CPrintInfo* info)
{
    job_.topOffsetCm = ui_->topOffsetSpin->GetValue();
    drawn_ = DrawMemberCardsPage(*dc, *info, job_, cache_);
}

// The guard is created before the connection is fetched and outlives the modal dialog, so the raw
// pointer given to the dialog stays usable until it closes.
void OpenMemberCards(QWidget* parent, AutoOpenDatabase* database)
{
    AutoOpenDatabase::AutoIncrement guard(database);
    CPrintMemberCardsDlg(parent, database ? database->GetDatabase() : nullptr).DoModal();
}
