// The debts pane in the bookkeeping window on a real data file: the filters
// and groupings it lists by, how a row reads, the paid mark, deleting, and
// paying the selected debts through the payment entry.
#include "BookkeepingFixture.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "StepsInModal.h"
#include "EnterAtTheQuestion.h"

#include "bookkeeping/CBkDebtsDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "platform/FormatC.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/CTabST.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

namespace {

// Fixture around one bookkeeping window opened on its debts pane. SetUp writes the members, types,
// fees and five debts first and opens the window last; the tests then drive the pane through the
// helpers below and check both the grid and the tables behind it.
class CBkDebtsDlgTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        LoadLanguageFile(program.file("Languages/English.xml"));
        // Neither member has id 0, so debt 4, whose member_id is 0, belongs to nobody in this
        // table and reads as a guest's.
        execute("INSERT INTO members (id, fname, lname) VALUES (7, 'Moshe', 'Cohen'), (8, 'Dan', 'Levi')");
        // The row id and the code a debt stores differ: id 1 here is what debt 3 refers to as type
        // 4.
        execute("INSERT INTO debt_types (id, name) VALUES (1, 'Kiddush')"); // code 4
        execute("INSERT INTO member_fees (id, desc, amount) VALUES (3, 'Yearly fee', 500)");
        execute("INSERT INTO aliot (id, member_id, type, date) VALUES (9, 7, 2, '2024-03-02')");
        // A Shabbat donation from an aliyah, a yearly fee, a Kiddush marked paid, a guest's pledge on
        // the first day of Pesach, a donation of another year.
        execute("INSERT INTO debts (id, member_id, amount, comment, date, type, alia_id, mark, fee_id) VALUES "
                "(1, 7, 180, 'Shabbat', '2024-03-02', 0, 9, 0, NULL), "
                "(2, 7, 500, '', '2024-03-04', 1, NULL, 0, 3), "
                "(3, 8, 250.5, 'It''s paid', '2024-03-05', 4, NULL, 1, NULL), "
                "(4, 0, 36, '', '2024-04-23', 0, NULL, 0, NULL), "
                "(5, 8, 100, '', '2023-05-01', 0, NULL, 0, NULL)");
        // Comes after the inserts because the window loads its shared lists while it is being
        // built; a debt type added later would be missing from the filter.
        openWindow();
    }
    // Also used to open a second window after a change of language. The assignment destroys the
    // previous window, so pane is fetched again from the new one straight away and no pointer
    // taken from the old pane may be kept.
    void openWindow()
    {
        window = bookkeepingOn(BkPaneDebts);
        pane = qobject_cast<CBkDebtsDlg*>(window->pane(BkPaneDebts));
        ASSERT_NE(pane, nullptr);
        // The rows have fixed dates in 2023 and 2024, so a period filter could hide some of them.
        // Showing all dates gives each test the same five rows to start from.
        pane->pressButton(CBkListPane::AllDates);
    }
    // The window works on the fixture's data, so it is destroyed before the base class tears that
    // down. The prepared answers belong to Dialog as a whole, not to this window, and one left
    // unused would otherwise answer a question in a later test.
    void TearDown() override
    {
        Dialog::clearPreAnswers();
        window.reset();
        BookkeepingFixture::TearDown();
    }
    // Row 0 is the "all" entry; the types follow as 1 donation, 2 member fee, 3 other and 4
    // Kiddush. These are list rows, not the type codes stored in debts.
    QListWidget* typeFilter() const { return qobject_cast<QListWidget*>(pane->item(CBkDebtsDlg::TypeFilter)); }
    // Sets the state on the item itself, with no mouse click. The list widget emits its change
    // signal for this just as it does for a user's tick.
    void setTypeChecked(int row, bool checked)
    {
        typeFilter()->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    // Chooses the entry by the grouping value stored with it, so the order of the combo's entries
    // doesn't matter. Qt emits activated only for a user's choice, not for setCurrentIndex, hence
    // the signal sent by hand.
    void groupBy(int grouping)
    {
        auto* combo = qobject_cast<QComboBox*>(pane->item(CBkDebtsDlg::GroupBy));
        combo->setCurrentIndex(combo->findData(grouping));
        emit combo->activated(combo->currentIndex());
    }
    // The cell texts of one column from top to bottom. Row 0 is the heading, so entry 0 of the
    // result is grid row 1.
    QStringList column(int col) const
    {
        QStringList cells;
        for (int row = 1; row < pane->grid()->GetRowCount(); ++row)
            cells << pane->grid()->GetItemText(row, col);
        return cells;
    }
    // Finds a debt by the id kept as item data in its member cell, not by the text shown there.
    // Gives -1 when no row carries the id, which the deleting test uses to see that a row is gone.
    int rowOfId(int id) const
    {
        for (int row = 1; row < pane->grid()->GetRowCount(); ++row)
            if (pane->grid()->GetItemData(row, CBkDebtsDlg::ColMember) == id)
                return row;
        return -1;
    }
    // Selects whole rows by id, the last one also receiving the focus. Needs at least one id, and
    // each must be in the list, since the row found is used as an index without a check.
    void select(std::initializer_list<int> ids)
    {
        CGridCtrl* g = pane->grid();
        g->ClearSelection();
        int last = -1;
        for (int id : ids) {
            last = rowOfId(id);
            // Grid rows count the heading and model rows don't, so grid row 3 is model row 2.
            g->selectionModel()->select(
                g->model()->index(last - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        g->SetFocusCell(last, 1);
        // Selected once more after the focus has moved, so the focused row belongs to the
        // selection whatever the move did to it. The Select flag adds and never toggles, so
        // selecting a row twice does no harm.
        g->selectionModel()->select(
            g->model()->index(last - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Sent once, after the last row is in, so a listener that sets the buttons sees the
        // complete selection.
        emit g->cellSelectionChanged(last, 1);
    }
    // The ids are sorted as text, so the expected lists don't depend on the order of the rows.
    // Text order equals number order only up to 9; an id of 10 would come before 2.
    QStringList idsListed() const
    {
        QStringList ids;
        for (int row = 1; row < pane->grid()->GetRowCount(); ++row)
            ids << QString::number(pane->grid()->GetItemData(row, CBkDebtsDlg::ColMember));
        ids.sort();
        return ids;
    }
    // Reads the box drawn in the grid, not the mark in the table, so a test can tell when the two
    // differ. The debt must be listed.
    bool markShown(int id) const { return pane->grid()->GetCell(rowOfId(id), CBkDebtsDlg::ColMark)->checked; }

    std::unique_ptr<CBookKeepingDlg> window;
    // Owned by the window and gone with it.
    CBkDebtsDlg* pane = nullptr;
};

// Debt 3 is the one row with a mark, so clearing "marked" must leave the other four. With all
// types checked and all dates shown, the query's WHERE clause holds nothing but the mark, which
// the last check proves.
TEST_F(CBkDebtsDlgTest, ItOpensWithEveryTypeAndBothMarksAndKeepsOneMarkBoxChecked)
{
    EXPECT_EQ(idsListed(), (QStringList {"1", "2", "3", "4", "5"}));
    ASSERT_EQ(typeFilter()->count(), 5); // all, donation, member fee, other, Kiddush
    EXPECT_EQ(typeFilter()->item(4)->text(), "Kiddush");
    pane->pressButton(CBkDebtsDlg::Marked); // only those not marked
    EXPECT_EQ(idsListed(), (QStringList {"1", "2", "4", "5"}));
    pane->pressButton(CBkDebtsDlg::NotMarked); // clearing the last one checks the other
    EXPECT_EQ(pane->IsDlgButtonChecked(CBkDebtsDlg::Marked), BST_CHECKED);
    EXPECT_EQ(idsListed(), (QStringList {"3"}));
    EXPECT_TRUE(DebtsListQuery(pane->filter()).endsWith(" WHERE debts.mark = 1"));
}

// Debt 2 is the single member fee and debt 3 the single Kiddush, so the ids listed show which type
// was dropped or kept. No type checked sets no limit, which is why five rows are listed both with
// every type checked and with none.
TEST_F(CBkDebtsDlgTest, TheTypeFilterKeepsItsAllEntryInStep)
{
    setTypeChecked(2, false); // member fee
    EXPECT_EQ(typeFilter()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(idsListed(), (QStringList {"1", "3", "4", "5"}));
    setTypeChecked(2, true);
    EXPECT_EQ(typeFilter()->item(0)->checkState(), Qt::Checked);
    setTypeChecked(0, false); // clearing "all" clears every type, which lists every type
    for (int row = 1; row < typeFilter()->count(); ++row)
        EXPECT_EQ(typeFilter()->item(row)->checkState(), Qt::Unchecked);
    EXPECT_EQ(idsListed().size(), 5);
    setTypeChecked(4, true);
    EXPECT_EQ(idsListed(), (QStringList {"3"}));
    setTypeChecked(0, true);
    EXPECT_EQ(typeFilter()->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(idsListed().size(), 5);
}

// Each seeded debt covers another way a row reads: 1 has an aliyah, 2 a fee with a description, 3
// a type from the user's table, 4 no member and a holiday date.
TEST_F(CBkDebtsDlgTest, ARowShowsItsMemberDatesTypeKindReadingAndMark)
{
    const int shabbat = rowOfId(1);
    CGridCtrl* g = pane->grid();
    EXPECT_EQ(g->GetItemText(shabbat, CBkDebtsDlg::ColLastName), "Cohen");
    EXPECT_EQ(g->GetItemText(shabbat, CBkDebtsDlg::ColType), "Donation");
    // The aliyah was stored with type 2 and its name is under the key ALIA3: the stored type is
    // one lower than the number in the key.
    EXPECT_EQ(g->GetItemText(shabbat, CBkDebtsDlg::ColAliyahKind), Translate("Aliot", "ALIA3"));
    EXPECT_EQ(g->GetItemText(shabbat, CBkDebtsDlg::ColReading), "Ki Tisa"); // Shabbat 2024-03-02
    EXPECT_FALSE(g->GetItemText(shabbat, CBkDebtsDlg::ColHebrewDate).isEmpty());
    // The two date columns carry the same item data, so a sort that compares this data orders the
    // rows alike under either heading.
    EXPECT_EQ(g->GetItemData(shabbat, CBkDebtsDlg::ColHebrewDate), g->GetItemData(shabbat, CBkDebtsDlg::ColCivilDate));
    EXPECT_EQ(g->GetItemText(rowOfId(2), CBkDebtsDlg::ColType), "Member fees - Yearly fee");
    EXPECT_EQ(g->GetItemText(rowOfId(2), CBkDebtsDlg::ColReading), ""); // a plain Monday
    EXPECT_EQ(g->GetItemText(rowOfId(3), CBkDebtsDlg::ColType), "Kiddush");
    // The doubled quote in the INSERT is SQL's way to write one apostrophe; one is what must
    // arrive in the cell.
    EXPECT_EQ(g->GetItemText(rowOfId(3), CBkDebtsDlg::ColComment), "It's paid");
    EXPECT_TRUE(markShown(3));
    EXPECT_FALSE(markShown(1));
    EXPECT_EQ(g->GetItemText(rowOfId(4), CBkDebtsDlg::ColMember), "0 - Guest");
    EXPECT_FALSE(g->GetItemText(rowOfId(4), CBkDebtsDlg::ColReading).isEmpty()); // Pesach, 2024-04-23
}

// Goes through three groupings of the same five debts. A grouped row stands for several debts, so
// it has no single date, mark or debt to edit, delete or pay.
TEST_F(CBkDebtsDlgTest, GroupedRowsSumTheListedDebtsAndCannotBeChangedOrPaid)
{
    groupBy(DebtsFilter::ByMember);
    const QStringList members = column(CBkDebtsDlg::ColMember);
    const QStringList sums = column(CBkDebtsDlg::ColAmount);
    ASSERT_EQ(members.size(), 3);
    // Member 7 owes 180 + 500 = 680 and member 8 owes 250.5 + 100 = 350.5. The marked debt of
    // 250.5 is part of the sum, because both mark boxes are still checked.
    EXPECT_EQ(sums[members.indexOf("7")].toDouble(), 680);
    EXPECT_EQ(sums[members.indexOf("8")].toDouble(), 350.5);
    EXPECT_EQ(sums[members.indexOf("0 - Guest")].toDouble(), 36);
    EXPECT_EQ(column(CBkDebtsDlg::ColType), (QStringList {"", "", ""}));
    EXPECT_EQ(column(CBkDebtsDlg::ColCivilDate), (QStringList {"", "", ""}));
    select({7});
    EXPECT_FALSE(pane->IsDlgItemEnabled(CBkDebtsDlg::UpdateDebt));
    EXPECT_FALSE(pane->IsDlgItemEnabled(CBkDebtsDlg::DeleteDebt));
    EXPECT_FALSE(pane->CanPaySelection());
    EXPECT_FALSE(pane->grid()->GetCell(1, CBkDebtsDlg::ColMark)->checked);

    groupBy(DebtsFilter::ByType);
    EXPECT_EQ(column(CBkDebtsDlg::ColType).size(), 3);
    const int donations = column(CBkDebtsDlg::ColType).indexOf("Donation");
    // The donations are debts 1, 4 and 5: 180 + 36 + 100 = 316, taken across members and years.
    EXPECT_EQ(column(CBkDebtsDlg::ColAmount)[donations].toDouble(), 316);
    EXPECT_TRUE(column(CBkDebtsDlg::ColType).contains("Member fees")); // no fee description on a sum
    select({0});
    // Takes in all three grouped rows, so that selecting several is refused as well as selecting
    // one.
    pane->grid()->SetSelectedRange(1, 0, 3, 10);
    EXPECT_FALSE(pane->CanPaySelection());

    groupBy(DebtsFilter::ByAliyahKind);
    EXPECT_TRUE(column(CBkDebtsDlg::ColAliyahKind).contains(Translate("Aliot", "ALIA3")));
}

// Setting the check on a cell changes only what is drawn; the signal, sent by hand as a click
// would send it, is what makes the pane store the mark. The second half lets the storing fail and
// expects the box to go back to what the table holds.
TEST_F(CBkDebtsDlgTest, ClickingTheMarkStoresItOrPutsTheBoxBack)
{
    CGridCtrl* g = pane->grid();
    const int row = rowOfId(1);
    g->GetCheckCell(row, CBkDebtsDlg::ColMark).SetCheck(true);
    emit g->checkToggled(row, CBkDebtsDlg::ColMark);
    EXPECT_EQ(scalar("SELECT mark FROM debts WHERE id=1"), 1);

    // From here on SQLite aborts each UPDATE of debts, so the mark stays 1 and the pane has to
    // report an error.
    execute("CREATE TRIGGER no_marks BEFORE UPDATE ON debts BEGIN SELECT RAISE(ABORT, 'read-only'); END");
    // Prepared before the signal, because the error message opens while the signal is being
    // handled.
    Dialog::answerNextModal(IDOK);
    g->GetCheckCell(row, CBkDebtsDlg::ColMark).SetCheck(false);
    emit g->checkToggled(row, CBkDebtsDlg::ColMark);
    EXPECT_EQ(scalar("SELECT mark FROM debts WHERE id=1"), 1);
    EXPECT_TRUE(markShown(1));
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_ACCESS_ERROR"));
}

// Answers No and then Yes to the same question. The selection survives the No, so the second press
// needs no new one.
TEST_F(CBkDebtsDlgTest, DeletingAsksFirstAndRemovesOnlyTheDebt)
{
    select({1});
    Dialog::answerNextModal(IDNO);
    pane->pressButton(CBkDebtsDlg::DeleteDebt);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM debts"), 5);
    Dialog::answerNextModal(IDYES);
    pane->pressButton(CBkDebtsDlg::DeleteDebt);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM debts"), 4);
    // Debt 1 points at the aliyah through alia_id; deleting the debt must not take the aliyah with
    // it.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM aliot"), 1);
    EXPECT_EQ(rowOfId(1), -1);
    // The selected row was the one deleted, so there is nothing left for the button to act on.
    EXPECT_FALSE(pane->IsDlgItemEnabled(CBkDebtsDlg::DeleteDebt));
    // Other panes aren't redrawn at once. The change is flagged for them, here for the accounts
    // pane.
    EXPECT_TRUE(window->refreshTable().IsFlagged(DebtsChanged, BkPaneAccounts));
}

// Pays debts 1, 3 and 6 in one go, first cancelled and then saved. The mark may follow only a
// saved payment, so after the cancel neither a credit nor a new mark may exist.
TEST_F(CBkDebtsDlgTest, PayingThreeDebtsOfTwoMembersMarksThemOnlyOnceSaved)
{
    execute("INSERT INTO debts (id, member_id, amount, date, type) VALUES (6, 8, 49.5, '2024-03-06', 0)");
    // The row was inserted behind the pane's back, so the list must be read again before debt 6
    // can be selected.
    pane->Refresh();
    select({1, 3, 6});
    ASSERT_TRUE(pane->CanPaySelection());

    Dialog::answerNextModal(IDCANCEL);
    pane->PaySelectedDebts();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM credits"), 0);
    // Debt 3 is left out of the sum because it was marked from the start.
    EXPECT_EQ(scalar("SELECT SUM(mark) FROM debts WHERE id IN (1, 6)"), 0);

    // One prepared answer serves both members, and the rows selected before the cancel are still
    // selected.
    Dialog::answerNextModal(IDOK);
    pane->PaySelectedDebts();
    // One credit for each member, not for each debt: 180 for member 7, and 250.5 + 49.5 = 300 for
    // member 8. Debt 3 is paid again although it already had its mark.
    EXPECT_EQ(text("SELECT group_concat(member_id || ':' || amount, ' ') FROM credits ORDER BY id"), "7:180.0 8:300.0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM debts WHERE mark=1"), 3);
    EXPECT_TRUE(markShown(1) && markShown(3) && markShown(6));
    EXPECT_FALSE(markShown(2));
    EXPECT_TRUE(window->refreshTable().IsFlagged(PaymentsChanged, BkPanePayments));
}

// Both debts belong to member 7, so the entry opens with the payer fixed and the total of 180 +
// 500 filled in.
TEST_F(CBkDebtsDlgTest, APaymentOfOneMembersDebtsKeepsThatMemberAsPayer)
{
    select({1, 2});
    // PaySelectedDebts doesn't return until the entry is closed, so the steps are queued before
    // the call and run inside the entry's own event loop.
    QTimer::singleShot(0, [] {
        auto* entry = QApplication::activeModalWidget();
        ASSERT_NE(entry, nullptr);
        auto* dialog = qobject_cast<Dialog*>(entry);
        EXPECT_EQ(dialog->GetDlgItemText(1022), "680.00");
        EXPECT_FALSE(dialog->IsDlgItemEnabled(1195)); // the member search
        dialog->pressButton(IDOK);
    });
    pane->PaySelectedDebts();
    EXPECT_EQ(text("SELECT member_id || ':' || amount FROM credits"), "7:680.0");
    // Debts 1 and 2 from this payment, and debt 3 from the seeded data.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM debts WHERE mark=1"), 3);
}

// The amount lowered in the entry: the debt is marked paid only when the
// user says so, and the question names both amounts.
TEST_F(CBkDebtsDlgTest, ALowerPaymentOfTheSelectedDebtsMarksThemOnlyWhenTheUserSaysSo)
{
    // The same shortened payment is made twice, with No and then with Yes. Both save a credit of
    // 100; only the mark depends on the answer.
    for (int answer : {IDNO, IDYES}) {
        // Puts the debt back to owed, so each pass starts from the same state and the mark read at
        // the end comes from this pass.
        execute("UPDATE debts SET mark=0 WHERE id=1");
        pane->Refresh();
        select({1});
        QTimer::singleShot(0, [answer] {
            auto* entry = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->GetDlgItemText(1022), "180.00");
            entry->SetDlgItemText(1022, "100");
            // Must come before OK is pressed: the question opens during that press.
            Dialog::answerNextModal(answer);
            entry->pressButton(IDOK);
        });
        pane->PaySelectedDebts();
        // The prepared answer is used up only if a question took it, so none left over proves that
        // one was shown.
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "the question was asked";
        EXPECT_TRUE(Dialog::lastShownText().contains("100.00") && Dialog::lastShownText().contains("180.00"))
            << Dialog::lastShownText().toStdString();
        EXPECT_EQ(scalar("SELECT mark FROM debts WHERE id=1"), answer == IDYES ? 1 : 0);
        EXPECT_EQ(markShown(1), answer == IDYES);
    }
    EXPECT_EQ(text("SELECT group_concat(amount, ' ') FROM credits"), "100.0 100.0");
}

// A hasty Enter at the question after a lower payment leaves the debts owed:
// No has the focus. The question says whether it marks one debt or several.
TEST_F(CBkDebtsDlgTest, EnterAtTheLowerPaymentQuestionLeavesTheDebtsOwed)
{
    // Debt 1 alone owes 180; debts 1 and 2 together owe 180 + 500 = 680. One debt and several have
    // separate texts, so each case names the key it expects.
    const struct {
        std::initializer_list<int> ids;
        const char* key;
        const char* owed;
    } cases[] = {
        {{1}, "MARK_PAID_SHORT_PAYMENT", "180.00"},
        {{1, 2}, "MARK_PAID_SHORT_PAYMENT_DEBTS", "680.00"},
    };
    // English comes first because the fixture starts in it. The window is opened again after the
    // change, so that the pane is built in Hebrew too.
    for (const bool hebrew : {false, true}) {
        if (hebrew) {
            useHebrew();
            openWindow();
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (hebrew ? " in Hebrew" : " in English"));
            // Both debts are set back in each case, even where one is selected, so the count of
            // two owed debts at the end holds for either case.
            execute("UPDATE debts SET mark=0 WHERE id IN (1, 2)");
            pane->Refresh();
            select(c.ids);
            // Two dialogs are nested here: the inner steps lower the amount in the payment entry
            // and press OK, and the outer helper handles the question this raises, giving back its
            // text and the answer Enter produced.
            const auto [asked, answer] = enterAtTheQuestion([&] {
                StepsInModal<CBkAddCreditDlg>([&] { pane->PaySelectedDebts(); },
                    [](CBkAddCreditDlg& entry) {
                        entry.SetDlgItemText(CBkAddCreditDlg::Amount, "100");
                        entry.pressButton(IDOK);
                    });
            });
            // The text has two places, filled in order with the amount paid and the amount owed.
            EXPECT_EQ(asked, Translate("Accounting", c.key).arg("100.00", c.owed));
            EXPECT_EQ(answer, IDNO);
            EXPECT_EQ(scalar("SELECT count(*) FROM debts WHERE id IN (1, 2) AND mark=0"), 2) << "still owed";
            EXPECT_FALSE(markShown(1));
        }
    }
}

// Adds two debts from one opening of the entry and then edits an existing one. The grid must gain
// two rows at its end in the first case and keep its count in the second.
TEST_F(CBkDebtsDlgTest, DebtsTheEntryWritesAreAddedOrRewrittenInPlace)
{
    // Includes the heading: five debts give 6, so the added debts land in rows 6 and 7 and the
    // count becomes 8.
    const int rows = pane->grid()->GetRowCount();
    QTimer::singleShot(0, [] {
        auto* entry = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(entry, nullptr);
        for (const char* amount : {"20", "30"}) {
            entry->SetDlgItemText(1221, "8");
            // Setting the text from code doesn't raise editingFinished, so it is sent by hand for
            // the entry to take up the member number.
            emit qobject_cast<QLineEdit*>(entry->item(1221))->editingFinished();
            entry->SetDlgItemText(1022, amount);
            entry->pressButton(1002); // Add, and stay for the next
        }
        // Cancelling only closes the entry. The two debts were already written by the Add presses
        // and stay.
        entry->pressButton(IDCANCEL);
    });
    pane->pressButton(CBkDebtsDlg::AddDebt);
    ASSERT_EQ(pane->grid()->GetRowCount(), rows + 2);
    EXPECT_EQ(pane->grid()->GetItemText(rows + 1, CBkDebtsDlg::ColAmount), "30.00");
    EXPECT_EQ(pane->grid()->GetItemText(rows, CBkDebtsDlg::ColLastName), "Levi");
    EXPECT_TRUE(window->refreshTable().IsFlagged(DebtsChanged, BkPaneAccounts));

    // Debt 3 is chosen because it is marked: changing its amount must not clear the mark.
    select({3});
    QTimer::singleShot(0, [] {
        auto* entry = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(entry, nullptr);
        entry->SetDlgItemText(1022, "99");
        entry->pressButton(IDOK);
    });
    pane->pressButton(CBkDebtsDlg::UpdateDebt);
    EXPECT_EQ(pane->grid()->GetRowCount(), rows + 2);
    EXPECT_EQ(pane->grid()->GetItemText(rowOfId(3), CBkDebtsDlg::ColAmount), "99.00");
    EXPECT_TRUE(markShown(3)) << "the entry leaves the mark alone";
}

// Charges the two members linked to fee 3 and then takes the charge back, checking that the list
// follows both times without a refresh by the test.
TEST_F(CBkDebtsDlgTest, MemberFeesChargesFeesAndFlagsTheDebtsForTheOtherTabs)
{
    execute("INSERT INTO fees_members (fee_id, member_id) VALUES (3, 7), (3, 8)");
    ASSERT_TRUE(pane->IsDlgItemEnabled(CBkDebtsDlg::MemberFees));
    QTimer::singleShot(0, [] {
        auto* charging = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(charging, nullptr);
        charging->CheckDlgButton(1048, BST_UNCHECKED); // by constant amount
        charging->CheckDlgButton(1049, BST_CHECKED);
        charging->SetDlgItemText(1022, "50");
        // The report of the charge opens during the next press, so its answer has to be waiting by
        // then.
        Dialog::answerNextModal(IDOK); // what was charged
        charging->pressButton(1047); // charge all
        charging->pressButton(IDCANCEL);
    });
    pane->pressButton(CBkDebtsDlg::MemberFees);
    // Debts made by a charge carry its id in fee_charge_id, which the seeded debts leave NULL. Two
    // linked members make two debts, and these take ids 6 and 7.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM debts WHERE fee_charge_id IS NOT NULL"), 2);
    EXPECT_TRUE(window->refreshTable().IsFlagged(DebtsChanged, BkPaneAccounts));
    EXPECT_EQ(idsListed(), QStringList({"1", "2", "3", "4", "5", "6", "7"})) << "the charged debts are listed at once";

    // Taken back, they leave the list at once.
    QTimer::singleShot(0, [] {
        auto* charging = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(charging, nullptr);
        Dialog::answerNextModal(IDYES);
        charging->pressButton(1086); // delete last charge
        charging->pressButton(IDCANCEL);
    });
    pane->pressButton(CBkDebtsDlg::MemberFees);
    EXPECT_EQ(idsListed(), QStringList({"1", "2", "3", "4", "5"}));
}

// Charging from the debts tab on a file where nobody is linked to a fee yet:
// the press says so and where links are made, writes nothing and leaves the
// last charge unset; once members are linked it says whom it charged and how
// much.
TEST_F(CBkDebtsDlgTest, MemberFeesSaysWhomItChargedOrWhyNobody)
{
    // Both languages run on the same data file, so each pass first clears what the one before it
    // wrote.
    for (bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew) {
            // The old window is closed before the language changes, and the new one starts without
            // the change flags that the first pass's charge raised.
            window.reset();
            useHebrew();
            openWindow();
        }
        execute("DELETE FROM fees_members");
        // Clears the charged debts before the charges they refer to; the five seeded debts have no
        // charge and stay.
        execute("DELETE FROM debts WHERE fee_charge_id IS NOT NULL");
        execute("DELETE FROM fee_charges");
        QStringList told, lastCharge;
        // Only queues the steps; they run once the charging dialog is open, so each call must be
        // followed directly by a press of MemberFees. The flag is captured by value because the
        // parameter no longer exists when the steps run, while the two lists live on in the loop
        // body.
        auto chargeAll = [&told, &lastCharge](bool byRate) {
            QTimer::singleShot(0, [&told, &lastCharge, byRate] {
                auto* charging = qobject_cast<Dialog*>(QApplication::activeModalWidget());
                ASSERT_NE(charging, nullptr);
                if (byRate) {
                    // Answers are used in the order given: this one goes to the choice of fees,
                    // the next to the message that ends the charge.
                    Dialog::answerNextModal(IDOK, "3"); // the yearly fee ticked
                } else {
                    charging->CheckDlgButton(1048, BST_UNCHECKED);
                    charging->CheckDlgButton(1049, BST_CHECKED);
                    QTest::keyClicks(charging->item(1022), "50");
                }
                Dialog::answerNextModal(IDOK);
                charging->pressButton(1047);
                // Read before the dialog is cancelled, while the message from this press is still
                // the last one shown.
                told << Dialog::lastShownText();
                lastCharge << charging->GetDlgItemText(1178);
                charging->pressButton(IDCANCEL);
            });
        };
        chargeAll(false);
        pane->pressButton(CBkDebtsDlg::MemberFees);
        chargeAll(true);
        pane->pressButton(CBkDebtsDlg::MemberFees);
        // The first text is for nobody linked to any fee, the second for nobody linked to the fees
        // that were ticked, in the order of the two presses.
        EXPECT_EQ(told,
            QStringList({Translate("Accounting", "NO_MEMBER_LINKED_TO_FEES"),
                Translate("Accounting", "NO_MEMBER_LINKED_TO_CHOSEN_FEES")}));
        EXPECT_EQ(lastCharge, QStringList(2, Translate("Accounting", "NO_FEE_CHARGES")));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM fee_charges"), 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM debts WHERE fee_charge_id IS NOT NULL"), 0);
        // Nothing was written, so the other panes must not be told to read their debts again.
        EXPECT_FALSE(window->refreshTable().IsFlagged(DebtsChanged, BkPaneAccounts));

        execute("INSERT INTO fees_members (fee_id, member_id) VALUES (3, 7), (3, 8)");
        told.clear();
        chargeAll(true);
        pane->pressButton(CBkDebtsDlg::MemberFees);
        // Two members at the yearly fee of 500 each make a count of 2 and a total of 1000.00.
        const QString expected = FormatC(Translate("Accounting", "FEES_CHARGED").toUtf8().constData(), 2, "1000.00");
        EXPECT_EQ(told, QStringList({expected}));
        EXPECT_TRUE(expected.contains("1000.00") && expected.contains("2")) << expected.toStdString();
        // One press is one charge, however many debts it makes.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM fee_charges"), 1);
    }
}

} // namespace
