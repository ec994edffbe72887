// The receipts tab on a real data file: what it lists, the status boxes, the
// tax state columns, the two-press cancel, flagging printed, names from
// members, and a receipt printed from the payments tab.
#include "EnterAtTheQuestion.h"
#include "ReceiptsFixture.h"
#include "../bookkeeping/TabsClearOfBalloons.h"
#include "../members/MemberBalloons.h"

#include "bookkeeping/CBkCreditsDlg.h"
#include "platform/widgets/CBalloonHelp.h"
#include "platform/Profile.h"
#include "platform/widgets/CGridCellCheck.h"
#include "receipts/IsraelTaxApiConfig.h"
#include "ui/CPrintPreview.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>

#include <functional>

namespace {

// Each test runs on a freshly opened bookkeeping window with reporting set up, over three receipts
// from the base fixture. Receipts 1 and 2 are valid and not yet printed, while receipt 3 is
// cancelled and printed, so it stays hidden until both of its status boxes are ticked. Tests find
// a row by receipt id, press buttons on the pane, and compare the grid with the database. A test
// that changes the language or the tax profile must open the window again to see the effect.
class CBkReceiptsDlgTest : public ReceiptsFixture {
protected:
    void SetUp() override
    {
        ReceiptsFixture::SetUp();
        // The profile is written before the window opens, because the pane's report buttons depend
        // on it.
        setOnlineReporting(true);
        openWindow();
    }
    // The tax authority's address and this program's client id, as an
    // installation writes them into the machine-wide profile.
    static void setOnlineReporting(bool on)
    {
        Profile::WriteMachineString(IsraelTaxApiConfig::BaseUrlKey, on ? "https://localhost:1/shaam/" : "");
        Profile::WriteMachineString(IsraelTaxApiConfig::ClientIdKey, on ? "client" : "");
    }
    // The row is a position in the grid, not a receipt id. Callers get it from rowOfId, and must
    // ask again once the list may have changed its order.
    bool checked(int row, int col) const { return pane->grid()->GetCell(row, col)->checked; }
};

TEST_F(CBkReceiptsDlgTest, ItOpensOnValidOriginalsAndKeepsOneBoxOfEachPair)
{
    EXPECT_EQ(column(0), (QStringList {"1", "2"}));
    pane->pressButton(CBkReceiptsDlg::ShowValid); // clearing the last of the pair ticks the other
    EXPECT_EQ(pane->IsDlgButtonChecked(CBkReceiptsDlg::ShowCancelled), BST_CHECKED);
    EXPECT_EQ(column(0), QStringList {}) << "the cancelled receipt was printed";
    // Now both boxes of the printed pair are ticked, but of the other pair just "cancelled" is,
    // which leaves receipt 3 alone.
    pane->pressButton(CBkReceiptsDlg::ShowPrinted);
    EXPECT_EQ(column(0), (QStringList {"3"}));
    pane->pressButton(CBkReceiptsDlg::ShowValid);
    EXPECT_EQ(column(0), (QStringList {"1", "2", "3"}));
    // With the four boxes ticked there is nothing to filter, so the query must end without a WHERE
    // clause.
    EXPECT_TRUE(pane->BuildQuery(false).endsWith(" FROM receipts"));
}

// A screen reader's press or toggle on a status box is the user's click: the
// box is ticked and the list is read again, as with the mouse.
TEST_F(CBkReceiptsDlgTest, AReadersPressOnAStatusBoxListsAnew)
{
    // The steps build on each other and can't be reordered. Ticking "cancelled" adds nothing at
    // first, because receipt 3 is also printed. Ticking "printed" then brings it in, and clearing
    // "cancelled" takes it out again.
    const struct {
        int box;
        QString action;
        bool ticked;
        QStringList listed;
    } steps[] = {
        {CBkReceiptsDlg::ShowCancelled, QAccessibleActionInterface::pressAction(), true, {"1", "2"}},
        {CBkReceiptsDlg::ShowPrinted, QAccessibleActionInterface::toggleAction(), true, {"1", "2", "3"}},
        {CBkReceiptsDlg::ShowCancelled, QAccessibleActionInterface::pressAction(), false, {"1", "2"}},
    };
    for (const auto& step : steps) {
        auto* box = qobject_cast<QAbstractButton*>(pane->item(step.box));
        ASSERT_NE(box, nullptr);
        SCOPED_TRACE(box->text().toStdString() + " " + step.action.toStdString());
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(box);
        ASSERT_TRUE(read && read->actionInterface());
        // The ampersand in a button's text marks its shortcut key and must not be read out as part
        // of the name.
        EXPECT_EQ(read->text(QAccessible::Name), box->text().remove(u'&'));
        ASSERT_TRUE(read->actionInterface()->actionNames().contains(step.action));
        read->actionInterface()->doAction(step.action);
        // The box, the state told to the reader and the list are checked separately, since a box
        // could be ticked without the list being read again.
        EXPECT_EQ(pane->IsDlgButtonChecked(step.box) == BST_CHECKED, step.ticked);
        EXPECT_EQ(read->state().checked, step.ticked);
        EXPECT_EQ(column(0), step.listed);
    }
}

TEST_F(CBkReceiptsDlgTest, ARowShowsTheReceiptAsStored)
{
    // Both boxes are needed to bring the cancelled and printed receipt 3 into the list next to the
    // other two.
    pane->pressButton(CBkReceiptsDlg::ShowCancelled);
    pane->pressButton(CBkReceiptsDlg::ShowPrinted);
    const int member = rowOfId(1);
    EXPECT_EQ(pane->grid()->GetItemText(member, CBkReceiptsDlg::ColAmount), "1234.50");
    EXPECT_TRUE(checked(member, CBkReceiptsDlg::ColOriginal));
    EXPECT_FALSE(checked(member, CBkReceiptsDlg::ColCancelled));
    EXPECT_TRUE(checked(member, CBkReceiptsDlg::ColDonation));
    EXPECT_EQ(pane->grid()->GetItemText(member, CBkReceiptsDlg::ColIssuingDate), "01/02/2024");
    EXPECT_EQ(pane->grid()->GetItemText(member, CBkReceiptsDlg::ColMeans), Translate("Accounting", "MEANS_CHECK"));
    // Receipt 1 is a donation that has been reported, so its row has a confirmation number as well
    // as "Yes".
    EXPECT_EQ(pane->grid()->GetItemText(member, CBkReceiptsDlg::ColTaxConfirmation), "TX-777");
    EXPECT_EQ(pane->grid()->GetItemText(member, CBkReceiptsDlg::ColTaxReported), "Yes");
    const int guest = rowOfId(2);
    EXPECT_EQ(pane->grid()->GetItemText(guest, CBkReceiptsDlg::ColMember), "0 - " + Translate("Global", "GUEST"));
    EXPECT_EQ(pane->grid()->GetItemText(guest, CBkReceiptsDlg::ColTaxReported), "No");
    // The waiting state is kept as the cell's data, apart from the visible text, so it can be
    // tested without depending on the language.
    EXPECT_EQ(pane->grid()->GetItemData(guest, CBkReceiptsDlg::ColTaxReported), WaitsForReporting);
    const int cancelled = rowOfId(3);
    EXPECT_TRUE(checked(cancelled, CBkReceiptsDlg::ColCancelled));
    EXPECT_FALSE(checked(cancelled, CBkReceiptsDlg::ColOriginal));
    EXPECT_EQ(pane->grid()->GetItemText(cancelled, CBkReceiptsDlg::ColTaxReported), "") << "not a donation";
    EXPECT_TRUE(pane->IsDlgItemEnabled(CBkReceiptsDlg::ReportAll)) << "the guest's donation waits for reporting";
}

TEST_F(CBkReceiptsDlgTest, TheButtonsFollowTheSelection)
{
    // Nothing is selected yet: buttons that act on a selection rest, while printing the whole list
    // is possible.
    EXPECT_FALSE(pane->IsDlgItemEnabled(CBkReceiptsDlg::CancelReceiptButton));
    EXPECT_FALSE(pane->IsDlgItemEnabled(CBkReceiptsDlg::PrintSelected));
    EXPECT_TRUE(pane->IsDlgItemEnabled(CBkReceiptsDlg::PrintAll));
    select(rowOfId(2));
    EXPECT_TRUE(pane->IsDlgItemEnabled(CBkReceiptsDlg::CancelReceiptButton));
    EXPECT_TRUE(pane->IsDlgItemEnabled(CBkReceiptsDlg::PrintSelected));
    EXPECT_TRUE(pane->IsDlgItemEnabled(CBkReceiptsDlg::FlagPrinted));
    EXPECT_TRUE(pane->IsDlgItemEnabled(CBkReceiptsDlg::ReportSelected)) << "it waits for reporting";
    select(rowOfId(1));
    EXPECT_FALSE(pane->IsDlgItemEnabled(CBkReceiptsDlg::ReportSelected)) << "already reported";
    pane->pressButton(CBkReceiptsDlg::ShowCancelled);
    pane->pressButton(CBkReceiptsDlg::ShowPrinted);
    // Receipt 3 can be selected only now that both boxes show it.
    select(rowOfId(3));
    EXPECT_FALSE(pane->IsDlgItemEnabled(CBkReceiptsDlg::CancelReceiptButton)) << "already cancelled";
}

TEST_F(CBkReceiptsDlgTest, AFirstPressOnlyArmsASecondCancelsAndDisarms)
{
    // Cancelled receipts are shown so that receipt 2 keeps its row after the cancel. Otherwise the
    // row number taken below would no longer be its own.
    pane->pressButton(CBkReceiptsDlg::ShowCancelled);
    const int row = rowOfId(2);
    select(row);
    pane->pressButton(CBkReceiptsDlg::CancelReceiptButton);
    EXPECT_TRUE(pane->isCancelArmed());
    EXPECT_EQ(balloonText(), Translate("Accounting", "DELETE_RECEIPT_CONTENT"));
    EXPECT_EQ(scalar("SELECT cancelled FROM receipts WHERE id=2"), 0) << "the first press writes nothing";

    pane->pressButton(CBkReceiptsDlg::CancelReceiptButton);
    EXPECT_FALSE(pane->isCancelArmed());
    EXPECT_EQ(text("SELECT cancelled || ' ' || cancel_date FROM receipts WHERE id=2"), "1 2024-03-05");
    // Cancelling also releases the payments: no credit may still point to the cancelled receipt.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM credits WHERE receipt_id=2"), 0);
    EXPECT_TRUE(checked(row, CBkReceiptsDlg::ColCancelled));
    EXPECT_EQ(pane->grid()->GetItemText(row, CBkReceiptsDlg::ColCancelDate), "05/03/2024");
    EXPECT_FALSE(pane->IsDlgItemEnabled(CBkReceiptsDlg::CancelReceiptButton));
    // The payments tab shows data that depends on receipts, so it has to be marked for reading
    // again.
    EXPECT_TRUE(window->refreshTable().IsFlagged(ReceiptsChanged, BkPanePayments));
}

// The list is read again after a cancel: a receipt the boxes no longer show
// leaves it at once, not at the next Refresh.
TEST_F(CBkReceiptsDlgTest, ACancelledReceiptStaysListedOnlyWhileCancelledOnesAreShown)
{
    for (const bool showCancelled : {false, true}) {
        SCOPED_TRACE(showCancelled ? "cancelled ones shown" : "cancelled ones hidden");
        // Receipt 2 is made valid again directly in the database, so both rounds start alike. The
        // pane knows nothing of this write, which is why Refresh follows before the row is looked
        // up.
        execute("UPDATE receipts SET cancelled = 0, cancel_date = NULL WHERE id = 2");
        // A press toggles the box, so it is sent only when the box differs from what the round
        // needs.
        if ((pane->IsDlgButtonChecked(CBkReceiptsDlg::ShowCancelled) == BST_CHECKED) != showCancelled)
            pane->pressButton(CBkReceiptsDlg::ShowCancelled);
        pane->Refresh();
        select(rowOfId(2));
        // The first press arms and the second cancels.
        pane->pressButton(CBkReceiptsDlg::CancelReceiptButton);
        pane->pressButton(CBkReceiptsDlg::CancelReceiptButton);
        ASSERT_EQ(scalar("SELECT cancelled FROM receipts WHERE id=2"), 1);
        EXPECT_EQ(column(0).contains("2"), showCancelled);
        if (showCancelled)
            EXPECT_TRUE(checked(rowOfId(2), CBkReceiptsDlg::ColCancelled));
        // The balloon is closed so that it can't carry over into the next round.
        closeBalloons();
    }
}

TEST_F(CBkReceiptsDlgTest, TheArmedStateEndsWithTheTimerOrTheBalloon)
{
    select(rowOfId(2));
    pane->pressButton(CBkReceiptsDlg::CancelReceiptButton);
    ASSERT_TRUE(pane->isTimerRunning(CBkReceiptsDlg::CancelTimer));
    // Calling the handler directly stands for the timer running out, without making the test wait.
    pane->OnTimer(CBkReceiptsDlg::CancelTimer); // five seconds later
    EXPECT_FALSE(pane->isCancelArmed());
    EXPECT_FALSE(pane->isTimerRunning(CBkReceiptsDlg::CancelTimer));
    closeBalloons();
    pane->pressButton(CBkReceiptsDlg::CancelReceiptButton);
    // The press after the time ran out counts as a new first press. It arms the button and writes
    // nothing.
    EXPECT_EQ(scalar("SELECT cancelled FROM receipts WHERE id=2"), 0) << "a late second press only arms again";
    closeBalloons();
    // Pending events are delivered before the check, so that whatever closing the balloon has
    // queued reaches the pane.
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    EXPECT_FALSE(pane->isCancelArmed()) << "closing the balloon disarms";
}

// Once a press would no longer cancel, the balloon asking for it goes; a
// press armed for one receipt never cancels another selected after it.
TEST_F(CBkReceiptsDlgTest, ThePressAgainBalloonGoesWhenAPressWouldNoLongerCancel)
{
    // Receipt 2 must stay in the list after the last case has cancelled it, since its row is still
    // looked up there.
    pane->pressButton(CBkReceiptsDlg::ShowCancelled);
    // The order matters: the first two cases leave receipt 2 valid, so it can be armed again,
    // while the last one really cancels it.
    const struct {
        const char* name;
        std::function<void()> end;
    } cases[] = {
        {"five seconds later", [&] { pane->OnTimer(CBkReceiptsDlg::CancelTimer); }},
        {"another receipt selected",
            [&] {
                select(rowOfId(1));
                // The signal is sent by hand after the selection, so that the pane hears of the
                // change as it would from a user's click.
                emit pane->grid()->cellSelectionChanged(rowOfId(1), 1);
            }},
        {"the second press", [&] { pane->pressButton(CBkReceiptsDlg::CancelReceiptButton); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        select(rowOfId(2));
        pane->pressButton(CBkReceiptsDlg::CancelReceiptButton);
        // Without this check, a balloon that never appeared would pass as one that went away.
        ASSERT_EQ(balloonText(), Translate("Accounting", "DELETE_RECEIPT_CONTENT"));
        c.end();
        EXPECT_EQ(balloonText(), QString());
        EXPECT_FALSE(pane->isCancelArmed());
        QApplication::sendPostedEvents();
    }
    pane->pressButton(CBkReceiptsDlg::ShowCancelled);
    select(rowOfId(1));
    // This is a single press on receipt 1, straight after receipt 2 was cancelled. It must count
    // as a first press, so nothing of the earlier arming may be left.
    pane->pressButton(CBkReceiptsDlg::CancelReceiptButton);
    EXPECT_EQ(scalar("SELECT cancelled FROM receipts WHERE id=1"), 0) << "armed again, not cancelled";
    EXPECT_EQ(scalar("SELECT cancelled FROM receipts WHERE id=2"), 1);
}

TEST_F(CBkReceiptsDlgTest, AFailedCancelIsToldAndChangesNothing)
{
    const int row = rowOfId(1);
    select(row);
    // The trigger refuses the update that releases the payments. The mark on the receipt must then
    // not be kept either.
    execute("CREATE TRIGGER refuse BEFORE UPDATE ON credits BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // The error is told in a modal window, so its answer has to be queued before the second press.
    Dialog::answerNextModal(IDOK);
    pane->pressButton(CBkReceiptsDlg::CancelReceiptButton);
    pane->pressButton(CBkReceiptsDlg::CancelReceiptButton);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_ACCESS_ERROR"));
    // IFNULL is needed because joining a NULL date to the text would make the whole result NULL.
    // The expected "0|" means not cancelled and without a date.
    EXPECT_EQ(text("SELECT cancelled || '|' || IFNULL(cancel_date, '') FROM receipts WHERE id=1"), "0|");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM credits WHERE receipt_id=1"), 2);
    // The grid must agree with the database, so the row may not show a cancel that failed.
    EXPECT_FALSE(checked(row, CBkReceiptsDlg::ColCancelled));
}

TEST_F(CBkReceiptsDlgTest, FlaggingPrintedAsksAndMarksTheSelection)
{
    select(rowOfId(2));
    Dialog::answerNextModal(IDNO);
    pane->pressButton(CBkReceiptsDlg::FlagPrinted);
    EXPECT_EQ(scalar("SELECT printed FROM receipts WHERE id=2"), 0);
    // The receipt is selected again before the second try, so the test doesn't depend on the
    // selection surviving a "No".
    select(rowOfId(2));
    Dialog::answerNextModal(IDYES);
    pane->pressButton(CBkReceiptsDlg::FlagPrinted);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Accounting", "FLAG_RECEIPTS"));
    // Receipt 3 was printed from the start, so the answer "Yes" added just receipt 2.
    EXPECT_EQ(text("SELECT group_concat(id) FROM receipts WHERE printed=1"), "2,3");
    EXPECT_EQ(column(0), (QStringList {"1"})) << "refreshed: only originals are listed";
}

TEST_F(CBkReceiptsDlgTest, UpdatingNamesAsksForAllWithoutASelection)
{
    execute("UPDATE members SET lname='Kohen' WHERE id=7");
    Dialog::answerNextModal(IDYES);
    pane->pressButton(CBkReceiptsDlg::UpdateFromMembers);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Accounting", "UPDATE_ALL_RECEIPTS"));
    // Receipts 1 and 3 belong to member 7 and get the new name, while the guest's name stays.
    // Receipt 3 changes although the status boxes hide it, so "all" goes beyond the rows on
    // screen.
    EXPECT_EQ(text("SELECT group_concat(lname) FROM receipts"), "Kohen,Guest,Kohen");
}

TEST_F(CBkReceiptsDlgTest, AHastyEnterNeitherFlagsNorRewritesNames)
{
    // The member is renamed first, so that names rewritten by mistake would show up as "Kohen".
    execute("UPDATE members SET lname='Kohen' WHERE id=7");
    const struct {
        int button;
        bool selectFirst;
        const char* question;
    } questions[] = {
        {CBkReceiptsDlg::UpdateFromMembers, false, "UPDATE_ALL_RECEIPTS"}, // first: nothing is selected yet
        {CBkReceiptsDlg::FlagPrinted, true, "FLAG_RECEIPTS"},
        {CBkReceiptsDlg::UpdateFromMembers, true, "UPDATE_SELECTED_RECEIPTS"},
    };
    for (const auto& question : questions) {
        SCOPED_TRACE(question.question);
        if (question.selectFirst)
            select(rowOfId(1));
        // The helper presses Enter at the question and gives back the text it found there and the
        // answer that resulted. The answer must be "No", so a key pressed too early changes
        // nothing.
        const auto [asked, answer] = enterAtTheQuestion([&] { pane->pressButton(question.button); });
        EXPECT_EQ(asked, Translate("Accounting", question.question));
        EXPECT_EQ(answer, IDNO);
        // This is the state from before the press: just receipt 3 is printed, and the names are
        // the old ones.
        EXPECT_EQ(text("SELECT group_concat(printed) FROM receipts"), "0,0,1");
        EXPECT_EQ(text("SELECT group_concat(lname) FROM receipts"), "Cohen,Guest,Cohen");
    }
}

TEST_F(CBkReceiptsDlgTest, APaymentsReceiptPrintsThroughThisTab)
{
    window->tabs()->SetCurSel(BkPanePayments);
    // The tab's handler is called directly after the tab is set, so the payments pane is the
    // current one while the receipts pane prints.
    window->OnTabChanged(BkPanePayments);
    const QStringList pages = printed([this] { PrintReceiptThroughPane(window->createdPane(BkPaneReceipts), 2); });
    ASSERT_EQ(pages.size(), 1);
    // The number is printed with leading zeros to six digits, so receipt 2 reads "000002".
    EXPECT_TRUE(pages[0].contains("000002"));
    // Printing from the other tab must also mark the receipt as printed, just as printing from its
    // own tab does.
    EXPECT_EQ(scalar("SELECT printed FROM receipts WHERE id=2"), 1);
}

// The dates read as the user writes dates, in either language, and sort by
// the day: "31/12/2023" comes last as text but first as a date.
TEST_F(CBkReceiptsDlgTest, DatesShowInTheUsersFormatAndSortByTheirDay)
{
    // Receipt 4 is cancelled but not printed, so one press on "cancelled" lists it and receipt 3
    // stays out. Its issuing date lies before those of the others.
    execute("INSERT INTO receipts (id, member_id, credit_ids, amount, date, lname, fname, is_donation, printed, "
            "cancelled, cancel_date) VALUES (4, 7, '', 5, '2023-12-31', 'Cohen', 'Moshe', 0, 0, 1, '2024-01-02')");
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew) {
            useHebrew();
            // The window is opened again so that its texts are built in Hebrew. That also sets the
            // status boxes back, and the press that follows has the same effect in both rounds.
            openWindow();
        }
        pane->pressButton(CBkReceiptsDlg::ShowCancelled);
        EXPECT_EQ(pane->grid()->GetItemText(rowOfId(4), CBkReceiptsDlg::ColIssuingDate), "31/12/2023");
        EXPECT_EQ(pane->grid()->GetItemText(rowOfId(4), CBkReceiptsDlg::ColCancelDate), "02/01/2024");
        // A receipt that was never cancelled has no date to format, and its cell must be empty.
        EXPECT_EQ(pane->grid()->GetItemText(rowOfId(1), CBkReceiptsDlg::ColCancelDate), "");
        // The sort is ascending by issuing date, which puts the receipt of 31 December 2023 ahead
        // of the one of 1 February 2024.
        pane->grid()->SetSortLevel(0, CBkReceiptsDlg::ColIssuingDate, true);
        pane->grid()->Resort();
        EXPECT_EQ(column(0), (QStringList {"4", "1", "2"}));
    }
}

// Without the tax authority's address on this computer a report can only
// fail: the report buttons rest and say why, the receipts keep waiting.
TEST_F(CBkReceiptsDlgTest, WithoutOnlineReportingTheReportButtonsRest)
{
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        for (const bool setUp : {true, false}) {
            setOnlineReporting(setUp);
            // A new window is opened for each setting, so that the pane starts from the profile
            // just written.
            openWindow();
            // Receipt 2 is waiting and selected, so both report buttons would be enabled if the
            // profile allowed it. Whatever disables them here is the missing address alone.
            select(rowOfId(2));
            EXPECT_EQ(pane->grid()->GetItemData(rowOfId(2), CBkReceiptsDlg::ColTaxReported), WaitsForReporting);
            EXPECT_EQ(pane->IsDlgItemEnabled(CBkReceiptsDlg::ReportAll), setUp);
            EXPECT_EQ(pane->IsDlgItemEnabled(CBkReceiptsDlg::ReportSelected), setUp);
            for (int id : {CBkReceiptsDlg::ReportAll, CBkReceiptsDlg::ReportSelected})
                EXPECT_EQ(pane->item(id)->toolTip(),
                    setUp ? QString() : Translate("Settings", "ITA_TAX_STATUS_NOT_SET_UP"));
        }
    }
}

// Paper makes a receipt a copy, which leaves the list of originals: the tab
// says where it went, below the box that shows copies and clear of the
// bookkeeping's tabs, and says nothing when it stays listed.
TEST_F(CBkReceiptsDlgTest, APrintedReceiptThatLeavesTheListIsAccountedFor)
{
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        // The first round leaves both receipts marked as printed. They are made originals again
        // before the window is opened for the next language.
        execute("UPDATE receipts SET printed=0 WHERE id IN (1, 2)");
        openWindow();
        window->show();
        select(rowOfId(2));
        // Exactly one page proves that the receipt was really printed, so what follows is the
        // result of printing.
        ASSERT_EQ(printed([this] { pane->pressButton(CBkReceiptsDlg::PrintSelected); }).size(), 1);
        EXPECT_EQ(column(0), (QStringList {"1"}));
        EXPECT_EQ(memberballoons::at(*pane, CBkReceiptsDlg::ShowPrinted),
            Translate("Accounting", "PRINTED_RECEIPTS_ARE_COPIES"));
        // The quoted name is held whole by no-break spaces.
        EXPECT_TRUE(Translate("Accounting", "PRINTED_RECEIPTS_ARE_COPIES")
                        .replace(QChar::Nbsp, u' ')
                        .contains(pane->item(CBkReceiptsDlg::ShowPrinted)->property("text").toString()))
            << "it names the box as the tab shows it";
        // The balloon is still open here, because its position is checked as well as its text. It
        // may not cover the tabs.
        expectTheTabsFree(*window, *pane->item(CBkReceiptsDlg::ShowPrinted));
        closeBalloons();

        // With copies shown too, receipt 1 stays in the list after printing, so there is nothing
        // to explain.
        pane->pressButton(CBkReceiptsDlg::ShowPrinted);
        select(rowOfId(1));
        ASSERT_EQ(printed([this] { pane->pressButton(CBkReceiptsDlg::PrintSelected); }).size(), 1);
        // The mark in the database shows that receipt 1 did become a copy. The missing balloon is
        // then a choice and not a sign that nothing was printed.
        EXPECT_EQ(scalar("SELECT printed FROM receipts WHERE id=1"), 1);
        EXPECT_EQ(balloonText(), QString()) << "still listed, as a copy";
    }
}

TEST_F(CBkReceiptsDlgTest, ANumberNoReceiptHasOpensNoPreview)
{
    // The queued answer carries the text typed into the question. No receipt has the number 99.
    Dialog::answerNextModal(IDOK, "99");
    pane->pressButton(CBkReceiptsDlg::PrintByNumber);
    // The question for the number is the last text shown, so no other message came after it.
    EXPECT_EQ(Dialog::lastShownText(), Translate("Accounting", "CHOOSE_RECEIPT_NO"));
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    // The print mode must remain the one for the list. A mode left at a single receipt could
    // affect the next print.
    EXPECT_EQ(pane->printMode(), CBkReceiptsDlg::PrintMode::List);
    EXPECT_EQ(pane->printPreview(), nullptr);
}

} // namespace
