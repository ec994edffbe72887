// The payments pane in the bookkeeping window on a real data file: what it
// lists by its filters, how a row reads, and the group acts (delete, issue,
// patching a row the entry wrote).
#include "BookkeepingFixture.h"
#include "TabsClearOfBalloons.h"

#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/ReceiptWindows.h"
#include "platform/widgets/CBalloonHelp.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/CEditDate.h"
#include "ui/CTabST.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Each test starts from the same six credits, with the pane open on all dates and no account
// remembered. Tests press the pane's own buttons, then compare the grid with the credits table, so
// a wrong result shows up either in what is listed or in what is stored. The helpers find rows by
// credit id, because grid positions shift as filters and deletions change the list.
class CBkCreditsDlgTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the inserts and the settings below use what it
        // prepares.
        BookkeepingFixture::SetUp();
        execute("INSERT INTO members (id, fname, lname) VALUES (7, 'Moshe', 'Cohen')");
        execute("INSERT INTO bank_accounts (id, name) VALUES (4, 'Building fund')");
        // A cheque group of three, a cash payment in account 4, a refund, a guest's payment with a receipt.
        execute("INSERT INTO credits (id, main_id, member_id, amount, means, bank_id, date, receipt_id) VALUES "
                "(1, 1, 7, 100, -2, NULL, '2024-03-01', NULL), (2, 1, 7, 100, -2, NULL, '2024-03-01', NULL), "
                "(3, 1, 7, 100.5, -2, NULL, '2024-03-01', NULL), (4, 4, 7, 50, -1, 4, '2024-03-02', NULL), "
                "(5, 5, 7, -20, -1, NULL, '2024-03-03', NULL), (6, 6, 0, 36, -1, NULL, '2024-03-04', 9)");
        execute("INSERT INTO receipts (id, credit_ids, amount) VALUES (9, '6', 36)");
        // Set before the window opens, so that no account chosen earlier can influence the pane;
        // picking an account in the pane writes this same setting.
        app->settings.DefaultAccountId = -1;
        window = bookkeepingOn(BkPanePayments);
        pane = qobject_cast<CBkCreditsDlg*>(window->pane(BkPanePayments));
        ASSERT_NE(pane, nullptr);
        // Takes the date range out of play, so the 2024 rows are listed whatever range the pane
        // opened with.
        pane->pressButton(CBkListPane::AllDates);
    }
    void TearDown() override
    {
        // A test may have put in a lambda that captures its own local by reference; left in place,
        // it would dangle once that test ends.
        RunIssueReceiptDialog = nullptr;
        // The window goes before the base fixture is torn down, since its panes work on the
        // fixture's data. After this the raw pane pointer must not be used.
        window.reset();
        BookkeepingFixture::TearDown();
    }
    // Cell texts of one column from top to bottom. Row 0 is the header, so an empty list gives an
    // empty result. Column 0 shows the group's main_id, which is why the cheque group reads 1, 1,
    // 1.
    QStringList column(int col) const
    {
        QStringList cells;
        for (int row = 1; row < pane->grid()->GetRowCount(); ++row)
            cells << pane->grid()->GetItemText(row, col);
        return cells;
    }
    // Looks up a grid row by the credit's own id, kept as item data in column 0, not by the
    // main_id shown there. Returns -1 when the credit is not listed, which tests also use to prove
    // absence.
    int rowOfId(int id) const
    {
        for (int row = 1; row < pane->grid()->GetRowCount(); ++row)
            if (pane->grid()->GetItemData(row, 0) == id)
                return row;
        return -1;
    }
    // Selects the whole row and recomputes the buttons explicitly, so that the enabled checks and
    // presses that follow apply to this row.
    void select(int row)
    {
        pane->grid()->SetFocusCell(row, 1);
        pane->grid()->SetSelectedRange(row, 0, row, 11);
        pane->UpdateButtons();
    }

    std::unique_ptr<CBookKeepingDlg> window;
    CBkCreditsDlg* pane = nullptr;
};

TEST_F(CBkCreditsDlgTest, ItOpensOnPaymentsWithoutAReceiptAndKeepsOneReceiptBoxChecked)
{
    EXPECT_EQ(pane->IsDlgButtonChecked(CBkCreditsDlg::WithoutReceipts), BST_CHECKED);
    EXPECT_EQ(pane->IsDlgButtonChecked(CBkCreditsDlg::WithReceipts), BST_UNCHECKED);
    EXPECT_EQ(column(0), (QStringList {"1", "1", "1", "4", "5"}));
    pane->pressButton(CBkCreditsDlg::WithoutReceipts); // clearing the last one checks the other
    EXPECT_EQ(pane->IsDlgButtonChecked(CBkCreditsDlg::WithReceipts), BST_CHECKED);
    EXPECT_EQ(column(0), (QStringList {"6"}));
    // Now both boxes are checked, so receipts no longer restrict anything. With all dates and no
    // account filter either, all six credits appear and the query needs no condition.
    pane->pressButton(CBkCreditsDlg::WithoutReceipts);
    EXPECT_EQ(column(0).size(), 6);
    EXPECT_FALSE(CreditsListQuery(pane->filter()).contains("WHERE"));
}

TEST_F(CBkCreditsDlgTest, ARowShowsItsGroupMeansAccountReceiptAndPayer)
{
    // Checking the box this way does not reload the list, hence the explicit Refresh. Both boxes
    // are then on, so credit 6, which has receipt 9, is listed with the rest.
    pane->CheckDlgButton(CBkCreditsDlg::WithReceipts, BST_CHECKED);
    pane->Refresh();
    const int guest = rowOfId(6);
    // A missing row would give -1, and the cell pointers read below would then be unusable, so the
    // test stops here.
    ASSERT_GE(guest, 1);
    CGridCtrl* g = pane->grid();
    EXPECT_EQ(g->GetItemText(guest, CBkCreditsDlg::ColMember), "0 - " + Translate("Global", "GUEST"));
    EXPECT_EQ(g->GetItemText(guest, CBkCreditsDlg::ColReceiptId), "9");
    EXPECT_TRUE(g->GetCell(guest, CBkCreditsDlg::ColReceiptIssued)->checked);
    EXPECT_EQ(g->GetItemText(rowOfId(4), CBkCreditsDlg::ColAccount), "Building fund");
    EXPECT_EQ(g->GetItemText(rowOfId(2), CBkCreditsDlg::ColMeans), Translate("Accounting", "MEANS_CHECK"));
    EXPECT_EQ(g->GetItemText(rowOfId(3), CBkCreditsDlg::ColAmount), "100.50");
    EXPECT_EQ(g->GetCell(rowOfId(5), CBkCreditsDlg::ColAmount)->bkColour, RGB(255, 210, 210));

    select(rowOfId(5));
    EXPECT_TRUE(pane->IsDlgItemEnabled(CBkCreditsDlg::UpdateCredit));
    EXPECT_FALSE(pane->IsDlgItemEnabled(CBkCreditsDlg::IssueReceipt)) << "a refund gets no receipt";
    // A payment that already has a receipt can be neither changed nor deleted, only have its
    // receipt viewed.
    select(guest);
    EXPECT_FALSE(pane->IsDlgItemEnabled(CBkCreditsDlg::UpdateCredit));
    EXPECT_FALSE(pane->IsDlgItemEnabled(CBkCreditsDlg::DeleteCredit));
    EXPECT_TRUE(pane->IsDlgItemEnabled(CBkCreditsDlg::ViewReceipt));
}

TEST_F(CBkCreditsDlgTest, TheAccountFilterAndTheRememberedAccount)
{
    auto* combo = qobject_cast<QComboBox*>(pane->item(CBkCreditsDlg::Account));
    combo->setCurrentIndex(combo->findData(4));
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // itself.
    emit combo->activated(combo->currentIndex());
    EXPECT_EQ(app->settings.DefaultAccountId, 4);
    EXPECT_EQ(column(0).size(), 5) << "no refresh while the account filter is off";
    pane->pressButton(CBkCreditsDlg::ByAccount);
    EXPECT_EQ(column(0), (QStringList {"4"}));
    // The entry with data -1 stands for no account: with the filter still on, it lists the credits
    // whose bank_id is NULL.
    combo->setCurrentIndex(combo->findData(-1));
    emit combo->activated(combo->currentIndex());
    EXPECT_EQ(column(0), (QStringList {"1", "1", "1", "5"}));
}

TEST_F(CBkCreditsDlgTest, DeletingARowDeletesItsWholeGroup)
{
    // The answer is queued before the press, because the confirmation is modal and would otherwise
    // block the test.
    Dialog::answerNextModal(IDYES);
    select(rowOfId(2));
    pane->pressButton(CBkCreditsDlg::DeleteCredit);
    EXPECT_EQ(column(0), (QStringList {"4", "5"}));
    // Credit 2 belongs to main_id 1, so credits 1, 2 and 3 all go: six less three leaves 4, 5 and
    // the unlisted 6.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM credits"), 3);
    Dialog::answerNextModal(IDYES);
    select(rowOfId(5));
    pane->pressButton(CBkCreditsDlg::DeleteCredit);
    EXPECT_EQ(column(0), (QStringList {"4"}));
    Dialog::answerNextModal(IDNO);
    // Row 1 is now credit 4. Answering no must leave the table at two credits.
    select(1);
    pane->pressButton(CBkCreditsDlg::DeleteCredit);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM credits"), 2);
    EXPECT_TRUE(window->refreshTable().IsFlagged(PaymentsChanged, BkPaneDebts));
}

TEST_F(CBkCreditsDlgTest, AReceiptIssuedForAChequeMarksEveryRowOfItsGroup)
{
    int askedFor = 0;
    RunIssueReceiptDialog = [&askedFor](QWidget*, AutoOpenDatabase*, int creditId) {
        askedFor = creditId;
        // The outcome carries IDCANCEL together with receipt number 12, and the rows must still be
        // marked: closing the dialog with cancel does not undo a receipt already issued.
        return IssueReceiptOutcome {IDCANCEL, 12, true};
    };
    select(rowOfId(3));
    pane->pressButton(CBkCreditsDlg::IssueReceipt);
    // Credit 3 was selected, but the receipt is asked for under the group's main_id, 1. The marked
    // rows stay in the list, although it shows payments without receipts.
    EXPECT_EQ(askedFor, 1);
    EXPECT_EQ(column(CBkCreditsDlg::ColReceiptId), (QStringList {"12", "12", "12", "", ""}));
    EXPECT_TRUE(window->refreshTable().IsFlagged(ReceiptsChanged, BkPaneReceipts));
    select(rowOfId(4));
    pane->pressButton(CBkCreditsDlg::IssueReceipt);
    EXPECT_EQ(column(CBkCreditsDlg::ColReceiptId), (QStringList {"12", "12", "12", "12", ""}))
        << "another means marks only its row";
}

TEST_F(CBkCreditsDlgTest, ARowTheEntryWroteIsAddedOrUpdatedInPlace)
{
    execute("INSERT INTO credits (id, main_id, member_id, amount, means, date) VALUES (7, 7, 7, 18, -1, '2024-03-05')");
    // The pane is given only the id and must read the row from the table. The flag tells a new
    // credit (false) from a changed one (true).
    pane->OnCreditSaved(7, false);
    EXPECT_EQ(column(CBkCreditsDlg::ColAmount).last(), "18.00");
    execute("UPDATE credits SET amount=19 WHERE id=4");
    pane->OnCreditSaved(4, true);
    EXPECT_EQ(pane->grid()->GetItemText(rowOfId(4), CBkCreditsDlg::ColAmount), "19.00");
    EXPECT_EQ(column(0).size(), 6);
    // Credit 2 is still in the table, so its row disappears through this call alone, not through a
    // reload.
    pane->OnCreditRemoved(2);
    EXPECT_EQ(rowOfId(2), -1);
}

// Only payments without receipts are listed at first: one saved with its
// receipt is not added, and one that got a receipt leaves, as Refresh does.
TEST_F(CBkCreditsDlgTest, ARowTheFilterHidesIsNeitherAddedNorKept)
{
    ASSERT_EQ(pane->IsDlgButtonChecked(CBkCreditsDlg::WithReceipts), BST_UNCHECKED);
    const int listed = column(0).size();
    execute("INSERT INTO credits (id, main_id, member_id, amount, means, date, receipt_id) "
            "VALUES (8, 8, 7, 36, -1, '2024-03-05', 12)");
    pane->OnCreditSaved(8, false);
    EXPECT_EQ(rowOfId(8), -1);
    execute("UPDATE credits SET receipt_id=13 WHERE id=4");
    pane->OnCreditSaved(4, true);
    EXPECT_EQ(rowOfId(4), -1);
    EXPECT_EQ(column(0).size(), listed - 1);
    pane->pressButton(CBkListPane::RefreshButton);
    EXPECT_EQ(column(0).size(), listed - 1) << "what Refresh lists";
}

// A payment saved through Add Payment where the list does not look: the
// balloon at the filter that hides it says where it went.
TEST_F(CBkCreditsDlgTest, ASavedPaymentTheFilterHidesIsToldAtThatFilter)
{
    // Keeps a receipt from being issued on saving, so that only the account or the date filter can
    // hide the new payment.
    app->settings.Auto_Issue_Receipt = false;
    auto* accounts = qobject_cast<QComboBox*>(pane->item(CBkCreditsDlg::Account));
    // The cases run in order on one pane: the second begins by pressing ByAccount again to switch
    // off the filter the first switched on.
    const struct Case {
        const char* name;
        std::function<void()> narrow;
        int control;
        const char* key;
        const char* caption;
    } cases[] = {
        {"another account",
            [&] {
                accounts->setCurrentIndex(accounts->findData(4));
                pane->pressButton(CBkCreditsDlg::ByAccount);
            },
            CBkCreditsDlg::ByAccount, "SAVED_PAYMENT_OTHER_ACCOUNT", "Filter by account"},
        {"outside the dates",
            [&] {
                pane->pressButton(CBkCreditsDlg::ByAccount);
                pane->pressButton(CBkListPane::FilterDates);
                for (const int id : {int(CBkListPane::FromDate), int(CBkListPane::ToDate)}) {
                    auto* edit = static_cast<CEditDate*>(pane->item(id));
                    // The range becomes 1 January to 31 December 2020, which leaves out every
                    // payment in the fixture.
                    edit->SetDate(id == CBkListPane::FromDate ? 1 : 31, id == CBkListPane::FromDate ? 1 : 12, 2020);
                    // Setting the date in code does not move the focus, so the event of a user
                    // leaving the field is sent by hand.
                    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                    QApplication::sendEvent(edit, &out);
                }
            },
            CBkListPane::AllDates, "SAVED_PAYMENT_OUTSIDE_DATES", "Show All Dates"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.narrow();
        const int listed = column(0).size();
        // Queued before the button is pressed: AddCredit opens a modal entry, and this runs inside
        // that entry's event loop to fill it in and save.
        QTimer::singleShot(0, [] {
            auto* entry = qobject_cast<CBkAddCreditDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(entry, nullptr);
            auto* member = qobject_cast<QLineEdit*>(entry->item(CBkAddCreditDlg::MemberIdEdit));
            member->setText("7");
            emit member->editingFinished(); // the user leaves the field
            entry->SetDlgItemText(CBkAddCreditDlg::Amount, "25");
            auto* account = qobject_cast<QComboBox*>(entry->item(CBkAddCreditDlg::Account));
            // No account, so in the first case the filter on account 4 hides the payment.
            account->setCurrentIndex(account->findData(-1));
            entry->pressButton(IDOK);
            if (!entry->isEnded()) {
                ADD_FAILURE() << "the entry did not save";
                // An entry that refused to save would stay open and hang the test, so it is
                // cancelled after the failure is recorded.
                entry->pressButton(IDCANCEL);
            }
        });
        pane->pressButton(CBkCreditsDlg::AddCredit);
        // Payments of 25 add up over the cases: one after the first, two after the second.
        EXPECT_EQ(text("SELECT count(*) FROM credits WHERE amount=25"), c.name == cases[0].name ? "1" : "2");
        EXPECT_EQ(column(0).size(), listed) << "not listed";
        const QString told = Translate("Accounting", c.key).arg(QLatin1String(c.caption));
        EXPECT_EQ(balloonText(), told);
        bool atTheControl = false;
        // The right text is not enough: a visible balloon with it must be a child of the very
        // control that hides the payment.
        for (CBalloonHelp* balloon : pane->item(c.control)->findChildren<CBalloonHelp*>())
            atTheControl = atTheControl || (balloon->isVisible() && balloon->content() == told);
        EXPECT_TRUE(atTheControl);
        expectTheTabsFree(*window, *pane->item(c.control));
        // Otherwise the first case's balloon could still be showing when the second case looks for
        // its own.
        closeBalloons();
    }
}

} // namespace
