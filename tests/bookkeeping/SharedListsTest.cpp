// A list made or changed inside the bookkeeping window (an account from the
// expense entry, a debt type from the debt entry) is offered by every pane
// and counted by the balance at once, in the same sitting, on screen and on
// paper; nothing waits for the window to be opened again.
#include "BookkeepingFixture.h"
#include "PaneOutput.h"
#include "StepsInModal.h"

#include "bookkeeping/CAddBankAccountDlg.h"
#include "bookkeeping/CBankAccountsDlg.h"
#include "bookkeeping/CBkAddDebtDlg.h"
#include "bookkeeping/CBkAddExpenseDlg.h"
#include "bookkeeping/CBkBalanceDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBkDebtsDlg.h"
#include "bookkeeping/CBkExpensesDlg.h"
#include "bookkeeping/CBkMovementsDlg.h"
#include "bookkeeping/CDebtTypesDlg.h"
#include "platform/widgets/CGridCtrl.h"

#include <QComboBox>
#include <QListWidget>

namespace {

// Each test opens the bookkeeping window on a seeded data file, makes an account or a debt type
// through entries opened one inside another, then reads the lists of panes that already existed
// before the change. show() switches panes as a user would, while offered() and balanceLine() turn
// a combo box or a grid line into plain text to compare. The pane pointers the tests hold belong
// to the window, so the window must stay open until the last check.
class SharedListsTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        useHebrew();
        // Gives account -1 an opening balance of 100, which is the whole balance before a test
        // adds anything.
        execute("INSERT INTO bank_accounts (id, name, init_amount) VALUES (-1, NULL, 100)");
    }
    void TearDown() override
    {
        // Answers queued for modal dialogs are static, so one left over would answer a dialog in
        // the next test.
        Dialog::clearPreAnswers();
        // The window goes before the fixture's own teardown, so no pane outlives what the fixture
        // set up for it.
        window.reset();
        BookkeepingFixture::TearDown();
    }

    // Calls the window's tab handler itself after moving the selection, so the switch is handled
    // without relying on SetCurSel to report it. Returns null when the pane is not of type Pane.
    template <class Pane> Pane* show(BkPane pane)
    {
        window->tabs()->SetCurSel(pane);
        window->OnTabChanged(pane);
        return qobject_cast<Pane*>(window->pane(pane));
    }
    static QStringList offered(Dialog* dialog, int comboId)
    {
        QStringList names;
        auto* combo = qobject_cast<QComboBox*>(dialog->item(comboId));
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        return names;
    }
    // The balance's line titled by `title` in its first or second column.
    static QString balanceLine(CBkBalanceDlg* pane, const QString& title)
    {
        CGridCtrl* g = pane->grid();
        // Row 0 holds the headings. The first line whose title matches wins.
        for (int row = 1; row < g->GetRowCount(); ++row)
            if (g->GetItemText(row, 0) == title || g->GetItemText(row, 1) == title) {
                QStringList cells;
                // The amounts start at column 2 and are joined in order, as in
                // "1000.00|120.00|0.00|880.00".
                for (int col = 2; col < g->GetColumnCount(); ++col)
                    cells << g->GetItemText(row, col);
                return cells.join(u'|');
            }
        // A text no real line can equal, so a missing line fails the comparison and says why.
        return QStringLiteral("<no line>");
    }
    QString totalMoneyTitle() const
    {
        return QStringLiteral("%1 %2:").arg(Translate("Reports", "SUM"), Translate("Reports", "MONETARY"));
    }

    std::unique_ptr<CBookKeepingDlg> window;
};

TEST_F(SharedListsTest, AnAccountMadeFromTheExpenseEntryIsCountedAndOfferedAtOnce)
{
    window = bookkeepingOn(BkPaneExpenses);
    // Every pane is visited before the account exists. One first opened afterwards could read the
    // new list simply by being new, and would prove nothing. The expenses come last because the
    // entry is opened from there.
    auto* balance = show<CBkBalanceDlg>(BkPaneBalance);
    auto* movements = show<CBkMovementsDlg>(BkPaneMovements);
    auto* payments = show<CBkCreditsDlg>(BkPanePayments);
    auto* expenses = show<CBkExpensesDlg>(BkPaneExpenses);
    // No period may hide the expense that is about to be entered.
    balance->pressButton(CBkListPane::AllDates);
    ASSERT_EQ(balanceLine(balance, totalMoneyTitle()), "100.00|0.00|0.00|100.00");

    // Pressing the button opens a modal dialog, so the second lambda does its work while that
    // dialog is up. Three are stacked here: the expense entry, the account list and the new
    // account.
    const bool entered = StepsInModal<CBkAddExpenseDlg>([&] { expenses->pressButton(CBkExpensesDlg::AddExpense); },
        [&](CBkAddExpenseDlg& entry) {
            StepsInModal<CBankAccountsDlg>([&] { entry.pressButton(CBkAddExpenseDlg::BankAccounts); },
                [&](CBankAccountsDlg& accounts) {
                    StepsInModal<CAddBankAccountDlg>([&] { accounts.pressButton(CBankAccountsDlg::Add); },
                        [&](CAddBankAccountDlg& account) {
                            account.SetDlgItemText(CAddBankAccountDlg::Name, QString::fromUtf8("קרן הבניין"));
                            account.SetDlgItemText(CAddBankAccountDlg::OpeningBalance, "1000");
                            account.pressButton(IDOK);
                        });
                    // Cancel only closes the list. The account was stored by the OK of the dialog
                    // above it.
                    accounts.pressButton(IDCANCEL);
                });
            auto* combo = qobject_cast<QComboBox*>(entry.item(CBkAddExpenseDlg::Account));
            // findText gives -1 for a name not in the combo, so this choice succeeds only if the
            // entry took up the new account while open.
            combo->setCurrentIndex(combo->findText(QString::fromUtf8("קרן הבניין")));
            entry.SetDlgItemText(CBkAddExpenseDlg::Amount, "120");
            entry.pressButton(IDOK);
        });
    ASSERT_TRUE(entered);
    // The id is looked up by name, so the test does not depend on the number the database gave.
    ASSERT_EQ(text("SELECT bank_id FROM expenses"), text("SELECT id FROM bank_accounts WHERE name='קרן הבניין'"));

    // The pane where it was made offers it at once, the others too, without a Refresh.
    for (auto [pane, comboId] : {std::pair<Dialog*, int> {expenses, CBkExpensesDlg::Account},
             {payments, CBkCreditsDlg::Account}, {movements, CBkMovementsDlg::Account}})
        EXPECT_TRUE(offered(pane, comboId).contains(QString::fromUtf8("קרן הבניין"))) << comboId;

    show<CBkBalanceDlg>(BkPaneBalance);
    EXPECT_EQ(balanceLine(balance, QString::fromUtf8("קרן הבניין")), "1000.00|120.00|0.00|880.00");
    // The opening balances add up to 100 + 1000 = 1100, and the expense of 120 leaves 980.
    EXPECT_EQ(balanceLine(balance, totalMoneyTitle()), "1100.00|120.00|0.00|980.00");
    // An explicit refresh must change nothing, which shows that the figures were already current.
    balance->pressButton(CBkListPane::RefreshButton);
    EXPECT_EQ(balanceLine(balance, totalMoneyTitle()), "1100.00|120.00|0.00|980.00");
    const QStringList pages = testsupport::PrintedPages(balance, data.file("balance.pdf"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QString::fromUtf8("קרן הבניין"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("980.00")) << pages[0].toStdString();
}

TEST_F(SharedListsTest, ADebtTypeMadeFromTheDebtEntryJoinsTheTypeFilterAsTheOthersStand)
{
    window = bookkeepingOn(BkPaneDebts);
    auto* debts = qobject_cast<CBkDebtsDlg*>(window->pane(BkPaneDebts));
    auto* filter = qobject_cast<QListWidget*>(debts->item(CBkDebtsDlg::TypeFilter));
    ASSERT_NE(filter, nullptr);
    // The count includes row 0, the line that stands for all types.
    const int typesBefore = filter->count();
    // One type taken out of the list: the filter no longer lists all.
    filter->item(1)->setCheckState(Qt::Unchecked);
    ASSERT_EQ(filter->item(0)->checkState(), Qt::Unchecked);

    const bool entered = StepsInModal<CBkAddDebtDlg>([&] { debts->pressButton(CBkDebtsDlg::AddDebt); },
        [&](CBkAddDebtDlg& entry) {
            StepsInModal<CDebtTypesDlg>([&] { entry.pressButton(CBkAddDebtDlg::DebtTypes); },
                [&](CDebtTypesDlg& types) {
                    types.SetDlgItemText(CDebtTypesDlg::NameEdit, QString::fromUtf8("קידוש"));
                    types.pressButton(CDebtTypesDlg::Add);
                    // Closes the type list, and the debt entry is then cancelled too. The new type
                    // must stay although no debt was entered.
                    types.pressButton(IDCANCEL);
                });
            entry.pressButton(IDCANCEL);
        });
    ASSERT_TRUE(entered);

    // The filter is the same widget as before, longer by one, with the new type at its end.
    ASSERT_EQ(filter->count(), typesBefore + 1);
    EXPECT_EQ(filter->item(filter->count() - 1)->text(), QString::fromUtf8("קידוש"));
    EXPECT_EQ(filter->item(1)->checkState(), Qt::Unchecked) << "a mark the user set stays";
    EXPECT_EQ(filter->item(0)->checkState(), Qt::Unchecked);

    // With every type checked again, the new one is among them.
    filter->item(0)->setCheckState(Qt::Checked);
    // Checking row 0 must spread to every type below it, so the loop starts at 1.
    for (int i = 1; i < filter->count(); ++i)
        EXPECT_EQ(filter->item(i)->checkState(), Qt::Checked) << i;
}

} // namespace
