/*
 * Shows rows of member_prefs in a grid and lets the user add, change, remove, print and export
 * them. LoadRows reads the whole list and RefreshRow a single record after the preference dialog
 * was accepted; both hand the result to fillRow, so a row looks the same either way. Each grid row
 * carries its database id as item data, which is how updating and removing find the record.
 * selectedRow_ is shared by the commands and changes through OnSelectionChanged, which keeps the
 * buttons in step. The layout is restored on opening and stored on cancelling.
 */
#include "members/CMemberPreferencesDlg.h"

#include "app/CVelmo2App.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/HebrewDateText.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "members/CAddPrefDlg.h"
#include "members/MemberRecord.h"
#include "members/PersonalDates.h"
#include "members/PreferenceDayText.h"
#include "members/PreferenceKinds.h"
#include "platform/CWaitCursor.h"
#include "platform/FormatC.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/CGridCtrl.h"
#include "platform/widgets/FooButton.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/ExportGridToExcel.h"
#include "ui/GridPrintout.h"
#include "ui/ListGridColumns.h"
#include "ui/ListHelpers.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CMemberPreferencesDlg.h"

namespace {

// Both the window size and the column widths are stored under this name, so loading and saving
// must use the same one.
const QString kLayoutName = QStringLiteral("member_preferences");
// The left join keeps a preference whose member no longer exists, with empty names. The text ends
// at WHERE because LoadRows and RefreshRow each append their own condition.
const char* const kRowsQuery
    = "SELECT member_prefs.*, members.fname AS fname, members.lname AS lname FROM member_prefs LEFT JOIN members ON "
      "member_prefs.member_id = members.id WHERE ";


void tell(QWidget* parent, const char* key)
{
    CMessageBoxDlg(parent).Show(Translate(QStringLiteral("Global"), QLatin1String(key)), QString(), CMessageBoxDlg::Ok);
}

} // namespace

// The result's columns, found by name once for all its rows.
struct PreferenceColumns {
    explicit PreferenceColumns(const SQLite::Table& result)
        : id(result.GetColumnIndex(QStringLiteral("id"))),
          memberId(result.GetColumnIndex(QStringLiteral("member_id"))),
          lastName(result.GetColumnIndex(QStringLiteral("lname"))),
          firstName(result.GetColumnIndex(QStringLiteral("fname"))),
          pref(result.GetColumnIndex(QStringLiteral("pref"))),
          date(result.GetColumnIndex(QStringLiteral("date"))),
          hebYear(result.GetColumnIndex(QStringLiteral("hebyear"))),
          hebMonth(result.GetColumnIndex(QStringLiteral("hebmonth"))),
          hebDay(result.GetColumnIndex(QStringLiteral("hebday"))),
          comment(result.GetColumnIndex(QStringLiteral("comment")))
    {
    }
    int id, memberId, lastName, firstName, pref, date, hebYear, hebMonth, hebDay, comment;
};

CMemberPreferencesDlg::CMemberPreferencesDlg(QWidget* parent, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CMemberPreferencesDlg, parent), ui_(std::make_unique<Ui::CMemberPreferencesDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    // The printout takes the grid's pointer, so it can be made only once setupUi has created the
    // grid.
    printout_ = std::make_unique<GridPrintout>(this, ui_->grid);
    printout_->title
        = [] { return Translate(QStringLiteral("Reports"), QStringLiteral("MEMBERS_PREFERENCES_REPORT")); };
    printout_->checkColumn = OneTimeColumn;
    onCommand(Add, &CMemberPreferencesDlg::OnAdd);
    onCommand(Update, &CMemberPreferencesDlg::OnUpdate);
    onCommand(Remove, &CMemberPreferencesDlg::OnRemove);
    onCommand(Export, &CMemberPreferencesDlg::OnExport);
    onCommand(Print, [this] { printout_->Preview(); });
    onCommand(Help, [] { AfxGetApp()->OnHelp(); });
}

// Closing moves the focus out of an edit, which must no longer reach this
// half-destroyed window.
CMemberPreferencesDlg::~CMemberPreferencesDlg()
{
    for (QObject* control : body()->findChildren<QObject*>())
        disconnect(control, nullptr, this, nullptr);
}

CGridCtrl* CMemberPreferencesDlg::grid() const { return ui_->grid; }

bool CMemberPreferencesDlg::OnInitDialog()
{
    SetSkin(1);
    setFrameButtons(true, true, true);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    ui_->printButton->SetBitmapResource(127);
    ui_->exportButton->SetBitmapResource(110);
    for (FooButton* button : {ui_->printButton, ui_->exportButton, ui_->helpButton})
        button->SetFaceColor(backgroundColor());
    // The guard is taken before the handle is fetched and lasts to the end of the function. The
    // other methods here that use the handle do the same, so none relies on its caller having the
    // database open.
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    LoadWindowSize(this, kLayoutName, db);
    // The kinds must be there before LoadRows, because fillRow looks up each row's kind name in
    // them.
    BuildPreferenceKindList(kinds_, db);
    setUpGrid();
    LoadRows();
    // Comes after LoadRows, which fits the columns to their contents and would otherwise overwrite
    // the stored widths.
    LoadColumnSizes(ui_->grid, kLayoutName, db);
    // Set last, so that OnCancel does not store the layout of a window that was never fully set
    // up.
    initialised_ = true;
    return true;
}

// Shown, in the style and font it is shown with, the body may need more room
// than the frame was fitted for.
void CMemberPreferencesDlg::showEvent(QShowEvent* event)
{
    CSKDialog::showEvent(event);
    // Both layouts are worked out anew, the inner one first, so that the size hint below is
    // current. expandedTo can only enlarge the window, so a larger size restored from the database
    // is kept.
    body()->layout()->activate();
    layout()->activate();
    resize(size().expandedTo(minimumSizeHint()));
}

void CMemberPreferencesDlg::setUpGrid()
{
    CGridCtrl* g = ui_->grid;
    // The entries must stand in the order of the Column enum, whose values fillRow uses as column
    // indexes.
    SetUpListGrid(g, isRightToLeft(), {
        {"Members", "MEMBER_ID", 0},
        {"Members", "LAST_NAME", 0},
        {"Members", "FIRST_NAME", 0},
        {"Global", "CIVIL_DATE", 3},
        {"Global", "HEBREW_DATE", 3},
        {"MemberPrefs", "PREF", 0},
        {"Global", "COMMENT", 0},
        {"MemberPrefs", "ONE_TIME", 0},
    });
    connect(g, &CGridCtrl::cellSelectionChanged, this, [this](int row, int) { OnSelectionChanged(row); });
    connect(g, &CGridCtrl::cellDoubleClicked, this, [this](int, int) { OnUpdate(); });
}

void CMemberPreferencesDlg::OnCancel()
{
    if (initialised_) {
        AutoOpenDatabase::AutoIncrement guard(database_);
        SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
        SaveWindowSize(this, kLayoutName, db);
        SaveColumnSizes(ui_->grid, kLayoutName, db, ui_->grid->GetMaxSortLevels());
    }
    CSKDialog::OnCancel();
}

void CMemberPreferencesDlg::LoadRows()
{
    CGridCtrl* g = ui_->grid;
    // The grid is emptied and the selection dropped before the database is looked at, so without
    // an open connection the list is empty and Update and Remove are disabled.
    g->DeleteNonFixedRows();
    OnSelectionChanged(0);
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    // A large congregation's rows take seconds to read and lay out, the
    // first time after a start most: the list is not up yet to show it.
    const CWaitCursor wait;
    // Codes from -99 to -1 are left out: 0 and -100 are listed, -99 is not. The parentheses are
    // needed because AND binds tighter than OR; without them the member filter added below would
    // apply to the second half alone.
    QString sql = QLatin1String(kRowsQuery)
        + QStringLiteral("(member_prefs.pref > -1 OR member_prefs.pref <= -100) ");
    if (memberFilter > 0)
        sql += FormatC(" and member_prefs.member_id=%d", memberFilter);
    // In the order they were entered, whichever index SQLite reads them by.
    sql += QStringLiteral(" ORDER BY member_prefs.id");
    const SQLite::TablePtr rows = db->Query(sql);
    if (!rows)
        return;
    const PreferenceColumns columns(*rows);
    g->BeginLoad();
    for (bool more = rows->ResetRow(); more; more = rows->NextRow())
        fillRow(g->InsertRow(QString()), *rows, columns);
    g->EndLoad();
    // Sorting and fitting the columns are done once for the whole list, after the last row is in.
    g->Resort();
    g->AutoSizeColumns(true);
    g->viewport()->update();
}

void CMemberPreferencesDlg::fillRow(int row, const SQLite::Table& result, const PreferenceColumns& columns)
{
    CGridCtrl* g = ui_->grid;
    const auto value = [&result](int column) { return result.Value(column); };
    g->SetItemText(row, MemberIdColumn, value(columns.memberId));
    // The visible text is the member's id, while the data behind it is the id of the preference
    // row. OnUpdate and OnRemove read it from this column.
    g->SetItemData(row, MemberIdColumn, value(columns.id).toLongLong());
    g->SetItemText(row, LastNameColumn, value(columns.lastName));
    g->SetItemText(row, FirstNameColumn, value(columns.firstName));

    const qint64 pref = value(columns.pref).toLongLong();
    const std::optional<CivilDate> date = MemberRecord::ReadStoredDate(value(columns.date));
    // Packs the date so that the numbers compare in date order: 5 March 2024 gives 5 + 768 +
    // 132644864 = 132645637. A row without a readable date gets 0. Both date columns get the same
    // number, whatever text they show.
    const qint64 dateValue = date ? date->day + 256 * date->month + 65536 * qint64(date->year) : 0;
    g->SetItemData(row, CivilDateColumn, dateValue);
    g->SetItemData(row, HebrewDateColumn, dateValue);
    // Full dates need both a readable date and a code above this bound. Other rows leave the civil
    // column empty and describe the day from the stored Hebrew month and day.
    if (date && pref > PersonalDates::ReadingPreference(0)) {
        g->SetItemText(row, CivilDateColumn, FormatCivilDate(*date));
        g->SetItemText(row, HebrewDateColumn, FormatHebrewDate(CivilToHebrew(*date)));
    } else {
        g->SetItemText(row, CivilDateColumn, QString());
        g->SetItemText(row, HebrewDateColumn,
            PreferenceDayText(pref, value(columns.hebMonth).toInt(), value(columns.hebDay).toInt()));
    }
    // A row of a queue type deleted since keeps an empty kind.
    QString kind;
    for (const IdNameItem& item : kinds_)
        if (item.id == PreferenceKindOf(pref))
            kind = item.name;
    g->SetItemText(row, KindColumn, kind);
    g->SetItemText(row, CommentColumn, value(columns.comment));
    // RefreshRow also fills rows that are already on screen, whose cell is a check cell by then.
    // The type has to be right before GetCheckCell is used below.
    if (!g->IsCheckCell(row, OneTimeColumn))
        g->SetCellType(row, OneTimeColumn, GridCellType::Check);
    // The box is ticked when the record has a Hebrew year; an empty value clears it, also on a row
    // that was ticked before.
    g->GetCheckCell(row, OneTimeColumn).SetCheck(!value(columns.hebYear).isEmpty());
}

void CMemberPreferencesDlg::RefreshRow(int id, int gridRow)
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    // The range of codes is the same as in LoadRows, so a record that does not belong in the list
    // is not brought in here.
    const SQLite::TablePtr rows = db->Query(QLatin1String(kRowsQuery)
        + FormatC("member_prefs.id=%d AND (member_prefs.pref >- 1 OR member_prefs.pref <= -100)", id));
    if (!rows || !rows->ResetRow())
        return;
    CGridCtrl* g = ui_->grid;
    // The list is not sorted again, so an appended row stays where it was inserted and
    // selectedRow_ still points at the same record.
    fillRow(gridRow > 0 ? gridRow : g->InsertRow(QString()), *rows, PreferenceColumns(*rows));
    g->AutoSizeColumns(true);
    g->viewport()->update();
}

// Rows count from 1 here, so 0 stands for no selection. LoadRows and OnRemove call this directly
// with 0, because the row they knew is gone.
void CMemberPreferencesDlg::OnSelectionChanged(int row)
{
    selectedRow_ = row;
    EnableDlgItem(Update, row > 0);
    EnableDlgItem(Remove, row > 0);
}

void CMemberPreferencesDlg::OnAdd()
{
    CAddPrefDlg dialog(this, database_);
    dialog.memberId = memberFilter;
    // The id tells which record to fetch; a negative one means there is none to show, even after
    // IDOK.
    if (dialog.DoModal() == IDOK && dialog.rowId >= 0)
        RefreshRow(dialog.rowId, 0);
}

void CMemberPreferencesDlg::OnUpdate()
{
    // A double click arrives here as well and may come with no row selected, when the disabled
    // button offers no protection.
    if (selectedRow_ <= 0)
        return;
    CAddPrefDlg dialog(this, database_);
    // Giving the dialog a row id is what makes this an edit; OnAdd leaves it unset and presets the
    // member instead.
    dialog.rowId = int(ui_->grid->GetItemData(selectedRow_, MemberIdColumn));
    if (dialog.DoModal() == IDOK)
        RefreshRow(dialog.rowId, selectedRow_);
}

void CMemberPreferencesDlg::OnRemove()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (selectedRow_ <= 0 || !SQLite::Database::IsOpen(db))
        return;
    if (!CMessageBoxDlg::AskBeforeLoss(
            this, Translate(QStringLiteral("Global"), QStringLiteral("DELETE_RECORD_PROMPT"))))
        return;
    const qint64 id = ui_->grid->GetItemData(selectedRow_, MemberIdColumn);
    // The record is deleted before its grid row, so after a failure the list still shows what the
    // database holds.
    if (db->Execute(FormatC("DELETE FROM member_prefs WHERE id=%I64d", id)) != 0) {
        ShowSaveFailureBox(this);
        return;
    }
    ui_->grid->DeleteRow(selectedRow_);
    ui_->grid->ClearSelection();
    // The rows below have moved up by one, so the old index would now name another record.
    // Resetting it keeps a second Remove from reaching that one unasked.
    OnSelectionChanged(0);
    ui_->grid->viewport()->update();
}

void CMemberPreferencesDlg::OnExport()
{
    // A failed write is the one result reported here; after any other the method ends without a
    // message of its own.
    if (ExportGridToExcel(this, ui_->grid, windowTitle(), true, true) == EXPORT_WRITE_FAILED)
        tell(this, "ERROR_ACCESS_FILE");
}
