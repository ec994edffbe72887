// The money that reaches and leaves an account, and the balance tab: the
// query pinned by text for its dates and accounts and its sums on a small
// file, and every line of the tab on that file for all dates and for a
// period, printed and exported.
#include "BookkeepingFixture.h"
#include "PaneOutput.h"

#include "bookkeeping/AccountBalanceQuery.h"
#include "bookkeeping/CBkAddExpenseDlg.h"
#include "bookkeeping/CBkBalanceDlg.h"
#include "bookkeeping/CBkExpensesDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "calendar/LocalClock.h"
#include "core/Money.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/CEditDate.h"
#include "ui/PeriodDateField.h"
#include "ui/CTabST.h"

#include <QFocusEvent>
#include <QTest>

#include <algorithm>

namespace {

TEST(AccountBalanceQueryTest, DatesAndAccountMakeTheConditionOfEveryPart)
{
    const QString text = BuildAccountBalanceQuery(4, CivilDate(1, 1, 2024), CivilDate(31, 12, 2024));
    const QString w = " where (date>='2024-01-01' and date<='2024-12-31') and  bank_id=4";
    EXPECT_EQ(text,
        "select sum(expense) as expense, sum(income) as income from (select null as expense, -amount as income, date "
        "from expenses "
            + w
            + " and amount<0 and paid=1 union all select amount as expense, null as income, date from "
              "expenses "
            + w
            + " and amount>=0 and paid=1 union all select null as expense, amount as income, date from "
              "credits "
            + w + " and amount>=0 union all select -amount as expense, null as income, date from credits " + w
            + " and amount<0 union all select amount AS expense, null AS income, date from transfers "
            + QString(w).replace("bank_id", "source_bank")
            + " union all select null AS expense, amount AS income, date from "
              "transfers "
            + QString(w).replace("bank_id", "dest_bank") + ")");

    struct Case {
        int account;
        CivilDate from;
        CivilDate to;
        const char* condition; // of the expenses' first part
    };
    const Case cases[] = {
        {4, {}, {}, "from expenses  where  bank_id=4 and amount<0"},
        {-1, {}, CivilDate(29, 2, 2024),
            "from expenses  where (date<='2024-02-29') and  (bank_id<1 OR bank_id IS NULL) and"},
        {0, CivilDate(5, 3, 2024), {},
            "from expenses  where (date>='2024-03-05') and  (bank_id<1 OR bank_id IS NULL) and"},
    };
    for (const Case& c : cases) {
        const QString query = BuildAccountBalanceQuery(c.account, c.from, c.to);
        EXPECT_TRUE(query.contains(QLatin1String(c.condition))) << query.toStdString();
        EXPECT_EQ(query.count("bank_id"), query.count("source_bank") * 4) << query.toStdString();
        EXPECT_EQ(query.count("source_bank"), query.count("dest_bank")) << query.toStdString();
    }
}

class BalanceTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        LoadLanguageFile(program.file("Languages/English.xml"));
    }
    void TearDown() override
    {
        window.reset();
        LocalClock::setToday(QDate());
        BookkeepingFixture::TearDown();
    }
    void fillFile()
    {
        execute(
            "INSERT INTO bank_accounts (id, name, init_amount) VALUES (-1, NULL, 100), (4, 'A', 1000), (5, 'B', 0)");
        execute("INSERT INTO credits (id, main_id, member_id, amount, means, bank_id, date) VALUES "
                "(1, 1, 7, 200, -1, NULL, '2024-03-01'), (2, 2, 7, -50, -1, 4, '2024-03-02'), "
                "(3, 3, 7, 70, -1, 4, '2023-12-31'), (4, 4, 7, 40, -1, 5, '2025-01-05')");
        execute("INSERT INTO expense_types (id, name) VALUES (1, 'Electricity'), (2, 'Water'), (3, 'Flowers')");
        execute("INSERT INTO expenses (amount, date, type, bank_id, paid) VALUES "
                "(-30, '2024-03-03', 1, 4, 1), (500, '2024-03-04', 1, NULL, 0), (80, '2024-03-05', 2, -1, 1), "
                "(20, '2023-11-01', 2, NULL, 1), (10, '2024-03-06', 99, 0, 1)");
        execute("INSERT INTO transfers (amount, date, source_bank, dest_bank) VALUES "
                "(100, '2024-03-07', 4, 5), (25, '2024-03-08', NULL, 4)");
        execute("INSERT INTO member_fees (id, desc, amount) VALUES (7, 'Yearly fee', 300)");
        execute("INSERT INTO debts (member_id, amount, date, type, fee_id) VALUES "
                "(7, 300, '2024-03-01', 1, 7), (7, 50, '2024-03-01', 1, NULL), (7, 180, '2024-02-01', 0, NULL), "
                "(7, 90, '2023-05-01', 0, NULL), (7, 10, '2024-03-01', 77, NULL)");
    }
    void openPane()
    {
        window = bookkeepingOn(BkPaneBalance);
        pane = qobject_cast<CBkBalanceDlg*>(window->pane(BkPaneBalance));
        ASSERT_NE(pane, nullptr);
    }
    void setPeriod(CivilDate from, CivilDate to)
    {
        pane->pressButton(CBkListPane::FilterDates);
        for (auto [id, date] : {std::pair {int(CBkListPane::FromDate), from}, {int(CBkListPane::ToDate), to}}) {
            auto* edit = static_cast<CEditDate*>(pane->item(id));
            edit->SetDate(date.day, date.month, date.year);
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &out);
        }
    }
    QStringList lines() const
    {
        QStringList list;
        CGridCtrl* g = pane->grid();
        for (int row = 1; row < g->GetRowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < g->GetColumnCount(); ++col)
                cells << g->GetItemText(row, col);
            list << cells.join(u'|');
        }
        return list;
    }

    std::unique_ptr<CBookKeepingDlg> window;
    CBkBalanceDlg* pane = nullptr;
};

TEST_F(BalanceTest, APeriodOpensWithEverythingBeforeIt)
{
    fillFile();
    openPane();
    setPeriod(CivilDate(1, 1, 2024), CivilDate(31, 12, 2024));
    QStringList expected = {
        "|||||",
        "Money:|||||",
        // 100 opening - 20 paid before; 200 paid in; 80 + 10 (a type no list names) + 25 moved to A out.
        "|- Default account (cash box) -|80.00|115.00|200.00|165.00",
        // 1000 + 70 before; -50 paid back and 100 moved to B out; a -30 expense and 25 from the cash box in.
        "|A|1070.00|150.00|55.00|975.00",
        "|B|0.00|0.00|100.00|100.00", // its payment of next year counts nowhere
        "Total Money:||1150.00|265.00|355.00|1240.00",
        "|||||",
        "Debts and Donations:|||||",
        "|Donation|90.00|0.00|180.00|270.00",
        "|Member fees|0.00|0.00|50.00|50.00",
        "|Member fees - Yearly fee|0.00|0.00|300.00|300.00",
        "||0.00|0.00|10.00|10.00", // a type code no list names
        "Total Debts and Donations:||90.00|0.00|540.00|630.00",
        "|||||",
        "Expenses:|||||",
        "|Electricity|0.00|0.00|30.00|30.00", // the unpaid 500 counts nowhere
        "|Water|-20.00|80.00|0.00|-100.00",
        "|Flowers|0.00|0.00|0.00|0.00",
        "|- None -|0.00|10.00|0.00|-10.00", // of a type no list names
        "Total Expenses:||-20.00|90.00|30.00|-80.00",
    };
    QStringList shown = lines();
    // The debt lines come in the order the database gives them.
    std::sort(shown.begin() + 8, shown.begin() + 12);
    std::sort(expected.begin() + 8, expected.begin() + 12);
    EXPECT_EQ(shown, expected) << lines().join(u'\n').toStdString();
}

TEST_F(BalanceTest, OneAccountsQueryCountsTheMoneyAsTheTabDoes)
{
    fillFile();
    struct Case {
        int account;
        CivilDate from;
        CivilDate to;
        const char* outAndIn;
    };
    const CivilDate yearStart(1, 1, 2024), yearEnd(31, 12, 2024), dayBefore(31, 12, 2023);
    const Case cases[] = {
        // The cash box: 80 and 10 paid out and 25 moved to A; 200 paid in; the unpaid 500 nowhere.
        {-1, yearStart, yearEnd, "115.00|200.00"},
        {0, {}, dayBefore, "20.00|"},
        // A: a payment of -50 and 100 moved to B out; a paid expense of -30 and 25 from the cash box in.
        {4, yearStart, yearEnd, "150.00|55.00"},
        {4, {}, dayBefore, "|70.00"},
        {5, {}, {}, "|140.00"},
        {5, CivilDate(1, 1, 2026), {}, "|"},
    };
    for (const Case& c : cases) {
        std::optional<QString> expense, income;
        const SQLite::TablePtr row = db()->Query(BuildAccountBalanceQuery(c.account, c.from, c.to));
        ASSERT_TRUE(row && row->ResetRow());
        auto amount = [&row](const char* column) {
            const QString value = row->Value(QLatin1String(column));
            return value.isEmpty() ? QString() : Money::fromColumn(value).toString();
        };
        EXPECT_EQ(amount("expense") + "|" + amount("income"), c.outAndIn) << c.account;
    }
}

TEST_F(BalanceTest, AllDatesOpenWithTheAccountsOpeningAmounts)
{
    fillFile();
    openPane();
    pane->pressButton(CBkListPane::AllDates);
    const QStringList all = lines();
    ASSERT_EQ(all.size(), 20);
    EXPECT_EQ(all.mid(2, 4),
        (QStringList {"|- Default account (cash box) -|100.00|135.00|200.00|165.00", "|A|1000.00|150.00|125.00|975.00",
            "|B|0.00|0.00|140.00|140.00", "Total Money:||1100.00|285.00|465.00|1280.00"}));
    QStringList debts = all.mid(8, 4);
    debts.sort();
    EXPECT_EQ(debts,
        (QStringList {"|Donation|0.00|0.00|270.00|270.00", "|Member fees - Yearly fee|0.00|0.00|300.00|300.00",
            "|Member fees|0.00|0.00|50.00|50.00", "||0.00|0.00|10.00|10.00"}));
    EXPECT_EQ(all.mid(15, 4),
        (QStringList {"|Electricity|0.00|0.00|30.00|30.00", "|Water|0.00|100.00|0.00|-100.00",
            "|Flowers|0.00|0.00|0.00|0.00", "|- None -|0.00|10.00|0.00|-10.00"}));
}

// A period whose end comes before its start holds no day: the To date is
// refused with words, and the balance stays the one of the period before.
TEST_F(BalanceTest, AToDateBeforeTheFromDateIsRefusedAndTheBalanceStays)
{
    fillFile();
    openPane();
    QApplication::setActiveWindow(window.get());
    setPeriod(CivilDate(1, 6, 2024), CivilDate(31, 12, 2024));
    const QStringList shown = lines();
    closeBalloons();
    setPeriod(CivilDate(1, 6, 2024), CivilDate(1, 1, 2024));
    EXPECT_EQ(
        balloonText(), PeriodTypedEndsBeforeItBegins(PeriodShows::AList, CivilDate(1, 6, 2024), CivilDate(1, 1, 2024)));
    EXPECT_EQ(lines(), shown);
    EXPECT_EQ(pane->period().to, CivilDate(31, 12, 2024));
}

TEST_F(BalanceTest, AnEmptyFileHasTheDefaultAccountAlone)
{
    openPane();
    pane->pressButton(CBkListPane::AllDates);
    EXPECT_EQ(lines(),
        (QStringList {"|||||", "Money:|||||", "|- Default account (cash box) -|0.00|0.00|0.00|0.00",
            "Total Money:||0.00|0.00|0.00|0.00", "|||||", "Debts and Donations:|||||",
            "Total Debts and Donations:||0.00|0.00|0.00|0.00", "|||||", "Expenses:|||||",
            "Total Expenses:||0.00|0.00|0.00|0.00"}));
}

TEST_F(BalanceTest, ANewPaymentShowsWhenTheTabIsShownAgain)
{
    fillFile();
    openPane();
    pane->pressButton(CBkListPane::AllDates);
    execute("INSERT INTO credits (id, main_id, member_id, amount, means, bank_id, date) VALUES (9, 9, 7, 5, -1, 5, "
            "'2024-04-01')");
    window->MarkChanged(PaymentsChanged, BkPanePayments);
    window->OnTabChanged(BkPaneBalance);
    EXPECT_EQ(lines()[4], "|B|0.00|0.00|145.00|145.00");
}

TEST_F(BalanceTest, TheReportPrintsItsPeriodInBothLanguagesAndExports)
{
    fillFile();
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        openPane();
        setPeriod(CivilDate(1, 1, 2024), CivilDate(31, 12, 2024));
        const QStringList pages = testsupport::PrintedPages(pane, data.file("balance.pdf"));
        ASSERT_EQ(pages.size(), 1);
        const QString title = Translate("Reports", "BALANCE_REPORT");
        EXPECT_TRUE(pages[0].contains(title)) << pages[0].toStdString();
        EXPECT_TRUE(pages[0].contains("01/01/2024") && pages[0].contains("31/12/2024")) << pages[0].toStdString();
        EXPECT_TRUE(pages[0].contains("1240.00")) << pages[0].toStdString();
        EXPECT_TRUE(pages[0].contains(Translate("Accounting", "DEBTS_DONATIONS"))) << pages[0].toStdString();
        // Each line ends on its own closing balance; "Balance" names the whole tab.
        CGridCtrl* g = pane->grid();
        EXPECT_EQ(g->GetItemText(0, g->GetColumnCount() - 1), Translate("Accounting", "CLOSING_BALANCE"));
        EXPECT_TRUE(pages[0].contains(Translate("Accounting", "CLOSING_BALANCE"))) << pages[0].toStdString();
    }
    const QString path = data.file("balance.csv");
    QString proposed;
    testsupport::AnswerExportDialog(path, &proposed);
    pane->pressButton(CBkListPane::Export);
    EXPECT_TRUE(testsupport::OffersThePrintsName(proposed, "BALANCE_REPORT"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(csv.contains("Electricity")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("975")) << csv.toStdString();
}

// An expense entered with no type ("- None -"), or left by a type since
// deleted, is counted on a line of its own, so that the expenses' total is
// every paid expense of the period: on screen, on paper and in the export.
TEST_F(BalanceTest, ExpensesOfNoTypeHaveALineOfTheirOwn)
{
    execute("INSERT INTO expense_types (id, name) VALUES (1, 'Electricity'), (2, 'Candles')");
    execute("INSERT INTO expenses (amount, date, type, paid) VALUES (100, '2024-03-01', 1, 1), "
            "(9.5, '2024-03-03', 2, 1), (20, '2023-12-01', NULL, 1), (-5, '2024-03-04', NULL, 1), "
            "(300, '2024-03-04', NULL, 0)");
    execute("DELETE FROM expense_types WHERE id=2");
    // Entered as a user does, leaving the type at "- None -".
    LocalClock::setToday(QDate(2024, 3, 2));
    {
        CBkAddExpenseDlg entry(nullptr, &app->database);
        entry.Create();
        QTest::keyClicks(entry.item(CBkAddExpenseDlg::Amount), testsupport::inUsersLocale("40.50"));
        entry.pressButton(IDOK);
        ASSERT_TRUE(entry.isEnded());
    }
    ASSERT_EQ(text("SELECT ifnull(type, 'none') || '|' || amount FROM expenses WHERE date='2024-03-02'"), "none|40.5");

    for (bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        openPane();
        setPeriod(CivilDate(1, 1, 2024), CivilDate(31, 12, 2024));
        const QString none = "- " + Translate("Global", "NONE") + " -";
        const QStringList all = lines();
        ASSERT_EQ(all.size(), 12);
        // 40.50 entered and 9.50 of the deleted type paid out, 5.00 refunded; 20.00 paid before the period.
        EXPECT_EQ(all.mid(9, 3),
            (QStringList {"|Electricity|0.00|100.00|0.00|-100.00", "|" + none + "|-20.00|50.00|5.00|-65.00",
                QString("%1 %2:||-20.00|150.00|5.00|-165.00")
                    .arg(Translate("Reports", "SUM"), Translate("Accounting", "EXPENSES"))}));
        EXPECT_EQ(
            text("SELECT printf('%.2f', sum(amount)) FROM expenses WHERE paid=1 AND amount>=0 AND date>='2024-01-01' "
                 "AND date<='2024-12-31'"),
            "150.00");

        const QString pdf = data.file("balance.pdf");
        ASSERT_EQ(testsupport::PrintedPages(pane, pdf).size(), 1);
        const QList<QStringList> printed = testsupport::PrintedRows(pdf, 1);
        EXPECT_FALSE(testsupport::PrintedRowWith(printed, {Translate("Global", "NONE"), "50.00", "5.00"}).isEmpty())
            << testsupport::PrintedRowsText(printed);
        EXPECT_FALSE(testsupport::PrintedRowWith(printed, {"150.00"}).isEmpty())
            << testsupport::PrintedRowsText(printed);

        const QString csvPath = data.file(hebrew ? "balance-he.csv" : "balance-en.csv");
        QString proposed;
        testsupport::AnswerExportDialog(csvPath, &proposed);
        pane->pressButton(CBkListPane::Export);
        QFile csv(csvPath);
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        const QString exported = QString::fromUtf8(csv.readAll());
        EXPECT_TRUE(exported.contains(QRegularExpression(QRegularExpression::escape(none) + "[^\n]*50(\.00)?")))
            << exported.toStdString();
        EXPECT_TRUE(exported.contains("150")) << exported.toStdString();
        window.reset();
    }
}

} // namespace

namespace {

// An older file's amounts with fractions of a cent: the balance totals them
// as the expenses list shows and sums them, each rounded once to the cent.
TEST_F(BalanceTest, AmountsWithFractionsOfACentTotalAsTheListShowsThem)
{
    execute("INSERT INTO expense_types (id, name) VALUES (1, 'Electricity')");
    execute("INSERT INTO expenses (amount, date, type, bank_id, paid) VALUES "
            "(10.125, '2024-03-03', 1, -1, 1), (10.125, '2024-03-04', 1, -1, 1)");
    openPane();
    auto* expenses = qobject_cast<CBkExpensesDlg*>(window->createdPane(BkPaneExpenses));
    window->tabs()->SetCurSel(BkPaneExpenses);
    window->OnTabChanged(BkPaneExpenses);
    expenses->pressButton(CBkListPane::AllDates);
    EXPECT_EQ(expenses->grid()->GetItemText(1, CBkExpensesDlg::ColAmount), "10.13");
    EXPECT_EQ(expenses->GetDlgItemText(CBkExpensesDlg::Sum), "20.26");
    window->tabs()->SetCurSel(BkPaneBalance);
    window->OnTabChanged(BkPaneBalance);
    pane->pressButton(CBkListPane::AllDates);
    EXPECT_EQ(lines()[2], "|- Default account (cash box) -|0.00|20.26|0.00|-20.26");
    EXPECT_EQ(lines().last(), "Total Expenses:||0.00|20.26|0.00|-20.26");
}

} // namespace
