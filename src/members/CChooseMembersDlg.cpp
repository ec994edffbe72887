/*
 * Lets the user split the members between two grids, the available ones and the chosen ones. Every
 * transfer takes rows out of one grid with takeRows and adds them to the other with appendRows,
 * while chosen_ holds the ids that count as chosen. LoadMembers divides the rows by chosen_, so a
 * set given before the dialog is initialized is honoured, and SetChosenMembers regroups rows
 * already loaded. The grids and chosen_ must be changed together, or a row would stand on the
 * wrong side.
 */
#include "members/CChooseMembersDlg.h"

#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/ListGridColumns.h"
#include "ui_CChooseMembersDlg.h"

#include <QItemSelectionModel>

#include <array>
#include <functional>
#include <vector>

namespace {

// The order is shared by the SELECT in LoadMembers, the headings in setUpGrid and the cells of
// RowTexts; a change to one has to be made in all of them.
enum Column : int { Id, LastName, FirstName, ColumnCount };
using RowTexts = std::array<QString, ColumnCount>;

qint64 rowId(const CGridCtrl* grid, int row) { return grid->GetItemText(row, Id).toLongLong(); }

// Takes the body rows that `take` picks out of the grid, in the order visited
// (from the last row up, or from the top), and closes the gaps they leave.
// The rows after the first one taken are written back once, so taking any
// number of rows costs one pass over the grid.
std::vector<RowTexts> takeRows(CGridCtrl* grid, bool upwards, const std::function<bool(int row)>& take)
{
    const int first = grid->GetFixedRowCount();
    const int count = grid->GetRowCount();
    // Indexed by grid row with the headings counted in, the same numbering that `take` receives.
    std::vector<bool> taken(size_t(count), false);
    std::vector<RowTexts> rows;
    for (int i = 0; i < count - first; ++i) {
        const int row = upwards ? count - 1 - i : first + i;
        // Every row is tested before any cell is rewritten, so `take` may read the grid itself.
        if (!take(row))
            continue;
        taken[size_t(row)] = true;
        RowTexts& texts = rows.emplace_back();
        for (int col = 0; col < ColumnCount; ++col)
            texts[size_t(col)] = grid->GetItemText(row, col);
    }
    if (rows.empty())
        return rows;
    // The selection goes by position and would otherwise end up on different members once the
    // texts move up.
    grid->ClearSelection();
    int to = first;
    while (to < count && !taken[size_t(to)])
        ++to;
    // With one heading row and body rows 1 to 5, taking 2 and 4 starts `to` at 2. Row 3 is copied
    // to 2 and row 5 to 3, `to` ends at 4, and the cut below leaves rows 0 to 3.
    for (int from = to; from < count; ++from) {
        if (taken[size_t(from)])
            continue;
        for (int col = 0; col < ColumnCount; ++col)
            grid->SetItemText(to, col, grid->GetItemText(from, col));
        ++to;
    }
    grid->SetRowCount(to);
    return rows;
}

// Which grid rows have their first cell selected, read from the selection's
// ranges: a test of each row on its own would cost the whole selection per row.
std::vector<bool> selectedRows(const CGridCtrl* grid)
{
    std::vector<bool> selected(size_t(grid->GetRowCount()), false);
    // The selection model does not count the heading row but the grid does, so model row 0 is grid
    // row 1 when there is a heading.
    const int heading = grid->GetFixedRowCount() > 0 ? 1 : 0;
    for (const QItemSelectionRange& range : grid->selectionModel()->selection()) {
        // A range that starts to the right of the id column does not include the row's first cell.
        if (range.left() > Id)
            continue;
        for (int row = range.top(); row <= range.bottom(); ++row)
            selected[size_t(row + heading)] = true;
    }
    return selected;
}

void appendRows(CGridCtrl* grid, const std::vector<RowTexts>& rows)
{
    // The grid grows once for the whole batch, and the old row count is the index of the first new
    // row.
    int row = grid->GetRowCount();
    grid->SetRowCount(row + int(rows.size()));
    for (const RowTexts& texts : rows) {
        for (int col = 0; col < ColumnCount; ++col)
            grid->SetItemText(row, col, texts[size_t(col)]);
        ++row;
    }
}

} // namespace

CChooseMembersDlg::CChooseMembersDlg(QWidget* parent, SQLite::Database* database)
    : CSKDialog(DialogTemplates::CChooseMembersDlg, parent), ui_(std::make_unique<Ui::CChooseMembersDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    onCommand(Choose, [this] { MoveRows(Move::Chosen, false); });
    onCommand(ChooseAll, [this] { MoveRows(Move::Chosen, true); });
    onCommand(Unchoose, [this] { MoveRows(Move::Unchosen, false); });
    onCommand(UnchooseAll, [this] {
        MoveRows(Move::Unchosen, true);
        // chosen_ can hold ids without a row, such as those of deleted members, and MoveRows
        // erases only the ids of rows it moved.
        chosen_.clear();
    });
    connect(ui_->membersGrid, &CGridCtrl::cellDoubleClicked, this, [this] { MoveRows(Move::Chosen, false); });
    connect(ui_->chosenGrid, &CGridCtrl::cellDoubleClicked, this, [this] { MoveRows(Move::Unchosen, false); });
}

CChooseMembersDlg::~CChooseMembersDlg() = default;

bool CChooseMembersDlg::OnInitDialog()
{
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    setUpGrid(ui_->membersGrid);
    setUpGrid(ui_->chosenGrid);
    LoadMembers();
    // Sorting and column widths depend on the texts, so this has to follow the loading.
    for (CGridCtrl* grid : {ui_->membersGrid, ui_->chosenGrid}) {
        grid->Resort();
        grid->AutoSizeColumns();
    }
    return true;
}

void CChooseMembersDlg::setUpGrid(CGridCtrl* grid)
{
    SetUpListGrid(grid, isRightToLeft(),
        {{"Members", "MEMBER_ID", GRID_TYPE_INTEGER}, {"Members", "LAST_NAME", 0}, {"Members", "FIRST_NAME", 0}});
    // Several members move at once; the columns stay as they are.
    grid->SetSingleRowSelection(false);
    grid->EnableColumnReorder(false);
    grid->m_bColumnChooser = false;
}

void CChooseMembersDlg::LoadMembers()
{
    if (!SQLite::Database::IsOpen(database_))
        return;
    // Deleted members get no row in either grid, yet an id of theirs already in chosen_ stays
    // there.
    SQLite::TablePtr rows = database_->Query(QStringLiteral("SELECT id,lname,fname FROM members WHERE deleted=0"));
    std::vector<RowTexts> members, chosen;
    for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow()) {
        const RowTexts texts {rows->Value(0), rows->Value(1), rows->Value(2)};
        (chosen_.count(texts[Id].toLongLong()) ? chosen : members).push_back(texts);
    }
    appendRows(ui_->membersGrid, members);
    appendRows(ui_->chosenGrid, chosen);
}

void CChooseMembersDlg::MoveRows(Move move, bool all)
{
    CGridCtrl* from = move == Move::Chosen ? ui_->membersGrid : ui_->chosenGrid;
    CGridCtrl* to = move == Move::Chosen ? ui_->chosenGrid : ui_->membersGrid;
    // The selection has to be read before takeRows clears it. When all rows move the vector stays
    // empty, and the predicate's test of `all` comes first, so it is never indexed.
    const std::vector<bool> selected = all ? std::vector<bool>() : selectedRows(from);
    // Rows are visited from the bottom up, so they arrive reversed: moving rows 2, 3 and 5 appends
    // them as 5, 3, 2.
    const std::vector<RowTexts> moved = takeRows(from, true, [&](int row) { return all || selected[size_t(row)]; });
    for (const RowTexts& texts : moved) {
        if (move == Move::Chosen)
            chosen_.insert(texts[Id].toLongLong());
        else
            chosen_.erase(texts[Id].toLongLong());
    }
    appendRows(to, moved);
}

void CChooseMembersDlg::SetChosenMembers(const std::set<qint64>& members)
{
    // Replaced before any row moves, because both predicates below test against the new set. Rows
    // brought over by the first pass are in it, so the second pass leaves them alone.
    chosen_ = members;
    // Rows keep their order on the way: those now chosen go over first, then
    // those no longer chosen come back.
    CGridCtrl* list = ui_->membersGrid;
    CGridCtrl* chosen = ui_->chosenGrid;
    appendRows(chosen, takeRows(list, false, [&](int row) { return chosen_.count(rowId(list, row)) > 0; }));
    appendRows(list, takeRows(chosen, false, [&](int row) { return chosen_.count(rowId(chosen, row)) == 0; }));
}

void CChooseMembersDlg::applyPreAnswer(const PreAnswer& answer)
{
    if (answer.hasText) {
        std::set<qint64> members;
        // "3, 7,,9" gives 3, 7 and 9: empty parts are skipped and blanks trimmed. An empty text
        // gives an empty set, which sends every chosen row back.
        for (const QString& id : answer.text.split(u',', Qt::SkipEmptyParts))
            members.insert(id.trimmed().toLongLong());
        SetChosenMembers(members);
    }
    CSKDialog::applyPreAnswer(answer);
}
