/*
 * Builds the balance grid from nothing on each Refresh, writing three blocks from top to bottom:
 * accounts, then debts, then expenses. Each block adds a title line, turns the rows of its query
 * into Sums values, writes one line for each and keeps a running total for the sum line that
 * closes the block. Refresh fetches the database and the date-filter flag once and hands both to
 * all three, so they describe the same period. Labels for debt types and member fees come from
 * parallel lists that have to be loaded before the lines are built.
 */
#include "bookkeeping/CBkBalanceDlg.h"

#include "bookkeeping/BalanceQueries.h"
#include "bookkeeping/BkPaneTemplates.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/LookupCombo.h"
#include "calendar/CalendarArithmetic.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "members/DebtTypes.h"
#include "platform/widgets/CGridCtrl.h"
#include "platform/widgets/FooButton.h"
#include "ui_CBkBalanceDlg.h"

namespace {

ListPanePeriod balancePeriod;
const ListPaneTraits balanceTraits {"bk_balance", "BALANCE_REPORT", CBkBalanceDlg::ColName, -1, true};

QString text(const char* section, const char* key) { return Translate(QLatin1String(section), QLatin1String(key)); }

// Reads from the row the table's cursor stands on, so callers use it only inside a
// ResetRow/NextRow loop.
Money amountOf(const SQLite::Table& row, const char* column)
{
    return Money::fromColumn(row.Value(QLatin1String(column)));
}

} // namespace

// One line's amounts, or a section's sums of them.
struct CBkBalanceDlg::Sums {
    Money opening;
    Money debit;
    Money credit;
    Money closing;

    // Closing is added up like the other amounts instead of being worked out again; as each line's
    // closing follows from its own amounts, the totals keep the same relation.
    Sums& operator+=(const Sums& line)
    {
        opening += line.opening;
        debit += line.debit;
        credit += line.credit;
        closing += line.closing;
        return *this;
    }
};

CBkBalanceDlg::CBkBalanceDlg(AutoOpenDatabase* database, QWidget* parent)
    : CBkListPane(BkPaneTemplates::Balance, BkPaneBalance, database, balanceTraits, balancePeriod, parent),
      ui_(std::make_unique<Ui::CBkBalanceDlg>())
{
    ui_->setupUi(body());
}

CBkBalanceDlg::~CBkBalanceDlg() = default;

bool CBkBalanceDlg::OnInitDialog()
{
    LoadMemberFees();
    CBkListPane::OnInitDialog();
    ui_->printButton->SetBitmapResource(127);
    ui_->pickFromButton->SetBitmapResource(105);
    ui_->pickToButton->SetBitmapResource(105);
    // Inside the window debtTypeName reads the window's lists, so the pane's own ones are needed
    // only without it.
    if (!bookKeeping()) {
        AutoOpenDatabase::AutoIncrement guard(m_database);
        SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
        if (SQLite::Database::IsOpen(db))
            LoadDebtTypes(db, ownTypeNames_, ownTypeCodes_);
    }
    return true;
}

QList<ListPaneColumn> CBkBalanceDlg::columns() const
{
    // The order has to match the Column enum, because cells are addressed by those constants. An
    // empty section marks a column with a blank header, which setUpGrid tests before translating.
    return {
        {"", "", 0},
        {"Accounting", "ACCOUNT", 0},
        {"Accounting", "OPENING_BALANCE", 0},
        {"Accounting", "DEBIT", 0},
        {"Accounting", "CREDIT", 0},
        {"Accounting", "CLOSING_BALANCE", 0},
    };
}

// A fixed first column of titles; the lines keep the order they are built in.
void CBkBalanceDlg::setUpGrid()
{
    CGridCtrl* g = grid();
    g->SetRightToLeft(isRightToLeft());
    g->EnableColumnReorder(true);
    g->m_bColumnChooser = true;
    g->SetFixedRowCount(1);
    for (const ListPaneColumn& column : columns())
        g->InsertColumn(*column.section ? Translate(QLatin1String(column.section), QLatin1String(column.key)) : QString());
    // This is the column InsertRow writes its text to, so section titles stay in the fixed part
    // and names go to ColName.
    g->SetFixedColumnCount(1);
    g->SetHeaderSort(false);
    g->SetSingleRowSelection(true);
}

// Keeps feeTexts_ and feeIds_ in step, one entry in each per fee, since addDebtLines finds a text
// by the index of its id. If the database is not open the lists stay as they were; if the query
// gives no result they end up empty.
void CBkBalanceDlg::LoadMemberFees()
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    feeIds_.clear();
    feeTexts_.clear();
    const SQLite::TablePtr fees = db->Query(QStringLiteral("SELECT id, desc FROM member_fees"));
    for (bool more = fees && fees->ResetRow(); more; more = fees->NextRow()) {
        feeTexts_ << fees->Value(1);
        feeIds_ << fees->Value(0).toLongLong();
    }
}

// Looks the code up in one list and takes the name at the same index of the other. An unknown
// code, or a code list longer than the name list, gives an empty name.
QString CBkBalanceDlg::debtTypeName(int code) const
{
    const CBookKeepingDlg* window = bookKeeping();
    const QStringList& names = window ? window->m_debtTypeNames : ownTypeNames_;
    const QList<int>& codes = window ? window->m_debtTypeCodes : ownTypeCodes_;
    const qsizetype index = codes.indexOf(code);
    return index >= 0 && index < names.size() ? names[index] : QString();
}

// The default account first, with the opening amount of the row with id -1.
QList<CBkBalanceDlg::Account> CBkBalanceDlg::accounts()
{
    // The entry for id -1 stands in the list from the start, so the default account gets a line,
    // with a zero opening, even when the table is absent or has no such row.
    QList<Account> list {{-1, Money()}};
    SQLite::Table* table = accountTable();
    for (bool more = table && table->ResetRow(); more; more = table->NextRow()) {
        const qint64 id = table->Value(QStringLiteral("id")).toLongLong();
        const Money opening = amountOf(*table, "init_amount");
        if (id == -1)
            list.front().opening = opening;
        else
            list.append({id, opening});
    }
    return list;
}

// Returns the new row so that addAmounts can fill it; title and blank lines ignore the result and
// keep their amount cells empty.
int CBkBalanceDlg::addLine(const QString& title, const QString& name)
{
    CGridCtrl* g = grid();
    const int row = g->InsertRow(title);
    g->SetItemText(row, ColName, name);
    return row;
}

void CBkBalanceDlg::addAmounts(int row, const Sums& amounts)
{
    CGridCtrl* g = grid();
    g->SetItemText(row, ColOpening, amounts.opening.toString());
    g->SetItemText(row, ColDebit, amounts.debit.toString());
    g->SetItemText(row, ColCredit, amounts.credit.toString());
    g->SetItemText(row, ColClosing, amounts.closing.toString());
}

// Takes the same section and key as the block's title line, so the two read alike.
void CBkBalanceDlg::addSumLine(const char* section, const char* key, const Sums& sums)
{
    addAmounts(addLine(QStringLiteral("%1 %2:").arg(text("Reports", "SUM"), text(section, key)), QString()), sums);
}

// Money in and out per account, by the rows of one query for all accounts.
QHash<qint64, CBkBalanceDlg::Sums> CBkBalanceDlg::accountMoves(SQLite::Database* db, CivilDate from, CivilDate to)
{
    QHash<qint64, Sums> moves;
    const SQLite::TablePtr rows = db->Query(BalanceAccountsQuery(from, to));
    for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow()) {
        // The lookup adds an empty entry for a new account, and the amounts are assigned, not
        // added, so the query has to give one row per account. Only debit and credit are set;
        // opening and closing mean nothing in this result.
        Sums& move = moves[rows->Value(QStringLiteral("account")).toLongLong()];
        move.debit = amountOf(*rows, "expense");
        move.credit = amountOf(*rows, "income");
    }
    return moves;
}

// An account opens with its initial amount plus what came in and minus what went out before the
// period. With an initial 100, earlier income of 50 and expenses of 30 it opens at 120; income of
// 40 and expenses of 25 within the period close it at 135.
void CBkBalanceDlg::addAccountLines(SQLite::Database* db, bool period)
{
    // A default CivilDate leaves that end open. With the filter off both ends are open, so all
    // moves count as debit and credit and the opening is the initial amount alone.
    const CivilDate from = period ? this->period().from : CivilDate();
    const CivilDate to = period ? this->period().to : CivilDate();
    // Everything up to the day before the period opens it.
    const QHash<qint64, Sums> before = period ? accountMoves(db, CivilDate(), PrevCivilDay(from)) : QHash<qint64, Sums>();
    const QHash<qint64, Sums> moved = accountMoves(db, from, to);
    addLine(QStringLiteral("%1:").arg(text("Reports", "MONETARY")), QString());
    Sums sums;
    for (const Account& account : accounts()) {
        Sums line;
        // An account without earlier moves is missing from the hash, and value() then gives empty
        // sums without adding an entry.
        const Sums earlier = before.value(account.id);
        line.opening = account.opening + earlier.credit - earlier.debit;
        line.debit = moved.value(account.id).debit;
        line.credit = moved.value(account.id).credit;
        line.closing = line.opening + line.credit - line.debit;
        addAmounts(addLine(QString(), GetAccountName(account.id)), line);
        sums += line;
    }
    addSumLine("Reports", "MONETARY", sums);
}

// Debts have no debit side here: the column stays at zero and closing is opening plus credit, so
// 200 and 50 close at 250.
void CBkBalanceDlg::addDebtLines(SQLite::Database* db, bool period)
{
    addLine(QString(), QString());
    addLine(QStringLiteral("%1:").arg(text("Accounting", "DEBTS_DONATIONS")), QString());
    Sums sums;
    // The flag goes along with the dates because the stored period is passed as it is even when
    // the filter is off.
    const SQLite::TablePtr debts = db->Query(BalanceDebtsQuery(period, this->period().from, this->period().to));
    for (bool more = debts && debts->ResetRow(); more; more = debts->NextRow()) {
        Sums line;
        line.opening = amountOf(*debts, "opening");
        line.credit = amountOf(*debts, "sum");
        line.closing = line.opening + line.credit;
        QString label = debtTypeName(debts->Value(QStringLiteral("type")).toInt());
        const qint64 fee = debts->Value(QStringLiteral("syn_fee_id")).toLongLong();
        // A row without a fee reads as 0 and keeps the bare type name, as does a fee id that is
        // not in the loaded list.
        if (const qsizetype index = feeIds_.indexOf(fee); fee > 0 && index >= 0)
            label += QStringLiteral(" - ") + feeTexts_[index];
        addAmounts(addLine(QString(), label), line);
        sums += line;
    }
    addSumLine("Accounting", "DEBTS_DONATIONS", sums);
}

// Query amounts of 30 for opening, 20 for debit and -5 for credit give a line of -30, 20 and 5,
// closing at -30 - 20 + 5 = -45.
void CBkBalanceDlg::addExpenseLines(SQLite::Database* db, bool period)
{
    addLine(QString(), QString());
    addLine(QStringLiteral("%1:").arg(text("Accounting", "EXPENSES")), QString());
    Sums sums;
    const SQLite::TablePtr types = db->Query(BalanceExpensesQuery(period, this->period().from, this->period().to));
    for (bool more = types && types->ResetRow(); more; more = types->NextRow()) {
        Sums line;
        // Expenses lower the money: what was paid before the period opens below zero.
        line.opening = -amountOf(*types, "opening");
        line.debit = amountOf(*types, "debit");
        // The query's sign is turned, so an amount that comes as negative is shown as a positive
        // credit and raises the closing.
        line.credit = -amountOf(*types, "credit");
        line.closing = line.opening - line.debit + line.credit;
        // Expenses of no type, or of a type since deleted, share a line of their own.
        const bool typed = !types->Value(QStringLiteral("type")).isEmpty();
        addAmounts(addLine(QString(), typed ? types->Value(QStringLiteral("name")) : NoneEntryText("Global", "NONE")), line);
        sums += line;
    }
    addSumLine("Accounting", "EXPENSES", sums);
}

// Returns before anything is deleted when the database is not open, which leaves the previous
// lines on show.
void CBkBalanceDlg::Refresh()
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    CGridCtrl* g = grid();
    if (!SQLite::Database::IsOpen(db) || !g)
        return;
    const bool period = isDateFilterOn();
    g->ClearSelection();
    g->DeleteNonFixedRows();
    addLine(QString(), QString());
    addAccountLines(db, period);
    addDebtLines(db, period);
    addExpenseLines(db, period);
    // Done once all lines exist, because the alignment is set per cell; row 0 is the header and is
    // left out.
    for (int row = 1; row < g->GetRowCount(); ++row)
        for (int col = ColOpening; col <= ColClosing; ++col)
            g->SetItemFormat(row, col, Qt::AlignRight | Qt::AlignVCenter);
    g->AutoSizeColumns(true);
    g->viewport()->update();
}
