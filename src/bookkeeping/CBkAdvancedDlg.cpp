/*
 * Runs two linked grids: choosing a row in the members grid sets memberRow_ and refills the
 * statement grid for that member. FillMembers turns the query's rows into remainders, leaves out
 * those the check boxes hide and totals the rest. Each half keeps its own pair of period days,
 * taken from its edits when one loses the focus or when a command needs them. OnInitDialog creates
 * the halves and fills the grids, so the grids have nothing to save before it has run. ReadAgain
 * remembers the chosen member by id, because row numbers change with each fill.
 */
#include "bookkeeping/CBkAdvancedDlg.h"

#include "app/CVelmo2App.h"
#include "bookkeeping/BkNotices.h"
#include "bookkeeping/BkPaneTemplates.h"
#include "bookkeeping/CBkAdvanced1Dlg.h"
#include "bookkeeping/CBkAdvanced2Dlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "core/SQLiteDatabase.h"
#include "members/AliaTypeList.h"
#include "platform/LeadingNumber.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/CGridCtrl.h"
#include "platform/widgets/FooButton.h"
#include "ui/CDecimalSpinCtrl.h"
#include "ui/CEditDate.h"
#include "ui/CMenu.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/ListHelpers.h"
#include "ui/PeriodDateField.h"
#include "ui/SystemColors.h"
#include "ui_CBkAdvanced1Dlg.h"
#include "ui_CBkAdvanced2Dlg.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The destructor saves under these names and setUpSorting loads by them, so a renamed layout would
// no longer find what was stored.
const QString membersLayout = QStringLiteral("bk_advanced_1");
const QString statementLayout = QStringLiteral("bk_advanced_2");

// A null section means that the key itself is the heading, shown untranslated; otherwise the pair
// is looked up through Translate when the grid is set up.
struct GridColumn {
    const char* section;
    const char* key;
    int sortKind;
};

// The order must match MemberColumn, since cells are written by those indexes: DEBIT is entry 3
// here and MemberColDebit is 3 there.
constexpr GridColumn memberColumns[] = {
    {nullptr, "#", 1},
    {"Members", "LAST_NAME", 0},
    {"Members", "FIRST_NAME", 0},
    {"Accounting", "DEBIT", 2},
    {"Accounting", "CREDIT", 2},
    {"Accounting", "SUM_DEBTS", 2},
    {"Accounting", "SUM_CREDITS", 2},
    {"Members", "ID_NUMBER", 0},
};

// Columns of this grid are also addressed by index, as with StatementColMark for the heading tip,
// so moving an entry means moving its index too.
constexpr GridColumn statementColumns[] = {
    {nullptr, "#", 1},
    {"Accounting", "DEBIT", 2},
    {"Accounting", "CREDIT", 2},
    {"Global", "DATE", 3},
    {"Global", "HEBREW_DATE", 3},
    {"Accounting", "TYPE", 0},
    {"Global", "COMMENT", 0},
    {"Accounting", "REFERENCE", 0},
    {"Aliot", "ALIA_KIBBUD", 0},
    {"Global", "PARASHA", 0},
    {"Accounting", "MARK_PAID", 0},
    {"Accounting", "ACCUM_TOTAL", 2},
};

// The array is taken by reference so that N is deduced from the table. The sort kind is set on the
// index InsertColumn returns, which keeps heading and kind together.
template <std::size_t N> void insertColumns(CGridCtrl* grid, const GridColumn (&columns)[N])
{
    for (const GridColumn& column : columns) {
        const QString heading = column.section
            ? Translate(QString::fromLatin1(column.section), QString::fromLatin1(column.key))
            : QString::fromLatin1(column.key);
        grid->SetColumnType(grid->InsertColumn(heading), column.sortKind);
    }
}

QString amountText(Money amount) { return amount.toString(); }

// Both halves use the same control id, so the pane passed in decides which spin is returned.
CDecimalSpinCtrl* sortSpin(CBkBaseDialog* pane)
{
    return dynamic_cast<CDecimalSpinCtrl*>(pane->item(CBkAdvancedDlg::SortSpin));
}

} // namespace

CBkAdvancedDlg::CBkAdvancedDlg(AutoOpenDatabase* database, QWidget* parent)
    : CBkBaseDialog(BkPaneTemplates::Accounts, BkPaneAccounts, database, parent)
{
    const bool english = LanguageDocument::code == QStringLiteral("en");
    // The halves exist as objects from here on, but OnInitDialog creates them as children of this
    // tab; their command handlers are attached in between.
    left_ = std::make_unique<CBkAdvanced1Dlg>(english, database);
    right_ = std::make_unique<CBkAdvanced2Dlg>(english, database);
    connectMembersPane();
    connectStatementPane();
    // The preview sends its device context and print info as message parameters, so they are cast
    // back to pointers before the print methods get them.
    onMessage(WM_PREVIEW_BEGIN_PRINTING, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnBeginPrinting(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
    onMessage(WM_PREVIEW_PRINT, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnPrintPage(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
}

CBkAdvancedDlg::~CBkAdvancedDlg()
{
    // Without OnInitDialog the grids never received their columns, so there is no layout to store.
    if (!initialised_)
        return;
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    // The number of sort keys is stored with the column layout, and setUpSorting reads both back
    // in one call.
    SaveColumnSizes(membersGrid(), membersLayout, db, int(sortSpin(left_.get())->GetValue()));
    SaveColumnSizes(statementGrid(), statementLayout, db, int(sortSpin(right_.get())->GetValue()));
    // The halves go next, and a date field that held the focus loses it as
    // its half goes: nothing is taken from a half already gone.
    initialised_ = false;
}

CGridCtrl* CBkAdvancedDlg::membersGrid() const { return left_->form()->grid; }

CGridCtrl* CBkAdvancedDlg::statementGrid() const { return right_->form()->grid; }

void CBkAdvancedDlg::connectMembersPane()
{
    CBkAdvanced1Dlg* pane = left_.get();
    pane->onCommand(AllDatesLeft, [this, pane] {
        // The fields are disabled but the stored days stay, so the same period is there when the
        // filter is chosen again.
        enableDates(pane, {FromLeft, ToLeft, PickFromLeft, PickToLeft}, false);
        FillMembers();
    });
    pane->onCommand(FilterDatesLeft, [this, pane] {
        enableDates(pane, {FromLeft, ToLeft, PickFromLeft, PickToLeft}, true);
        // Anything but a refusal refills, even a period equal to the stored one, because switching
        // the filter on changes the list by itself.
        if (takePeriodShown(pane) != ShownPeriod::Refused)
            FillMembers();
    });
    pane->onCommand(RefreshMembers, [this] { readAgainUnlessRefused(); });
    pane->onCommand(ShowZero, [this, pane] {
        // FillMembers reads the box and not the setting; the setting is what OnInitDialog restores
        // the box from.
        AfxGetApp()->settings.Show_Empty_Balance = pane->IsDlgButtonChecked(ShowZero) == BST_CHECKED;
        FillMembers();
    });
    pane->onCommand(ShowPlus, [this, pane] {
        AfxGetApp()->settings.Show_Credit_Balance = pane->IsDlgButtonChecked(ShowPlus) == BST_CHECKED;
        FillMembers();
    });
    // The two print boxes just store their setting: FillMembers does not read them, so the list
    // needs no refill.
    pane->onCommand(PrintAnonymous,
        [pane] { AfxGetApp()->settings.Anonymous_Print = pane->IsDlgButtonChecked(PrintAnonymous) == BST_CHECKED; });
    pane->onCommand(PrintSumColumns, [pane] {
        AfxGetApp()->settings.Accounting_Advanced_PrintSumColumns
            = pane->IsDlgButtonChecked(PrintSumColumns) == BST_CHECKED;
    });
    pane->onCommand(PickFromLeft, [this, pane] { pickDate(pane, FromLeft); });
    pane->onCommand(PickToLeft, [this, pane] { pickDate(pane, ToLeft); });
    pane->onCommand(PrintRemainders, [this] { OnPrintRemainders(); });
    pane->onCommand(ExportRemainders, [this] { OnExportRemainders(); });
}

void CBkAdvancedDlg::connectStatementPane()
{
    CBkAdvanced2Dlg* pane = right_.get();
    pane->onCommand(AllDatesRight, [this, pane] {
        enableDates(pane, {FromRight, ToRight, PickFromRight, PickToRight}, false);
        FillStatement();
    });
    pane->onCommand(FilterDatesRight, [this, pane] {
        enableDates(pane, {FromRight, ToRight, PickFromRight, PickToRight}, true);
        if (takePeriodShown(pane) != ShownPeriod::Refused)
            FillStatement();
    });
    pane->onCommand(RefreshStatement, [this] { readAgainUnlessRefused(); });
    // Each box names its partner, so one handler serves both pairs whichever box was clicked.
    pane->onCommand(DebtsBox, [this] { OnPairedBox(DebtsBox, CreditsBox); });
    pane->onCommand(CreditsBox, [this] { OnPairedBox(CreditsBox, DebtsBox); });
    pane->onCommand(Marked, [this] { OnPairedBox(Marked, NotMarked); });
    pane->onCommand(NotMarked, [this] { OnPairedBox(NotMarked, Marked); });
    pane->onCommand(PickFromRight, [this, pane] { pickDate(pane, FromRight); });
    pane->onCommand(PickToRight, [this, pane] { pickDate(pane, ToRight); });
    pane->onCommand(AddCredit, [this] { OnAddCredit(); });
    pane->onCommand(AddDebt, [this] { OnAddDebt(); });
    pane->onCommand(UpdateRow, [this] { OnUpdate(); });
    pane->onCommand(DeleteRow, [this] { OnDelete(); });
    pane->onCommand(PrintStatements, [this] { OnPrintStatements(); });
    pane->onCommand(ExportStatements, [this] { OnExportStatements(); });
}

// The order of steps matters: the halves are created before their controls are used, the boxes are
// ticked before FillMembers reads them, and the columns are inserted before a stored layout is
// loaded onto them.
bool CBkAdvancedDlg::OnInitDialog()
{
    CBkBaseDialog::OnInitDialog();
    initialised_ = true;
    // A colour set before the tab is created is kept; the system's button face is the fallback.
    if (!isColorSet())
        SetColor(GetSysColor(COLOR_BTNFACE));
    for (CBkBaseDialog* pane : {static_cast<CBkBaseDialog*>(left_.get()), static_cast<CBkBaseDialog*>(right_.get())}) {
        pane->SetColor(color());
        pane->CreateAsChild(body());
        for (auto* button : pane->findChildren<CButtonST*>())
            button->SetFaceColor(color());
        for (auto* button : pane->findChildren<FooButton*>())
            button->SetFaceColor(color());
        pane->show();
    }
    left_->form()->printButton->SetBitmapResource(127);
    right_->form()->printButton->SetBitmapResource(127);
    left_->form()->exportButton->SetBitmapResource(110);
    right_->form()->exportButton->SetBitmapResource(110);
    for (FooButton* pick : {left_->form()->pickFromButton, left_->form()->pickToButton, right_->form()->pickFromButton,
             right_->form()->pickToButton})
        pick->SetBitmapResource(105);
    placePanes();

    const Velmo2Settings& settings = AfxGetApp()->settings;
    // Both halves open filtered by period and with all four statement boxes ticked. Unlike the
    // boxes that follow, these start the same way each time and are not taken from the settings.
    left_->CheckDlgButton(FilterDatesLeft, BST_CHECKED);
    right_->CheckDlgButton(FilterDatesRight, BST_CHECKED);
    for (int box : {DebtsBox, CreditsBox, Marked, NotMarked})
        right_->CheckDlgButton(box, BST_CHECKED);
    left_->CheckDlgButton(PrintAnonymous, settings.Anonymous_Print ? BST_CHECKED : BST_UNCHECKED);
    left_->CheckDlgButton(PrintSumColumns, settings.Accounting_Advanced_PrintSumColumns ? BST_CHECKED : BST_UNCHECKED);
    left_->CheckDlgButton(ShowZero, settings.Show_Empty_Balance ? BST_CHECKED : BST_UNCHECKED);
    left_->CheckDlgButton(ShowPlus, settings.Show_Credit_Balance ? BST_CHECKED : BST_UNCHECKED);
    // No member is chosen yet; OnMemberSelChanged enables the two add buttons once one is.
    for (int id : {AddCredit, AddDebt, UpdateRow, DeleteRow})
        right_->EnableDlgItem(id, false);

    setUpMembersGrid();
    setUpStatementGrid();
    // Two panes side by side under no heading: each is titled as its list
    // prints, so that a reader hears the list by that title and tells the
    // two panes' alike fields apart by it.
    left_->setWindowTitle(Translate(QStringLiteral("Reports"), QStringLiteral("MEMBER_REMAINDERS_REPORT")));
    right_->setWindowTitle(Translate(QStringLiteral("Reports"), QStringLiteral("MEMBERS_BALANCE_REPORT")));

    for (auto [pane, ids] : {std::pair<CBkBaseDialog*, std::array<int, 2>> {left_.get(), {FromLeft, ToLeft}},
             std::pair<CBkBaseDialog*, std::array<int, 2>> {right_.get(), {FromRight, ToRight}}}) {
        for (int id : ids) {
            CEditDate* edit = dateEdit(pane, id);
            ApplyDateFormat(edit);
            // The loss of focus reaches eventFilter through this. Without it a typed date would
            // not be taken when the user leaves the field.
            edit->installEventFilter(this);
        }
    }
    // Both halves start on the same filter year, and from then on their periods move
    // independently.
    leftFrom_ = rightFrom_ = GetFilterYearStart();
    leftTo_ = rightTo_ = GetFilterYearEnd();
    showDates();

    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    names_.aliyahKinds.clear();
    BuildAliaTypeList(names_.aliyahKinds, db);
    names_.aliyahKinds.emplace_back(-1, QString());
    LoadDebtTypeNames();
    // FillMembers autosizes the columns, so the stored layouts are loaded after it, by
    // setUpSorting.
    FillMembers();
    setUpSorting(left_.get(), membersGrid());
    setUpSorting(right_.get(), statementGrid());
    return true;
}

void CBkAdvancedDlg::setUpMembersGrid()
{
    CGridCtrl* grid = membersGrid();
    grid->SetRightToLeft(isRightToLeft());
    grid->EnableColumnReorder(true);
    grid->m_bColumnChooser = true;
    // Row 0 is the heading, so members start at row 1; the checks for a row below 1 in this class
    // rest on that.
    grid->SetFixedRowCount(1);
    insertColumns(grid, memberColumns);
    grid->SetHeaderSort(true);
    grid->SetSingleRowSelection(true);
    // The column is ignored, as a click on any cell of a row chooses its member.
    connect(grid, &CGridCtrl::cellSelectionChanged, this, [this](int row, int) { OnMemberSelChanged(row); });
    grid->SetRightClickHandler([this](int row, int, const QPoint& screenPoint) {
        if (row < 1)
            return false; // the heading keeps its column chooser
        OnMembersContextMenu(row, screenPoint);
        return true;
    });
}

void CBkAdvancedDlg::setUpStatementGrid()
{
    CGridCtrl* grid = statementGrid();
    grid->SetRightToLeft(isRightToLeft());
    grid->EnableColumnReorder(true);
    grid->m_bColumnChooser = true;
    grid->SetFixedRowCount(1);
    insertColumns(grid, statementColumns);
    grid->SetHeadingTip(StatementColMark, Translate(QStringLiteral("Accounting"), QStringLiteral("MARK_PAID_COMMENT")));
    grid->SetHeaderSort(true);
    grid->SetSingleRowSelection(true);
    connect(grid, &CGridCtrl::cellSelectionChanged, this, [this](int row, int) { OnStatementSelChanged(row); });
    // A double click follows the state of the update button, so it cannot open an entry that the
    // button would not.
    connect(grid, &CGridCtrl::cellDoubleClicked, this, [this](int, int) {
        if (right_->IsDlgItemEnabled(UpdateRow))
            OnUpdate();
    });
    // A tick changed in the grid itself goes to OnMarkPaidEdited, without the update button or an
    // entry window.
    connect(grid, &CGridCtrl::checkToggled, this, &CBkAdvancedDlg::OnMarkPaidEdited);
    grid->SetRightClickHandler([this](int row, int, const QPoint& screenPoint) {
        if (row < 1)
            return false;
        OnStatementContextMenu(row, screenPoint);
        return true;
    });
}

// The grid's layout and its number of sort keys, kept together; the spin
// sets how many keys a click on the headings may build up.
void CBkAdvancedDlg::setUpSorting(CBkBaseDialog* pane, CGridCtrl* grid)
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    // One key is the default that stays if nothing was stored.
    int keyCount = 1;
    LoadColumnSizes(grid, pane == left_.get() ? membersLayout : statementLayout,
        m_database ? m_database->GetDatabase() : nullptr, &keyCount);
    // A stored count is forced into the range the spin accepts: 0 becomes 1 and 9 becomes 4.
    keyCount = std::clamp(keyCount, 1, 4);
    CDecimalSpinCtrl* spin = sortSpin(pane);
    auto* edit = qobject_cast<QLineEdit*>(pane->item(SortCount));
    spin->SetBuddy(edit);
    spin->precision = 0;
    spin->SetRange(1.0, 4.0, 1.0);
    spin->SetValue(keyCount);
    // Set directly, because textChanged is connected after SetValue and so does not carry this
    // first value.
    grid->SetMaxSortLevels(keyCount);
    // The new text is ignored and the spin asked for its value, clamped again since the edit can
    // be typed into freely.
    connect(edit, &QLineEdit::textChanged, this,
        [spin, grid] { grid->SetMaxSortLevels(std::clamp(int(spin->GetValue()), 1, 4)); });
    // This refers to the member vector, which the click handler below goes on using after this
    // method returns; a local vector would be gone by then.
    std::vector<SortKey>& keys = pane == left_.get() ? memberKeys_ : statementKeys_;
    keys.clear();
    // The keys start from the levels the grid has now, so the first click builds on the restored
    // sorting and does not start afresh.
    for (int level = 0; level < grid->GetSortLevelCount(); ++level)
        keys.push_back({grid->GetSortColumn(level), grid->GetSortAscending(level)});
    // The grid has sorted by its own rule when this runs: the keys are built up as this tab builds them.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [grid, &keys](int column) {
        keys = SortKeysAfterClick(keys, column, grid->GetMaxSortLevels());
        for (size_t level = 0; level < keys.size(); ++level)
            grid->SetSortLevel(int(level), keys[level].column, keys[level].ascending);
        // Column -1 on the level after the last key ends the sorting there. With two keys, levels
        // 0 and 1 are set and level 2 is emptied, so no older key lingers behind them.
        grid->SetSortLevel(int(keys.size()), -1, true);
        grid->Resort();
    });
}

void CBkAdvancedDlg::enableDates(CBkBaseDialog* pane, std::initializer_list<int> ids, bool enable)
{
    for (int id : ids)
        pane->EnableDlgItem(id, enable);
}

CEditDate* CBkAdvancedDlg::dateEdit(CBkBaseDialog* pane, int id) const
{
    return dynamic_cast<CEditDate*>(pane->item(id));
}

// Returns a reference so that callers can change the stored day in place. Any id other than the
// half's From field is taken as its To field, so pass one of those two.
CivilDate& CBkAdvancedDlg::storedDate(CBkBaseDialog* pane, int editId)
{
    if (pane == left_.get())
        return editId == FromLeft ? leftFrom_ : leftTo_;
    return editId == FromRight ? rightFrom_ : rightTo_;
}

void CBkAdvancedDlg::showDates()
{
    for (auto [pane, id] : {std::pair<CBkBaseDialog*, int> {left_.get(), FromLeft}, {left_.get(), ToLeft},
             {right_.get(), FromRight}, {right_.get(), ToRight}}) {
        // Held by reference, so the normalised day is written back and the stored period agrees
        // with what the edit shows.
        CivilDate& date = storedDate(pane, id);
        // NormalizeDate changes its arguments in place, so it works on copies that are then made
        // into a new date.
        std::uint8_t day = date.day;
        std::uint8_t month = date.month;
        std::int32_t year = date.year;
        CEditDate::NormalizeDate(day, month, year);
        date = CivilDate(day, month, year);
        dateEdit(pane, id)->SetDate(day, month, year);
    }
}

void CBkAdvancedDlg::takeDate(CBkBaseDialog* pane, int editId)
{
    const bool left = pane == left_.get();
    // TakePeriod gets both fields of the half, the one just left, and the stored days themselves.
    // When it returns false the list stays as it is and no query is run.
    if (!TakePeriod(periodFields(pane), dateEdit(pane, editId), left ? leftFrom_ : rightFrom_,
            left ? leftTo_ : rightTo_, PeriodShows::AList))
        return;
    if (left)
        FillMembers();
    else
        FillStatement();
}

PeriodFields CBkAdvancedDlg::periodFields(CBkBaseDialog* pane) const
{
    if (pane == left_.get())
        return {dateEdit(pane, FromLeft), dateEdit(pane, ToLeft)};
    return {dateEdit(pane, FromRight), dateEdit(pane, ToRight)};
}

ShownPeriod CBkAdvancedDlg::takePeriodShown(CBkBaseDialog* pane)
{
    const bool left = pane == left_.get();
    // The stored days of this half are handed over to be updated; the other half's period is not
    // touched.
    return TakeShownPeriod(periodFields(pane), left ? leftFrom_ : rightFrom_, left ? leftTo_ : rightTo_);
}

bool CBkAdvancedDlg::halfOfPeriodShown(CBkBaseDialog* pane)
{
    const ShownPeriod period = takePeriodShown(pane);
    // Of the possible outcomes, Taken means the stored period moved and the list is behind it,
    // Refused makes the caller stop, and anything else lets the caller go on with the list already
    // shown.
    if (period == ShownPeriod::Taken) {
        if (pane == left_.get())
            FillMembers();
        else
            FillStatement();
    }
    return period != ShownPeriod::Refused;
}

void CBkAdvancedDlg::pickDate(CBkBaseDialog* pane, int editId)
{
    // The picked date goes into the edit, which takes it when the focus leaves.
    PickDateIntoEdit(pane, editId, storedDate(pane, editId));
}

bool CBkAdvancedDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The destructor clears initialised_, so an edit that loses the focus while its half is being
    // destroyed does not start a refill.
    if (event->type() == QEvent::FocusOut && initialised_) {
        for (auto [pane, id] : {std::pair<CBkBaseDialog*, int> {left_.get(), FromLeft}, {left_.get(), ToLeft},
                 {right_.get(), FromRight}, {right_.get(), ToRight}})
            if (watched == pane->item(id))
                takeDate(pane, id);
    }
    // The event is passed on in any case, so the edit still does its own work on losing the focus.
    return CBkBaseDialog::eventFilter(watched, event);
}

void CBkAdvancedDlg::keyPressEvent(QKeyEvent* event)
{
    // A date being typed counts, as the periods are taken as their fields show them.
    if (event->key() == Qt::Key_F5)
        readAgainUnlessRefused();
    // F5 goes on to the base class as well, after the halves have been read again.
    CBkBaseDialog::keyPressEvent(event);
}

void CBkAdvancedDlg::resizeEvent(QResizeEvent* event)
{
    CBkBaseDialog::resizeEvent(event);
    placePanes();
}

// The halves side by side, each a little under half the width.
void CBkAdvancedDlg::placePanes()
{
    // A resize can arrive before both halves are created; OnInitDialog calls this again once they
    // are.
    if (!left_->isCreated() || !right_->isCreated())
        return;
    const QRect client = GetClientRect();
    // For a client 1000 wide starting at 0, half is 500: the first pane covers 5 to 499 and the
    // second 500 to 994, which leaves 5 pixels free at each outer edge. The width is held at zero
    // or more for a very narrow window.
    const int half = client.width() / 2;
    const QRect leftPlace(client.left() + 5, client.top(), std::max(0, half - 5), client.height());
    const QRect rightPlace(client.right() + 1 - half, client.top(), std::max(0, half - 5), client.height());
    // In a right-to-left window the first half stands on the right.
    const bool mirrored = isRightToLeft();
    // Mirroring within the client rectangle swaps the two places: the pane at 5 to 499 moves to
    // 500 to 994, and the other way round.
    left_->setGeometry(mirrored ? QStyle::visualRect(Qt::RightToLeft, client, leftPlace) : leftPlace);
    right_->setGeometry(mirrored ? QStyle::visualRect(Qt::RightToLeft, client, rightPlace) : rightPlace);
}

// The two halves stand side by side, each in half the pane less a margin.
QSize CBkAdvancedDlg::minimumSizeHint() const
{
    // The larger width and the larger height of the two are taken, as both panes get the same
    // size.
    const QSize half = left_->minimumSizeHint().expandedTo(right_->minimumSizeHint());
    // This reverses the sum in placePanes: a half needing 300 asks for 611, whose half is 305, and
    // less the margin of 5 that gives 300 again. The extra 1 covers the division rounding down.
    return QSize(2 * (half.width() + 5) + 1, half.height());
}

void CBkAdvancedDlg::Refresh()
{
    const CBookKeepingDlg* window = bookKeeping();
    // Nothing is read while neither debts nor payments are flagged for this tab. Without a
    // bookkeeping window there are no flags to ask, so the halves are read.
    if (window && !window->refreshTable().IsFlagged(DebtsChanged, BkPaneAccounts)
        && !window->refreshTable().IsFlagged(PaymentsChanged, BkPaneAccounts))
        return;
    ClearPaneFlags();
    ReadAgain();
}

void CBkAdvancedDlg::readAgainUnlessRefused()
{
    // Both periods are checked before either is taken, so a refusal in one half does not leave the
    // other with a new stored period and an old list.
    if (TellRefusedPeriod({periodFields(left_.get()), periodFields(right_.get())}))
        return;
    if (takePeriodShown(left_.get()) == ShownPeriod::Refused || takePeriodShown(right_.get()) == ShownPeriod::Refused)
        return;
    ReadAgain();
}

void CBkAdvancedDlg::ReadAgain()
{
    // The id is taken before the refill, which deletes the rows and may put the member on another
    // one. With no member chosen it is -1, which keeps nobody and empties the statement.
    const int member = memberIdOf(memberRow_);
    FillMembers(member);
    selectMember(member);
}

// Chooses the member's row as a click would, which shows his statement; with
// no such row the statement is emptied.
void CBkAdvancedDlg::selectMember(int memberId)
{
    CGridCtrl* grid = membersGrid();
    int row = -1;
    // A negative id skips the search and leaves row at -1. The guest's 0 is a valid id and is
    // searched for like any other.
    for (int r = 1; memberId >= 0 && row < 0 && r < grid->GetRowCount(); ++r)
        if (memberIdOf(r) == memberId)
            row = r;
    if (row >= 1) {
        // Told below once, whether or not the grid's current cell moves.
        const QSignalBlocker quiet(grid);
        grid->SetSelectedRange(row, 0, row, grid->GetColumnCount() - 1);
        grid->SetFocusCell(row, MemberColLastName);
        grid->EnsureVisible(row, 0);
    }
    OnMemberSelChanged(row);
}

void CBkAdvancedDlg::OnSharedListChanged(SharedList list)
{
    if (list == SharedList::DebtTypes)
        LoadDebtTypeNames();
}

// The three built-in names go in before the database is looked at, so they are there even when it
// is not open.
void CBkAdvancedDlg::LoadDebtTypeNames()
{
    names_.debtTypes.clear();
    names_.debtTypes.insert(0, Translate(QStringLiteral("Accounting"), QStringLiteral("DONATION")));
    names_.debtTypes.insert(1, Translate(QStringLiteral("Accounting"), QStringLiteral("MEMBER_FEES")));
    names_.debtTypes.insert(2, Translate(QStringLiteral("Global"), QStringLiteral("OTHER")));
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    const SQLite::TablePtr types = db->Query(QStringLiteral("SELECT * FROM debt_types"));
    // Codes 0 to 2 belong to the built-in names, so a stored type is shifted by 3: the one with id
    // 1 gets code 4. Anything that looks up or writes such a code must keep the same shift.
    for (bool more = types && types->ResetRow(); more; more = types->NextRow())
        names_.debtTypes.insert(types->Value(QStringLiteral("id")).toInt() + 3, types->Value(QStringLiteral("name")));
}

void CBkAdvancedDlg::FillMembers(int keptMember)
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    CGridCtrl* grid = membersGrid();
    // The old list is cleared once the database is known to be open; otherwise it stays on screen.
    grid->DeleteNonFixedRows();
    const bool showZero = left_->IsDlgButtonChecked(ShowZero) == BST_CHECKED;
    const bool showPlus = left_->IsDlgButtonChecked(ShowPlus) == BST_CHECKED;
    const bool byDate = left_->IsDlgButtonChecked(FilterDatesLeft) == BST_CHECKED;
    const SQLite::TablePtr result
        = db->Query(MembersRemaindersQuery(byDate, leftFrom_, leftTo_, grid->GetSortColumn(0)));
    Money debitTotal;
    Money creditTotal;
    // The label begins with the guest's number so that memberIdOf can still read 0 from the cell.
    const QString guest = QStringLiteral("0 - ") + Translate(QStringLiteral("Global"), QStringLiteral("GUEST"));
    for (bool more = result && result->ResetRow(); more; more = result->NextRow()) {
        auto value = [&result](const char* column) { return result->Value(QLatin1String(column)); };
        // Negative means the member owes: credits of 100 against debts of 150 give -50, shown as
        // 50 in the debit column. The filtered sums below are shown beside it and do not enter
        // into it.
        const Money remainder = Money::fromColumn(value("sum_credits")) - Money::fromColumn(value("sum_debts"));
        const QString member = value("member_id");
        // The default keptMember of -1 matches nobody, while 0 can keep the guest.
        const bool kept = keptMember >= 0 && member.toInt() == keptMember;
        // Members who owe pass whatever the boxes say; a zero or a credit needs its box ticked.
        // Those skipped here also stay out of the totals and the record count.
        if (!kept && ((!showZero && remainder == Money()) || (!showPlus && remainder > Money())))
            continue;
        const int row = grid->InsertRow(member == u'0' ? guest : member);
        grid->SetItemText(row, MemberColLastName, value("lname"));
        grid->SetItemText(row, MemberColFirstName, value("fname"));
        grid->SetItemText(row, MemberColIdNumber, value("idnum"));
        // One of the two columns is filled and the other left empty, with a zero going to credit.
        // owedBy reads the debit cell and relies on this.
        grid->SetItemText(row, remainder < Money() ? MemberColDebit : MemberColCredit,
            amountText(remainder < Money() ? -remainder : remainder));
        grid->SetItemText(row, MemberColSumDebts, amountText(Money::fromColumn(value("filtered_sum_debts"))));
        grid->SetItemText(row, MemberColSumCredits, amountText(Money::fromColumn(value("filtered_sum_credits"))));
        // The first cell carries 0 for a member who owes and 1 for the rest; showMemberRemainder
        // picks its column and caption by it.
        grid->SetItemData(row, MemberColId, remainder >= Money() ? 1 : 0);
        // The other branch gets zero or less, and subtracting it raises the total: -50 adds 50 to
        // what is owed, and zero adds nothing.
        if (remainder > Money())
            creditTotal += remainder;
        else
            debitTotal -= remainder;
    }
    // Sorting waits until all rows are complete, so that the index from InsertRow still means the
    // same row while its cells are written.
    grid->Resort();
    grid->AutoSizeColumns(true);
    // The loop relies on the four money columns standing next to each other in MemberColumn.
    for (int row = 1; row < grid->GetRowCount(); ++row)
        for (int col = MemberColDebit; col <= MemberColSumCredits; ++col)
            grid->SetItemFormat(row, col, Qt::AlignRight | Qt::AlignVCenter);
    grid->viewport()->update();
    // The heading row is not counted.
    left_->SetDlgItemText(Records, QString::number(grid->GetRowCount() - 1));
    left_->SetDlgItemText(DebitTotal, amountText(debitTotal));
    left_->SetDlgItemText(CreditTotal, amountText(creditTotal));
}

int CBkAdvancedDlg::memberIdOf(int row) const
{
    CGridCtrl* grid = membersGrid();
    if (row < 1 || row >= grid->GetRowCount())
        return -1;
    // The id is read back from the cell's text: "0 - " and the guest's name give 0, and a plain
    // number gives itself.
    return LeadingInteger(grid->GetItemText(row, MemberColId));
}

Money CBkAdvancedDlg::owedBy(int row) const
{
    CGridCtrl* grid = membersGrid();
    if (row < 1 || row >= grid->GetRowCount())
        return Money();
    // The debit cell is empty for a member in credit or at zero, which counts as owing nothing.
    return Money::fromText(grid->GetItemText(row, MemberColDebit));
}

void CBkAdvancedDlg::showMemberRemainder()
{
    CGridCtrl* grid = membersGrid();
    // The bounds are checked again because a refill can leave memberRow_ beyond the end of a
    // shorter list.
    if (memberRow_ < 1 || memberRow_ >= grid->GetRowCount()) {
        right_->SetDlgItemText(Remainder, QString());
        right_->SetDlgItemText(RemainderKind, QString());
        return;
    }
    const bool owes = grid->GetItemData(memberRow_, MemberColId) == 0;
    // The amount is copied from the members grid and not worked out again, so the two halves show
    // the same figure.
    right_->SetDlgItemText(Remainder, grid->GetItemText(memberRow_, owes ? MemberColDebit : MemberColCredit));
    right_->SetDlgItemText(RemainderKind,
        Translate(QStringLiteral("Accounting"), owes ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT")));
}

void CBkAdvancedDlg::OnMemberSelChanged(int row)
{
    memberRow_ = row;
    const bool member = row >= 1;
    right_->EnableDlgItem(AddCredit, member);
    right_->EnableDlgItem(AddDebt, member);
    // Updating and deleting need a statement row, so they are just switched off here when no
    // member is left; choosing a member does not switch them on.
    if (!member) {
        right_->EnableDlgItem(UpdateRow, false);
        right_->EnableDlgItem(DeleteRow, false);
    }
    // This runs without a member too, as that is what empties the statement.
    FillStatement();
}

void CBkAdvancedDlg::OnMembersContextMenu(int row, const QPoint& screenPoint)
{
    memberRow_ = row;
    // Paying the debt is the one command of this menu, so a member who owes nothing gets no menu.
    if (owedBy(row) <= Money())
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(
        MF_STRING, PayDebtCommand, Translate(QStringLiteral("ContextMenu_Debts"), QStringLiteral("MENU_ITEM_1")));
    // With TPM_RETURNCMD the chosen command comes back as the call's result, which is compared
    // below, and no command message is sent.
    UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON;
    if (isRightToLeft())
        flags |= TPM_LAYOUTRTL | TPM_RIGHTALIGN;
    if (menu.TrackPopupMenu(flags, screenPoint.x(), screenPoint.y(), this) == PayDebtCommand)
        PayMemberDebt(row);
}

// How many of the member's debts are not marked paid; a count that could
// not be read is taken for several, which the question then speaks of.
int CBkAdvancedDlg::unmarkedDebtsOf(int member)
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    // This stays empty when the database is closed or the query yields nothing, which leads to the
    // same answer as a count that is not a number.
    std::optional<QString> count;
    if (SQLite::Database::IsOpen(db))
        db->QueryScalar(QStringLiteral("SELECT count(*) FROM debts WHERE member_id=%1 AND mark=0").arg(member), count);
    bool read = false;
    // The read flag tells a real count of 0 from a failed one: a stored 0 returns 0, while an
    // empty or unreadable count returns 2.
    const int debts = count ? count->toInt(&read) : 0;
    return read ? debts : 2;
}

void CBkAdvancedDlg::PayMemberDebt(int row)
{
    const int member = memberIdOf(row);
    const Money owed = owedBy(row);
    // The guest has id 0 and passes; a row without a member gives -1 and stops here.
    if (member < 0 || owed <= Money())
        return;
    memberRow_ = row;
    // False to begin with, so an entry closed without saving leaves the debts as they are.
    bool saved = false;
    Money paid;
    // The payment is this member's: the search cannot hand his debts to someone else.
    runPaymentEntry(0, member, owed, QString(), true, &saved, &paid);
    if (!saved)
        return;
    // This comes before the question, because the payment is already stored whether or not the
    // debts are then marked.
    MarkChanged(PaymentsChanged);
    if (!MayMarkDebtsPaid(this, owed, paid, unmarkedDebtsOf(member)))
        return;
    // The update covers all the member's debts at once. The statement is read again if it
    // succeeds, so that the marks show.
    if (markDebtsPaid(QStringLiteral("UPDATE debts SET mark=1 WHERE member_id=%1").arg(member)))
        FillStatement();
}
