/*
 * Lists debts in a grid, narrows or sums them by the controls beside it, and writes marks and
 * deletions back to the debts table. Control changes end in Refresh, where filter() turns the
 * controls into a DebtsFilter, query() turns that into SQL, and fillRow passes each result row to
 * fillCells. The debt id stored with a row's member cell ties the grid to the table: editing,
 * deleting, marking and paying all get it through debtIdOf, and an id below 1 means a summed row
 * that they leave alone. Paying adds up the selected rows per member, opens one payment entry, and
 * marks the debts once that entry has saved.
 */
#include "bookkeeping/CBkDebtsDlg.h"

#include "members/DebtTypes.h"
#include "bookkeeping/BkNotices.h"
#include "bookkeeping/BkPaneTemplates.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkAddDebtDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/Money.h"
#include "members/AliaTypeList.h"
#include "members/CChargeFeesDlg.h"
#include "platform/FormatC.h"
#include "platform/LeadingNumber.h"
#include "platform/widgets/CGridCellCheck.h"
#include "platform/widgets/CGridCtrl.h"
#include "platform/widgets/FooButton.h"
#include "ui/CMenu.h"
#include "ui/ListHelpers.h"
#include "ui_CBkDebtsDlg.h"

#include <QComboBox>
#include <QListWidget>

#include <QHash>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Kept at file scope, so it outlasts any single pane; the constructor hands it to the base class.
ListPanePeriod debtsPeriod;
const ListPaneTraits debtsTraits {"bk_debts", "DEBTS_REPORT", CBkDebtsDlg::ColLastName, CBkDebtsDlg::ColAmount, false};

} // namespace

CBkDebtsDlg::CBkDebtsDlg(AutoOpenDatabase* database, QWidget* parent)
    : CBkListPane(BkPaneTemplates::Debts, BkPaneDebts, database, debtsTraits, debtsPeriod, parent),
      ui_(std::make_unique<Ui::CBkDebtsDlg>())
{
    // The widgets behind ui_ exist only after setupUi, so it has to come before the connects
    // below.
    ui_->setupUi(body());
    onCommand(Marked, [this] { OnMarkBox(Marked, NotMarked); });
    onCommand(NotMarked, [this] { OnMarkBox(NotMarked, Marked); });
    onCommand(AddDebt, &CBkDebtsDlg::OnAdd);
    onCommand(UpdateDebt, &CBkDebtsDlg::OnUpdate);
    onCommand(DeleteDebt, &CBkDebtsDlg::OnDelete);
    onCommand(MemberFees, &CBkDebtsDlg::OnMemberFees);
    // Qt emits activated only for a choice made by the user, so filling the box in FillGroupBox
    // starts no Refresh.
    connect(ui_->groupCombo, &QComboBox::activated, this, [this] { Refresh(); });
    // Unlike activated, itemChanged also fires for changes made by code. The flag keeps the pane's
    // own edits of the list from being handled as clicks.
    connect(ui_->typeFilterList, &QListWidget::itemChanged, this, [this](QListWidgetItem* entry) {
        if (!fillingTypeFilter_)
            OnTypeFilterChanged(ui_->typeFilterList->row(entry));
    });
}

// Defined here because the header only forward-declares Ui::CBkDebtsDlg, and unique_ptr needs the
// complete type to delete it.
CBkDebtsDlg::~CBkDebtsDlg() = default;

bool CBkDebtsDlg::OnInitDialog()
{
    CBkListPane::OnInitDialog();
    ui_->printButton->SetBitmapResource(127);
    ui_->pickFromButton->SetBitmapResource(105);
    ui_->pickToButton->SetBitmapResource(105);
    // With both boxes checked, filter() sets no mark condition, so the pane starts with paid and
    // unpaid debts alike.
    CheckDlgButton(Marked, BST_CHECKED);
    CheckDlgButton(NotMarked, BST_CHECKED);
    // Without a bookkeeping window to borrow the type lists from, the pane loads its own. This
    // must happen before FillTypeFilter, which reads them through typeNames() and typeCodes().
    if (!bookKeeping()) {
        AutoOpenDatabase::AutoIncrement guard(m_database);
        LoadDebtTypes(m_database ? m_database->GetDatabase() : nullptr, ownTypeNames_, ownTypeCodes_);
    }
    FillTypeFilter();
    grid()->SetHeadingTip(ColMark, Translate(QStringLiteral("Accounting"), QStringLiteral("MARK_PAID_COMMENT")));
    connect(grid(), &CGridCtrl::checkToggled, this, &CBkDebtsDlg::OnMarkToggled);
    grid()->SetRightClickHandler([this](int row, int, const QPoint& screenPoint) {
        if (row < 1)
            return false; // the heading keeps its column chooser
        OnContextMenu(screenPoint);
        return true;
    });
    FillGroupBox();
    {
        AutoOpenDatabase::AutoIncrement guard(m_database);
        BuildAliaTypeList(aliyahKinds_, m_database ? m_database->GetDatabase() : nullptr);
    }
    UpdateButtons();
    return true;
}

// The window's list is looked up on each call rather than copied, so a change to it is seen at the
// next call. typeCodes() chooses by the same test, which keeps names and codes from the same
// source; they are matched by index.
const QStringList& CBkDebtsDlg::typeNames() const
{
    const CBookKeepingDlg* window = bookKeeping();
    return window ? window->m_debtTypeNames : ownTypeNames_;
}

const QList<int>& CBkDebtsDlg::typeCodes() const
{
    const CBookKeepingDlg* window = bookKeeping();
    return window ? window->m_debtTypeCodes : ownTypeCodes_;
}

// The order must follow the Column enum, since cells are filled and read by those numbers: the
// seventh entry, AMOUNT, is ColAmount = 6.
QList<ListPaneColumn> CBkDebtsDlg::columns() const
{
    return {
        {"Members", "MEMBER_ID", 0},
        {"Members", "LAST_NAME", 0},
        {"Members", "FIRST_NAME", 0},
        {"Global", "CIVIL_DATE", 3},
        {"Global", "HEBREW_DATE", 3},
        {"Accounting", "DEBT_TYPE", 0},
        {"Accounting", "AMOUNT", 2},
        {"Aliot", "ALIA_KIBBUD", 0},
        {"Global", "PARASHA", 0},
        {"Global", "COMMENT", 0},
        {"Accounting", "MARK_PAID", 0},
    };
}

void CBkDebtsDlg::FillTypeFilter()
{
    QListWidget* list = ui_->typeFilterList;
    // -2 stands for no current row, because -1 is already the code of the entry for all types.
    const qint64 current = list->currentRow() >= 0 ? list->currentItem()->data(Qt::UserRole).toLongLong() : -2;
    // Building the entries sets data and check states on items already in the list, which would
    // otherwise run OnTypeFilterChanged for each of them.
    fillingTypeFilter_ = true;
    list->clear();
    auto add = [list](const QString& text, int code) {
        auto* entry = new QListWidgetItem(text, list);
        entry->setData(Qt::UserRole, code);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Checked);
        return entry;
    };
    add(Translate(QStringLiteral("Reports"), QStringLiteral("FILTER_ALL")), -1);
    // Stops at the shorter of the two lists, so a name without a code, or a code without a name,
    // is not offered.
    for (qsizetype i = 0; i < typeNames().size() && i < typeCodes().size(); ++i) {
        QListWidgetItem* entry = add(typeNames()[i], typeCodes()[i]);
        if (typeCodes()[i] == current)
            list->setCurrentItem(entry);
    }
    fillingTypeFilter_ = false;
}

// A new type is offered checked when every type was, so that the filter
// still lists all; the others keep their marks.
void CBkDebtsDlg::OnSharedListChanged(SharedList list)
{
    CBkListPane::OnSharedListChanged(list);
    if (list != SharedList::DebtTypes)
        return;
    QListWidget* filter = ui_->typeFilterList;
    // Marks are remembered by type code, not by row, because rows can shift when the list is
    // rebuilt. They must be read before FillTypeFilter, which checks everything again.
    QHash<qint64, Qt::CheckState> marks;
    for (int i = 0; i < filter->count(); ++i)
        marks.insert(filter->item(i)->data(Qt::UserRole).toLongLong(), filter->item(i)->checkState());
    const Qt::CheckState all = marks.value(-1, Qt::Checked);
    FillTypeFilter();
    const QSignalBlocker quiet(filter);
    // A code not seen before takes the state of the first entry. With types 1 and 2 listed and 2
    // unchecked, the first entry is unchecked too, so a new type 3 arrives unchecked while 1 stays
    // checked.
    for (int i = 1; i < filter->count(); ++i)
        filter->item(i)->setCheckState(marks.value(filter->item(i)->data(Qt::UserRole).toLongLong(), all));
    filter->item(0)->setCheckState(all);
}

// Each entry carries its DebtsFilter grouping as data, which filter() reads back, so neither the
// translated text nor the position matters there.
void CBkDebtsDlg::FillGroupBox()
{
    QComboBox* combo = ui_->groupCombo;
    combo->clear();
    combo->addItem(Translate(QStringLiteral("Global"), QStringLiteral("NONE")), int(DebtsFilter::NoGrouping));
    combo->addItem(Translate(QStringLiteral("Members"), QStringLiteral("MEMBER_ID")), int(DebtsFilter::ByMember));
    combo->addItem(Translate(QStringLiteral("Accounting"), QStringLiteral("DEBT_TYPE")), int(DebtsFilter::ByType));
    combo->addItem(Translate(QStringLiteral("Aliot"), QStringLiteral("ALIA_KIBBUD")), int(DebtsFilter::ByAliyahKind));
    combo->setCurrentIndex(0);
}

// Keeps the first entry in step with the types below it. Clicking it copies its state to every
// type; unchecking one type unchecks it; checking a type checks it only if no other type is left
// unchecked. The flag is raised meanwhile because each setCheckState would call this method again,
// and the list is refreshed once at the end.
void CBkDebtsDlg::OnTypeFilterChanged(int row)
{
    QListWidget* list = ui_->typeFilterList;
    if (row < 0 || row >= list->count())
        return;
    list->setCurrentRow(row);
    fillingTypeFilter_ = true;
    if (row == 0) {
        const Qt::CheckState all = list->item(0)->checkState();
        for (int i = 1; i < list->count(); ++i)
            list->item(i)->setCheckState(all);
    } else if (list->item(row)->checkState() == Qt::Checked) {
        bool every = true;
        for (int i = 1; i < list->count(); ++i)
            every = every && list->item(i)->checkState() == Qt::Checked;
        if (every)
            list->item(0)->setCheckState(Qt::Checked);
    } else {
        list->item(0)->setCheckState(Qt::Unchecked);
    }
    fillingTypeFilter_ = false;
    Refresh();
}

void CBkDebtsDlg::OnMarkBox(int clicked, int other)
{
    // At least one box stays on. If only Marked is checked and the user clears it, NotMarked is
    // turned on, so the list switches to the unpaid debts instead of going empty.
    if (!IsDlgButtonChecked(clicked) && !IsDlgButtonChecked(other))
        CheckDlgButton(other, BST_CHECKED);
    Refresh();
}

DebtsFilter CBkDebtsDlg::filter() const
{
    DebtsFilter f;
    f.byDate = isDateFilterOn();
    f.from = period().from;
    f.to = period().to;
    const QListWidget* list = ui_->typeFilterList;
    QList<int> checked;
    for (int i = 1; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            checked << list->item(i)->data(Qt::UserRole).toInt();
    // Every type checked, or none (an empty filter would list nothing), lists all.
    const bool all = list->count() > 0 && list->item(0)->checkState() == Qt::Checked;
    // Row 0 is the entry for all types, hence count() - 1 types. With five types and three
    // checked, 3 < 5 and the three codes are set; with five or none checked, types stays empty.
    if (!all && !checked.isEmpty() && checked.size() < list->count() - 1)
        f.types = checked;
    const bool marked = IsDlgButtonChecked(Marked) == BST_CHECKED;
    const bool notMarked = IsDlgButtonChecked(NotMarked) == BST_CHECKED;
    // Equal boxes mean no condition, so mark keeps its default; otherwise it is 1 for paid only
    // and 0 for unpaid only.
    if (marked != notMarked)
        f.mark = marked ? 1 : 0;
    // A box that has not been filled yet has index -1 and counts as no grouping.
    f.grouping
        = ui_->groupCombo->currentIndex() >= 0 ? ui_->groupCombo->currentData().toInt() : int(DebtsFilter::NoGrouping);
    return f;
}

QString CBkDebtsDlg::query() const { return DebtsListQuery(filter()); }

// Refilling can change what is selected, so the edit and delete buttons are worked out again
// afterwards.
void CBkDebtsDlg::Refresh()
{
    CBkListPane::Refresh();
    UpdateButtons();
}

void CBkDebtsDlg::fillRow(int row, const SQLite::Table& result) { fillCells(row, result, true); }

// Gives an empty string for an unknown code, and for a code whose index has no name.
QString CBkDebtsDlg::typeName(int code) const
{
    const qsizetype index = typeCodes().indexOf(code);
    return index >= 0 && index < typeNames().size() ? typeNames()[index] : QString();
}

QString CBkDebtsDlg::aliyahKindName(const QString& code) const
{
    // toLongLong would read an empty code as 0, which could then match a kind whose id is 0.
    if (code.isEmpty())
        return QString();
    const qint64 kind = code.toLongLong();
    const auto found = std::find_if(
        aliyahKinds_.begin(), aliyahKinds_.end(), [kind](const IdNameItem& item) { return item.id == kind; });
    return found != aliyahKinds_.end() ? found->name : QString();
}

// Fills one row from a result, for the full list and for a single saved debt alike. With
// withAliyahKind false, as OnDebtSaved passes it, the aliyah kind cell is left as it is.
void CBkDebtsDlg::fillCells(int row, const SQLite::Table& result, bool withAliyahKind)
{
    CGridCtrl* g = grid();
    auto value = [&result](const char* column) { return result.Value(QLatin1String(column)); };
    const int id = value("id").toInt();
    const QString member = value("member_id");
    // Member 0 is shown as a guest, but the number stays in front because payersOf reads the
    // member back from this text.
    g->SetItemText(row, ColMember,
        member == u'0' ? QStringLiteral("0 - ") + Translate(QStringLiteral("Global"), QStringLiteral("GUEST"))
                       : member);
    // This is the id that debtIdOf returns, so it must be set on every row that is to be edited,
    // deleted, marked or paid.
    g->SetItemData(row, ColMember, id);
    g->SetItemText(row, ColLastName, value("lname"));
    g->SetItemText(row, ColFirstName, value("fname"));
    const BkDayCells& day = days_.of(value("date"));
    g->SetItemText(row, ColCivilDate, day.civil);
    // The civil and Hebrew cells get the same day.order number, so both columns carry one key for
    // the day whatever their text looks like.
    g->SetItemData(row, ColCivilDate, day.order);
    g->SetItemText(row, ColHebrewDate, day.hebrew);
    g->SetItemData(row, ColHebrewDate, day.order);
    g->SetItemText(row, ColReading, day.reading);
    const int type = value("type").toInt();
    QString typeText = typeName(type);
    // A summed row's fee description is only one of its group's.
    if (type == 1 && id >= 1 && !typeText.isEmpty() && !value("fee_desc").isEmpty())
        typeText += QStringLiteral(" - ") + value("fee_desc");
    g->SetItemText(row, ColType, typeText);
    g->SetItemText(row, ColAmount, Money::cellText(value("amount")));
    if (withAliyahKind)
        g->SetItemText(row, ColAliyahKind, aliyahKindName(value("alia_type")));
    g->SetItemText(row, ColComment, value("comment"));
    g->SetCellType(row, ColMark, GridCellType::Check);
    CGridCellCheck mark = g->GetCheckCell(row, ColMark);
    mark.SetCentred();
    // A summed row stands for many debts: its box marks none of them.
    mark.SetReadOnly(id < 1);
    mark.SetCheck(id >= 1 && value("mark").toInt() == 1);
}

// Returns 0 for the heading and for a row outside the grid, so callers need only test for an id of
// at least 1.
int CBkDebtsDlg::debtIdOf(int row) const
{
    CGridCtrl* g = grid();
    return row >= 1 && row < g->GetRowCount() ? int(g->GetItemData(row, ColMember)) : 0;
}

void CBkDebtsDlg::UpdateButtons()
{
    const bool debt = debtIdOf(selectedRow()) >= 1;
    EnableDlgItem(UpdateDebt, debt);
    EnableDlgItem(DeleteDebt, debt);
}

// A debtId of 0, as OnAdd passes, opens the entry for a new debt. The entry is given this pane as
// its notify window, and a saved debt comes back through OnDebtSaved.
void CBkDebtsDlg::openEntry(int debtId)
{
    CBkAddDebtDlg entry(this, m_database);
    entry.mDebtId = debtId;
    entry.mNotifyWnd = this;
    entry.DoModal();
}

void CBkDebtsDlg::OnAdd() { openEntry(0); }

void CBkDebtsDlg::OnUpdate()
{
    const int id = debtIdOf(selectedRow());
    if (id >= 1)
        openEntry(id);
}

void CBkDebtsDlg::OnDelete()
{
    const int row = selectedRow();
    const int id = debtIdOf(row);
    if (id >= 1 && deleteRecordRow(row, FormatC("DELETE FROM debts WHERE id=%d", id), DebtsChanged))
        UpdateButtons();
}

void CBkDebtsDlg::OnDebtSaved(int debtId, bool wasUpdate)
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    CGridCtrl* g = grid();
    if (!SQLite::Database::IsOpen(db) || !g)
        return;
    const SQLite::TablePtr result = db->Query(DebtRowQuery(debtId));
    if (result && result->ResetRow()) {
        // A new debt, or an updated one that no row shows, gets a row of its own; otherwise the
        // existing row is overwritten. The pane's filter is not consulted, so the saved debt is
        // shown even if the next Refresh would leave it out.
        int row = wasUpdate ? findRecordRow(debtId) : -1;
        if (row < 1)
            row = g->InsertRow(QString());
        fillCells(row, *result, false);
        revealRow(row);
    }
    MarkChanged(DebtsChanged);
    UpdateButtons();
}

// Runs after the box has already flipped, so the box holds the wanted state and the table still
// the old one. The write counts only if exactly one row changed: if the debt is no longer in the
// table, the UPDATE succeeds with 0 changes and the box is turned back.
void CBkDebtsDlg::OnMarkToggled(int row, int col)
{
    CGridCtrl* g = grid();
    const int id = debtIdOf(row);
    if (col != ColMark || id < 1)
        return;
    CGridCellCheck box = g->GetCheckCell(row, ColMark);
    const bool checked = box.GetCheck();
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    const bool written = SQLite::Database::IsOpen(db)
        && db->Execute(FormatC("UPDATE debts SET mark=%d WHERE id=%d", checked ? 1 : 0, id)) == 0
        && db->GetChanges() == 1;
    if (written)
        return;
    // The box shows what is stored, not what was asked for.
    box.SetCheck(!checked);
    g->viewport()->update();
    ShowWriteFailure(this);
}

void CBkDebtsDlg::OnMemberFees()
{
    // The guard lives until the method returns, so it spans the whole modal dialog, which works on
    // the db pointer taken here.
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    CChargeFeesDlg charging(this, db);
    charging.DoModal();
    // The debts charged or taken back show here at once, and in the other tabs when they show.
    if (!charging.charged)
        return;
    MarkChanged(DebtsChanged);
    Refresh();
}

// Drops summed rows and sorts the rest from top to bottom, so payersOf meets the members in grid
// order whatever order the selection is reported in.
std::vector<int> CBkDebtsDlg::selectedDebtRows() const
{
    std::vector<int> rows;
    for (int row : grid()->GetSelectedRows())
        if (debtIdOf(row) >= 1)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool CBkDebtsDlg::CanPaySelection() const { return !selectedDebtRows().empty(); }

void CBkDebtsDlg::OnContextMenu(const QPoint& screenPoint)
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING | (CanPaySelection() ? 0u : UINT(MF_GRAYED)), PayDebtsCommand,
        Translate(QStringLiteral("ContextMenu_Debts"), QStringLiteral("MENU_ITEM_1")));
    // TPM_RETURNCMD makes the call return the chosen command, so the payment starts here and not
    // through a command handler. Closing the menu without a choice matches no command and does
    // nothing.
    UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON;
    if (isRightToLeft())
        flags |= TPM_LAYOUTRTL | TPM_RIGHTALIGN;
    if (menu.TrackPopupMenu(flags, screenPoint.x(), screenPoint.y(), this) == PayDebtsCommand)
        PaySelectedDebts();
}

// Works from the displayed cells, not the database. Rows of member 12 with 50, member 7 with 30
// and member 12 with 20 give (12, 70) and (7, 30). Guest rows begin with 0, so they all add up
// under member 0.
QList<std::pair<int, Money>> CBkDebtsDlg::payersOf(const std::vector<int>& rows) const
{
    QList<std::pair<int, Money>> payers;
    for (int row : rows) {
        const int member = int(LeadingInteger(grid()->GetItemText(row, ColMember)));
        const Money amount = Money::fromText(grid()->GetItemText(row, ColAmount));
        const auto found = std::find_if(
            payers.begin(), payers.end(), [member](const std::pair<int, Money>& p) { return p.first == member; });
        if (found != payers.end())
            found->second += amount;
        else
            payers.append({member, amount});
    }
    return payers;
}

void CBkDebtsDlg::PaySelectedDebts()
{
    // These row numbers are used again in markPaid after the entry closes, so the grid must not be
    // refilled or reordered in between.
    const std::vector<int> rows = selectedDebtRows();
    const QList<std::pair<int, Money>> payers = payersOf(rows);
    if (payers.isEmpty())
        return;
    CBkAddCreditDlg entry(this, m_database);
    entry.m_opener = this;
    // A single member is passed with the amount already summed; several are passed as a list, each
    // with an own total.
    if (payers.size() == 1) {
        entry.m_memberId = payers.front().first;
        entry.m_amount = payers.front().second;
        // These debts are paid by their own member, whoever the search finds.
        entry.m_payerLocked = true;
    } else {
        entry.m_payers = payers;
    }
    entry.DoModal();
    if (!entry.m_saved)
        return;
    MarkChanged(PaymentsChanged);
    // The debts are marked only after MayMarkDebtsPaid has compared what was owed with what was
    // saved. A refusal leaves the marks alone, but the payment stays saved and has already been
    // announced.
    Money owed;
    for (const auto& payer : payers)
        owed += payer.second;
    if (MayMarkDebtsPaid(this, owed, entry.m_savedTotal, int(rows.size())))
        markPaid(rows);
}

void CBkDebtsDlg::markPaid(const std::vector<int>& rows)
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    QStringList ids;
    for (int row : rows)
        ids << QString::number(debtIdOf(row));
    // One statement covers all the rows, for example id IN (4,9), so a failure leaves none of them
    // marked. The boxes are checked only after it succeeds, which keeps the grid equal to the
    // table.
    if (db->Execute(QStringLiteral("UPDATE debts SET mark=1 WHERE id IN (%1)").arg(ids.join(u','))) != 0) {
        ShowWriteFailure(this);
        return;
    }
    for (int row : rows)
        grid()->GetCheckCell(row, ColMark).SetCheck(true);
    grid()->viewport()->update();
}
