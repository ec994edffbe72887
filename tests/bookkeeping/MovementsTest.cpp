// The account movements tab on a small file: its query pinned by text for
// the dates, the account and the balance rows, the rows and sums it shows
// with and without opening and closing rows, and the printed summary lines in
// both languages.
#include "BookkeepingFixture.h"
#include "PaneOutput.h"

#include "bookkeeping/CBkMovementsDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/MovementsQuery.h"
#include "core/Money.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/CEditDate.h"
#include "ui/CTabST.h"

#include <QComboBox>

namespace {

// Checks the movements list from two sides: the SQL text built from a filter, and what the tab
// shows, prints and exports over a small seeded database. Each window test starts from the same
// accounts, payments, expenses and transfers, so changing one seeded row shifts the expected
// figures of several tests. openPane() comes first, because it sets the pane that the other
// helpers work through and narrows the list to 2024; chooseAccount() and tick() then change the
// filter. rows() and sums() turn the grid and the two totals into strings, which the tests compare
// whole. Tests that go through both languages drop the window between passes.
TEST(MovementsQueryTest, DatesAccountAndBalanceRowsMakeTheQuery)
{
    const QString expenses = "SELECT amount AS expense, null AS income, bank_id, date, comment, reference, expenses.id "
                             "AS lineno, expenses.id AS lineno_main FROM expenses ";
    // lineno_main is the payment's main_id, not the row's own id, so the cheques of one payment
    // share a number. The other parts have no such grouping and repeat their id. UNION ALL matches
    // columns by position, so all the parts must keep the same column order.
    const QString credits = "SELECT null AS expense, amount AS income, bank_id, date, comment, reference, credits.id AS "
                            "lineno, credits.main_id AS lineno_main FROM credits ";
    // A transfer is read twice: here as an expense of the account it leaves, below as an income of
    // the account it reaches. Naming either column bank_id lets the same account condition serve
    // these parts as well.
    const QString out = "SELECT amount AS expense, null AS income, source_bank AS bank_id, date, comment, reference, "
                        "transfers.id AS lineno, transfers.id AS lineno_main FROM transfers ";
    const QString in = "SELECT null AS expense, amount AS income, dest_bank AS bank_id, date, comment, reference, "
                       "transfers.id AS lineno, transfers.id AS lineno_main FROM transfers ";
    // CivilDate takes day, month, year, while the query compares year-first text, whose
    // alphabetical order is also the order of the dates.
    const CivilDate from(1, 1, 2024), to(31, 12, 2024);
    const QString period = " WHERE (date>='2024-01-01' AND date<='2024-12-31')";
    EXPECT_EQ(BuildMovementsQuery({true, from, to}),
        expenses + period + " AND paid=1 UNION ALL " + credits + period + " ORDER BY date");
    // With the date filter off, from and to are ignored although they are given, and paid=1
    // becomes the expenses' only condition, so it needs WHERE instead of AND. Payments have no
    // paid condition in either form.
    EXPECT_EQ(BuildMovementsQuery({false, from, to}),
        expenses + " WHERE paid=1 UNION ALL " + credits + " ORDER BY date");
    // An opening balance sums the rows before the period, so the lower date bound goes and only
    // the end stays. The two spaces before bank_id belong to the text being compared.
    const QString account = " WHERE (date<='2024-12-31') AND  bank_id=4";
    EXPECT_EQ(BuildMovementsQuery({true, from, to, true, 4, true, false, true}),
        expenses + account + " AND paid=1 UNION ALL " + credits + account + " UNION ALL " + out + account
            + " UNION ALL " + in + account + " ORDER BY date");

    struct Case {
        MovementsFilter filter;
        const char* where; // of the payments' part
        bool transfers;
    };
    // After the dates come: by account, the account's id, opening row, closing row, transfers. The
    // last is on when left out, as the third case shows, yet the first two get no transfers
    // because no account is chosen. Account -1 stands for rows with an id below 1 and for rows
    // with none.
    const Case cases[] = {
        {{true, from, to, false, -1, false, true}, "", false}, // a closing balance reads the rows before the period too
        {{true, from, to, false, -1, true, true}, "", false}, // both balance rows read every row
        {{false, from, to, true, -1, true, true}, " WHERE  (bank_id<1 OR bank_id IS NULL)", true},
        {{true, from, to, true, 5, false, false, false},
            " WHERE (date>='2024-01-01' AND date<='2024-12-31') AND  bank_id=5", false},
    };
    // The text right after the condition is matched too, so an extra condition at its end would
    // fail the case: the payments' part is followed by the transfers if they are read, else by the
    // ordering.
    for (const Case& c : cases) {
        const QString query = BuildMovementsQuery(c.filter);
        EXPECT_TRUE(query.contains(credits + c.where + (c.transfers ? " UNION ALL" : " ORDER BY"))) << query.toStdString();
        EXPECT_EQ(query.contains("FROM transfers"), c.transfers) << query.toStdString();
    }
}

class MovementsTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        LoadLanguageFile(program.file("Languages/English.xml"));
        // Account -1 has no name of its own and is shown as the default account. The opening
        // amounts add up to 100 + 1000 - 150 = 950.
        execute("INSERT INTO bank_accounts (id, name, init_amount) VALUES (-1, NULL, 100), (4, 'A', 1000), (5, 'B', -150)");
        // A payment, a payment of two cheques, a payment returned, one before and one after the year.
        execute("INSERT INTO credits (id, main_id, member_id, amount, means, bank_id, date, comment, reference) VALUES "
                "(1, 1, 7, 200, -1, NULL, '2024-03-01', 'Kiddush', ''), (2, 2, 7, 100, -2, 4, '2024-03-02', '', '11'), "
                "(3, 2, 7, 100, -2, 4, '2024-03-02', '', '12'), (4, 4, 7, -20, -1, -1, '2024-03-03', 'Returned', ''), "
                "(5, 5, 7, 70, -1, 4, '2023-12-31', '', ''), (6, 6, 7, 40, -1, NULL, '2025-01-05', '', '')");
        // The second expense is unpaid and must stay out of every list and sum. The fourth is
        // negative, so it raises the net by 30.
        execute("INSERT INTO expenses (id, amount, date, bank_id, paid, comment) VALUES "
                "(1, 80, '2024-03-05', NULL, 1, 'Water'), (2, 500, '2024-03-04', NULL, 0, 'Unpaid'), "
                "(3, 300, '2023-06-01', 4, 1, ''), (4, -30, '2024-03-06', 4, 1, 'Refund')");
        // Only the first transfer falls in 2024. The second reaches account 5 after the year, so
        // that account has no rows within the period.
        execute("INSERT INTO transfers (id, amount, date, source_bank, dest_bank) VALUES "
                "(1, 100, '2024-03-07', 4, -1), (2, 25, '2025-02-01', -1, 5)");
    }
    void TearDown() override
    {
        // pane points into the window and is not valid after this, so nothing may use it until
        // openPane() runs again.
        window.reset();
        BookkeepingFixture::TearDown();
    }
    void openPane()
    {
        window = bookkeepingOn(BkPaneMovements);
        pane = qobject_cast<CBkMovementsDlg*>(window->pane(BkPaneMovements));
        ASSERT_NE(pane, nullptr);
        pane->pressButton(CBkListPane::FilterDates);
        for (auto [id, date] : {std::pair {int(CBkListPane::FromDate), CivilDate(1, 1, 2024)}, {int(CBkListPane::ToDate), CivilDate(31, 12, 2024)}}) {
            auto* edit = static_cast<CEditDate*>(pane->item(id));
            edit->SetDate(date.day, date.month, date.year);
            // The date is set by code, so the focus never really leaves the field; the event is
            // sent by hand, as if the user had tabbed away after typing.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &out);
        }
    }
    void tick(int box, bool on)
    {
        // A press flips the box, so it is made only when the state differs; asking for the state
        // it already has changes nothing.
        if ((pane->IsDlgButtonChecked(box) == BST_CHECKED) != on)
            pane->pressButton(box);
    }
    void chooseAccount(int id)
    {
        // The entries carry account ids as their data, so the id is looked up instead of used as
        // an index: -1 here is the default account's id. Changing the index from code doesn't emit
        // activated, which Qt keeps for the user's choice, hence the emit by hand.
        auto* combo = qobject_cast<QComboBox*>(pane->item(CBkMovementsDlg::Account));
        combo->setCurrentIndex(combo->findData(id));
        emit combo->activated(combo->currentIndex());
        tick(CBkMovementsDlg::ByAccount, true);
    }
    // Expense, income, account, comment and line number of every row, balance rows first.
    QStringList rows() const
    {
        QStringList list;
        // Row 0 is the heading and is skipped. Balance rows have no line number, so their strings
        // end in a bare separator, as in "|720.00||Opening balance|".
        CGridCtrl* g = pane->grid();
        for (int row = 1; row < g->GetRowCount(); ++row)
            list << QStringList {g->GetItemText(row, CBkMovementsDlg::ColExpense), g->GetItemText(row, CBkMovementsDlg::ColIncome),
                        g->GetItemText(row, CBkMovementsDlg::ColAccount), g->GetItemText(row, CBkMovementsDlg::ColComment),
                        g->GetItemText(row, CBkMovementsDlg::ColLineNo)}
                        .join(u'|');
        return list;
    }
    // The period's net comes first, then "Sum:". The two agree until a balance row is ticked: the
    // opening amount, and with a closing row also the rows after the period, count only in the
    // second.
    QString sums() const
    {
        return pane->GetDlgItemText(CBkMovementsDlg::PeriodSum) + " / " + pane->GetDlgItemText(CBkMovementsDlg::Sum);
    }

    std::unique_ptr<CBookKeepingDlg> window;
    CBkMovementsDlg* pane = nullptr;
};

TEST_F(MovementsTest, ThePeriodListsPaymentsAndPaidExpensesWithoutTransfers)
{
    openPane();
    EXPECT_EQ(rows(), (QStringList {"|200.00||Kiddush|1", "|100.00|A||2", "|100.00|A||2", "|-20.00|- Default account (cash box) -|Returned|4",
                          "80.00|||Water|1", "-30.00||A|Refund|4"}));
    // Grid row 4 is the returned payment, after the heading and three other payments; its negative
    // income is marked by the cell's colour.
    EXPECT_EQ(pane->grid()->GetCell(4, CBkMovementsDlg::ColIncome)->bkColour, RGB(255, 210, 210));
    // 200 + 100 + 100 - 20 of payments, less 80 spent, plus the 30 refunded.
    EXPECT_EQ(sums(), "+330.00 / +330.00");
    // Brings in the two payments and the one paid expense dated outside 2024: 6 + 3 = 9 rows.
    pane->pressButton(CBkListPane::AllDates);
    EXPECT_EQ(rows().size(), 9) << "every payment and paid expense";
}

TEST_F(MovementsTest, TheDefaultAccountListsItsRowsAndItsTransfers)
{
    openPane();
    chooseAccount(-1);
    EXPECT_EQ(rows(), (QStringList {"|200.00||Kiddush|1", "|-20.00|- Default account (cash box) -|Returned|4", "80.00|||Water|1",
                          "|100.00|- Default account (cash box) -||1"}))
        << rows().join(u'\n').toStdString();
    // 200 - 20 - 80, plus the 100 transferred in from A. Both the rows without an account and
    // those with -1 are counted here.
    EXPECT_EQ(sums(), "+200.00 / +200.00");
    tick(CBkMovementsDlg::Transfers, false);
    EXPECT_EQ(rows().size(), 3);
}

TEST_F(MovementsTest, OpeningAndClosingRowsTakeTheRowsOutsideThePeriod)
{
    openPane();
    tick(CBkMovementsDlg::Opening, true);
    tick(CBkMovementsDlg::Closing, true);
    const QStringList all = rows();
    ASSERT_EQ(all.size(), 8);
    // Every account's opening amount (950) and the 70 paid and 300 spent before the year.
    EXPECT_EQ(all[0], "|720.00||Opening balance|");
    EXPECT_EQ(all[1], "|1050.00||Closing balance|") << "the opening and the period's 330";
    // The heading and both balance rows are fixed rows.
    EXPECT_EQ(pane->grid()->GetFixedRowCount(), 3);
    // The second sum is the opening 720, the period's 330 and the 40 paid on 2025-01-05, which
    // only the closing row's wider query reads.
    EXPECT_EQ(sums(), "+330.00 / +1090.00") << "opening + period + closing";

    pane->pressButton(CBkListPane::AllDates);
    EXPECT_EQ(pane->grid()->GetFixedRowCount(), 2) << "no closing row without a period";
    // With all dates shown nothing lies before the list, so the opening is the accounts' own 950
    // and the 70 and 300 appear as ordinary rows: 9 + 1 = 10.
    EXPECT_EQ(rows()[0], "|950.00||Opening balance|");
    EXPECT_EQ(rows().size(), 10);
}

TEST_F(MovementsTest, ANegativeOpeningIsAnExpenseAndAnEmptyPeriodSumsToPlusZero)
{
    openPane();
    chooseAccount(5);
    EXPECT_EQ(rows(), QStringList());
    EXPECT_EQ(sums(), "+0.00 / +0.00");
    tick(CBkMovementsDlg::Opening, true);
    // The -150 is shown without its sign in the expense column; only the sum carries the minus.
    // The 25 transferred in 2025 stays out, as no closing row is ticked.
    EXPECT_EQ(rows(), (QStringList {"150.00|||Opening balance|"}));
    EXPECT_EQ(sums(), "+0.00 / -150.00");
}

TEST_F(MovementsTest, ThePrintedSummaryCountsTheBalanceRowsOnItsSecondLine)
{
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        openPane();
        chooseAccount(5);
        tick(CBkMovementsDlg::Opening, true);
        const QStringList pages = testsupport::PrintedPages(pane, data.file("movements.pdf"));
        ASSERT_EQ(pages.size(), 1);
        const QString& page = pages[0];
        EXPECT_TRUE(page.contains(Translate("Reports", "MOVEMENTS_REPORT"))) << page.toStdString();
        EXPECT_TRUE(page.contains("01/01/2024")) << page.toStdString();
        if (!hebrew) {
            EXPECT_TRUE(page.contains(QRegularExpression("For the period: Expenses: 0.00\\s+Income: 0.00\\s+Net: 0.00"))) << page.toStdString();
            EXPECT_TRUE(page.contains(QRegularExpression("Expenses: 150.00\\s+Income: 0.00\\s+Net: -150.00"))) << page.toStdString();
            EXPECT_TRUE(page.contains("Account: B")) << page.toStdString();
        } else {
            EXPECT_TRUE(page.contains(Translate("Accounting", "PERIODICAL"))) << page.toStdString();
            EXPECT_TRUE(page.contains("150.00")) << page.toStdString();
            // The minus stays in front of the number, read left to right.
            EXPECT_TRUE(pane->summaryLine(Money::fromCents(15000), Money()).endsWith(u"\u2066-150.00\u2069"));
            // The net is the second argument less the first, and a positive one is printed without
            // a plus, unlike the sums on the tab. The marks around it are Unicode's left-to-right
            // isolate and its end.
            EXPECT_TRUE(pane->summaryLine(Money(), Money::fromCents(15000)).endsWith(u"\u2066150.00\u2069"));
        }
        // The next pass switches the language first and then opens a new window.
        window.reset();
    }
}

TEST_F(MovementsTest, TheListExportsItsRows)
{
    openPane();
    const QString path = data.file("movements.csv");
    QString proposed;
    // Must be set up before the press, which opens a modal dialog: the answer waits on a timer
    // that fires inside the dialog's own event loop and fills in proposed.
    testsupport::AnswerExportDialog(path, &proposed);
    pane->pressButton(CBkListPane::Export);
    // The proposed name ends in .xml, while the path answered ends in .csv; the file is read back
    // from the path answered.
    EXPECT_TRUE(testsupport::OffersThePrintsName(proposed, "MOVEMENTS_REPORT"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(csv.contains("Kiddush")) << csv.toStdString();
    EXPECT_FALSE(csv.contains("Unpaid")) << "an unpaid expense is never listed";
}

// The closing row is what the account held at the period's end: its opening
// amount, everything before the period and the period's movements, whether
// or not the opening row is shown; rows after the period count only in "Sum:".
TEST_F(MovementsTest, TheClosingRowIsTheAccountsBalanceAtThePeriodsEnd)
{
    // Opened with 1,500.25; 100.00 paid in the year before; 1,000.40 moved out
    // and 30.10 spent in the period; 7.00 paid in the year after.
    execute("INSERT INTO bank_accounts (id, name, init_amount) VALUES (6, 'Building fund', 1500.25)");
    // The 7.00 falls after the period: it is neither listed nor part of the closing balance, but
    // moves "Sum:" from -1030.50 to -1023.50, or from 569.75 to 576.75 with the opening row.
    execute("INSERT INTO credits (id, main_id, member_id, amount, means, bank_id, date) VALUES "
            "(20, 20, 7, 100, -1, 6, '2023-12-01'), (21, 21, 7, 7, -1, 6, '2025-01-10')");
    execute("INSERT INTO transfers (id, amount, date, source_bank, dest_bank) VALUES (20, 1000.40, '2024-05-01', 6, 4)");
    execute("INSERT INTO expenses (id, amount, date, bank_id, paid) VALUES (20, 30.10, '2024-06-01', 6, 1)");
    const QString opening = "1600.25";   // 1,500.25 + 100.00
    const QString closing = "569.75";    // 1,600.25 - 1,000.40 - 30.10
    // The balance rows hold language keys, which are swapped for the translated labels once the
    // language of the pass is set.
    struct Case {
        bool opening;
        QStringList balanceRows;
        const char* sums;
    } const cases[] = {
        {false, {"|" + closing + "||CLOSING_BALANCE|"}, "-1030.50 / -1023.50"},
        {true, {"|" + opening + "||OPENING_BALANCE|", "|" + closing + "||CLOSING_BALANCE|"}, "-1030.50 / +576.75"},
    };
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(hebrew ? "Hebrew" : "English") + (c.opening ? ", with the opening row" : ""));
            openPane();
            chooseAccount(6);
            tick(CBkMovementsDlg::Opening, c.opening);
            tick(CBkMovementsDlg::Closing, true);
            QStringList expected;
            // Each row is copied because replace() changes it in place, and the same cases serve
            // the second language.
            for (QString row : c.balanceRows)
                expected << row.replace("CLOSING_BALANCE", Translate("Accounting", "CLOSING_BALANCE"))
                                .replace("OPENING_BALANCE", Translate("Accounting", "OPENING_BALANCE"));
            // Ordered by date, the transfer of May before the expense of June; they share the
            // number 20 because they come from different tables.
            expected << "1000.40||Building fund||20" << "30.10||Building fund||20";
            EXPECT_EQ(rows(), expected);
            EXPECT_EQ(sums(), c.sums);

            const QString pdf = data.file("movements.pdf");
            ASSERT_EQ(testsupport::PrintedPages(pane, pdf).size(), 1);
            // Printed words are read back one by one, so the label is split into words while the
            // amount must stand whole. The summary row looked for holds 1030.50 and 1600.25 in
            // both cases, ticked opening row or not: 1600.25 - 1030.50 = 569.75.
            const QList<QStringList> printed = testsupport::PrintedRows(pdf, 1);
            const QStringList label = Translate("Accounting", "CLOSING_BALANCE").split(u' ');
            EXPECT_FALSE(testsupport::PrintedRowWith(printed, QStringList(label) << closing).isEmpty()) << testsupport::PrintedRowsText(printed);
            // The summary's second line nets to the same balance.
            EXPECT_EQ(testsupport::PrintedRowWith(printed, {"1030.50", opening}).isEmpty(), false)
            << testsupport::PrintedRowsText(printed);
            window.reset();
        }
    }
}

} // namespace
