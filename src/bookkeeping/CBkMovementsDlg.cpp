/*
 * Fills a grid with money movements and keeps three running sums over one pass of the query
 * result: before, inside and after the chosen period. The controls become a filter, the filter
 * becomes the SQL text, and Refresh walks the rows in a single forward loop, which works only if
 * they arrive in date order. The balance carried into the period is kept in a member, because the
 * printed closing lines need it again later. Those lines add up the grid's own cells, so they
 * describe the list as last refreshed.
 */
#include "bookkeeping/CBkMovementsDlg.h"

#include "app/CVelmo2App.h"
#include "bookkeeping/BkPaneTemplates.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "calendar/CivilDateFormat.h"
#include "core/AutoOpenDatabase.h"
#include "core/DirectionalIsolate.h"
#include "core/LanguageDocument.h"
#include "core/Money.h"
#include "platform/FormatC.h"
#include "platform/widgets/CGridCtrl.h"
#include "platform/widgets/FooButton.h"
#include "ui/ListHelpers.h"
#include "ui_CBkMovementsDlg.h"

#include <QComboBox>
#include "core/SectionTexts.h"

#include <algorithm>

namespace {

ListPanePeriod movementsPeriod;
const ListPaneTraits movementsTraits {"bk_movements", "MOVEMENTS_REPORT", CBkMovementsDlg::ColDate, -1, true};
constexpr COLORREF negativeMovement = RGB(255, 210, 210);

// Money in less money out of a result row.
Money netOf(const SQLite::Table& row)
{
    return Money::fromColumn(row.Value(QStringLiteral("income")))
        - Money::fromColumn(row.Value(QStringLiteral("expense")));
}

// Zero is not below zero, so it gets the plus sign too.
QString signedAmount(const Money& amount)
{
    return amount.cents() < 0 ? amount.toString() : QStringLiteral("+") + amount.toString();
}

// Zero padding makes text order equal date order, so Refresh can compare these with stored dates
// as plain strings: "2024-03-05" sorts before "2024-03-15".
QString dayText(CivilDate date) { return FormatC("%0.4d-%0.2d-%0.2d", int(date.year), int(date.month), int(date.day)); }

} // namespace

CBkMovementsDlg::CBkMovementsDlg(AutoOpenDatabase* database, QWidget* parent)
    : CBkListPane(BkPaneTemplates::Movements, BkPaneMovements, database, movementsTraits, movementsPeriod, parent),
      ui_(std::make_unique<Ui::CBkMovementsDlg>())
{
    ui_->setupUi(body());
    for (int box : {ByAccount, Opening, Closing, Transfers})
        onCommand(box, [this] { Refresh(); });
    // The activated signal comes only from a user's choice, so refilling the combo in code does
    // not reread the list. Without the account box checked the choice changes no row.
    connect(ui_->accountCombo, &QComboBox::activated, this, [this] {
        if (IsDlgButtonChecked(ByAccount) == BST_CHECKED)
            Refresh();
    });
}

CBkMovementsDlg::~CBkMovementsDlg() = default;

bool CBkMovementsDlg::OnInitDialog()
{
    CBkListPane::OnInitDialog();
    ui_->printButton->SetBitmapResource(127);
    ui_->pickFromButton->SetBitmapResource(105);
    ui_->pickToButton->SetBitmapResource(105);
    CheckDlgButton(Transfers, BST_CHECKED);
    LoadAccounts();
    // Entry 0 is the one LoadAccounts adds with id -1. If the database was closed the combo is
    // empty and filter() falls back to -1.
    ui_->accountCombo->setCurrentIndex(0);
    ui_->accountCombo->installEventFilter(this);
    return true;
}

// The order must match the Column enum, whose values are used as grid column indexes.
QList<ListPaneColumn> CBkMovementsDlg::columns() const
{
    return {
        {"Accounting", "EXPENSE", 2},
        {"Accounting", "INCOME", 2},
        {"Accounting", "ACCOUNT", 0},
        {"Global", "DATE", 3},
        {"Global", "COMMENT", 0},
        {"Accounting", "REFERENCE", 1},
        {"Reports", "LINE_NO", 1},
    };
}

void CBkMovementsDlg::OnSharedListChanged(SharedList list)
{
    CBkListPane::OnSharedListChanged(list);
    if (list != SharedList::BankAccounts)
        return;
    // Read the chosen id before LoadAccounts clears the combo. If that account is gone, findData
    // gives -1 and the selection falls back to entry 0.
    const int kept = ui_->accountCombo->currentData().toInt();
    LoadAccounts();
    ui_->accountCombo->setCurrentIndex(std::max(0, ui_->accountCombo->findData(kept)));
}

// Rebuilds the combo with the id as each entry's data. The -1 entry is added by hand first, so a
// table row with that id is skipped to keep it from appearing twice. With a closed database the
// combo stays as it was.
void CBkMovementsDlg::LoadAccounts()
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    if (!SQLite::Database::IsOpen(m_database ? m_database->GetDatabase() : nullptr))
        return;
    QComboBox* combo = ui_->accountCombo;
    combo->clear();
    combo->addItem(GetAccountName(-1), -1);
    SQLite::Table* table = accountTable();
    for (bool more = table && table->ResetRow(); more; more = table->NextRow())
        if (const qint64 id = table->Value(QStringLiteral("id")).toLongLong(); id != -1)
            combo->addItem(table->Value(QStringLiteral("name")), int(id));
}

// The order number packs the date so that year outweighs month and month outweighs day: 2024-03-15
// gives 2024 * 65536 + 3 * 256 + 15 = 132645647. Text that does not parse is remembered as an
// empty cell with order 0. The reference points into the hash, so use it before the next call,
// which may insert and move entries.
const CBkMovementsDlg::DayCell& CBkMovementsDlg::dayCell(const QString& stored)
{
    if (const auto known = days_.constFind(stored); known != days_.cend())
        return *known;
    DayCell cell;
    if (const CivilDate date = ParseDashDate(stored); date.day != 0)
        cell = {FormatCivilDate(date), qint64(date.year) * 65536 + date.month * 256 + date.day};
    return *days_.insert(stored, cell);
}

// Reads the controls afresh on each call. The account id is filled in even when byAccount is
// false, so test that flag first.
MovementsFilter CBkMovementsDlg::filter() const
{
    MovementsFilter f;
    f.byDate = isDateFilterOn();
    f.from = period().from;
    f.to = period().to;
    f.byAccount = IsDlgButtonChecked(ByAccount) == BST_CHECKED;
    f.accountId = ui_->accountCombo->currentIndex() >= 0 ? ui_->accountCombo->currentData().toInt() : -1;
    f.opening = IsDlgButtonChecked(Opening) == BST_CHECKED;
    f.closing = IsDlgButtonChecked(Closing) == BST_CHECKED;
    f.transfers = IsDlgButtonChecked(Transfers) == BST_CHECKED;
    return f;
}

QString CBkMovementsDlg::BuildQuery() const { return BuildMovementsQuery(filter()); }

int CBkMovementsDlg::balanceRows() const { return grid() ? std::max(0, grid()->GetFixedRowCount() - 1) : 0; }

// What the accounts held before any movement: the chosen one's, or all of them.
Money CBkMovementsDlg::accountOpening() const
{
    const MovementsFilter f = filter();
    Money opening;
    SQLite::Table* table = accountTable();
    // With the account box checked and the first entry chosen, accountId is -1 and only a table
    // row with that id counts.
    for (bool more = table && table->ResetRow(); more; more = table->NextRow())
        if (!f.byAccount || table->Value(QStringLiteral("id")).toLongLong() == f.accountId)
            opening += Money::fromColumn(table->Value(QStringLiteral("init_amount")));
    return opening;
}

// The sign picks the column and the cell shows the bare amount: -150.00 appears as 150.00 under
// expenses, while zero goes under income.
void CBkMovementsDlg::writeBalanceRow(int row, const Money& amount, const char* key)
{
    CGridCtrl* g = grid();
    g->SetItemText(
        row, amount.cents() < 0 ? ColExpense : ColIncome, (amount.cents() < 0 ? -amount : amount).toString());
    g->SetItemText(row, ColComment, accounting(key));
}

void CBkMovementsDlg::Refresh()
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    CGridCtrl* g = grid();
    if (!SQLite::Database::IsOpen(db) || !g)
        return;
    const MovementsFilter f = filter();
    // Without a period there is no end to close at, so the closing box has no effect then.
    const bool closing = f.byDate && f.closing;
    g->ClearSelection();
    // Dropping to one fixed row first turns old balance rows into ordinary ones, so the delete
    // removes them as well. The new count is set before any movement is inserted: heading, opening
    // and closing make 3.
    g->SetFixedRowCount(1);
    g->DeleteNonFixedRows();
    g->SetFixedRowCount(1 + int(f.opening) + int(closing));
    setSelectedRow(0);

    const SQLite::TablePtr result = db->Query(BuildQuery());
    const QString from = dayText(f.from);
    const QString to = dayText(f.to);
    Money before, inPeriod, after;
    // The same cursor runs through both loops below. Rows are set apart before the period only
    // when a balance row is wanted, and after it only for the closing row; otherwise the query
    // itself must leave them out.
    bool more = result && result->ResetRow();
    // The rows before the period are read only to open it.
    if (f.byDate && (f.opening || closing))
        for (; more && result->Value(QStringLiteral("date")) < from; more = result->NextRow())
            before += netOf(*result);
    // Needed for the closing row even when the opening row is hidden. Without a period nothing is
    // added to the accounts' initial amounts.
    balanceBefore_ = f.opening || closing ? accountOpening() + before : Money();
    if (f.opening)
        writeBalanceRow(1, balanceBefore_, "OPENING_BALANCE");
    for (; more; more = result->NextRow()) {
        // The rows after the period count only in the overall sum.
        if (closing && to < result->Value(QStringLiteral("date"))) {
            for (; more; more = result->NextRow())
                after += netOf(*result);
            break;
        }
        fillRow(g->InsertRow(QString()), *result);
        inPeriod += netOf(*result);
    }
    // What the account held at the period's end.
    if (closing)
        writeBalanceRow(f.opening ? 2 : 1, balanceBefore_ + inPeriod, "CLOSING_BALANCE");
    g->Resort();
    g->AutoSizeColumns(true);
    // Starts at row 1 so that the balance rows, which were given only text, are aligned too.
    for (int row = 1; row < g->GetRowCount(); ++row)
        for (int col : {ColExpense, ColIncome})
            g->SetItemFormat(row, col, Qt::AlignRight | Qt::AlignVCenter);
    g->viewport()->update();
    SetDlgItemText(PeriodSum, signedAmount(inPeriod));
    // The opening balance counts only while its row is shown. With 100 before, +50 in the period
    // and -20 after, both balance rows on, the closing row shows 150, the period sum +50 and this
    // sum +130.
    SetDlgItemText(Sum, signedAmount((f.opening ? balanceBefore_ : Money()) + inPeriod + after));
}

void CBkMovementsDlg::fillRow(int row, const SQLite::Table& result)
{
    CGridCtrl* g = grid();
    auto value = [&result](const char* column) { return result.Value(QLatin1String(column)); };
    for (auto [col, column] : {std::pair {ColExpense, "expense"}, {ColIncome, "income"}}) {
        const QString amount = Money::cellText(value(column));
        g->SetItemText(row, col, amount);
        if (amount.startsWith(u'-'))
            g->SetItemBkColour(row, col, negativeMovement);
    }
    g->SetItemText(row, ColAccount, GetAccountName(value("bank_id").toLongLong()));
    const DayCell& day = dayCell(value("date"));
    // A date that does not parse leaves the new row's date cell without text or data.
    if (day.order != 0) {
        g->SetItemText(row, ColDate, day.text);
        g->SetItemData(row, ColDate, day.order);
    }
    g->SetItemText(row, ColComment, value("comment"));
    g->SetItemText(row, ColReference, value("reference"));
    g->SetItemText(row, ColLineNo, value("lineno_main"));
}

// Leaving the combo rereads the list whether or not the account box is checked. The event is still
// passed on to the base class.
bool CBkMovementsDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->accountCombo && event->type() == QEvent::FocusOut)
        Refresh();
    return CBkListPane::eventFilter(watched, event);
}

QString CBkMovementsDlg::filterDescription() const
{
    if (IsDlgButtonChecked(ByAccount) != BST_CHECKED)
        return QString();
    return QStringLiteral("\n( %1: %2 )").arg(accounting("ACCOUNT"), ui_->accountCombo->currentText());
}

// Row 0, the heading itself, is excluded: with 3 fixed rows, rows 1 and 2 qualify.
bool CBkMovementsDlg::printsLikeHeading(int row) const { return row >= 1 && row < grid()->GetFixedRowCount(); }

QString CBkMovementsDlg::summaryLine(const Money& expense, const Money& income) const
{
    const Money net = income - expense;
    // Isolated on a right-to-left page, so that its minus stays in front of
    // it: "-150.00" in both languages, as every money cell reads.
    const QString netText = IsolateLeftToRight(net.toString(), isRightToLeft());
    const QString format = TranslateFormat(QStringLiteral("Reports"), QStringLiteral("SUM_FORMAT_0"),
        QStringLiteral("Expenses: %.2f    Income: %.2f    Net: %s"));
    // The translated format must take two doubles and then a UTF-8 string, in that order. The
    // temporary byte arrays live until the call returns, so their pointers stay valid.
    return FormatC(format.toUtf8().constData(), expense.toReal(), income.toReal(), netText.toUtf8().constData());
}

QStringList CBkMovementsDlg::closingLines() const
{
    CGridCtrl* g = grid();
    const int fixed = g->GetFixedRowCount();
    Money expense, income;
    // Starting below the fixed rows keeps the balance rows out of the period's totals.
    for (int row = fixed; row < g->GetRowCount(); ++row) {
        expense += Money::fromColumn(g->GetItemText(row, ColExpense));
        income += Money::fromColumn(g->GetItemText(row, ColIncome));
    }
    QStringList lines {summaryLine(expense, income)};
    // Under balance rows a second line adds what the accounts held before the
    // period, so that its net is the balance at the period's end.
    if (fixed > 1) {
        lines.front().prepend(accounting("PERIODICAL") + QStringLiteral(": "));
        // A negative balance joins the expenses, as in its grid row. With -200 before, 50 out and
        // 100 in, the second line has 250 out, 100 in and a net of -150.
        if (balanceBefore_ < Money())
            expense -= balanceBefore_;
        else
            income += balanceBefore_;
        lines << summaryLine(expense, income);
    }
    return lines;
}
