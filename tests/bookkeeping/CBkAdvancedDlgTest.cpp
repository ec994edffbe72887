// The member accounts tab on a real data file: the members list with its
// remainders, period sums, filters and totals; the statement with and without
// a period, its mark filters and its balance rows; deleting, marking paid and
// paying debts from it; and its reports and exports read back.
#include "BookkeepingFixture.h"
#include "EnterAtTheQuestion.h"
#include "PaneOutput.h"
#include "PrintedWords.h"
#include "StepsInModal.h"

#include "app/CVelmo2App.h"
#include "bookkeeping/CBkAdvanced1Dlg.h"
#include "bookkeeping/CBkAdvanced2Dlg.h"
#include "bookkeeping/CBkAdvancedDlg.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBkDebtsDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/MemberStatement.h"
#include "calendar/LocalClock.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/CEditDate.h"
#include "ui/CTabST.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <algorithm>
#include <tuple>
#include <utility>

// GoogleTest finds PrintTo through the argument's own namespace, and QString lives in the global
// one, so this must stand outside the unnamed namespace below. With it a failed comparison shows
// readable text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace {

using Pane = CBkAdvancedDlg;

// The tab has two halves, the members list and the statement of the chosen member, each with a
// period of its own. The helpers act on either half as a user would and turn grid rows into joined
// text, so that one comparison covers the cells, their order and the number of rows.
class CBkAdvancedDlgTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        LoadLanguageFile(program.file("Languages/English.xml"));
        // Both kinds start listed, so the even Levi and the members in credit are there until a
        // test clears a box.
        AfxGetApp()->settings.Show_Empty_Balance = true;
        AfxGetApp()->settings.Show_Credit_Balance = true;
        // Noam Peretz has no debt and no payment, and member 6 is deleted though he has a debt:
        // neither may be listed.
        execute("INSERT INTO members (id, fname, lname, idnum, deleted) VALUES (1, 'Moshe', 'Cohen', '111', 0), "
                "(2, 'Dan', 'Levi', '222', 0), (3, 'Avi', 'Katz', '333', 0), (4, 'Eli', 'Mizrahi', '444', 0), "
                "(5, 'Noam', 'Peretz', '555', 0), (6, 'Gone', 'Deleted', '666', 1)");
        execute("INSERT INTO debt_types (id, name) VALUES (1, 'Kiddush')"); // code 4
        // Cohen owes 130 and paid 90 (one payment after 2024); Levi is even; Katz holds 10 in credit
        // from a cheque payment of two rows; Mizrahi paid 15 long ago and has a receipt; the guest owes 20.
        execute("INSERT INTO debts (id, member_id, amount, date, type, mark, comment) VALUES "
                "(1, 1, 100, '2024-03-01', 4, 1, 'Kiddush'), (2, 1, 30, '2023-12-31', 1, 0, 'Fee'), "
                "(3, 2, 40, '2024-02-02', 0, 0, ''), (4, 3, 20, '2024-04-04', 0, 0, ''), "
                "(5, 0, 20, '2024-05-05', 0, 0, 'Guest pledge'), (6, 6, 99, '2024-01-01', 0, 0, '')");
        // Rows sharing a main_id are one payment: 10 and 11 are the two halves of Katz's cheque.
        // The highest id is 12, so the tests find the payments they enter with "id > 12", and the
        // first new one becomes 13.
        execute("INSERT INTO credits (id, main_id, member_id, amount, date, receipt_id, reference) VALUES "
                "(1, 1, 1, 80, '2024-06-01', NULL, 'R1'), (2, 2, 1, 10, '2025-02-01', NULL, ''), "
                "(3, 3, 2, 40, '2024-02-03', NULL, ''), (10, 10, 3, 15, '2024-04-05', NULL, ''), "
                "(11, 10, 3, 15, '2024-05-05', NULL, ''), (12, 12, 4, 15, '2022-05-05', 1, '')");
        // Opened only now, because the window reads the members while it is created.
        openWindow();
    }
    // The bookkeeping window in the language loaded, both halves set to 2024.
    void openWindow()
    {
        // The old window is destroyed before the new one is built, so there are not two at once
        // over the same database. Until the lines below set it again, pane points into the window
        // just destroyed.
        window.reset();
        window = std::make_unique<CBookKeepingDlg>(nullptr, &app->database);
        window->Create();
        pane = qobject_cast<Pane*>(window->pane(BkPaneAccounts));
        // Stops here before the periods are typed into a pane that was not found.
        ASSERT_NE(pane, nullptr);
        setPeriod(pane->membersPane(), Pane::FromLeft, Pane::ToLeft);
        setPeriod(pane->statementPane(), Pane::FromRight, Pane::ToRight);
    }
    void TearDown() override
    {
        // Queued answers are static to Dialog, so one left over would answer the first modal of a
        // later test.
        Dialog::clearPreAnswers();
        LocalClock::setToday(QDate());
        // The window holds a pointer to the application's database, so it goes before the base
        // class takes the data file down.
        window.reset();
        BookkeepingFixture::TearDown();
    }
    // Types the year into a half's dates, as a user leaving each edit.
    static void setPeriod(Dialog* half, int fromId, int toId, int year = 2024)
    {
        // The period runs from 1 January to 31 December of the year, both days included.
        for (auto [id, day, month] : {std::tuple {fromId, 1, 1}, std::tuple {toId, 31, 12}}) {
            auto* edit = dynamic_cast<CEditDate*>(half->item(id));
            edit->SetDate(std::uint8_t(day), std::uint8_t(month), year);
            // SetDate alone is not the user leaving the edit. sendEvent delivers the focus loss at
            // once, without an event loop, so the half has acted on the date when the helper
            // returns.
            QFocusEvent out(QEvent::FocusOut);
            QApplication::sendEvent(edit, &out);
        }
    }
    // Clicks the box when it is not as wanted, as the user would.
    static void setBox(Dialog* half, int id, bool checked)
    {
        // A press turns the box over, so pressing one that is already as wanted would undo it. In
        // the paired boxes, clearing the last ticked one ticks its partner instead, so callers
        // tick both of a pair before clearing one.
        if ((half->IsDlgButtonChecked(id) == BST_CHECKED) != checked)
            half->pressButton(id);
    }
    CGridCtrl* members() const { return pane->membersGrid(); }
    CGridCtrl* statement() const { return pane->statementGrid(); }
    // Looks for the text shown, so the guest is "0 - Guest" and not "0". Row 0 is the heading; -1
    // means the member is not listed.
    int memberRow(const QString& id) const
    {
        for (int row = 1; row < members()->GetRowCount(); ++row)
            if (members()->GetItemText(row, Pane::MemberColId) == id)
                return row;
        return -1;
    }
    // A member who is not listed gives an empty list, because the loop's condition asks for a row
    // above 0 before it reads a cell.
    QStringList memberCells(const QString& id) const
    {
        QStringList cells;
        const int row = memberRow(id);
        for (int col = 0; row > 0 && col < members()->GetColumnCount(); ++col)
            cells << members()->GetItemText(row, col);
        return cells;
    }
    // Calls the pane's handler itself after moving the focus, so the statement is loaded without
    // relying on the grid's signal. The member has to be listed: a -1 from memberRow would reach
    // the handler as "no member chosen".
    void selectMember(const QString& id)
    {
        const int row = memberRow(id);
        members()->SetFocusCell(row, 1);
        pane->OnMemberSelChanged(row);
    }
    // The statement as "#|debit|credit|balance" lines.
    QStringList statementLines() const
    {
        QStringList lines;
        for (int row = 1; row < statement()->GetRowCount(); ++row)
            lines << QStringList {statement()->GetItemText(row, StatementColId),
                statement()->GetItemText(row, StatementColDebit), statement()->GetItemText(row, StatementColCredit),
                statement()->GetItemText(row, StatementColBalance)}
                         .join(u'|');
        return lines;
    }
    // The grid keeps the kind of a row as item data of its # cell and the row's own id as item
    // data of its Debit cell. The visible number is not enough: debt 1 and payment 1 both show
    // "1", and row 11 of the cheque shows "10".
    int statementRowOf(int kind, int ownId) const
    {
        for (int row = 1; row < statement()->GetRowCount(); ++row)
            if (statement()->GetItemData(row, StatementColId) == kind
                && statement()->GetItemData(row, StatementColDebit) == ownId)
                return row;
        return -1;
    }
    void selectStatementRow(int row)
    {
        statement()->SetFocusCell(row, 1);
        pane->OnStatementSelChanged(row);
    }
    // Must be called before the action that opens the entry: that call blocks in the modal's event
    // loop, and the zero timer fires inside it. The pointers are written at that moment, so the
    // caller's variables have to live until the modal has closed.
    static void pressOkInEntry(QString* amountShown = nullptr, bool* searchEnabled = nullptr)
    {
        QTimer::singleShot(0, [amountShown, searchEnabled] {
            auto* entry = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(entry, nullptr);
            if (amountShown)
                *amountShown = entry->GetDlgItemText(1022);
            if (searchEnabled)
                *searchEnabled = entry->IsDlgItemEnabled(1195);
            entry->pressButton(IDOK);
        });
    }

    // Owns the pane below, which is a plain pointer into it and is good only until the window is
    // reset.
    std::unique_ptr<CBookKeepingDlg> window;
    Pane* pane = nullptr;
};

// Two ranges stand side by side in a row. Cohen's 40.00 is his remainder over all dates, 130 owed
// less 90 paid, while the sums 100.00 and 80.00 count only 2024.
TEST_F(CBkAdvancedDlgTest, TheFirstTabListsEveryMemberWithARemainderAndTheTotals)
{
    EXPECT_EQ(window->tabs()->GetCurSel(), 0);
    EXPECT_TRUE(pane->isVisible());
    // # | last | first | debit | credit | sum debts | sum credits (2024) | id number
    EXPECT_EQ(memberCells("1").join(u'|'), "1|Cohen|Moshe|40.00||100.00|80.00|111");
    // An even balance is shown as 0.00 under Credit, with Debit left empty.
    EXPECT_EQ(memberCells("2").join(u'|'), "2|Levi|Dan||0.00|40.00|40.00|222");
    EXPECT_EQ(memberCells("3").join(u'|'), "3|Katz|Avi||10.00|20.00|30.00|333");
    EXPECT_EQ(memberCells("4").join(u'|'), "4|Mizrahi|Eli||15.00|0.00|0.00|444") << "no row in the period";
    EXPECT_EQ(memberCells("0 - Guest").join(u'|'), "0 - Guest||Guest|20.00||20.00|0.00|");
    EXPECT_EQ(memberRow("5"), -1) << "no debt and no payment";
    EXPECT_EQ(memberRow("6"), -1) << "a deleted member";
    // The number behind the # cell is not the member's id: member 1 has 0 there and member 2 has
    // 1.
    EXPECT_EQ(members()->GetItemData(memberRow("1"), Pane::MemberColId), 0);
    EXPECT_EQ(members()->GetItemData(memberRow("2"), Pane::MemberColId), 1);
    EXPECT_EQ(pane->membersPane()->GetDlgItemText(Pane::Records), "5");
    // Cohen's 40 and the guest's 20 make the debit total; the 10 of Katz and the 15 of Mizrahi
    // make the credit total. The two sides are not set off against each other.
    EXPECT_EQ(pane->membersPane()->GetDlgItemText(Pane::DebitTotal), "60.00");
    EXPECT_EQ(pane->membersPane()->GetDlgItemText(Pane::CreditTotal), "25.00");

    // Without a period the debt of 2023 and the payment of 2025 join the sums, 130.00 and 90.00,
    // and the remainder stays 40.00 because it did not depend on the period before.
    pane->membersPane()->pressButton(Pane::AllDatesLeft);
    EXPECT_EQ(memberCells("1").join(u'|'), "1|Cohen|Moshe|40.00||130.00|90.00|111") << "all dates";
    EXPECT_FALSE(pane->membersPane()->IsDlgItemEnabled(Pane::FromLeft));
}

TEST_F(CBkAdvancedDlgTest, TheZeroAndPlusBoxesLeaveMembersOutOfTheListAndTheTotalsAndAreKept)
{
    struct Case {
        bool zero;
        bool plus;
        QStringList listed;
        QString debit;
        QString credit;
    };
    // Clearing zero drops Levi alone, whose 0.00 changes no total. Clearing plus drops Katz and
    // Mizrahi, and the credit total falls from 25.00 to 0.00. Cohen and the guest owe, so neither
    // box touches them.
    const Case cases[] = {
        {true, true, {"0 - Guest", "1", "2", "3", "4"}, "60.00", "25.00"},
        {false, true, {"0 - Guest", "1", "3", "4"}, "60.00", "25.00"},
        {true, false, {"0 - Guest", "1", "2"}, "60.00", "0.00"},
        {false, false, {"0 - Guest", "1"}, "60.00", "0.00"},
    };
    for (const Case& c : cases) {
        setBox(pane->membersPane(), Pane::ShowZero, c.zero);
        setBox(pane->membersPane(), Pane::ShowPlus, c.plus);
        QStringList listed;
        for (int row = 1; row < members()->GetRowCount(); ++row)
            listed << members()->GetItemText(row, Pane::MemberColId);
        // Sorted as text, which puts "0 - Guest" first, so the case does not depend on the order
        // the grid shows.
        listed.sort();
        EXPECT_EQ(listed, c.listed) << c.zero << c.plus;
        EXPECT_EQ(pane->membersPane()->GetDlgItemText(Pane::DebitTotal), c.debit);
        EXPECT_EQ(pane->membersPane()->GetDlgItemText(Pane::CreditTotal), c.credit);
        // The setting follows the box at once, without closing the window.
        EXPECT_EQ(AfxGetApp()->settings.Show_Empty_Balance, c.zero);
        EXPECT_EQ(AfxGetApp()->settings.Show_Credit_Balance, c.plus);
    }
}

// The running balance is written from the member's side, so what he owes is negative there, while
// the remainder box and the closing row give a plain amount and tell the side by a word or a
// column.
TEST_F(CBkAdvancedDlgTest, TheStatementRunsItsBalanceWithOrWithoutThePeriod)
{
    selectMember("1");
    // 2024: opening (30 owed before), the Kiddush, the payment, closing where the
    // running balance ends (50 owed; the 10 paid after the period is not in it).
    EXPECT_EQ(statementLines(),
        (QStringList {"Opening balance|30.00||", "1|100.00||-130.00", "1||80.00|-50.00", "Closing balance|50.00||"}));
    EXPECT_EQ(statement()->GetItemData(1, StatementColId), Pane::BalanceRow);
    // The box covers all dates and so differs from the closing row's 50.00 by the 10 paid in 2025.
    EXPECT_EQ(pane->statementPane()->GetDlgItemText(Pane::Remainder), "40.00");
    EXPECT_EQ(pane->statementPane()->GetDlgItemText(Pane::RemainderKind), "Debit");
    // The opening and closing rows are counted with the two entries.
    EXPECT_EQ(pane->statementPane()->GetDlgItemText(Pane::Records), "4");
    EXPECT_EQ(statement()->GetItemText(2, StatementColType), "Kiddush");
    EXPECT_EQ(statement()->GetItemText(3, StatementColReference), "R1");

    pane->statementPane()->pressButton(Pane::AllDatesRight);
    // Without a period the balance starts at 0 and ends at the remainder.
    EXPECT_EQ(
        statementLines(), (QStringList {"2|30.00||-30.00", "1|100.00||-130.00", "1||80.00|-50.00", "2||10.00|-40.00"}));
    EXPECT_EQ(statement()->GetItemText(1, StatementColType), "Member fees");

    // Only one kind ticked: no balance rows, even for a period.
    pane->statementPane()->pressButton(Pane::FilterDatesRight);
    // Clearing Debts takes away the opening and closing rows and nothing else: the Kiddush is
    // still listed, and its -130.00 still includes the 30.00 owed before the period.
    setBox(pane->statementPane(), Pane::DebtsBox, false);
    EXPECT_EQ(statementLines(), (QStringList {"1|100.00||-130.00", "1||80.00|-50.00"}));
}

// Debt 1 is marked paid and debt 2 is not, so clearing one box of the pair leaves exactly one of
// Cohen's debts. His payments carry no such mark and stay in both cases.
TEST_F(CBkAdvancedDlgTest, TheMarkBoxesFilterDebtsAndOneOfEachPairStaysTicked)
{
    selectMember("1");
    pane->statementPane()->pressButton(Pane::AllDatesRight);
    Dialog* right = pane->statementPane();
    setBox(right, Pane::NotMarked, false);
    EXPECT_EQ(statementLines(), (QStringList {"1|100.00||", "1||80.00|", "2||10.00|"}))
        << "only the debts marked paid; payments stay; no running balance over some of his debts";
    // With Not marked already cleared, this would leave no box ticked, so the other one comes back
    // and the list changes over to debt 2.
    setBox(right, Pane::Marked, false);
    EXPECT_EQ(right->IsDlgButtonChecked(Pane::NotMarked), BST_CHECKED);
    EXPECT_EQ(statementLines(), (QStringList {"2|30.00||", "1||80.00|", "2||10.00|"}));
    // The second pair keeps the same rule: clearing Debts after Payments ticks Payments again.
    setBox(right, Pane::CreditsBox, false);
    setBox(right, Pane::DebtsBox, false);
    EXPECT_EQ(right->IsDlgButtonChecked(Pane::CreditsBox), BST_CHECKED);
}

// A balance over some of the debts and every payment would show a member who
// owes as in credit: the opening and closing rows stand only when no debt is
// left out, on screen and on paper.
TEST_F(CBkAdvancedDlgTest, TheBalanceRowsStandOnlyOverEveryDebt)
{
    selectMember("1");
    Dialog* right = pane->statementPane();
    // Both boxes cleared is missing because the pair does not allow it.
    const struct {
        bool marked, notMarked, balanceRows;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : cases) {
        // Both boxes are ticked first. Going straight from one case to the next could clear the
        // last ticked box and bring back its partner, and the case would then test other boxes
        // than it names.
        setBox(right, Pane::Marked, true);
        setBox(right, Pane::NotMarked, true);
        setBox(right, Pane::Marked, c.marked);
        setBox(right, Pane::NotMarked, c.notMarked);
        const QStringList lines = statementLines();
        EXPECT_EQ(lines.first().startsWith("Opening balance"), c.balanceRows) << lines.join(" / ").toStdString();
        EXPECT_EQ(lines.last().startsWith("Closing balance"), c.balanceRows) << lines.join(" / ").toStdString();
        // The filter's own answer has to agree with the rows the grid shows.
        EXPECT_EQ(pane->statementFilter().showsBalanceRows(), c.balanceRows);
    }
}

// Levinson's rows, each on a day of its own so that the statement's order is
// the dates', debts marked paid and not, before, in and after 2024.
struct KnownRow {
    // Needed beside the id, because debts and payments are numbered separately: 101 is used for
    // one of each.
    bool debt;
    int id;
    const char* date;
    const char* amount;
    bool marked;
    // Finds the row again on screen, on paper and in the export. The printed page is searched for
    // d or c followed by three digits beginning with 1, so a new row must keep that form.
    const char* comment;
};
// The rows must stay in date order, because the expected balances are summed by walking down them.
// After each row the balance is -500, -300, -1300, -1000, -1250, -1325.50, -325.50, -365.50,
// -425.50 and -405.50. So 2024 opens on 300.00 owed and closes on 365.50 owed, and all dates end
// on 405.50 owed.
const KnownRow levinsonRows[] = {
    {true, 101, "2023-11-01", "500.00", true, "d101"},
    {false, 101, "2023-12-15", "200.00", false, "c101"},
    {true, 102, "2024-01-10", "1000.00", false, "d102"},
    {false, 102, "2024-02-01", "300.00", false, "c102"},
    {true, 103, "2024-03-05", "250.00", true, "d103"},
    {true, 104, "2024-05-20", "75.50", false, "d104"},
    {false, 103, "2024-06-30", "1000.00", false, "c103"},
    {true, 105, "2024-09-09", "40.00", true, "d105"},
    {true, 106, "2025-01-15", "60.00", false, "d106"},
    {false, 104, "2025-02-02", "20.00", false, "c104"},
};

// Money() is zero. The sign is dropped because sum lines and balance rows tell the side in another
// way: -405.50 becomes "405.50".
QString absolute(Money amount) { return (amount < Money() ? -amount : amount).toString(); }

// Levinson's balance over all his rows.
Money levinsonBalance()
{
    // Debts count down and payments up, so a negative result means he owes: here -405.50.
    Money balance;
    for (const KnownRow& row : levinsonRows) {
        const Money amount = Money::fromText(QString::fromLatin1(row.amount));
        balance += row.debt ? -amount : amount;
    }
    return balance;
}

// What every statement of Levinson must show, worked out from his rows alone:
// each line as "comment:balance", the balance his true one over all his rows
// up to that line, or none at all where the paid mark leaves debts out; the
// opening and closing rows as "opening:D:amount" (the amount under Debit, or
// C under Credit; paper gives no side) and, on paper and in the export, the
// sum line "total:amount" with his balance over every date.
QStringList levinsonStatement(const StatementFilter& filter, bool sides, bool sumLine)
{
    // Either box of the mark pair cleared leaves debts out. The Debts and Payments boxes do not
    // count here, as they remove no entry.
    const bool debtsLeftOut = !(filter.marked && filter.notMarked);
    Money balance;
    Money opening;
    Money closing;
    QStringList lines;
    for (const KnownRow& row : levinsonRows) {
        const Money amount = Money::fromText(QString::fromLatin1(row.amount));
        // Added before the filter is looked at, so a row that is not shown still moves the
        // balance. That is why the first row of 2024 reads -1300.00 and not -1000.00.
        balance += row.debt ? -amount : amount;
        const QString date = QLatin1String(row.date);
        // Dates written year first compare as text in calendar order. The opening is overwritten
        // by each row before 2024 and ends on the last of them, -300.00; with no such row it would
        // stay zero.
        if (date < "2024-01-01")
            opening = balance;
        // No lower bound: the closing balance is the one after the last row up to the end of the
        // year, here -365.50, and the rows of 2025 leave it alone.
        if (date <= "2024-12-31")
            closing = balance;
        // Both ends of the period belong to it.
        const bool inPeriod = !filter.byDate || (date >= "2024-01-01" && date <= "2024-12-31");
        // A payment is kept whatever the mark boxes say; a debt needs the box of its own kind
        // ticked.
        const bool kept = !row.debt || (row.marked ? filter.marked : filter.notMarked);
        if (inPeriod && kept)
            lines << QStringLiteral("%1:%2").arg(QLatin1String(row.comment), debtsLeftOut ? QString() : balance.toString());
    }
    // With sides, -300.00 becomes "opening:D:300.00", and without them "opening:300.00". Zero goes
    // to C, as the grid puts an even balance under Credit.
    auto balanceLine = [sides](const char* label, Money amount) {
        return QLatin1String(label) + u':' + (sides ? QString::fromLatin1(amount < Money() ? "D:" : "C:") : QString())
            + absolute(amount);
    };
    // This is the one place where the Debts and Payments boxes matter: with either cleared, the
    // entries keep their balances but the two balance rows are gone.
    if (filter.debts && filter.credits && !debtsLeftOut && filter.byDate) {
        lines.prepend(balanceLine("opening", opening));
        lines.append(balanceLine("closing", closing));
    }
    // The balance after the last row of all, so the line reads "total:405.50" for 2024 as well.
    if (sumLine)
        lines << "total:" + absolute(balance);
    return lines;
}

// A balance row's caption as the test names it.
QString balanceLabel(const QString& caption)
{
    // Captions are compared in the language loaded at the moment. Other text comes back unchanged,
    // and callers take a changed text as the sign of a balance row.
    if (caption == Translate("Reports", "OPENING_BALANCE"))
        return QStringLiteral("opening");
    if (caption == Translate("Reports", "CLOSING_BALANCE"))
        return QStringLiteral("closing");
    return caption;
}

// An empty cell must stay empty and not turn into 0.00. A filled one goes through Money so that it
// is compared in the form the expected lines have.
QString moneyCell(const QString& cell) { return cell.isEmpty() ? cell : Money::fromColumn(cell).toString(); }

// The first worksheet of an exported spreadsheet, row by row.
QList<QStringList> exportedRows(const QString& xml)
{
    QFile file(xml);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader reader(&file);
    QList<QStringList> rows;
    // Counts the worksheets begun; the loop ends when the second one starts, so later sheets
    // cannot add rows.
    int sheets = 0;
    while (!reader.atEnd() && sheets <= 1) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The names are compared without their prefix. Data outside the first sheet, or before any
        // row, is ignored, and readElementText moves the reader past the cell's end tag.
        if (reader.name() == u"Worksheet")
            ++sheets;
        else if (reader.name() == u"Row" && sheets == 1)
            rows << QStringList();
        else if (reader.name() == u"Data" && sheets == 1 && !rows.isEmpty())
            rows.last() << reader.readElementText();
    }
    return rows;
}

// The rows of an exported statement's title, above its headings.
QList<QStringList> exportedTitle(const QList<QStringList>& rows)
{
    QList<QStringList> title;
    for (const QStringList& row : rows) {
        // The heading row is the first with a cell "#". If there were none, all rows would count
        // as title and exportedStatement would answer "<no rows>", which fails the comparison
        // plainly.
        if (row.contains(QStringLiteral("#")))
            break;
        title << row;
    }
    return title;
}

// The exported statement in the form of levinsonStatement, its sum line
// below the table as "total:amount".
QStringList exportedStatement(const QString& xml)
{
    // Not tied to the start and end, because the sum line holds its amount inside a sentence.
    static const QRegularExpression amount(QStringLiteral("[0-9]+\\.[0-9]{2}"));
    // Drops the title, so the first row left is the headings.
    const QList<QStringList> rows = exportedRows(xml).mid(exportedTitle(exportedRows(xml)).size());
    if (rows.isEmpty())
        return {QStringLiteral("<no rows>")};
    const QStringList& heading = rows.front();
    const qsizetype debit = heading.indexOf(Translate("Accounting", "DEBIT"));
    const qsizetype credit = heading.indexOf(Translate("Accounting", "CREDIT"));
    const qsizetype comment = heading.indexOf(Translate("Global", "COMMENT"));
    // -1 when the sheet has no running-balance column. The lines then end at the colon, as
    // levinsonStatement writes them when debts are left out.
    const qsizetype balance = heading.indexOf(Translate("Accounting", "ACCUM_TOTAL"));
    const qsizetype id = heading.indexOf("#");
    QStringList lines;
    for (const QStringList& row : rows.mid(1)) {
        // The sum line is known by being a single cell with an amount in it. A row whose cell
        // count differs from the headings is given back as "<cells>", which no expected line can
        // equal, so a shifted column shows up in the failure.
        if (row.size() == 1 && amount.match(row[0]).hasMatch())
            lines << "total:" + amount.match(row[0]).captured();
        else if (row.size() != heading.size())
            lines << "<cells>" + row.join(u'|');
        else if (const QString label = balanceLabel(row[id]); label != row[id])
            lines << label + (row[debit].isEmpty() ? ":C:" + moneyCell(row[credit]) : ":D:" + moneyCell(row[debit]));
        else
            lines << row[comment] + u':' + (balance < 0 ? QString() : moneyCell(row[balance]));
    }
    return lines;
}

// The printed statement in the form of levinsonStatement, read back from the
// PDF's words: a row of the table holds its comment, its own amount on one
// side of it and the running balance, the last column, on the other (to the
// right in English, to the left in Hebrew). A row of amounts without a
// comment before the first line is the opening row; after the last line, the
// closing row, when there is one, and the sum line.
QStringList printedStatement(const QString& pdf, bool rightToLeft)
{
    // Tied at both ends, so that only a whole word counts as an amount; dates and member numbers
    // on the page fall away.
    static const QRegularExpression amount(QStringLiteral("^-?[0-9]+\\.[0-9]{2}$"));
    static const QRegularExpression comment(QStringLiteral("^[dc]1[0-9]{2}$"));
    QStringList lines;
    // Rows of amounts met after the first line wait here. Only at the end is it known whether they
    // are the closing row and the sum line or do not belong.
    QStringList after;
    for (int page = 1; page <= PdfPageCount(pdf); ++page) {
        for (const QStringList& row : testsupport::PrintedRows(pdf, page)) {
            // -1 for a row without one of the known comments, such as the title, the headings, a
            // balance row or the sum line.
            const qsizetype at = row.indexOf(comment);
            QStringList amounts;
            QStringList beyond;
            for (qsizetype i = 0; i < row.size(); ++i)
                if (amount.match(row[i]).hasMatch()) {
                    amounts << row[i];
                    // The row's own amount stands on the other side of the comment and is not
                    // taken. With no balance column nothing is found here, and the line ends at
                    // the colon as expected.
                    if (at >= 0 && (rightToLeft ? i < at : i > at))
                        beyond << row[i];
                }
            if (at >= 0) {
                // A further entry came, so the waiting amounts were neither closing row nor sum
                // line. std::exchange empties the list while its old content is reported as
                // "<stray>", which makes the comparison fail.
                for (const QString& stray : std::exchange(after, {}))
                    lines << "<stray>" + stray;
                lines << row[at] + u':' + beyond.join(u' ');
            } else if (!amounts.isEmpty()) {
                (lines.isEmpty() ? lines : after) << amounts.join(u' ');
                // Entries already hold a colon, so only a first row of bare amounts gets the name,
                // and just once.
                if (lines.size() == 1 && !lines.front().contains(u':'))
                    lines.front().prepend(QStringLiteral("opening:"));
            }
        }
    }
    // Two rows left over are the closing row and then the sum line. A single one is the sum line,
    // which is there even without balance rows.
    if (after.size() == 2)
        lines << "closing:" + after.takeFirst();
    for (const QString& line : after)
        lines << "total:" + line;
    return lines;
}

// The sum line below a statement's table: the member's balance over all his
// rows, named so where the statement leaves rows out.
QString sumLine(const StatementFilter& filter, Money balance)
{
    // All five conditions count, so the wording says "all dates" even when only the Debts or
    // Payments box is cleared, although those leave no entry out.
    const bool everyRow = !filter.byDate && filter.debts && filter.credits && filter.marked && filter.notMarked;
    // The translated text carries a "%.2f" in place of the amount. A balance of zero is named
    // Credit.
    return Translate("Reports", everyRow ? "SUM_FORMAT_1" : "ALL_DATES_SUM_FORMAT").replace("%.2f", absolute(balance))
        + u' ' + Translate("Accounting", balance < Money() ? "DEBIT" : "CREDIT");
}

// Every balance a statement shows, on screen, on paper and in the export, is
// the member's own: over all his rows up to that line, or none is shown where
// the paid mark leaves debts out, and then no column holds it; the Debts and
// Payments boxes leave no row out and keep it. The printout and the export end
// on the member's balance over all his rows. The printed title names the
// debts left out, and never a kind of rows the page holds as left out.
TEST_F(CBkAdvancedDlgTest, EveryBalanceAStatementShowsIsTheMembersOwn)
{
    execute("INSERT INTO members (id, fname, lname, idnum, deleted) VALUES (8, 'Ezra', 'Levinson', '888', 0)");
    // A payment gets the same number as id and main_id, which makes it a whole payment of one row.
    for (const KnownRow& row : levinsonRows) {
        if (row.debt)
            execute(QStringLiteral("INSERT INTO debts (id, member_id, amount, date, type, mark, comment) VALUES "
                                   "(%1, 8, %2, '%3', 0, %4, '%5')")
                        .arg(row.id)
                        .arg(QLatin1String(row.amount), QLatin1String(row.date))
                        .arg(row.marked ? 1 : 0)
                        .arg(QLatin1String(row.comment)));
        else
            execute(QStringLiteral("INSERT INTO credits (id, main_id, member_id, amount, date, comment) VALUES "
                                   "(%1, %1, 8, %2, '%3', '%4')")
                        .arg(row.id)
                        .arg(QLatin1String(row.amount), QLatin1String(row.date), QLatin1String(row.comment)));
    }
    // Both false is not offered, since a pair keeps one box ticked. Three states of each pair,
    // with and without the period, in two languages, make 36 statements, each checked on screen,
    // on paper and in the export.
    const std::pair<bool, bool> pairs[] = {{true, true}, {true, false}, {false, true}};
    for (bool hebrew : {false, true}) {
        if (hebrew) {
            useHebrew();
            // The open window keeps the captions it was created with, so it is built again for the
            // new language.
            openWindow();
        }
        // Levinson was inserted after SetUp had opened the window, so the list is read again
        // before he can be chosen.
        pane->FillMembers();
        selectMember("8");
        Dialog* right = pane->statementPane();
        for (bool byDate : {true, false}) {
            right->pressButton(byDate ? Pane::FilterDatesRight : Pane::AllDatesRight);
            for (auto [debts, credits] : pairs) {
                for (auto [marked, notMarked] : pairs) {
                    // All four boxes are ticked before any is cleared; otherwise clearing the last
                    // ticked one of a pair would bring its partner back.
                    setBox(right, Pane::DebtsBox, true);
                    setBox(right, Pane::CreditsBox, true);
                    setBox(right, Pane::Marked, true);
                    setBox(right, Pane::NotMarked, true);
                    setBox(right, Pane::DebtsBox, debts);
                    setBox(right, Pane::CreditsBox, credits);
                    setBox(right, Pane::Marked, marked);
                    setBox(right, Pane::NotMarked, notMarked);
                    const StatementFilter filter = pane->statementFilter();
                    // The expected lines are worked out from this filter, so it must first be
                    // shown to be the combination the loop asked for. Without this check a box
                    // that ignores its click would pass unseen.
                    ASSERT_EQ(std::tuple(filter.byDate, filter.debts, filter.credits, filter.marked, filter.notMarked),
                        std::tuple(byDate, debts, credits, marked, notMarked));
                    SCOPED_TRACE(QStringLiteral("%1, %2, debts %3, payments %4, marked %5, not marked %6")
                                     .arg(hebrew ? "Hebrew" : "English", byDate ? "2024" : "all dates")
                                     .arg(debts)
                                     .arg(credits)
                                     .arg(marked)
                                     .arg(notMarked)
                                     .toStdString());

                    QStringList screen;
                    for (int row = 1; row < statement()->GetRowCount(); ++row) {
                        auto cell = [&](int col) { return statement()->GetItemText(row, col); };
                        // Balance rows are told by the item data and not by their caption, and the
                        // empty Debit cell says the amount stands under Credit.
                        if (statement()->GetItemData(row, StatementColId) == Pane::BalanceRow)
                            screen << balanceLabel(cell(StatementColId))
                                    + (cell(StatementColDebit).isEmpty() ? ":C:" + cell(StatementColCredit)
                                                                         : ":D:" + cell(StatementColDebit));
                        else
                            screen << cell(StatementColComment) + u':' + cell(StatementColBalance);
                    }
                    // The grid has no sum line, so none is expected; his whole balance is in the
                    // remainder box.
                    EXPECT_EQ(screen, levinsonStatement(filter, true, false)) << "on screen";

                    // Queued before GatherStatements asks. The statements it collects are used
                    // twice below, for the page and for the export, without a second question.
                    Dialog::answerNextModal(IDYES); // the selected member only
                    ASSERT_TRUE(pane->GatherStatements(Pane::StatementsFor::Printing));
                    pane->setReportKind(Pane::BalanceReport);
                    const QString pdf = program.file("statement.pdf");
                    testsupport::PrintedPages(pane, pdf);
                    // The page's words do not tell which column a balance row's amount stands in,
                    // so the sides are left out; the sum line is there.
                    EXPECT_EQ(printedStatement(pdf, hebrew), levinsonStatement(filter, false, true)) << "on paper";
                    const QList<QStringList> printed = testsupport::PrintedRows(pdf, 1);
                    // A line of the title that holds the note in brackets and nothing
                    // more; poppler gives a Hebrew line letter by letter, as drawn.
                    auto noteShown = [&](const char* key) {
                        static const QRegularExpression blanksAndBrackets(QStringLiteral("[\\s()]"));
                        // Blanks and brackets are taken out of both texts, so it does not matter
                        // how the page's words are cut or which way a bracket is drawn in Hebrew.
                        const QString note = Translate("Accounting", key).remove(blanksAndBrackets);
                        QString backwards = note;
                        std::reverse(backwards.begin(), backwards.end());
                        // The whole line has to equal the note, so the same words inside a longer
                        // line do not count.
                        return std::any_of(printed.begin(), printed.end(), [&](const QStringList& row) {
                            const QString line = row.join(QString()).remove(blanksAndBrackets);
                            return line == note || line == backwards;
                        });
                    };
                    // Counts any line wholly in brackets, whatever it says. So a note about a kind
                    // of rows the page does hold is caught too, which the two known texts would
                    // miss.
                    const auto notes = std::count_if(printed.begin(), printed.end(), [](const QStringList& row) {
                        const QString line = row.join(QString());
                        return line.startsWith(u'(') && line.endsWith(u')');
                    });
                    // Exactly one note when one mark box is cleared, and none when only Debts or
                    // Payments is.
                    EXPECT_EQ(notes, marked && notMarked ? 0 : 1)
                        << "a note on what the page leaves out, and only that\n" << testsupport::PrintedRowsText(printed);
                    EXPECT_EQ(noteShown("UNMARKED_DEBTS_LEFT_OUT"), marked && !notMarked)
                        << "the title\n" << testsupport::PrintedRowsText(printed);
                    EXPECT_EQ(noteShown("MARKED_DEBTS_LEFT_OUT"), notMarked && !marked)
                        << "the title\n" << testsupport::PrintedRowsText(printed);

                    // On paper the note stands in its brackets alone, as the dates do,
                    // and a statement without a running balance has no column for it.
                    if (!hebrew) {
                        const QString printedText = QString::fromStdString(testsupport::PrintedRowsText(printed));
                        for (const char* key : {"UNMARKED_DEBTS_LEFT_OUT", "MARKED_DEBTS_LEFT_OUT"})
                            EXPECT_FALSE(printedText.contains("( " + Translate("Accounting", key))) << printedText.toStdString();
                        // Only the first word of the heading is looked for, since a narrow column
                        // may break the rest onto another line.
                        const QString running = statement()->GetItemText(0, StatementColBalance).section(u' ', 0, 0);
                        EXPECT_EQ(printedText.contains(running), marked && notMarked)
                            << running.toStdString() << "\n" << printedText.toStdString();
                    }

                    const QString xml = program.file("statement.xml");
                    // Writes the statements gathered above for printing, so page and export are
                    // compared over the same rows.
                    ASSERT_TRUE(pane->WriteStatements(xml));
                    EXPECT_EQ(exportedStatement(xml), levinsonStatement(filter, true, true)) << "in the export";
                    const QList<QStringList> rows = exportedRows(xml);
                    // The headings follow the title directly. value() gives an empty list for a
                    // missing row, which fails the check below instead of reading past the end.
                    const QStringList heading = rows.value(exportedTitle(rows).size());
                    EXPECT_EQ(heading.contains(Translate("Accounting", "ACCUM_TOTAL")), marked && notMarked)
                        << "a running-balance column only with a running balance: " << heading.join(u'|').toStdString();
                    // Here the whole sentence is compared, wording and side included, where
                    // exportedStatement kept only the amount.
                    EXPECT_EQ(rows.value(rows.size() - 1).join(u'|').toStdString(),
                        sumLine(filter, levinsonBalance()).toStdString()) << "the sum line as printed";
                    // The export bears the printed title, which says which debts it leaves out.
                    QStringList title;
                    for (const QStringList& row : exportedTitle(exportedRows(xml)))
                        title << row.join(u' ');
                    // A note, when there is one, is the last row of the title.
                    const QString exportedNote = title.isEmpty() ? QString() : title.back();
                    EXPECT_TRUE(title.join(u'\n').startsWith(Translate("Reports", "MEMBERS_BALANCE_REPORT")))
                        << title.join(u'\n').toStdString();
                    EXPECT_EQ(exportedNote == "(" + Translate("Accounting", "UNMARKED_DEBTS_LEFT_OUT") + ")",
                        marked && !notMarked) << title.join(u'\n').toStdString();
                    EXPECT_EQ(exportedNote == "(" + Translate("Accounting", "MARKED_DEBTS_LEFT_OUT") + ")",
                        notMarked && !marked) << title.join(u'\n').toStdString();
                }
            }
        }
    }
}

// Paying less than the debt marks it paid only when the user says so; the
// full amount marks it without a question. Both ways of paying from the
// accounts tab: one debt of the statement, and the member's whole debt.
TEST_F(CBkAdvancedDlgTest, ALowerPaymentMarksTheDebtOnlyWhenTheUserSaysSo)
{
    // The Kiddush is 100, so 40 asks and 100 does not. Cohen's whole debt is his remainder of 40,
    // not the 130 of his debts together, so there 10 asks and 40 does not. Yes, or the full
    // amount, marks one debt in the first way of paying and both in the second.
    const struct {
        const char* paid;
        bool wholeDebt;
        int answer; // to the question; 0 when none is asked
        int marksAfter; // Cohen's debts marked paid
    } cases[] = {
        {"40", false, IDNO, 0},
        {"40", false, IDYES, 1},
        {"100", false, 0, 1},
        {"10", true, IDNO, 0},
        {"10", true, IDYES, 2},
        {"40", true, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.paid) + (c.wholeDebt ? " for the whole debt" : " for the Kiddush"));
        // Puts Cohen back to owing 40 with no debt marked; debt 1 starts out marked in the
        // fixture, and the payment of the case before has to go.
        execute("UPDATE debts SET mark=0 WHERE member_id=1; DELETE FROM credits WHERE id > 12");
        // The rows were changed behind the pane's back, and Refresh reads again only after a
        // change was announced.
        window->MarkChanged(PaymentsChanged, BkPanePayments); // as another tab would
        pane->Refresh();
        selectMember("1");
        const bool entered = StepsInModal<CBkAddCreditDlg>(
            [&] {
                if (c.wholeDebt)
                    pane->PayMemberDebt(memberRow("1"));
                else
                    pane->PayStatementDebt(statementRowOf(Pane::DebtRow, 1));
            },
            [&](CBkAddCreditDlg& entry) {
                entry.SetDlgItemText(CBkAddCreditDlg::Amount, c.paid);
                // Queued only now, with the entry already open. Queued earlier, it would answer
                // the entry itself and not the question that OK brings up.
                if (c.answer)
                    Dialog::answerNextModal(c.answer);
                entry.pressButton(IDOK);
            });
        ASSERT_TRUE(entered);
        // A queued answer still waiting would mean that the question did not come.
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "the question was asked";
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM debts WHERE member_id=1 AND mark=1"), c.marksAfter);
        // The question has to name the amount typed, so 40 is looked for as "40.00".
        if (c.answer)
            EXPECT_TRUE(Dialog::lastShownText().contains(QStringLiteral("%1.00").arg(c.paid)))
                << Dialog::lastShownText().toStdString();
        // The payment is saved after No as well as after Yes; the answer decides only about the
        // mark.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM credits WHERE id > 12 AND member_id=1"), 1);
        Dialog::clearPreAnswers();
    }
}

// The guest has member number 0, which must not be taken for "no member": he can be chosen, has
// balance rows and can be given a debt.
TEST_F(CBkAdvancedDlgTest, TheGuestRowHasAStatementAndTakesNewEntries)
{
    selectMember("0 - Guest");
    EXPECT_EQ(statementLines(), (QStringList {"Opening balance||0.00|", "5|20.00||-20.00", "Closing balance|20.00||"}));
    EXPECT_TRUE(pane->statementPane()->IsDlgItemEnabled(Pane::AddCredit));
    // Scheduled before the button is pressed, because the press does not return until the entry
    // has closed.
    QTimer::singleShot(0, [] {
        auto* entry = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(entry, nullptr);
        entry->SetDlgItemText(1022, "7");
        entry->pressButton(IDOK);
    });
    pane->statementPane()->pressButton(Pane::AddDebt);
    // The fixture ends at debt 6, so the new one is 7, and it belongs to member 0.
    EXPECT_EQ(text("SELECT member_id || ':' || amount FROM debts WHERE id=7"), "0:7.0");
    // The Debts tab is told to read again, while this tab has brought its own row up to date: 20
    // and 7 make 27.00.
    EXPECT_TRUE(window->refreshTable().IsFlagged(DebtsChanged, BkPaneDebts));
    EXPECT_EQ(memberCells("0 - Guest")[Pane::MemberColDebit], "27.00") << "the member's sums follow in place";
}

TEST_F(CBkAdvancedDlgTest, DeletingAPaymentRemovesItsWholeGroupButNeverOneWithAReceipt)
{
    selectMember("3");
    // Row 11 is the second half of the cheque whose main_id is 10. Choosing that half shows that
    // deletion goes by the payment and not by the row clicked.
    const int cheque = statementRowOf(Pane::PaymentRow, 11);
    ASSERT_GT(cheque, 0);
    EXPECT_EQ(statement()->GetItemText(cheque, StatementColId), "10") << "a split row shows its payment";
    selectStatementRow(cheque);
    ASSERT_TRUE(pane->statementPane()->IsDlgItemEnabled(Pane::DeleteRow));
    // No leaves both halves in place; the same press with Yes then removes both.
    Dialog::answerNextModal(IDNO);
    pane->statementPane()->pressButton(Pane::DeleteRow);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM credits WHERE main_id=10"), 2);
    Dialog::answerNextModal(IDYES);
    pane->statementPane()->pressButton(Pane::DeleteRow);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM credits WHERE main_id=10"), 0);
    EXPECT_EQ(statementRowOf(Pane::PaymentRow, 10), -1);
    EXPECT_TRUE(window->refreshTable().IsFlagged(PaymentsChanged, BkPanePayments));

    // Mizrahi's payment is of 2022, so it has no row in the statement until the period is lifted.
    pane->statementPane()->pressButton(Pane::AllDatesRight);
    selectMember("4");
    selectStatementRow(statementRowOf(Pane::PaymentRow, 12));
    EXPECT_FALSE(pane->statementPane()->IsDlgItemEnabled(Pane::DeleteRow)) << "a receipt was issued";
    EXPECT_FALSE(pane->statementPane()->IsDlgItemEnabled(Pane::UpdateRow));
    // The button is disabled, so the handler is called directly: it has to refuse by itself a
    // payment that has a receipt. The Yes is there in case it asks, and TearDown clears it if it
    // does not.
    Dialog::answerNextModal(IDYES);
    pane->OnDelete();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM credits WHERE id=12"), 1);
}

TEST_F(CBkAdvancedDlgTest, ThePaidMarkIsWrittenAtOnceOrPutBackAndTold)
{
    selectMember("1");
    const int row = statementRowOf(Pane::DebtRow, 1);
    ASSERT_GT(row, 0);
    EXPECT_TRUE(statement()->GetCell(row, StatementColMark)->checked);
    EXPECT_FALSE(statement()->IsCheckCell(1, StatementColMark)) << "the opening row has no box";
    EXPECT_FALSE(statement()->IsCheckCell(statementRowOf(Pane::PaymentRow, 1), StatementColMark));
    // SetCheck changes only the cell; the signal is sent by hand, as a click on the box would send
    // it.
    statement()->GetCheckCell(row, StatementColMark).SetCheck(false);
    emit statement()->checkToggled(row, StatementColMark);
    EXPECT_EQ(scalar("SELECT mark FROM debts WHERE id=1"), 0);

    // From here an update of debts fails. The box is ticked on screen first, so it has to be
    // cleared again to agree with the 0 that stays in the table.
    execute("CREATE TRIGGER no_marks BEFORE UPDATE ON debts BEGIN SELECT RAISE(ABORT, 'read-only'); END");
    // Closes the error message, which would otherwise wait for a user.
    Dialog::answerNextModal(IDOK);
    statement()->GetCheckCell(row, StatementColMark).SetCheck(true);
    emit statement()->checkToggled(row, StatementColMark);
    EXPECT_EQ(scalar("SELECT mark FROM debts WHERE id=1"), 0);
    EXPECT_FALSE(statement()->GetCell(row, StatementColMark)->checked);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_ACCESS_ERROR"));
}

// A hasty Enter at the question after a lower payment from the accounts tab
// leaves the debts owed: No has the focus. Paying the member's whole debt,
// the question speaks of all his debts when he has several not marked paid.
TEST_F(CBkAdvancedDlgTest, EnterAtTheLowerPaymentQuestionLeavesTheDebtsOwed)
{
    // The third case pays the whole debt too, but with only one debt unmarked, so the question
    // must use the wording for a single debt. In its statement (id=1) is 1 for debt 1 and 0 for
    // debt 2, which leaves the Fee open.
    const struct {
        const char* what;
        bool wholeDebt;
        const char* marks; // before the payment
        const char* key;
    } cases[] = {
        {"the Kiddush", false, "UPDATE debts SET mark=0 WHERE member_id=1", "MARK_PAID_SHORT_PAYMENT"},
        {"both debts", true, "UPDATE debts SET mark=0 WHERE member_id=1", "MARK_PAID_SHORT_PAYMENT_DEBTS"},
        {"the one debt left", true, "UPDATE debts SET mark=(id=1) WHERE member_id=1", "MARK_PAID_SHORT_PAYMENT"},
    };
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (hebrew ? " in Hebrew" : " in English"));
            execute(c.marks);
            // Read after the marks are set: two debts are open in the first two cases and one in
            // the third.
            const int openBefore = scalar("SELECT count(*) FROM debts WHERE member_id=1 AND mark=0");
            window->MarkChanged(PaymentsChanged, BkPanePayments);
            pane->Refresh();
            selectMember("1");
            const int row = statementRowOf(Pane::DebtRow, 1);
            // Taken before the payment, which lowers the remainder. The single debt is 100.00 from
            // its Debit cell, the whole one 40.00 from the members list, and 5 is below both, so
            // the question comes in each case.
            const Money owed = c.wholeDebt ? pane->owedBy(memberRow("1"))
                                           : Money::fromText(statement()->GetItemText(row, StatementColDebit));
            // Two modals stand inside each other: the inner helper fills the entry and presses OK,
            // and the outer one meets the question this raises, presses Enter and hands back the
            // text and the button taken.
            const auto [asked, answer] = enterAtTheQuestion([&] {
                StepsInModal<CBkAddCreditDlg>(
                    [&] {
                        if (c.wholeDebt)
                            pane->PayMemberDebt(memberRow("1"));
                        else
                            pane->PayStatementDebt(row);
                    },
                    [](CBkAddCreditDlg& entry) {
                        entry.SetDlgItemText(CBkAddCreditDlg::Amount, "5");
                        entry.pressButton(IDOK);
                    });
            });
            EXPECT_EQ(asked, Translate("Accounting", c.key).arg("5.00", owed.toString()));
            EXPECT_EQ(answer, IDNO);
            EXPECT_EQ(scalar("SELECT count(*) FROM debts WHERE member_id=1 AND mark=0"), openBefore) << "still owed";
            // Without this the next case would start from a remainder of 35.
            execute("DELETE FROM credits WHERE id > 12");
        }
    }
}

TEST_F(CBkAdvancedDlgTest, PayingOneDebtFromTheStatementKeepsTheMemberAndMarksItOnceSaved)
{
    selectMember("1");
    const int row = statementRowOf(Pane::DebtRow, 1);
    // Answers the entry itself with Cancel: no payment is written, and the count stays at the
    // fixture's six rows.
    Dialog::answerNextModal(IDCANCEL);
    pane->PayStatementDebt(row);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM credits"), 6);

    // The fixture has debt 1 marked already, so it is cleared first; otherwise the mark checked
    // below would prove nothing.
    execute("UPDATE debts SET mark=0 WHERE id=1");
    QString amount;
    bool searchEnabled = true;
    pressOkInEntry(&amount, &searchEnabled);
    pane->PayStatementDebt(statementRowOf(Pane::DebtRow, 1));
    // The entry opens with the debt's full amount filled in, so a plain OK pays it without the
    // question about a lower payment.
    EXPECT_EQ(amount, "100.00");
    EXPECT_FALSE(searchEnabled) << "the debt's member stays the payer";
    EXPECT_EQ(
        text("SELECT member_id || ':' || amount || ':' || comment FROM credits WHERE id > 12"), "1:100.0:Kiddush");
    EXPECT_EQ(scalar("SELECT mark FROM debts WHERE id=1"), 1);
    // Paying one debt leaves the member's other one unmarked.
    EXPECT_EQ(scalar("SELECT mark FROM debts WHERE id=2"), 0);
    EXPECT_TRUE(statement()->GetCell(statementRowOf(Pane::DebtRow, 1), StatementColMark)->checked);
    // Cohen owed 40 and paid 100 more, so he now stands 60 in credit.
    EXPECT_EQ(memberCells("1")[Pane::MemberColCredit], "60.00") << "the payment shows at once in the sums";
}

TEST_F(CBkAdvancedDlgTest, PayingAMembersWholeDebtMarksAllHisDebtsAndShowsAFailedMark)
{
    // Katz is 10 in credit; owedBy gives zero for him, not a negative amount.
    EXPECT_EQ(pane->owedBy(memberRow("3")), Money()) << "no menu for a member who owes nothing";
    QString amount;
    bool searchEnabled = true;
    pressOkInEntry(&amount, &searchEnabled);
    pane->PayMemberDebt(memberRow("1"));
    // The amount offered is the remainder, not the 130 his two debts add up to.
    EXPECT_EQ(amount, "40.00");
    EXPECT_FALSE(searchEnabled);
    EXPECT_EQ(text("SELECT member_id || ':' || amount FROM credits WHERE id > 12"), "1:40.0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM debts WHERE member_id=1 AND mark=1"), 2) << "also the one of 2023";
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM debts WHERE member_id<>1 AND mark=1"), 0);
    // This tab has already updated itself and is not flagged; the Payments tab still has to read
    // the new row.
    EXPECT_TRUE(window->refreshTable().IsFlagged(PaymentsChanged, BkPaneAccounts) == false);
    EXPECT_TRUE(window->refreshTable().IsFlagged(PaymentsChanged, BkPanePayments));

    // Blocks the marking only. The payment is an insert into credits and still goes through, so
    // the failure comes after the entry has been saved.
    execute("CREATE TRIGGER no_marks BEFORE UPDATE ON debts BEGIN SELECT RAISE(ABORT, 'read-only'); END");
    Dialog::answerNextModal(IDOK); // the entry saves
    Dialog::answerNextModal(IDOK); // the failure is told
    // OK on the amount filled in pays all the guest owes, so no question comes between the entry
    // and the error message, and the two answers meet the right modals.
    pane->PayMemberDebt(memberRow("0 - Guest"));
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_ACCESS_ERROR"));
    EXPECT_EQ(scalar("SELECT mark FROM debts WHERE id=5"), 0);
}

TEST_F(CBkAdvancedDlgTest, RefreshReadsAgainOnlyAfterDebtsOrPayments)
{
    // Written past the window, so nothing tells the pane of it until MarkChanged below.
    execute("INSERT INTO debts (id, member_id, amount, date, type) VALUES (8, 5, 12, '2024-07-07', 0)");
    pane->Refresh();
    EXPECT_EQ(memberRow("5"), -1) << "nothing was announced";
    window->MarkChanged(DebtsChanged, BkPaneDebts);
    pane->Refresh();
    EXPECT_EQ(memberCells("5")[Pane::MemberColDebit], "12.00");
    // Reading again also clears the tab's flag, so the next Refresh has nothing to do.
    EXPECT_FALSE(window->refreshTable().NeedsRefresh(BkPaneAccounts));
}

TEST_F(CBkAdvancedDlgTest, APaymentOnThePaymentsTabShowsWhenTheUserComesBack)
{
    app->settings.Auto_Issue_Receipt = false;
    // A real mouse click on the tab's outline, so the change of tab goes the way a user takes it,
    // together with the refresh that comes with it.
    const auto clickTab = [this](BkPane tab) {
        CTabST* tabs = window->tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabOutline(tab, false).boundingRect().center());
        ASSERT_EQ(tabs->GetCurSel(), int(tab));
    };
    clickTab(BkPanePayments);
    QTimer::singleShot(0, [] {
        auto* entry = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(entry, nullptr);
        auto* member = qobject_cast<QLineEdit*>(entry->item(CBkAddCreditDlg::MemberIdEdit));
        QTest::keyClicks(member, "1");
        // keyClicks types the number but does not leave the field, so the signal that looks the
        // member up is sent by hand.
        emit member->editingFinished();
        QTest::keyClicks(qobject_cast<QLineEdit*>(entry->item(CBkAddCreditDlg::Amount)), "40");
        entry->pressButton(IDOK);
    });
    window->pane(BkPanePayments)->pressButton(CBkCreditsDlg::AddCredit);
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM credits WHERE member_id=1 AND amount=40"), 1);

    clickTab(BkPaneAccounts);
    // The payment of 40 brings the remainder of 40 to zero, which stands under Credit.
    EXPECT_EQ(memberCells("1")[Pane::MemberColCredit], "0.00") << "Cohen paid his whole debt";
    EXPECT_FALSE(window->refreshTable().NeedsRefresh(BkPaneAccounts));
}

// After a payment entered from the statement, dated inside its period, the
// statement is read again: the payment stands in date order with its running
// balance, and the closing row stands last and reads as the balance box. So
// after a payment entered on the payments tab, once the user comes back.
TEST_F(CBkAdvancedDlgTest, TheStatementClosesOnTheBalanceAfterEveryPaymentAndTabChange)
{
    app->settings.Auto_Issue_Receipt = false;
    // The entry takes today as its date, so the payment falls inside the period of 2024 and after
    // the debt of March.
    LocalClock::setToday(QDate(2024, 7, 1));
    // Levi was even before, so this debt alone is his remainder of 1200.75. It becomes debt 7.
    execute("INSERT INTO debts (id, member_id, amount, date, type) VALUES (7, 2, 1200.75, '2024-03-01', 0)");
    window->MarkChanged(DebtsChanged, BkPaneDebts);
    pane->Refresh();
    selectMember("2");
    const auto shown = [this] {
        Dialog* right = pane->statementPane();
        return QStringList {right->GetDlgItemText(Pane::Remainder), right->GetDlgItemText(Pane::RemainderKind)};
    };
    ASSERT_EQ(statementLines().last(), "Closing balance|1200.75||");
    ASSERT_EQ(shown(), (QStringList {"1200.75", "Debit"}));
    // Serves both ways in. The entry opened from the statement already has its member, and the one
    // from the Payments tab is empty, so the number is typed only there. The amount is a pointer
    // to a literal and is still good when the timer fires, after this lambda has returned.
    const auto pay = [](const char* amount) {
        QTimer::singleShot(0, [amount] {
            auto* entry = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(entry, nullptr);
            auto* member = qobject_cast<QLineEdit*>(entry->item(CBkAddCreditDlg::MemberIdEdit));
            if (member->text().isEmpty()) {
                QTest::keyClicks(member, "2");
                emit member->editingFinished();
            }
            QTest::keyClicks(
                qobject_cast<QLineEdit*>(entry->item(CBkAddCreditDlg::Amount)), testsupport::inUsersLocale(amount));
            entry->pressButton(IDOK);
        });
    };
    pay("1,000.50");
    pane->statementPane()->pressButton(Pane::AddCredit);
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM credits WHERE member_id=2 AND date='2024-07-01'"), 1);
    // The rows stand by date: debt and payment 3 of February, the debt of March, and the new
    // payment 13 of July. 1000.50 paid against 1200.75 leaves 200.25 owed, in the last running
    // balance and in the closing row alike.
    EXPECT_EQ(statementLines(),
        (QStringList {"Opening balance||0.00|", "3|40.00||-40.00", "3||40.00|0.00", "7|1200.75||-1200.75",
            "13||1000.50|-200.25", "Closing balance|200.25||"}));
    EXPECT_EQ(shown(), (QStringList {"200.25", "Debit"}));
    EXPECT_EQ(memberCells("2")[Pane::MemberColDebit], "200.25");
    // The 40 of February and the new 1000.50, both inside the period.
    EXPECT_EQ(memberCells("2")[Pane::MemberColSumCredits], "1040.50");
    EXPECT_EQ(pane->membersPane()->GetDlgItemText(Pane::DebitTotal), "260.25") << "Cohen 40, Levi 200.25, the guest 20";

    const auto clickTab = [this](BkPane tab) {
        CTabST* tabs = window->tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabOutline(tab, false).boundingRect().center());
        ASSERT_EQ(tabs->GetCurSel(), int(tab));
    };
    clickTab(BkPanePayments);
    // One day later, so the second payment has a definite place after the first.
    LocalClock::setToday(QDate(2024, 7, 2));
    pay("200.25");
    window->pane(BkPanePayments)->pressButton(CBkCreditsDlg::AddCredit);
    clickTab(BkPaneAccounts);
    // The list was read again on coming back; the choice has to follow the member and not a row
    // number.
    EXPECT_EQ(pane->selectedMemberRow(), memberRow("2")) << "the member stays chosen";
    // Leaves out the opening row and the three rows before the first new payment, which were
    // checked above.
    EXPECT_EQ(
        statementLines().mid(4), (QStringList {"13||1000.50|-200.25", "14||200.25|0.00", "Closing balance||0.00|"}));
    // A remainder of zero is called Credit, in line with the column the closing row uses.
    EXPECT_EQ(shown(), (QStringList {"0.00", "Credit"}));
}

TEST_F(CBkAdvancedDlgTest, TheStatementHeadsTheHonourColumnAsTheDebtsTabDoes)
{
    // The Debts tab is brought up first, then its pane is asked for, so the heading is read from
    // the real grid and not from the translation.
    window->tabs()->SetCurSel(BkPaneDebts);
    auto* debts = qobject_cast<CBkDebtsDlg*>(window->pane(BkPaneDebts));
    const QString heading = debts->grid()->GetItemText(0, CBkDebtsDlg::ColAliyahKind);
    EXPECT_EQ(heading, "Aliyah / Kibbud");
    EXPECT_EQ(statement()->GetItemText(0, StatementColAliyahKind), heading);

    // No member is chosen in the list, so the chooser comes up instead of the question about one
    // member; OK with "1" picks Cohen.
    Dialog::answerNextModal(IDOK, "1");
    ASSERT_TRUE(pane->GatherStatements(Pane::StatementsFor::Exporting));
    const QString csv = program.file("statement.csv");
    ASSERT_TRUE(pane->WriteStatements(csv));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(written.contains("\"" + heading + "\"")) << written.left(300).toStdString();
    EXPECT_FALSE(written.contains("Aliyot..."));
}

TEST_F(CBkAdvancedDlgTest, TheSortColumnsCountFollowsTheSpinAndIsKeptWithTheLayout)
{
    auto* edit = qobject_cast<QLineEdit*>(pane->membersPane()->item(Pane::SortCount));
    // setText emits textChanged, so the grid takes the new limit without the edit being left.
    edit->setText("3");
    EXPECT_EQ(members()->GetMaxSortLevels(), 3);
    // The second click on the last name does not add a third level but turns that column's
    // direction, so two of the three allowed levels are in use and the second one is descending.
    for (int column : {Pane::MemberColDebit, Pane::MemberColLastName, Pane::MemberColLastName})
        emit members()->horizontalHeader()->sectionClicked(column);
    ASSERT_EQ(members()->GetSortLevelCount(), 2);
    EXPECT_EQ(members()->GetSortColumn(0), Pane::MemberColDebit);
    EXPECT_EQ(members()->GetSortColumn(1), Pane::MemberColLastName);
    EXPECT_FALSE(members()->GetSortAscending(1));
    // Closing the window stores the layout; the leading "s3:" carries the number of sort columns.
    window.reset();
    EXPECT_TRUE(text("SELECT sizes FROM col_sizes WHERE name='bk_advanced_1'").startsWith("s3:"));
    CBookKeepingDlg again(nullptr, &app->database);
    again.Create();
    auto* reopened = qobject_cast<Pane*>(again.pane(BkPaneAccounts));
    EXPECT_EQ(reopened->membersPane()->GetDlgItemText(Pane::SortCount), "3");
    EXPECT_EQ(reopened->membersGrid()->GetMaxSortLevels(), 3);
}

// Three choices work together here: no names, no sum columns, and no members with a zero balance.
// The last is also told in the title, so that the reader knows the list is not complete.
TEST_F(CBkAdvancedDlgTest, TheRemaindersReportLeavesOutNamesOrSumsAndTotalsTheListedMembers)
{
    AfxGetApp()->settings.Anonymous_Print = true;
    AfxGetApp()->settings.Accounting_Advanced_PrintSumColumns = false;
    setBox(pane->membersPane(), Pane::ShowZero, false);
    pane->setReportKind(Pane::RemaindersReport);
    const QStringList pages = testsupport::PrintedPages(pane, program.file("remainders.pdf"));
    ASSERT_EQ(pages.size(), 1);
    const QString page = pages.front();
    EXPECT_TRUE(page.contains("Members' Balances (")) << page.toStdString();
    EXPECT_TRUE(page.contains("( zero balances left out )"));
    EXPECT_FALSE(page.contains("Cohen"));
    EXPECT_FALSE(page.contains("Total debts"));
    EXPECT_TRUE(page.contains("ID number"));
    // The members listed give 40 and 20 owed, 10 and 15 in credit. Levi's absence changes neither
    // total. The gap between the two is matched loosely because its width comes from the page's
    // layout.
    EXPECT_TRUE(page.contains(QRegularExpression("Total debit: 60.00\\s+Total credit: 25.00"))) << page.toStdString();
}

// Pages full of members, under a title of two lines, keep their rows and the
// total clear of the page's foot.
TEST_F(CBkAdvancedDlgTest, AFullRemaindersReportPrintsLegibly)
{
    // With the sum columns the table is at its widest, which is the harder case for the page.
    AfxGetApp()->settings.Accounting_Advanced_PrintSumColumns = true;
    setBox(pane->membersPane(), Pane::ShowZero, false);
    db()->BeginTransaction();
    // 130 members with long names and amounts of ten characters, to fill several pages and press
    // on the column widths. One transaction around them saves a commit for each insert.
    for (int n = 100; n < 230; ++n) {
        execute(QStringLiteral("INSERT INTO members (id, fname, lname, idnum, deleted) VALUES "
                               "(%1, 'Avraham Yehoshua', 'Ben-Yehuda Montefiore', '0%1123456', 0)")
                    .arg(n));
        execute(
            QStringLiteral("INSERT INTO debts (member_id, amount, date, type) VALUES (%1, 9999999.99, '2024-05-01', 0)")
                .arg(n));
    }
    db()->CommitTransaction();
    pane->FillMembers();
    pane->setReportKind(Pane::RemaindersReport);
    const QStringList pages = testsupport::PrintedPages(pane, program.file("remainders.pdf"));
    // More than two pages, so at least one is full from top to bottom with pages on both sides of
    // it.
    ASSERT_GT(pages.size(), 2);
    // The total has to stand on the last page, not be lost at a page break.
    EXPECT_TRUE(pages.back().contains("Total debit:")) << pages.back().toStdString();
    EXPECT_TRUE(PrintsLegibly(readPdfWords(program.file("remainders.pdf"))));
}

TEST_F(CBkAdvancedDlgTest, StatementsPrintEachMemberOnPagesOfHisOwnWithEveryRowOnce)
{
    // Enough rows for Katz to fill several pages.
    db()->BeginTransaction();
    // The number is padded to three digits, as in "line007", so that no text is part of another
    // and the count of one for each below is exact.
    for (int n = 0; n < 120; ++n)
        execute(QStringLiteral("INSERT INTO debts (member_id, amount, date, type, comment) VALUES "
                               "(3, 1, '2024-08-01', 0, 'line%1')")
                    .arg(n, 3, 10, QChar(u'0')));
    db()->CommitTransaction();
    // A row without debt or credit is counted but not drawn.
    execute("INSERT INTO credits (id, main_id, member_id, amount, date) VALUES (20, 20, 1, NULL, '2024-07-01')");
    pane->FillMembers();
    selectMember("1");
    Dialog::answerNextModal(IDYES); // the selected member only
    ASSERT_TRUE(pane->GatherStatements(Pane::StatementsFor::Printing));
    ASSERT_EQ(pane->gatheredStatements().size(), 1);
    EXPECT_EQ(pane->gatheredStatements().front().lineCount, 3 + 2 + 2);

    // With no member chosen GatherStatements opens the chooser instead of asking about one member,
    // and OK leaves all five listed members in it.
    pane->OnMemberSelChanged(-1);
    Dialog::answerNextModal(IDOK); // every listed member stays chosen
    ASSERT_TRUE(pane->GatherStatements(Pane::StatementsFor::Printing));
    EXPECT_EQ(pane->gatheredStatements().size(), 5);
    pane->setReportKind(Pane::BalanceReport);
    const QStringList pages = testsupport::PrintedPages(pane, program.file("statements.pdf"));
    // Joined so that rows can be counted over all pages: one lost or printed twice at a page break
    // would show as a count of 0 or 2.
    const QString all = pages.join(u'\f');
    for (int n = 0; n < 120; ++n)
        EXPECT_EQ(all.count(QStringLiteral("line%1").arg(n, 3, 10, QChar(u'0'))), 1) << n;
    int katzPages = 0;
    for (const QString& page : pages) {
        // The member's line is repeated on his further pages, so the pages that bear it are the
        // pages he fills.
        if (page.contains("Katz Avi, Member ID: 3"))
            ++katzPages;
        // One title to a page, in either wording, also means that two members do not share a page.
        EXPECT_EQ(page.count("Members Account Statement") + page.count("Member Account Statement"), 1);
    }
    EXPECT_GT(katzPages, 1);
    // A narrow first column may wrap the balance rows' captions.
    EXPECT_EQ(all.count("Opening"), pane->gatheredStatements().size());
    EXPECT_EQ(all.count("Closing"), pane->gatheredStatements().size());
    // Katz's last entry must still have a closing row somewhere after it.
    EXPECT_LT(all.indexOf("line119"), all.lastIndexOf("Closing"));
    EXPECT_TRUE(PrintsLegibly(readPdfWords(program.file("statements.pdf")))) << "full pages keep clear of the foot";
}

// A member's statement printed and exported through the tab's own buttons,
// in both languages, left to the debts not marked paid: each question says
// what it is for, the print and the export offer files named by the
// statement's period, so that his next period is not offered over them, and
// the sheet ends as the page does, on his balance over all dates, without a
// running-balance column that would stay empty.
TEST_F(CBkAdvancedDlgTest, AStatementIsPrintedAndExportedAsAskedUnderItsPeriod)
{
    // The checks are run in both languages because the questions, file names and headings all come
    // from the language file.
    for (bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew) {
            useHebrew();
            openWindow();
        }
        selectMember("1");
        Dialog* right = pane->statementPane();
        // Leaves out the debts marked paid, and with them the running balance and its column.
        setBox(right, Pane::Marked, false);
        // Two periods of the same member, so that the names offered are seen to differ by the
        // year.
        for (int year : {2024, 2025}) {
            SCOPED_TRACE(year);
            setPeriod(right, Pane::FromRight, Pane::ToRight, year);
            // The expected name is built the same way in both languages: the translated text, a
            // blank and the year.
            auto ofThePeriod = [year](const char* key) {
                return QStringLiteral("%1 %2").arg(Translate("Reports", key)).arg(year);
            };

            QString asked;
            QString offered;
            // Queued before the button is pressed, so it meets the question about this member; the
            // preview that follows is handled by the steps below.
            Dialog::answerNextModal(IDYES); // this member only
            const bool previewed = StepsInModal<CPrintPreviewDlg>(
                [&] { right->pressButton(Pane::PrintStatements); },
                [&](CPrintPreviewDlg& preview) {
                    // Read first, before the print dialog or another modal can replace the text
                    // last shown.
                    asked = Dialog::lastShownText();
                    CPrintPreviewDlg::answerNextPrintDialog({false, 0, 0, QString()});
                    preview.pressButton(CPrintPreviewDlg::ID_PRINT);
                    offered = CPrintPreviewDlg::lastOfferedFile();
                    preview.pressButton(CPrintPreviewDlg::ID_CLOSE);
                });
            ASSERT_TRUE(previewed);
            EXPECT_EQ(asked, Translate("Reports", "PRINT_THIS_MEMBER_ONLY"));
            // Folder and ending are cut off. The expected text goes through PrintJobName too, so
            // both sides are compared in the form used for file names.
            EXPECT_EQ(QFileInfo(offered).completeBaseName(),
                PrintJobName(Translate("Reports", "PRINTED_STATEMENT").replace("%s", "Cohen Moshe") + QStringLiteral(" %1").arg(year)));

            // Year and language are part of the name, so a sheet left by an earlier round cannot
            // be read in place of this one.
            const QString xml = program.file(QStringLiteral("statement %1 %2.xml").arg(year).arg(hebrew));
            QString proposed;
            // Both answers are prepared before the press: one for the file dialog, which also
            // hands back the name proposed, and one for the question.
            testsupport::AnswerExportDialog(xml, &proposed);
            Dialog::answerNextModal(IDYES); // this member only
            right->pressButton(Pane::ExportStatements);
            EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
            EXPECT_EQ(Dialog::lastShownText(), Translate("Reports", "EXPORT_THIS_MEMBER_ONLY"));
            // The export's name has the plural text and the year but no member, where the print's
            // has the member's name.
            EXPECT_EQ(proposed, PrintJobName(ofThePeriod("PRINTED_STATEMENTS")) + ".xml");
            const QList<QStringList> rows = exportedRows(xml);
            const QStringList heading = rows.value(exportedTitle(rows).size());
            EXPECT_TRUE(heading.contains(Translate("Accounting", "DEBIT"))) << heading.join(u'|').toStdString();
            EXPECT_FALSE(heading.contains(Translate("Accounting", "ACCUM_TOTAL"))) << heading.join(u'|').toStdString();
            // Cohen owes 130 and paid 90.
            EXPECT_EQ(rows.value(rows.size() - 1).join(u'|').toStdString(),
                (Translate("Reports", "ALL_DATES_SUM_FORMAT").replace("%.2f", "40.00") + u' ' + Translate("Accounting", "DEBIT"))
                    .toStdString());
        }
    }
}

TEST_F(CBkAdvancedDlgTest, TheStatementsExportWritesOneSheetForEachChosenMemberEvenOfOneName)
{
    // Katz takes Cohen's name, so two of the three sheets would be called alike.
    execute("UPDATE members SET fname='Moshe', lname='Cohen' WHERE id=3");
    pane->OnMemberSelChanged(-1);
    Dialog::answerNextModal(IDCANCEL);
    EXPECT_FALSE(pane->GatherStatements(Pane::StatementsFor::Exporting)) << "the chooser cancelled";
    // Given out of order on purpose; the sheets are expected as 1, 2, 3.
    Dialog::answerNextModal(IDOK, "3,1,2");
    ASSERT_TRUE(pane->GatherStatements(Pane::StatementsFor::Exporting));
    ASSERT_EQ(pane->gatheredStatements().size(), 3);

    const QString xml = program.file("statements.xml");
    ASSERT_TRUE(pane->WriteStatements(xml));
    QFile file(xml);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    QStringList sheets;
    int rows = 0;
    // Goes through the whole workbook, unlike exportedRows, which stops after the first sheet.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"Worksheet")
            sheets << reader.attributes().value("ss:Name").toString();
        else if (reader.name() == u"Row")
            ++rows;
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // A workbook cannot hold two sheets of one name, so the second Cohen Moshe gets a number.
    EXPECT_EQ(sheets, (QStringList {"Cohen Moshe", "Levi Dan", "Cohen Moshe (2)"})) << "in ascending id order";
    // Two rows of the title, headings, opening and closing rows, the sum
    // line, and the members' rows of 2024: 2, 2 and 3.
    EXPECT_EQ(rows, 3 * 6 + 2 + 2 + 3);

    const QString csv = program.file("statements.csv");
    // The same gathered statements are written again; only the file's ending chooses the format.
    ASSERT_TRUE(pane->WriteStatements(csv));
    QFile text(csv);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // Carriage returns and the byte order mark are removed, so that lines can be compared from
    // their first character to their last.
    const QStringList lines = QString::fromUtf8(text.readAll()).remove(u'\r').remove(QChar(0xFEFF)).split(u'\n');
    // Each sheet begins with its name on a line of its own, perhaps followed by a comma for empty
    // cells. The search gives -1 when there is no such line.
    const int cohen = int(lines.indexOf(QRegularExpression("^\"Cohen Moshe\",?$")));
    const int levi = int(lines.indexOf(QRegularExpression("^\"Levi Dan\",?$")));
    const int katz = int(lines.indexOf(QRegularExpression("^\"Cohen Moshe \\(2\\)\",?$")));
    EXPECT_EQ(cohen, 0) << lines.mid(0, 4).join(u'|').toStdString();
    // These two stop the test on failure, because the lines just before levi and katz are read
    // next and a -1 would reach outside the list.
    ASSERT_GT(levi, cohen);
    ASSERT_GT(katz, levi);
    // An empty line parts one statement from the next.
    EXPECT_TRUE(lines[levi - 1].isEmpty());
    EXPECT_TRUE(lines[katz - 1].isEmpty());
    EXPECT_TRUE(lines[cohen + 2].startsWith("\"" + Translate("Reports", "MEMBERS_BALANCE_REPORT") + "\""))
        << lines[cohen + 2].toStdString();
    // Counted from the sheet's name, the title is at 2, the member at 3, the headings at 4 and the
    // opening row at 5, with the 30.00 owed before 2024 under Debit.
    EXPECT_TRUE(lines[cohen + 3].startsWith("\"Cohen Moshe, Member ID: ")) << lines[cohen + 3].toStdString();
    EXPECT_TRUE(lines[cohen + 4].startsWith("\"#\",\"Debit\",\"Credit\","));
    EXPECT_TRUE(lines[cohen + 5].startsWith("\"Opening balance\",\"30.00\","));

    // Everything above holds without LibreOffice; only the check that another program can open the
    // workbook is skipped.
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed (scripts/check-export installs it)";
    QProcess convert;
    convert.setWorkingDirectory(program.path());
    // The profile is kept in the test's own folder, apart from the user's settings and any
    // LibreOffice already running. The last value of the filter, -1, asks for all sheets, each in
    // a file of its own, instead of the first one alone.
    convert.start(office,
        {"-env:UserInstallation=file://" + program.file("profile"), "--headless", "--convert-to",
            "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1", "--outdir",
            program.file("out"), xml});
    // Up to two minutes, since a first start has to build the new profile.
    ASSERT_TRUE(convert.waitForFinished(120000));
    // One file per worksheet: the workbook opened with its three sheets.
    EXPECT_EQ(QDir(program.file("out")).entryList({"*.csv"}, QDir::Files).size(), 3)
        << convert.readAllStandardError().toStdString();
}

} // namespace
