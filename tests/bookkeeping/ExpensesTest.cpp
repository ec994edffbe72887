// The expenses pane and the expense entry on a real data file: the list's
// query by its filters, the filters and the sum, the entry's defaults, what
// it stores and refuses, paying and unpaying from the menu, and the printout
// and export.
#include "BookkeepingFixture.h"
#include "PaneOutput.h"

#include "bookkeeping/CBkAddExpenseDlg.h"
#include "bookkeeping/CBkExpensesDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/ExpensesQuery.h"
#include "calendar/LocalClock.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/CEditDate.h"
#include "ui/CTabST.h"

#include <QComboBox>
#include <QFocusEvent>

namespace {

// Compares the SQL as plain text and needs no database, so even the double spaces after WHERE and
// AND are part of what is expected.
TEST(ExpensesQueryTest, ConditionsFollowTheFiltersInTheirOrder)
{
    // With no filter on there is no WHERE at all. The LEFT JOINs keep expenses that have no type,
    // account or provider; an inner join would drop them from the list.
    const QString select = ExpensesListQuery({false});
    EXPECT_EQ(select,
        "SELECT expenses.*, expense_types.name AS type_name, bank_accounts.name AS account_name, providers.name AS "
        "provider_name FROM expenses LEFT JOIN expense_types ON expenses.type=expense_types.id LEFT JOIN "
        "bank_accounts ON expenses.bank_id=bank_accounts.id LEFT JOIN providers ON expenses.provider_id=providers.id");
    struct Case {
        // Filled by position: a flag and two dates, then a flag and an id each for type, provider
        // and account. {false, {}, {}, true, 3} therefore filters by type 3 alone.
        ExpensesFilter filter;
        const char* where;
    };
    const CivilDate from(1, 1, 2024), to(31, 12, 2024);
    // An id below 1 asks for expenses without that property, and the condition then accepts NULL
    // as well as 0 and negatives. Both -1 and 0 are tried. The last case turns on all four filters
    // to fix their order and the AND between them.
    const Case cases[] = {
        {{true, from, to}, " WHERE  (date>='2024-01-01' AND date<='2024-12-31')"},
        {{false, {}, {}, true, 3}, " WHERE  expenses.type=3"},
        {{false, {}, {}, true, -1}, " WHERE  (expenses.type<1 OR expenses.type IS NULL)"},
        {{false, {}, {}, false, -1, true, 0}, " WHERE  (expenses.provider_id<1 OR expenses.provider_id IS NULL)"},
        {{false, {}, {}, false, -1, false, -1, true, 4}, " WHERE  bank_id=4"},
        {{true, from, to, true, 2, true, 5, true, -1},
            " WHERE  (date>='2024-01-01' AND date<='2024-12-31') AND  expenses.type=2 AND  expenses.provider_id=5 AND "
            " (bank_id<1 OR bank_id IS NULL)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpensesListQuery(c.filter), select + c.where);
    // The query for a single row starts with the same SELECT, so a row read again has the same
    // columns as one from the list.
    EXPECT_EQ(ExpenseRowQuery(9), select + " WHERE expenses.id=9");
}

// Opens the bookkeeping window on the expenses pane over five known expenses, with the year 2024
// as period and a fixed today. The helpers address expenses by id, since the row of an expense in
// the grid can change.
class ExpensesTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        LoadLanguageFile(program.file("Languages/English.xml"));
        // Fixed so that payment dates filled in as today can be compared with 2024-03-05.
        LocalClock::setToday(QDate(2024, 3, 5));
        // -1 stands for no account; tests that need a default set their own.
        app->settings.DefaultAccountId = -1;
        execute("INSERT INTO bank_accounts (id, name, init_amount) VALUES (4, 'Building fund', 0), (5, 'Savings', 0)");
        execute("INSERT INTO expense_types (id, name) VALUES (1, 'Electricity'), (2, 'Water')");
        execute("INSERT INTO providers (id, name) VALUES (1, 'Electric Company')");
        // A paid bill, an unpaid one without type or provider, a refund of type 0 on an account,
        // one whose type is negative, one of last year.
        execute("INSERT INTO expenses (id, amount, comment, date, type, provider_id, bank_id, reference, paid, "
                "paid_date) VALUES "
                "(1, 420.5, 'March', '2024-03-01', 1, 1, 4, 'E-1', 1, '2024-03-02'), "
                "(2, 80, '', '2024-03-03', NULL, NULL, NULL, '', 0, NULL), "
                "(3, -30, 'Refund', '2024-03-04', 0, NULL, 5, '', 1, '2024-03-04'), "
                "(4, 15, '', '2024-02-10', -2, NULL, -1, '', 0, NULL), "
                "(5, 999, '', '2023-06-01', 2, NULL, NULL, '', 1, '2023-06-01')");
        window = bookkeepingOn(BkPaneExpenses);
        pane = qobject_cast<CBkExpensesDlg*>(window->pane(BkPaneExpenses));
        ASSERT_NE(pane, nullptr);
        // Leaves out expense 5, which is dated 2023. The other four add up to 420.50 + 80 - 30 +
        // 15 = 485.50, the starting sum in the tests below.
        setPeriod(CivilDate(1, 1, 2024), CivilDate(31, 12, 2024));
    }
    // Destroys the window before the base fixture is torn down, the reverse of SetUp(). Answers
    // are queued through static functions of Dialog, so one left unused is dropped here and cannot
    // answer a question in a later test.
    void TearDown() override
    {
        Dialog::clearPreAnswers();
        window.reset();
        LocalClock::setToday(QDate());
        BookkeepingFixture::TearDown();
    }
    void setPeriod(CivilDate from, CivilDate to)
    {
        pane->pressButton(CBkListPane::FilterDates);
        for (auto [id, date] : {std::pair {int(CBkListPane::FromDate), from}, {int(CBkListPane::ToDate), to}}) {
            auto* edit = static_cast<CEditDate*>(pane->item(id));
            edit->SetDate(date.day, date.month, date.year);
            // SetDate() is called from code, so the field never loses focus by itself; the event
            // plays the part of the user leaving it with Tab.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &out);
        }
    }
    // Picks the entry by its data, not its position: data -1 is the "none" entry, while an index
    // of -1, which findData() gives for unknown data, means nothing is chosen. Qt emits
    // activated() only for a choice made by the user, so asUser emits it by hand to reach the
    // handlers that listen for it.
    static void choose(Dialog* dialog, int comboId, int data, bool asUser = false)
    {
        auto* combo = qobject_cast<QComboBox*>(dialog->item(comboId));
        combo->setCurrentIndex(combo->findData(data));
        if (asUser)
            emit combo->activated(combo->currentIndex());
    }
    // With nothing chosen the data is an invalid QVariant and this returns 0, which differs from
    // the -1 of the "none" entry.
    static int chosen(Dialog* dialog, int comboId)
    {
        return qobject_cast<QComboBox*>(dialog->item(comboId))->currentData().toInt();
    }
    // A zero id opens the entry for a new expense. The id has to be set before Create(), after
    // which the tests expect the fields to be filled.
    std::unique_ptr<CBkAddExpenseDlg> open(int expenseId = 0)
    {
        auto dialog = std::make_unique<CBkAddExpenseDlg>(pane, &app->database);
        dialog->mExpenseId = expenseId;
        dialog->Create();
        return dialog;
    }
    // Ids of the listed expenses, read from the item data of the amount column; row 0 is the
    // heading. Sorting them makes the result independent of the order in the grid. They sort as
    // texts, which equals number order while the ids have one digit.
    QStringList ids() const
    {
        QStringList list;
        for (int row = 1; row < pane->grid()->GetRowCount(); ++row)
            list << QString::number(pane->grid()->GetItemData(row, CBkExpensesDlg::ColAmount));
        list.sort();
        return list;
    }
    // Gives -1 for an expense that is not listed. Look the row up again after a change instead of
    // keeping the number.
    int rowOf(int id) const
    {
        for (int row = 1; row < pane->grid()->GetRowCount(); ++row)
            if (pane->grid()->GetItemData(row, CBkExpensesDlg::ColAmount) == id)
                return row;
        return -1;
    }
    // Selecting from code does not count as a click, so the signal is emitted by hand after the
    // range and focus are set, for the pane to react to the final selection. The expense must be
    // listed: a row of -1 is not caught here.
    void select(int id)
    {
        const int row = rowOf(id);
        pane->grid()->SetSelectedRange(row, 0, row, CBkExpensesDlg::ColPaid);
        pane->grid()->SetFocusCell(row, 0);
        emit pane->grid()->cellSelectionChanged(row, 0);
    }
    QString sum() const { return pane->GetDlgItemText(CBkExpensesDlg::Sum); }
    // Joins the columns with '|' in the order of the loop. In SQL a NULL operand makes the whole
    // || result NULL, hence the ifnull() around each column. NULL and an empty text therefore look
    // the same here, and tests that must tell them apart run their own query.
    QString stored(int id)
    {
        QStringList columns;
        for (const char* column : {"amount", "type", "provider_id", "bank_id", "paid", "paid_date", "comment", "reference", "date"})
            columns << QStringLiteral("ifnull(%1, '')").arg(QLatin1String(column));
        return text(QStringLiteral("SELECT %1 FROM expenses WHERE id=%2").arg(columns.join(" || '|' || ")).arg(id));
    }

    std::unique_ptr<CBookKeepingDlg> window;
    // Borrowed from window, so it is valid only until window is reset.
    CBkExpensesDlg* pane = nullptr;
};

TEST_F(ExpensesTest, TheFiltersNarrowTheListAndTheSumFollows)
{
    EXPECT_EQ(ids(), (QStringList {"1", "2", "3", "4"}));
    EXPECT_EQ(sum(), "485.50");
    const int refund = rowOf(3);
    // The pale red background marks a negative amount: expense 3 is -30, expense 1 is not
    // negative.
    EXPECT_EQ(pane->grid()->GetCell(refund, CBkExpensesDlg::ColAmount)->bkColour, RGB(255, 210, 210));
    EXPECT_NE(pane->grid()->GetCell(rowOf(1), CBkExpensesDlg::ColAmount)->bkColour, RGB(255, 210, 210));
    EXPECT_EQ(pane->grid()->GetItemText(rowOf(1), CBkExpensesDlg::ColPaid), "02/03/2024");
    EXPECT_TRUE(pane->grid()->GetCell(rowOf(1), CBkExpensesDlg::ColPaid)->checked);
    EXPECT_EQ(pane->grid()->GetItemText(rowOf(2), CBkExpensesDlg::ColPaid), "");

    struct Case {
        int box;
        int data;
        QStringList listed;
        const char* sum;
    };
    // Expense 5 stays out through the period. No type matches expenses 2, 3 and 4: 80 - 30 + 15 =
    // 65. No account matches 2 and 4, as the refund is on account 5: 80 + 15 = 95.
    const Case cases[] = {
        {CBkExpensesDlg::ExpenseType, 1, {"1"}, "420.50"},
        {CBkExpensesDlg::ExpenseType, -1, {"2", "3", "4"}, "65.00"}, // NULL, 0 and negative types
        {CBkExpensesDlg::Provider, -1, {"2", "3", "4"}, "65.00"},
        {CBkExpensesDlg::Account, -1, {"2", "4"}, "95.00"}, // NULL and -1
        {CBkExpensesDlg::Account, 5, {"3"}, "-30.00"},
    };
    for (const Case& c : cases) {
        // Clears the filters of the previous pass, so that just the one chosen next applies.
        // Choosing an entry as the user ticks its box again, which the check after the loop
        // confirms for the account.
        for (int box : {CBkExpensesDlg::ByType, CBkExpensesDlg::ByProvider, CBkExpensesDlg::ByAccount})
            pane->CheckDlgButton(box, BST_UNCHECKED);
        choose(pane, c.box, c.data, true);
        EXPECT_EQ(ids(), c.listed) << c.box << " " << c.data;
        EXPECT_EQ(sum(), c.sum) << c.box << " " << c.data;
    }
    EXPECT_EQ(pane->IsDlgButtonChecked(CBkExpensesDlg::ByAccount), BST_CHECKED);
    EXPECT_EQ(app->settings.DefaultAccountId, 5) << "the account chosen is the editors' default";
    choose(pane, CBkExpensesDlg::Account, -1, true);
    EXPECT_EQ(app->settings.DefaultAccountId, -1);

    pane->CheckDlgButton(CBkExpensesDlg::ByAccount, BST_UNCHECKED);
    // With the boxes cleared and the period lifted, last year's expense 5 appears as the fifth.
    pane->pressButton(CBkListPane::AllDates);
    EXPECT_EQ(ids().size(), 5) << "no filter lists every expense";
}

TEST_F(ExpensesTest, ANewExpenseStartsTodayPaidOnTheDefaultAccount)
{
    app->settings.DefaultAccountId = 4;
    auto dialog = open();
    EXPECT_EQ(chosen(dialog.get(), CBkAddExpenseDlg::Account), 4);
    EXPECT_EQ(chosen(dialog.get(), CBkAddExpenseDlg::ExpenseType), -1);
    EXPECT_EQ(chosen(dialog.get(), CBkAddExpenseDlg::Provider), -1);
    EXPECT_EQ(dialog->IsDlgButtonChecked(CBkAddExpenseDlg::Paid), BST_CHECKED);
    // The amount field takes a sum: 100+20 is stored as 120.
    dialog->SetDlgItemText(CBkAddExpenseDlg::Amount, "100+20");
    dialog->SetDlgItemText(CBkAddExpenseDlg::Comment, " Rabbi's 'gift' ");
    dialog->SetDlgItemText(CBkAddExpenseDlg::Reference, "O'Neil");
    dialog->pressButton(IDOK);
    EXPECT_TRUE(dialog->isEnded());
    // Type and provider are empty, the account is 4, and it is paid with today as both payment
    // date and date. The comment has lost its outer spaces, and the apostrophes are intact. The
    // new id is 6 because SQLite continues from the highest one, 5.
    EXPECT_EQ(stored(6), "120.0|||4|1|2024-03-05|Rabbi's 'gift'|O'Neil|2024-03-05");
    const int row = rowOf(6);
    ASSERT_GE(row, 1);
    EXPECT_EQ(pane->grid()->GetItemText(row, CBkExpensesDlg::ColComment), "Rabbi's 'gift'");
    // 485.50 + 120.
    EXPECT_EQ(sum(), "605.50");
    // The balance pane is flagged for a refresh because a new expense changes what it shows.
    EXPECT_TRUE(window->refreshTable().IsFlagged(ExpensesChanged, BkPaneBalance));
}

TEST_F(ExpensesTest, TheEntryRefusesAZeroAmountAndTakesANegativeOne)
{
    // An empty field counts as zero, and so does 0.001, which is less than a hundredth; only "abc"
    // is reported as an invalid amount.
    for (const char* amount : {"0", "", "abc", "0.001"}) {
        // Removes the balloon of the previous pass, so the text read below belongs to this amount.
        closeBalloons();
        auto dialog = open();
        dialog->SetDlgItemText(CBkAddExpenseDlg::Amount, QString::fromLatin1(amount));
        dialog->pressButton(IDOK);
        EXPECT_FALSE(dialog->isEnded()) << amount;
        // Converting to std::string compares the characters; comparing two const char* would
        // compare addresses.
        EXPECT_EQ(balloonText(), Translate("Accounting", amount == std::string("abc") ? "ERROR_INVALID_AMOUNT" : "ERROR_ZERO_AMOUNT")) << amount;
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM expenses"), 5);
    auto dialog = open();
    dialog->SetDlgItemText(CBkAddExpenseDlg::Amount, "-50");
    // Add stores the expense like OK but clears the entry and leaves it open.
    dialog->pressButton(CBkAddExpenseDlg::Add);
    EXPECT_EQ(dialog->GetDlgItemText(CBkAddExpenseDlg::Amount), "") << "Add stays open for the next one";
    EXPECT_EQ(text("SELECT amount FROM expenses WHERE id=6"), "-50.0");
    // 485.50 - 50: a negative amount lowers the sum.
    EXPECT_EQ(sum(), "435.50");
    EXPECT_EQ(pane->grid()->GetCell(rowOf(6), CBkExpensesDlg::ColAmount)->bkColour, RGB(255, 210, 210));
}

TEST_F(ExpensesTest, EditingKeepsOrSetsThePaymentDateAndStoresTheNoneEntriesAsNull)
{
    // Expense 1 is selected while the entry opens expense 2, so the result shows that the id given
    // to the entry decides what is changed, not the selection.
    select(1);
    // A default account other than none would show up in the entry if it were wrongly applied to
    // an existing expense without an account.
    app->settings.DefaultAccountId = 5;
    {
        auto dialog = open(2); // no type, provider or account; dated earlier this month
        EXPECT_EQ(dialog->windowTitle(), Translate("Accounting", "UPDATE_EXPENSE"));
        EXPECT_FALSE(dialog->IsDlgItemEnabled(CBkAddExpenseDlg::Add));
        EXPECT_EQ(chosen(dialog.get(), CBkAddExpenseDlg::Account), -1) << "whatever the default account";
        EXPECT_EQ(dialog->IsDlgButtonChecked(CBkAddExpenseDlg::Paid), BST_UNCHECKED);
        dialog->CheckDlgButton(CBkAddExpenseDlg::Paid, BST_CHECKED);
        dialog->pressButton(IDOK);
    }
    // Three empty places after the amount are type, provider and account. The payment date is
    // today, 2024-03-05, while the expense keeps its own date, 2024-03-03.
    EXPECT_EQ(stored(2), "80.0||||1|2024-03-05|||2024-03-03") << "marked paid today, not on its own date";
    // Saving with no account also makes none the new default, replacing the 5 set above.
    EXPECT_EQ(app->settings.DefaultAccountId, -1);
    {
        auto dialog = open(1);
        EXPECT_EQ(chosen(dialog.get(), CBkAddExpenseDlg::ExpenseType), 1);
        EXPECT_EQ(chosen(dialog.get(), CBkAddExpenseDlg::Account), 4);
        dialog->SetDlgItemText(CBkAddExpenseDlg::Amount, "400");
        choose(dialog.get(), CBkAddExpenseDlg::ExpenseType, -1);
        choose(dialog.get(), CBkAddExpenseDlg::Provider, -1);
        choose(dialog.get(), CBkAddExpenseDlg::Account, -1);
        dialog->pressButton(IDOK);
    }
    // The paid box was ticked already, so the payment date stays 2024-03-02 and is not moved to
    // today.
    EXPECT_EQ(stored(1), "400.0||||1|2024-03-02|March|E-1|2024-03-01") << "a paid expense keeps its date";
    // 485.50 - 420.50 + 400 = 465.
    EXPECT_EQ(sum(), "465.00") << "the sum moves by the difference";
    EXPECT_EQ(pane->grid()->GetItemText(rowOf(1), CBkExpensesDlg::ColType), "");
    {
        auto dialog = open(1);
        dialog->CheckDlgButton(CBkAddExpenseDlg::Paid, BST_UNCHECKED);
        dialog->pressButton(IDOK);
    }
    // Asks for NULL explicitly, since stored() would show an empty text in the same way.
    EXPECT_EQ(text("SELECT paid || '|' || ifnull(paid_date, 'NULL') FROM expenses WHERE id=1"), "0|NULL");
    EXPECT_EQ(pane->grid()->GetItemText(rowOf(1), CBkExpensesDlg::ColPaid), "");
}

TEST_F(ExpensesTest, AnExpenseThatIsGoneIsNotReportedSaved)
{
    // No expense has id 42. To SQLite an UPDATE that matches no row is a success, so the entry has
    // to notice that nothing was changed; it stays open with the error.
    auto dialog = open(42);
    dialog->SetDlgItemText(CBkAddExpenseDlg::Amount, "5");
    dialog->pressButton(IDOK);
    EXPECT_FALSE(dialog->isEnded());
    EXPECT_EQ(balloonText(), Translate("Global", "DB_ACCESS_ERROR"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM expenses"), 5);
}

TEST_F(ExpensesTest, ATypeDeletedFromTheEntryLeavesNoTypeChosen)
{
    execute("INSERT INTO expense_types (id, name) VALUES (3, 'Flowers')");
    auto dialog = open();
    choose(dialog.get(), CBkAddExpenseDlg::ExpenseType, 3);
    // Removes the chosen type behind the open entry, as if it had been deleted in the types
    // dialog.
    execute("DELETE FROM expense_types WHERE id=3");
    // Closes the types dialog, which the next press opens as a modal; after it the combo has to
    // reflect the types that are left.
    Dialog::answerNextModal(IDCANCEL);
    dialog->pressButton(CBkAddExpenseDlg::ExpenseTypes);
    // The index is -1: nothing is chosen, not even the "none" entry. Saving in that state must
    // still store NULL and not the id of the deleted type.
    EXPECT_EQ(qobject_cast<QComboBox*>(dialog->item(CBkAddExpenseDlg::ExpenseType))->currentIndex(), -1);
    dialog->SetDlgItemText(CBkAddExpenseDlg::Amount, "12");
    dialog->pressButton(IDOK);
    EXPECT_EQ(text("SELECT ifnull(type, 'NULL') FROM expenses WHERE id=6"), "NULL");
}

TEST_F(ExpensesTest, MarkingPaidKeepsAPaymentDateAndUnpaidClearsIt)
{
    // Clears the flag first, so that finding it set below can be put down to the marking.
    window->ClearPaneFlags(BkPaneBalance);
    select(2);
    pane->MarkSelection(true);
    // The two columns are joined without a separator: "1" for paid, then "2024-03-05".
    EXPECT_EQ(text("SELECT paid || paid_date FROM expenses WHERE id=2"), "12024-03-05");
    EXPECT_EQ(pane->grid()->GetItemText(rowOf(2), CBkExpensesDlg::ColPaid), "05/03/2024");
    EXPECT_TRUE(window->refreshTable().IsFlagged(ExpensesChanged, BkPaneBalance)) << "the balance counts paid ones";

    // Written past the pane to get a state with paid off but a date present. Marking it paid must
    // keep 2024-03-04 and not overwrite it with today.
    execute("UPDATE expenses SET paid=0 WHERE id=3"); // unpaid but with its payment date
    select(3);
    pane->MarkSelection(true);
    EXPECT_EQ(text("SELECT paid || paid_date FROM expenses WHERE id=3"), "12024-03-04");
    EXPECT_EQ(pane->grid()->GetItemText(rowOf(3), CBkExpensesDlg::ColPaid), "04/03/2024");

    pane->MarkSelection(false);
    // The '-' stands for NULL: unmarking clears the date too, so marking the expense again would
    // start with no date to keep.
    EXPECT_EQ(text("SELECT paid || ifnull(paid_date, '-') FROM expenses WHERE id=3"), "0-");
    EXPECT_FALSE(pane->grid()->GetCell(rowOf(3), CBkExpensesDlg::ColPaid)->checked);
    EXPECT_EQ(pane->grid()->GetItemText(rowOf(3), CBkExpensesDlg::ColPaid), "");
    // The sum counts unpaid expenses as well, so it stays at 485.50 whatever is marked.
    EXPECT_EQ(sum(), "485.50") << "paying changes no amount";
}

TEST_F(ExpensesTest, AMarkThatIsNotStoredLeavesTheBoxAsStoredAndIsTold)
{
    // Makes updates of expenses fail while reads still work, so the grid can be compared with the
    // unchanged row.
    execute("CREATE TRIGGER keep_expenses BEFORE UPDATE ON expenses BEGIN SELECT RAISE(ABORT, 'locked'); END");
    select(1);
    Dialog::answerNextModal(IDOK);
    // Expense 1 is stored as paid. The failed update must leave the tick and the date in the grid,
    // or the pane would show a state the database does not hold.
    pane->MarkSelection(false);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_ACCESS_ERROR"));
    EXPECT_TRUE(pane->grid()->GetCell(rowOf(1), CBkExpensesDlg::ColPaid)->checked);
    EXPECT_EQ(pane->grid()->GetItemText(rowOf(1), CBkExpensesDlg::ColPaid), "02/03/2024");
}

TEST_F(ExpensesTest, DeletingAsksAndLowersTheSum)
{
    select(1);
    EXPECT_TRUE(pane->IsDlgItemEnabled(CBkExpensesDlg::DeleteExpense));
    // With No the expense stays and remains selected, so the second press asks about the same one.
    Dialog::answerNextModal(IDNO);
    pane->pressButton(CBkExpensesDlg::DeleteExpense);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM expenses"), 5);
    Dialog::answerNextModal(IDYES);
    pane->pressButton(CBkExpensesDlg::DeleteExpense);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM expenses"), 4);
    EXPECT_EQ(rowOf(1), -1);
    // 485.50 - 420.50 = 65.
    EXPECT_EQ(sum(), "65.00");
    // The deleted row was the selection, so there is nothing left for the button to act on.
    EXPECT_FALSE(pane->IsDlgItemEnabled(CBkExpensesDlg::DeleteExpense));
}

TEST_F(ExpensesTest, AnExpenseAddedUnderAFilterShowsUntilTheNextRefresh)
{
    choose(pane, CBkExpensesDlg::ExpenseType, 1, true);
    auto dialog = open();
    // Type 2 does not match the filter on type 1. The new expense is listed all the same, so the
    // user sees what was just added, and the refresh runs the filtered query again and drops it.
    choose(dialog.get(), CBkAddExpenseDlg::ExpenseType, 2);
    dialog->SetDlgItemText(CBkAddExpenseDlg::Amount, "7");
    dialog->pressButton(IDOK);
    EXPECT_EQ(ids(), (QStringList {"1", "6"}));
    pane->pressButton(CBkListPane::RefreshButton);
    EXPECT_EQ(ids(), (QStringList {"1"}));
}

TEST_F(ExpensesTest, TheListPrintsItsFiltersAndSumAndExportsItsRows)
{
    choose(pane, CBkExpensesDlg::ExpenseType, 1, true);
    // Both filters apply together and leave expense 1 alone, hence the total of 420.50 in the
    // printout.
    choose(pane, CBkExpensesDlg::Account, 4, true);
    const QStringList pages = testsupport::PrintedPages(pane, data.file("expenses.pdf"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QRegularExpression("Expenses Report \\(01/01/2024 - 31/12/2024\\)"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("( Expense type: Electricity, Account: Building fund )")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("02/03/2024")) << "the payment date prints";
    EXPECT_TRUE(pages[0].contains("Total: 420.50"));

    const QString path = data.file("expenses.csv");
    QString proposed;
    // Has to be set up before Export is pressed, because the file dialog waits for its answer
    // inside that press.
    testsupport::AnswerExportDialog(path, &proposed);
    pane->pressButton(CBkListPane::Export);
    EXPECT_TRUE(testsupport::OffersThePrintsName(proposed, "EXPENSES_REPORT"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(csv.contains("420.5")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("Electric Company")) << csv.toStdString();
    // "Refund" is the comment of expense 3, which the filters exclude, so the export follows the
    // list and not the whole table.
    EXPECT_FALSE(csv.contains("Refund"));
}

} // namespace
