/*
 * Shows recorded honours in a grid filtered by period, kind and member, and lets the user change
 * them. Each filter control updates its own state (the shared period, the kinds' flags or
 * memberFilter_), then LoadAliot gathers these through currentFilter, queries and refills the
 * grid. Adding and editing run the entry dialog, which reports back through RefreshAliaRow so that
 * one row is redrawn without a reload. Row 0 is the header, so a selectedRow_ above 0 means a real
 * honour. The kinds and minyanim must be loaded before the rows, which take their names from them.
 */
#include "aliyot/CManageQueuesDlg.h"

#include "aliyot/AliyotList.h"
#include "aliyot/CAddAliaDlg.h"
#include "aliyot/QueuePositions.h"
#include "app/CVelmo2App.h"
#include "app/ProductTitle.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/HebrewDateText.h"
#include "calendar/Holidays.h"
#include "calendar/WeeklyReadings.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/Money.h"
#include "core/RegisteredMessages.h"
#include "members/AliaTypeList.h"
#include "members/CSearchMemberDlg.h"
#include "members/MemberNameSuggestions.h"
#include "members/MemberRecord.h"
#include "platform/FormatC.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/CGridCtrl.h"
#include "platform/widgets/FooButton.h"
#include "ui/CACEdit.h"
#include "ui/CChkListBox.h"
#include "ui/CDecimalSpinCtrl.h"
#include "ui/CEditDate.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/ExportGridToExcel.h"
#include "ui/GridPrintout.h"
#include "ui/ListGridColumns.h"
#include "ui/ListHelpers.h"
#include "ui/PeriodDateField.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CManageQueuesDlg.h"

#include <QGuiApplication>
#include <QRegularExpression>

namespace {

const QString kLayoutName = QStringLiteral("manage_queues");
const QString kQueueNameDropDown = QStringLiteral("manage_queues__name");
constexpr int kCivilSaturday = 7;


// Packs a date into one number that sorts chronologically, since the day stays below 256 and the
// month part below 65536. 9 March 2024 gives 132644864 + 768 + 9 = 132645641.
qint64 dateValue(CivilDate date) { return qint64(date.year) * 65536 + date.month * 256 + date.day; }

} // namespace

CManageQueuesDlg::Period& CManageQueuesDlg::period()
{
    // Created at the first call and kept until the program ends, so a reopened window starts with
    // the dates last used.
    static Period shared;
    return shared;
}

CManageQueuesDlg::CManageQueuesDlg(QWidget* parent, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CManageQueuesDlg, parent), ui_(std::make_unique<Ui::CManageQueuesDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    printout_ = std::make_unique<GridPrintout>(this, ui_->grid);
    printout_->landscape = true;
    // Asked for through a callback, so the title reflects the date filter at the time of printing,
    // not at construction.
    printout_->title = [this] { return printedTitle(); };
    onCommand(AllDates, [this] { OnDateMode(false); });
    onCommand(FilterDates, [this] { OnDateMode(true); });
    onCommand(PickFrom, [this] { PickDateIntoEdit(this, FromDate, period().from); });
    onCommand(PickTo, [this] { PickDateIntoEdit(this, ToDate, period().to); });
    onCommand(SearchMember, &CManageQueuesDlg::OnSearchMember);
    onCommand(Add, &CManageQueuesDlg::OnAdd);
    onCommand(Update, &CManageQueuesDlg::OnUpdate);
    onCommand(Delete, &CManageQueuesDlg::OnDelete);
    onCommand(Recalculate, &CManageQueuesDlg::OnRecalculate);
    onCommand(SumDonations, &CManageQueuesDlg::OnSumDonations);
    onCommand(Export, &CManageQueuesDlg::OnExport);
    // The preview is skipped when the date fields hold no acceptable period; otherwise the grid
    // has already been brought in line with them.
    onCommand(Print, [this] {
        if (listOfPeriodShown())
            printout_->Preview();
    });
    onCommand(Help, [] { AfxGetApp()->OnHelp(); });
    connect(ui_->memberIdEdit, &QLineEdit::editingFinished, this, &CManageQueuesDlg::OnMemberIdDone);
    connect(ui_->kindList, &CChkListBox::tickChanged, this, &CManageQueuesDlg::OnKindTicked);
    // Text that is empty or not a number converts to 0 and is raised to 1; 9 is lowered to 4.
    connect(ui_->sortEdit, &QLineEdit::textChanged, this,
        [this](const QString& text) { ui_->grid->SetMaxSortLevels(qBound(1, text.toInt(), 4)); });
    onMessage(WM_ACEDIT_CHOICE, [this](WPARAM, LPARAM id) {
        OnNameChoice(int(id));
        return LRESULT(0);
    });
    // The date edits are watched for losing focus, which is when eventFilter reads them.
    for (CEditDate* edit : {ui_->fromDateEdit, ui_->toDateEdit})
        edit->installEventFilter(this);
}

// Closing moves the focus out of an edit, which must no longer reach this
// half-destroyed window.
CManageQueuesDlg::~CManageQueuesDlg()
{
    for (QObject* control : body()->findChildren<QObject*>())
        disconnect(control, nullptr, this, nullptr);
}

CGridCtrl* CManageQueuesDlg::grid() const { return ui_->grid; }
CChkListBox* CManageQueuesDlg::kindFilter() const { return ui_->kindList; }

bool CManageQueuesDlg::OnInitDialog()
{
    SetSkin(1);
    setFrameButtons(true, true, true);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    const struct {
        FooButton* button;
        int bitmap;
    } pictures[] = {{ui_->pickFromButton, 105}, {ui_->pickToButton, 105}, {ui_->printButton, 127},
        {ui_->exportButton, 110}};
    for (const auto& picture : pictures) {
        picture.button->SetFaceColor(backgroundColor());
        picture.button->SetBitmapResource(picture.bitmap);
    }
    ui_->helpButton->SetFaceColor(backgroundColor());
    CheckDlgButton(FilterDates, BST_CHECKED);
    ui_->sortSpin->SetBuddy(ui_->sortEdit);
    ui_->sortSpin->SetRange(1, 4, 1);
    setUpGrid();
    // Only the first opening in a run sets the default year; later ones keep the user's period.
    if (!period().set)
        period() = {GetFilterYearStart(), GetFilterYearEnd(), true};
    for (CEditDate* edit : {ui_->fromDateEdit, ui_->toDateEdit})
        ApplyDateFormat(edit);
    ui_->fromDateEdit->SetDate(period().from.day, period().from.month, period().from.year);
    ui_->toDateEdit->SetDate(period().to.day, period().to.month, period().to.year);

    // Taken before the connection is asked for and held to the end of the function, so the guard
    // inside LoadAliot nests within this one.
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    LoadDropDownSize(ui_->lastNameEdit, kQueueNameDropDown, db);
    LoadDropDownSize(ui_->firstNameEdit, kQueueNameDropDown, db);
    // The position in this list is the status number stored with an honour, so the order 0, 1, 2
    // matters to fillRow.
    statusTexts_ = {GetTribeText(0), GetTribeText(1), GetTribeText(2)};
    BuildAliaTypeList(kinds_, db);
    LoadMinyanList(minyanim_, db);
    // Needs kinds_ filled, and must precede LoadAliot, whose filter reads the ticks set here.
    fillKindFilter();
    ui_->kindList->setCurrentRow(0);
    LoadWindowSize(this, kLayoutName, db);
    int sortColumns = 1;
    LoadColumnSizes(ui_->grid, kLayoutName, db, &sortColumns);
    // The stored count of sort columns is clamped to the spin's range and set before the rows are
    // loaded and sorted.
    ui_->sortSpin->SetValue(qBound(1, sortColumns, 4));
    LoadAliot();
    LoadLastNameSuggestions(ui_->lastNameEdit, db);
    // Set last: OnCancel stores window and column sizes only if the opening got this far.
    initialised_ = true;
    return true;
}

// Shown, in the style and font it is shown with, the body may need more room
// than the frame was fitted for.
void CManageQueuesDlg::showEvent(QShowEvent* event)
{
    CSKDialog::showEvent(event);
    // The inner layout is settled first because the frame's minimum size depends on it. The resize
    // can only enlarge, so a bigger restored size is kept.
    body()->layout()->activate();
    layout()->activate();
    resize(size().expandedTo(minimumSizeHint()));
}

void CManageQueuesDlg::setUpGrid()
{
    CGridCtrl* g = ui_->grid;
    // The entries must follow the order of the Column enum, since cells are written and read by
    // those numbers. A column added here needs its enum value at the same position.
    SetUpListGrid(g, isRightToLeft(), {
        {"Members", "MEMBER_ID", 1},
        {"Members", "LAST_NAME", 0},
        {"Members", "FIRST_NAME", 0},
        {"Aliot", "ALIOT_STATUS", 0},
        {"Global", "CIVIL_DATE", 3},
        {"Global", "HEBREW_DATE", 3},
        {"Aliot", "ALIA_KIBBUD", 0},
        {"Aliot", "MINYAN", 0},
        {"Global", "PARASHA", 0},
        {"Accounting", "DONATION", 2},
        {"Global", "COMMENT", 0},
    });
    connect(g, &CGridCtrl::cellSelectionChanged, this, [this](int row, int) { OnSelectionChanged(row); });
    connect(g, &CGridCtrl::cellDoubleClicked, this, [this](int, int) { OnUpdate(); });
}

void CManageQueuesDlg::OnCancel()
{
    if (initialised_) {
        AutoOpenDatabase::AutoIncrement guard(database_);
        SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
        SaveWindowSize(this, kLayoutName, db);
        SaveColumnSizes(ui_->grid, kLayoutName, db, ui_->grid->GetMaxSortLevels());
        SaveDropDownSize(ui_->lastNameEdit, kQueueNameDropDown, db);
        SaveDropDownSize(ui_->firstNameEdit, kQueueNameDropDown, db);
    }
    CSKDialog::OnCancel();
}

// ---- the kind filter ----

void CManageQueuesDlg::fillKindFilter()
{
    CChkListBox* list = ui_->kindList;
    // The current row is remembered by kind code, not by number, because the list is emptied and
    // the kinds may have been changed in between.
    const qint64 selected = list->currentRow() >= 0 ? list->GetItemData(list->currentRow()) : AliaKinds::AllKinds;
    list->ResetContent();
    list->AddString(Translate(QStringLiteral("Reports"), QStringLiteral("FILTER_ALL")), AliaKinds::AllKinds);
    // Row 0 stands for all kinds and is ticked only when no kind is unticked, so an empty list of
    // kinds ticks it too.
    bool every = true;
    for (const IdNameItem& kind : kinds_) {
        list->SetCheck(list->AddString(kind.name, kind.id), kind.flag);
        every = every && kind.flag;
    }
    list->SetCheck(0, every);
    const int again = list->FindData(selected);
    // A kind that has since gone is not found, and row 0 needs no restoring, so both leave the
    // current row alone.
    if (again > 0)
        list->setCurrentRow(again);
}

void CManageQueuesDlg::OnKindTicked(int index)
{
    CChkListBox* list = ui_->kindList;
    const bool ticked = list->GetCheck(index);
    // Ticking or clearing row 0 does the same to every other row and to the flags behind them,
    // keeping the list and kinds_ in step.
    if (index == 0) {
        for (int i = 1; i < list->GetCount(); ++i)
            list->SetCheck(i, ticked);
        for (IdNameItem& kind : kinds_)
            kind.flag = ticked;
    } else if (index - 1 < int(kinds_.size())) {
        // List rows are one ahead of kinds_. With three kinds, clearing row 2 clears kinds_[1] and
        // the tick of row 0; ticking it again restores row 0 only if the other two are ticked.
        kinds_[std::size_t(index - 1)].flag = ticked;
        const bool every = std::all_of(kinds_.begin(), kinds_.end(), [](const IdNameItem& k) { return k.flag; });
        if (!ticked)
            list->SetCheck(0, false);
        else if (every)
            list->SetCheck(0, true);
    }
    LoadAliot();
}

// ---- the list ----

AliyotListFilter CManageQueuesDlg::currentFilter() const
{
    AliyotListFilter filter;
    filter.datesOn = IsDlgButtonChecked(FilterDates) == BST_CHECKED;
    filter.from = period().from;
    filter.to = period().to;
    // -1 stands for no chosen member.
    filter.memberId = memberFilter_;
    // The count is checked first so that the tick of row 0 is not asked of an empty list.
    filter.kinds = KindsToFilter(kinds_, ui_->kindList->GetCount() > 0 && ui_->kindList->GetCheck(0));
    return filter;
}

void CManageQueuesDlg::LoadAliot()
{
    CGridCtrl* g = ui_->grid;
    // The selection is dropped before the rows go, because editing and deleting find their honour
    // by row number, and an old number would point at another row after the reload.
    selectedRow_ = -1;
    EnableDlgItem(Update, false);
    EnableDlgItem(Delete, false);
    g->ClearSelection();
    g->DeleteNonFixedRows();
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (SQLite::Database::IsOpen(db)) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const SQLite::TablePtr rows = db->Query(AliyotListQuery(currentFilter()));
        g->BeginLoad();
        // A failed query gives no table and a result may have no rows; in both cases the loop body
        // never runs and the grid stays empty.
        for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow())
            fillRow(g->InsertRow(QString()), *rows);
        g->EndLoad();
        QGuiApplication::restoreOverrideCursor();
    }
    g->Resort();
    g->AutoSizeColumns(true);
    showRecordCount();
}

// The count follows the rows shown, whether loaded, added or deleted.
void CManageQueuesDlg::showRecordCount()
{
    // The grid's row count includes the header, so 12 grid rows are shown as 11 records.
    SetDlgItemText(Records, QString::number(ui_->grid->GetRowCount() - 1));
}

void CManageQueuesDlg::fillRow(int row, const SQLite::Table& result)
{
    CGridCtrl* g = ui_->grid;
    g->SetItemText(row, MemberIdColumn, result.Value(ResultMemberId));
    // This column carries two numbers: the member's as its text and the honour's own id as its
    // data. OnUpdate and OnDelete rely on the difference.
    g->SetItemData(row, MemberIdColumn, result.Value(ResultId).toLongLong());
    g->SetItemText(row, LastNameColumn, result.Value(ResultLastName));
    g->SetItemText(row, FirstNameColumn, result.Value(ResultFirstName));
    // A status outside the list gives an empty text instead of an invalid access.
    g->SetItemText(row, StatusColumn, statusTexts_.value(result.Value(ResultStatus).toInt()));

    // Many honours share a day: its texts are worked out once.
    const QString stored = result.Value(ResultDate);
    auto day = dateCells_.find(stored);
    if (day == dateCells_.end()) {
        DayCells cells;
        // A stored value that cannot be read as a date leaves the three texts empty and the sort
        // value 0, and this result is remembered as well.
        if (const std::optional<CivilDate> date = MemberRecord::ReadStoredDate(stored)) {
            const bool english = !CalendarTextsInHebrew();
            // Saturdays show the weekly portion, other days the holiday name. Either lookup may
            // return null, which becomes an empty cell.
            const char16_t* name = CivilWeekday(*date) == kCivilSaturday
                ? ParashaNameOfCivilDate(*date, english, GetParashaMode())
                : YomTovNameOfCivilDate(*date, GetParashaMode(), english);
            cells = {FormatCivilDate(*date), FormatHebrewDate(CivilToHebrew(*date)),
                name ? QString::fromUtf16(name) : QString(), dateValue(*date)};
        }
        day = dateCells_.insert(stored, cells);
    }
    g->SetItemText(row, CivilDateColumn, day->civil);
    g->SetItemText(row, HebrewDateColumn, day->hebrew);
    g->SetItemText(row, ReadingColumn, day->reading);
    // Both date columns get the same number, so the Hebrew dates can be ordered by time although
    // their text would not sort that way.
    g->SetItemData(row, CivilDateColumn, day->value);
    g->SetItemData(row, HebrewDateColumn, day->value);

    const qint64 kind = result.Value(ResultType).toLongLong();
    QString kindName;
    for (const IdNameItem& item : kinds_)
        if (item.id == kind)
            kindName = item.name;
    // Stays empty when the honour's kind is no longer in kinds_; the minyan's name below works the
    // same way.
    g->SetItemText(row, KindColumn, kindName);
    const qint64 minyan = result.Value(ResultMinyanId).toLongLong();
    QString minyanName;
    for (const auto& entry : minyanim_)
        if (entry->MinyanId == minyan)
            minyanName = entry->Name;
    g->SetItemText(row, MinyanColumn, minyanName);
    g->SetItemText(row, DonationColumn, Money::cellText(result.Value(ResultAmount)));
    g->SetItemText(row, CommentColumn, result.Value(ResultComment));
}

void CManageQueuesDlg::RefreshAliaRow(qint64 aliaId, bool edit)
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    // The row is read back from the database, so the grid shows what was stored and not what was
    // typed.
    const SQLite::TablePtr rows = db->Query(AliyahRowQuery(aliaId));
    if (!rows || !rows->ResetRow())
        return;
    CGridCtrl* g = ui_->grid;
    // An edit without a selected row falls back to inserting. The grid is not sorted again here,
    // so the row number stays valid for the selection below.
    const int row = edit && selectedRow_ > 0 ? selectedRow_ : g->InsertRow(QString());
    fillRow(row, *rows);
    g->EnsureVisible(row, 0);
    g->SetSelectedRange(row, 0, row, g->GetColumnCount() - 1);
    g->SetFocusCell(row, 0);
    // Called directly so that selectedRow_ and the buttons match this row whether or not the grid
    // reports the change.
    OnSelectionChanged(row);
    g->AutoSizeColumns(true);
    showRecordCount();
}

void CManageQueuesDlg::OnSelectionChanged(int row)
{
    selectedRow_ = row;
    // 0 is the header and -1 means nothing is selected; neither can be edited or deleted.
    EnableDlgItem(Update, row > 0);
    EnableDlgItem(Delete, row > 0);
}

// ---- the date filter ----

void CManageQueuesDlg::OnDateMode(bool filter)
{
    for (int id : {FromDate, ToDate, PickFrom, PickTo})
        EnableDlgItem(id, filter);
    // A refused period leaves the old list standing, though the date fields have already been
    // enabled or disabled.
    if (TakeShownPeriod({ui_->fromDateEdit, ui_->toDateEdit}, period().from, period().to) != ShownPeriod::Refused)
        LoadAliot();
}

bool CManageQueuesDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == ui_->fromDateEdit)
            takeDate(FromDate);
        else if (watched == ui_->toDateEdit)
            takeDate(ToDate);
    }
    // The event is still passed on, so the edit handles its loss of focus as usual.
    return CSKDialog::eventFilter(watched, event);
}

void CManageQueuesDlg::takeDate(int editId)
{
    // The edit just left is passed along with the pair, and the list is read again only when
    // TakePeriod reports true.
    if (TakePeriod({ui_->fromDateEdit, ui_->toDateEdit}, editId == FromDate ? ui_->fromDateEdit : ui_->toDateEdit,
            period().from, period().to, PeriodShows::AList))
        LoadAliot();
}

bool CManageQueuesDlg::listOfPeriodShown()
{
    const ShownPeriod shown = TakeShownPeriod({ui_->fromDateEdit, ui_->toDateEdit}, period().from, period().to);
    // The fields may have moved the period since the last load, so the rows are refreshed before
    // anyone prints or exports them.
    if (shown == ShownPeriod::Taken)
        LoadAliot();
    return shown != ShownPeriod::Refused;
}

// ---- the member filter ----

bool CManageQueuesDlg::LookupMember(int id)
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return false;
    // Deleted members count as not found. On failure neither the filter nor the fields change; on
    // success the caller must reload the list itself.
    const SQLite::TablePtr rows = db->Query(FormatC("SELECT fname, lname FROM members WHERE id=%d AND deleted=0", id));
    if (!rows || !rows->ResetRow())
        return false;
    memberFilter_ = id;
    SetDlgItemText(MemberIdEdit, QString::number(id));
    // The indexes follow the select: 0 is fname, 1 is lname.
    ui_->firstNameEdit->SetTextQuietly(rows->Value(0));
    ui_->lastNameEdit->SetTextQuietly(rows->Value(1));
    return true;
}

void CManageQueuesDlg::OnMemberIdDone()
{
    static const QRegularExpression number(QStringLiteral("^[0-9-]+$"));
    const QString text = GetDlgItemText(MemberIdEdit).trimmed();
    if (text.isEmpty() || !number.match(text).hasMatch()) {
        // The signal also comes when an empty field is merely left. With no filter set, that
        // causes no reload; clearing the field while member 57 is chosen sets -1 and reloads.
        if (memberFilter_ != -1 || !text.isEmpty()) {
            memberFilter_ = -1;
            LoadAliot();
        }
        return;
    }
    // Leaving the field with the same number in it needs no new query.
    if (text.toInt() == memberFilter_)
        return;
    if (LookupMember(text.toInt())) {
        LoadAliot();
    } else {
        // An unknown number sends the user back to the field with the text selected for retyping,
        // while the previous filter stays in force.
        ui_->memberIdEdit->setFocus();
        ui_->memberIdEdit->selectAll();
    }
}

void CManageQueuesDlg::OnSearchMember()
{
    CSearchMemberDlg picker(this, database_);
    if (picker.DoModal() == IDOK && picker.chosenId >= 0 && LookupMember(picker.chosenId))
        LoadAliot();
}

void CManageQueuesDlg::OnNameChoice(int ctrlId)
{
    if (ctrlId == LastName) {
        const int chosen = ui_->lastNameEdit->GetChosenData();
        // First names offered for the earlier surname are dropped even if no member was chosen
        // this time.
        ui_->firstNameEdit->RemoveAll();
        if (chosen < 0)
            return;
        if (LookupMember(chosen))
            LoadAliot();
        AutoOpenDatabase::AutoIncrement guard(database_);
        // Runs after the lookup, which may have rewritten the last name field, so the suggestions
        // match the surname now shown.
        LoadFirstNameSuggestions(ui_->firstNameEdit, database_->GetDatabase(), GetDlgItemText(LastName));
    } else if (ctrlId == FirstName) {
        const int chosen = ui_->firstNameEdit->GetChosenData();
        if (chosen >= 0 && LookupMember(chosen))
            LoadAliot();
    }
}

// ---- the commands ----

void CManageQueuesDlg::runEntry(qint64 aliaId, qint64 presetKind)
{
    CAddAliaDlg entry(this, database_);
    // The lists are lent by pointer, so whatever the dialog changes in them is changed here, and
    // they must outlive it.
    entry.aliaTypes = &kinds_;
    entry.minyanList = &minyanim_;
    entry.aliaId = aliaId;
    entry.presetKind = presetKind;
    entry.onSaved = [this](qint64 id, bool edit) { RefreshAliaRow(id, edit); };
    entry.DoModal();
    // Done however the dialog ended, since kinds may have been altered even when no honour was
    // saved.
    fillKindFilter();
}

void CManageQueuesDlg::OnAdd()
{
    const CChkListBox* list = ui_->kindList;
    const int entry = list->currentRow();
    // The new honour starts with the highlighted kind only if that row is ticked and is not the
    // row for all kinds; otherwise 0 presets nothing.
    runEntry(0, entry > 0 && list->GetCheck(entry) ? list->GetItemData(entry) : 0);
}

void CManageQueuesDlg::OnUpdate()
{
    // With no row selected, as after a double click that selects none, the id is 0, the same as
    // OnAdd passes for a new honour.
    runEntry(selectedRow_ > 0 ? ui_->grid->GetItemData(selectedRow_, MemberIdColumn) : 0, 0);
}

void CManageQueuesDlg::tell(const QString& section, const QString& key)
{
    CMessageBoxDlg(this).Show(Translate(section, key), QString(), CMessageBoxDlg::Ok);
}

void CManageQueuesDlg::OnDelete()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (selectedRow_ <= 0 || !SQLite::Database::IsOpen(db))
        return;
    if (!CMessageBoxDlg::AskBeforeLoss(this, Translate(QStringLiteral("Aliot"), QStringLiteral("DELETE_ALIA_PROMPT"))))
        return;
    CGridCtrl* g = ui_->grid;
    const qint64 aliyahId = g->GetItemData(selectedRow_, MemberIdColumn);
    const qint64 memberId = g->GetItemText(selectedRow_, MemberIdColumn).toLongLong();
    // The database comes first: if it fails, the row stays in the grid and still matches what is
    // stored.
    if (DeleteAliyah(db, aliyahId, memberId) != 0) {
        ShowSaveFailureBox(this);
        return;
    }
    g->DeleteRow(selectedRow_);
    g->ClearSelection();
    // The rows below have moved up by one, so the old number would now name a different honour.
    OnSelectionChanged(-1);
    showRecordCount();
}

void CManageQueuesDlg::OnRecalculate()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db) || RecalculateAllQueuePositions(db) != 0)
        ShowSaveFailureBox(this);
    else
        tell(QStringLiteral("Aliot"), QStringLiteral("QUEUES_RECALCULATED"));
}

void CManageQueuesDlg::OnSumDonations()
{
    QStringList cells;
    // Starts below the header and adds up the rows shown, so the total follows the filters,
    // including any row appended after an entry.
    for (int row = 1; row < ui_->grid->GetRowCount(); ++row)
        cells << ui_->grid->GetItemText(row, DonationColumn);
    // The %s needs plain bytes, hence UTF-8; the temporary array lives until the call has
    // finished. A sum of 150.5 is shown as 150.50.
    const QString text = FormatC("%s: %.2f",
        Translate(QStringLiteral("Reports"), QStringLiteral("TOTAL_SUM")).toUtf8().constData(),
        SumOfDonations(cells).toReal());
    CMessageBoxDlg(this).Show(text, QString(), CMessageBoxDlg::Ok);
}

void CManageQueuesDlg::OnExport()
{
    if (!listOfPeriodShown())
        return;
    // Only a failed write is reported here; any other result ends the command without a message.
    if (ExportGridToExcel(this, ui_->grid, windowTitle(), true, true) == EXPORT_WRITE_FAILED)
        tell(QStringLiteral("Global"), QStringLiteral("ERROR_ACCESS_FILE"));
}

QString CManageQueuesDlg::printedTitle() const
{
    QString title = Translate(QStringLiteral("Reports"), QStringLiteral("ALIOT_AND_KIBBUDIM_REPORT"));
    // The dates are added only while the date filter is on, since otherwise the list is not
    // limited to them.
    if (IsDlgButtonChecked(FilterDates) == BST_CHECKED)
        title += QStringLiteral(" (%1 - %2)").arg(FormatCivilDate(period().from), FormatCivilDate(period().to));
    return title;
}
