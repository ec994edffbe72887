/*
 * Shows the members in a sortable grid, narrowed by tick boxes and by words typed into a search
 * edit. Query reads the rows that pass filter_ and builds searchable_, one text for each row; Fill
 * then writes the rows matching the words to the grid. Both walk the result by the same row
 * number, so rows_ and searchable_ must be renewed together. Ticks and typing merely start timers,
 * and OnTimer decides whether a new query is needed or a refill is enough. Opening a member runs
 * the record dialog, and the list is read again if something was saved.
 */
#include "members/CMembersIndexDlg.h"

#include "app/CVelmo2App.h"
#include "app/ProductTitle.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "members/CMembersDlg.h"
#include "members/MemberFilterControls.h"
#include "members/MemberRecord.h"
#include "members/MemberWordFilter.h"
#include "members/MembersIndexRows.h"
#include "platform/LeadingNumber.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/CGridCtrl.h"
#include "platform/widgets/FooButton.h"
#include "ui/CChkListBox.h"
#include "ui/CDecimalSpinCtrl.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/ExportGridToExcel.h"
#include "ui/GridPrintout.h"
#include "ui/ListGridColumns.h"
#include "ui/ListHelpers.h"
#include "ui_CMembersIndexDlg.h"

#include <QCheckBox>

namespace {

// The key under which the window size and the columns are both loaded and saved; with another
// name, layouts already kept would no longer be found.
const QString kLayoutName = QStringLiteral("members_index");

} // namespace

// Wires the controls; the data waits for OnInitDialog. The database pointer may be null, which the
// methods reading from it here test for.
CMembersIndexDlg::CMembersIndexDlg(QWidget* parent, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CMembersIndexDlg, parent), ui_(std::make_unique<Ui::CMembersIndexDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    // Needs the grid that setupUi has just created.
    printout_ = std::make_unique<GridPrintout>(this, ui_->grid);
    printout_->title = [] { return Translate(QStringLiteral("Members"), QStringLiteral("MEMBERS_INDEX")); };
    printout_->keyColumn = MembersIndexRows::LastName;
    printout_->dateColumns = {MembersIndexRows::Birth, MembersIndexRows::Wedding};
    onCommand(Update, &CMembersIndexDlg::OnUpdate);
    onCommand(Export, &CMembersIndexDlg::OnExport);
    onCommand(Print, [this] { printout_->Preview(); });
    onCommand(Help, [] { AfxGetApp()->OnHelp(); });
    // Pairs control ids with the boxes the tick rules know, so that one handler serves them all.
    const std::pair<int, MemberFilterBox> boxes[] = {{Male, MemberFilterBox::Male}, {Female, MemberFilterBox::Female},
        {Married, MemberFilterBox::Married}, {Unmarried, MemberFilterBox::Unmarried},
        {HideDeceased, MemberFilterBox::HideDeceased}};
    for (const auto& [id, box] : boxes)
        onCommand(id, [this, box] { OnBoxClicked(box); });
    // This box only changes how dates are written. It skips the tick rules, and OnTimer refills
    // the grid for it without a new query.
    onCommand(HebrewDates, [this] {
        rememberBoxes();
        SetTimer(FilterTimer, kRefilterDelayMs);
    });
    connect(ui_->queueList, &CChkListBox::tickChanged, this,
        [this](int entry) { OnBoxClicked(MemberFilterBox::QueueEntry, entry); });
    // An empty or non-numeric text reads as 0 and gives one sort level; 9 gives four.
    connect(ui_->sortEdit, &QLineEdit::textChanged, this,
        [this](const QString& text) { ui_->grid->SetMaxSortLevels(qBound(1, text.toInt(), 4)); });
}

// Closing moves the focus out of an edit, which must no longer reach this
// half-destroyed window.
CMembersIndexDlg::~CMembersIndexDlg()
{
    // With this as the receiver, the lambdas connected in its context go too, while connections
    // among the controls themselves stay.
    for (QObject* control : body()->findChildren<QObject*>())
        disconnect(control, nullptr, this, nullptr);
}

CGridCtrl* CMembersIndexDlg::grid() const { return ui_->grid; }
CChkListBox* CMembersIndexDlg::queueList() const { return ui_->queueList; }

bool CMembersIndexDlg::OnInitDialog()
{
    SetSkin(1);
    setFrameButtons(true, true, true);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    ui_->printButton->SetBitmapResource(127);
    ui_->exportButton->SetBitmapResource(110);
    for (FooButton* button : {ui_->printButton, ui_->exportButton, ui_->helpButton})
        button->SetFaceColor(backgroundColor());
    ui_->sortSpin->SetBuddy(ui_->sortEdit);
    ui_->sortSpin->SetRange(1, 4, 1);
    setUpGrid();
    tribes_ = {GetTribeText(0), GetTribeText(1), GetTribeText(2)};

    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    LoadWindowSize(this, kLayoutName, db);
    // Comes before the ticks are shown, because BoxesOfFilter is told how many queue entries there
    // are.
    fillQueueList();
    const Velmo2Settings& settings = AfxGetApp()->settings;
    MemberFilterBoxes remembered;
    remembered.male = settings.Index_ShowMale;
    remembered.female = settings.Index_ShowFemale;
    remembered.married = settings.Index_ShowMarried;
    remembered.unmarried = settings.Index_ShowUnmarried;
    remembered.hideDeceased = settings.Index_HideDeceased;
    // The remembered ticks carry no queue types, hence the empty list.
    filter_ = FilterOfBoxes(remembered, {});
    hebrewDates_ = settings.Index_Hebrew_Date;
    // The ticks are taken back from the filter rather than from the settings, so that the boxes
    // show what filter_ asks for.
    showBoxes(BoxesOfFilter(filter_, int(queueTypeIds_.size())));
    CheckDlgButton(HebrewDates, hebrewDates_);

    Query();
    Fill(QString());
    // Fitted to what they hold; a layout the user kept wins.
    ui_->grid->AutoSizeColumns();
    // Stands for one sort level unless the kept layout brings another number.
    int sortColumns = 1;
    LoadColumnSizes(ui_->grid, kLayoutName, db, &sortColumns);
    ui_->sortSpin->SetValue(qBound(1, sortColumns, 4));
    // Fill sorted the rows before the kept layout and sort levels were in place, so they are
    // sorted again.
    ui_->grid->Resort();
    // Connected this late so that setting up the window cannot start the search timer.
    connect(ui_->searchEdit, &QLineEdit::textChanged, this, [this] { SetTimer(TextTimer, kRefilterDelayMs); });
    // Stays false when the database was not open, which keeps OnCancel from saving a layout over
    // one that could not be loaded.
    initialised_ = SQLite::Database::IsOpen(db);
    return true;
}

// Shown, in the style and font it is shown with, the body may need more room
// than the frame was fitted for.
void CMembersIndexDlg::showEvent(QShowEvent* event)
{
    CSKDialog::showEvent(event);
    // Both layouts are brought up to date, the inner one first, so that minimumSizeHint below
    // reflects the body as shown.
    body()->layout()->activate();
    layout()->activate();
    // Only ever enlarges: 800 by 600 with a hint of 900 by 500 becomes 900 by 600.
    resize(size().expandedTo(minimumSizeHint()));
}

void CMembersIndexDlg::setUpGrid()
{
    CGridCtrl* g = ui_->grid;
    // The order must follow the texts MembersIndexRows::Cells returns, since Fill puts text n into
    // column n.
    SetUpListGrid(g, isRightToLeft(), {
        {"Members", "NUM_ID", 1},
        {"Members", "PREFIX", 0},
        {"Members", "LAST_NAME", 0},
        {"Members", "FIRST_NAME", 0},
        {"Members", "MIDDLE_NAME", 0},
        {"Members", "SUFFIX", 0},
        {"Aliot", "ALIOT_STATUS", 0},
        {"Members", "CITY", 0},
        {"Members", "ADDRESS", 0},
        {"Members", "ZIP", 1},
        {"Members", "STATE", 0},
        {"Members", "COUNTRY", 0},
        {"Members", "PHONE", 0},
        {"Members", "CELLPHONE", 0},
        {"Members", "EMAIL", 0},
        {"Members", "BIRTH_DATE", 0},
        {"Members", "WEDDING_DATE", 0},
        {"Members", "FATHER_NAME", 0},
        {"Members", "MOTHER_NAME", 0},
        {"Members", "PARTNER_NAME", 0},
        {"Members", "ALIOT_TIMES_THIS_YEAR", 1},
        {"Members", "ALIOT_TIMES_12_MONTHS", 1},
        {"Members", "BAR_MITZVA_PARASHA", 0},
    });
    // A postcode is text ("02134", "SW1A 1AA") and is exported as such; the
    // list still orders it by its number.
    g->SetColumnType(MembersIndexRows::Zip, GRID_TYPE_CUSTOM);
    // "02134" counts as 2134 and comes before "10001". Equal numbers are ordered by their whole
    // text, so different postcodes do not tie.
    g->SetColumnCompare(MembersIndexRows::Zip, [](const CGridCell* first, const CGridCell* second, LPARAM) {
        const int a = LeadingInteger(first->text), b = LeadingInteger(second->text);
        return a != b ? (a < b ? -1 : 1) : first->text.compare(second->text);
    });
    connect(g, &CGridCtrl::cellSelectionChanged, this, [this](int row, int) { OnSelectionChanged(row); });
    // The clicked cell is not passed on: OnUpdate opens selectedRow_, which the selection signal
    // above keeps current.
    connect(g, &CGridCtrl::cellDoubleClicked, this, [this](int, int) { OnUpdate(); });
}

void CMembersIndexDlg::fillQueueList()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    // The ids are kept so that OnTimer can hand them to FilterOfBoxes together with the ticks.
    queueTypeIds_ = MemberFilterControls::FillQueueList(ui_->queueList, database_ ? database_->GetDatabase() : nullptr);
}

MemberFilterBoxes CMembersIndexDlg::boxes() const
{
    return MemberFilterControls::Read(*this, ui_->queueList);
}

void CMembersIndexDlg::showBoxes(const MemberFilterBoxes& b)
{
    MemberFilterControls::Show(*this, ui_->queueList, b);
}

// The rules may change other ticks in answer to this one, so the result is shown first and then
// remembered from the controls. The list itself follows when the timer fires.
void CMembersIndexDlg::OnBoxClicked(MemberFilterBox box, int queueEntry)
{
    showBoxes(ApplyFilterTickRules(boxes(), box, queueEntry));
    rememberBoxes();
    SetTimer(FilterTimer, kRefilterDelayMs);
}

// The queue ticks have no setting here and are not remembered.
void CMembersIndexDlg::rememberBoxes()
{
    Velmo2Settings& settings = AfxGetApp()->settings;
    settings.Index_ShowMale = IsDlgButtonChecked(Male);
    settings.Index_ShowFemale = IsDlgButtonChecked(Female);
    settings.Index_ShowMarried = IsDlgButtonChecked(Married);
    settings.Index_ShowUnmarried = IsDlgButtonChecked(Unmarried);
    settings.Index_HideDeceased = IsDlgButtonChecked(HideDeceased);
    settings.Index_Hebrew_Date = IsDlgButtonChecked(HebrewDates);
}

// A database that is not open leaves the previous rows and search texts in place, still matching
// each other.
void CMembersIndexDlg::Query()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    rows_ = db->Query(MembersIndexRows::Query(TodayCivilDate(), filter_));
    // Cleared before the result is tested, so a failed query leaves no texts for Fill to count.
    searchable_.clear();
    if (!rows_)
        return;
    // Every result column takes part in the search, the raw ones too.
    const int columns = rows_->GetColumnCount();
    QStringList cells;
    for (bool more = rows_->ResetRow(); more; more = rows_->NextRow()) {
        cells.clear();
        for (int column = 0; column < columns; ++column)
            cells << rows_->Value(column);
        searchable_ << SearchableRowText(cells);
    }
}

// Goes over the rows twice: first to count the matches, so that the grid is sized once, then to
// write them.
void CMembersIndexDlg::Fill(const QString& text)
{
    CGridCtrl* g = ui_->grid;
    g->DeleteNonFixedRows();
    // The old rows are gone, so no row is selected and the Update button is disabled.
    OnSelectionChanged(-1);
    const QStringList words = SearchWords(text);
    const auto listed = [&](int row) { return words.isEmpty() || SearchableTextMatchesWords(searchable_[row], words); };
    int count = 0;
    for (int row = 0; row < searchable_.size(); ++row)
        count += listed(row) ? 1 : 0;
    MembersIndexRows::CellTexts texts;
    texts.tribes = tribes_;
    texts.hebrewDates = hebrewDates_;
    texts.englishReadings = LanguageDocument::code != QLatin1String("he");
    texts.readingPlace = GetParashaMode();
    // The extra row is the heading, so data starts at grid row 1.
    g->SetRowCount(1 + count);
    int gridRow = 1;
    int row = 0;
    // The result row advances for skipped rows too, the grid row only for listed ones: if rows 0
    // and 2 match, they land in grid rows 1 and 2.
    for (bool more = rows_ && rows_->ResetRow(); more; more = rows_->NextRow(), ++row) {
        if (!listed(row))
            continue;
        const QStringList cells = MembersIndexRows::Cells(*rows_, texts);
        for (int col = 0; col < cells.size(); ++col)
            g->SetItemText(gridRow, col, cells[col]);
        ++gridRow;
    }
    g->Resort();
    g->viewport()->update();
    SetDlgItemText(Records, QString::number(count));
}

void CMembersIndexDlg::OnTimer(UINT id)
{
    if (id != TextTimer && id != FilterTimer)
        return;
    // Makes the timer fire once for a change instead of repeating.
    KillTimer(id);
    if (!rows_)
        return;
    const QString text = GetDlgItemText(SearchEdit).trimmed();
    if (id == TextTimer) {
        // Blanks at the ends and a change of case alone do not refill the grid.
        if (text.compare(appliedText_, Qt::CaseInsensitive) == 0)
            return;
    } else {
        const MemberListFilter wanted = FilterOfBoxes(boxes(), queueTypeIds_);
        const bool hebrew = IsDlgButtonChecked(HebrewDates);
        // Ticks changed and changed back within the delay leave nothing to do.
        if (wanted == filter_ && hebrew == hebrewDates_)
            return;
        hebrewDates_ = hebrew;
        // Hebrew dates affect only the cell texts, so for them alone the rows already read are
        // used again.
        if (!(wanted == filter_)) {
            filter_ = wanted;
            Query();
        }
    }
    // Recorded after either timer, so a text timer still pending finds nothing new to apply.
    appliedText_ = text;
    Fill(text);
}

// Every data row can be opened: after a sort the guest may stand anywhere,
// and he is refused on his own.
void CMembersIndexDlg::OnSelectionChanged(int row)
{
    // Row 0 is the heading and -1 means no selection; both disable the button.
    selectedRow_ = row;
    EnableDlgItem(Update, row >= 1 && row < ui_->grid->GetRowCount());
}

void CMembersIndexDlg::OnUpdate()
{
    if (selectedRow_ < 1 || selectedRow_ >= ui_->grid->GetRowCount())
        return;
    // Read from the grid, because sorting and searching make its rows differ from those of the
    // query.
    const int id = ui_->grid->GetItemText(selectedRow_, MembersIndexRows::Id).toInt();
    if (id == MemberRecord::GuestId) {
        CMessageBoxDlg(this).Show(Translate(QStringLiteral("Members"), QStringLiteral("CANT_PICK_UP_GUEST")),
            QString(), CMessageBoxDlg::Ok);
        return;
    }
    CMembersDlg record(this, database_);
    record.memberId = id;
    record.DoModal();
    // Without a save the list still holds, and its selection and scroll position are left alone.
    if (!record.saved)
        return;
    // The grid comes back with the search text in force.
    const int row = selectedRow_;
    Query();
    appliedText_ = GetDlgItemText(SearchEdit).trimmed();
    Fill(appliedText_);
    // The refilled list may be shorter; the row number is selected again only if it still exists.
    if (row < ui_->grid->GetRowCount()) {
        ui_->grid->EnsureVisible(row, 0);
        ui_->grid->SetFocusCell(row, 0);
        ui_->grid->SetSelectedRange(row, 0, row, ui_->grid->GetColumnCount() - 1);
        OnSelectionChanged(row);
    }
}

void CMembersIndexDlg::OnExport()
{
    // Only a failed write is reported; other results that are not a success pass without a
    // message.
    if (ExportGridToExcel(this, ui_->grid, windowTitle(), true, true) == EXPORT_WRITE_FAILED)
        CMessageBoxDlg(this).Show(Translate(QStringLiteral("Global"), QStringLiteral("ERROR_ACCESS_FILE")), QString(),
            CMessageBoxDlg::Ok);
}

void CMembersIndexDlg::OnCancel()
{
    if (initialised_) {
        AutoOpenDatabase::AutoIncrement guard(database_);
        SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
        if (SQLite::Database::IsOpen(db)) {
            SaveWindowSize(this, kLayoutName, db);
            // The sort level is limited as it is while typing, so an empty edit is saved as 1.
            SaveColumnSizes(ui_->grid, kLayoutName, db, qBound(1, ui_->sortEdit->text().toInt(), 4));
        }
    }
    CSKDialog::OnCancel();
}
