// The transfers pane and the transfer entry on a real data file: what the
// entry refuses and stores, the comments it remembers and forgets, and the
// pane's rows, deletion, printout and export.
#include "BalloonOnScreen.h"
#include "BookkeepingFixture.h"
#include "PaneOutput.h"

#include "bookkeeping/CBkAddTransferDlg.h"
#include "bookkeeping/CBkTransfersDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "calendar/LocalClock.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/CACEdit.h"
#include "ui/CEditDate.h"
#include "ui/CTabST.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace {

// Each test starts from three stored transfers, a fixed day and an open transfers pane, then works
// either the entry dialog or the pane and checks the screen and the database against each other.
// Entries are opened without blocking, so a test can press a button and look at the dialog
// afterwards. Balloons carry the refusals, while the pane's delete question and error message are
// modal and need an answer queued before the button is pressed.
class TransfersTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        // The tests compare literal English texts, so the language is loaded before any window is
        // built.
        LoadLanguageFile(program.file("Languages/English.xml"));
        // The entry proposes today's date, so a fixed day makes stored dates and the Hebrew date
        // predictable.
        LocalClock::setToday(QDate(2024, 3, 5));
        execute("INSERT INTO bank_accounts (id, name) VALUES (4, 'Building fund'), (5, 'Savings')");
        // One transfer lies in 2024, one has no date and one lies in 2023, so a 2024 period lists
        // just the first. They take ids 1 to 3, and the first transfer a test stores becomes 4.
        execute("INSERT INTO transfers (id, source_bank, dest_bank, amount, date, comment, reference) VALUES "
                "(1, -1, 4, 1000, '2024-02-01', 'Deposit', '77'), (2, 4, 5, 250.5, '', '', ''), "
                "(3, 5, -1, 80, '2023-06-01', '', '')");
        // Opened after the inserts, so the pane's first listing already holds the three rows.
        window = bookkeepingOn(BkPaneTransfers);
        pane = qobject_cast<CBkTransfersDlg*>(window->pane(BkPaneTransfers));
        ASSERT_NE(pane, nullptr);
    }
    void TearDown() override
    {
        Dialog::clearPreAnswers();
        window.reset();
        // The fixed day is shared by the whole program and must not reach the next test.
        LocalClock::setToday(QDate());
        BookkeepingFixture::TearDown();
    }
    // Id 0 opens a new entry, any other id edits that transfer. The id is set before Create so
    // that it is there when the dialog fills its fields.
    std::unique_ptr<CBkAddTransferDlg> open(int transferId = 0)
    {
        auto dialog = std::make_unique<CBkAddTransferDlg>(pane, db());
        dialog->mTransferId = transferId;
        dialog->Create();
        return dialog;
    }
    // Accounts are chosen by the id kept as item data, so their displayed names do not matter.
    static void chooseAccounts(CBkAddTransferDlg& dialog, int source, int dest)
    {
        for (auto [id, account] : {std::pair {CBkAddTransferDlg::SourceAccount, source}, {CBkAddTransferDlg::DestAccount, dest}}) {
            auto* combo = qobject_cast<QComboBox*>(dialog.item(id));
            combo->setCurrentIndex(combo->findData(account));
        }
    }
    // The period typed into the pane's date edits, as a user would.
    void setPeriod(CivilDate from, CivilDate to)
    {
        // The period filter is switched on first, so the dates typed next are the ones that count.
        pane->pressButton(CBkListPane::FilterDates);
        for (auto [id, date] : {std::pair {int(CBkListPane::FromDate), from}, {int(CBkListPane::ToDate), to}}) {
            auto* edit = static_cast<CEditDate*>(pane->item(id));
            edit->SetDate(date.day, date.month, date.year);
            // Setting the date is not the same as leaving the field, so the focus change is sent
            // by hand for each edit.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &out);
        }
    }
    // Finds the grid row showing a transfer, or -1 when it is not listed. Ask again after each
    // change of the list, since rows can move.
    int rowOf(int id) const
    {
        for (int row = 1; row < pane->grid()->GetRowCount(); ++row)
            if (pane->grid()->GetItemText(row, CBkTransfersDlg::ColId).toInt() == id)
                return row;
        return -1;
    }
    // Emits the grid's selection signal itself, so the pane learns of the choice as it would from
    // a click.
    void select(int row)
    {
        pane->grid()->SetFocusCell(row, 1);
        emit pane->grid()->cellSelectionChanged(row, 1);
    }
    // Gives the transfers the test itself stored, in id order and joined by ';'. `columns` is an
    // SQL expression. If it comes out NULL for a row, group_concat leaves that row out.
    QString transfers(const QString& columns)
    {
        return text(QStringLiteral("SELECT group_concat(r, ';') FROM (SELECT %1 AS r FROM transfers WHERE id>3 ORDER BY id)").arg(columns));
    }
    // Reads the completer's full model and not its filtered matches, so text already typed does
    // not shorten the result.
    static QStringList suggestions(QWidget* edit)
    {
        const QAbstractItemModel* model = static_cast<CACEdit*>(edit)->suggestions()->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 0).data().toString();
        return texts;
    }

    std::unique_ptr<CBookKeepingDlg> window;
    // Owned by the window, and valid only until TearDown resets it.
    CBkTransfersDlg* pane = nullptr;
};

// In English the Hebrew date is written as lists and prints write it, and
// a Hebrew date typed that way moves the civil date.
TEST_F(TransfersTest, InEnglishTheHebrewDateIsInEnglishAndTypedSo)
{
    auto dialog = open();
    auto* hebrew = qobject_cast<QLineEdit*>(dialog->item(CBkAddTransferDlg::HebrewDateEdit));
    EXPECT_EQ(hebrew->text(), QStringLiteral("25th in Adar A, year 5784"));
    // Selecting everything makes the typed date replace the old one.
    hebrew->selectAll();
    QTest::keyClicks(hebrew, QStringLiteral("1st in Nisan, year 5784"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason); // the user leaves the field
    QApplication::sendEvent(hebrew, &out);
    EXPECT_EQ(dialog->GetDlgItemText(CBkAddTransferDlg::CivilDateEdit), QStringLiteral("09/04/2024"));
    // Leaving the field writes the date back in the same wording it was typed in.
    EXPECT_EQ(hebrew->text(), QStringLiteral("1st in Nisan, year 5784"));
}

TEST_F(TransfersTest, TheEntryRefusesNoAmountBeforeTheSameAccountTwice)
{
    struct Case {
        const char* amount;
        int source;
        int dest;
        const char* refusal; // null: stored
    };
    // The first case breaks both rules and must name the amount, which fixes the order of the
    // checks. 0.01 is the smallest amount taken, 0.009 is refused, and "100+50" is stored as its
    // sum, 150.
    const Case cases[] = {
        {"0", -1, -1, "ERROR_AMOUNT_BELOW_A_CENT"}, {"", -1, 4, "ERROR_AMOUNT_BELOW_A_CENT"},
        {"-3", -1, 4, "ERROR_AMOUNT_BELOW_A_CENT"}, {"0.009", -1, 4, "ERROR_AMOUNT_BELOW_A_CENT"}, {"10", -1, -1, "ERROR_TRANSFER_IDENTICAL_ACCOUNTS"},
        {"10", 4, 4, "ERROR_TRANSFER_IDENTICAL_ACCOUNTS"}, {"0.01", -1, 4, nullptr}, {"100+50", 4, 5, nullptr}};
    for (const Case& c : cases) {
        // A balloon left from the previous case would be read as this one's answer.
        closeBalloons();
        auto dialog = open();
        chooseAccounts(*dialog, c.source, c.dest);
        dialog->SetDlgItemText(CBkAddTransferDlg::Amount, QString::fromLatin1(c.amount));
        dialog->pressButton(IDOK);
        EXPECT_EQ(dialog->isEnded(), c.refusal == nullptr) << c.amount;
        EXPECT_EQ(balloonText(), c.refusal ? Translate("Accounting", c.refusal) : QString()) << c.amount;
        if (c.refusal && std::string(c.refusal) == "ERROR_AMOUNT_BELOW_A_CENT")
            EXPECT_EQ(BalloonTextAt(dialog->item(CBkAddTransferDlg::Amount)), balloonText()) << "at the amount field: " << c.amount;
    }
    // Only the last two cases were stored, dated with the fixed day, so the refused ones left no
    // row.
    EXPECT_EQ(transfers("amount || '|' || source_bank || '|' || dest_bank || '|' || date"),
        "0.01|-1|4|2024-03-05;150.0|4|5|2024-03-05");
    // Transfer 4 is the 0.01 one. The pane lists it without being refreshed by the test.
    const int deposit = rowOf(4);
    ASSERT_GE(deposit, 1);
    EXPECT_EQ(pane->grid()->GetItemText(deposit, CBkTransfersDlg::ColSource), "- Default account (cash box) -");
    EXPECT_EQ(pane->grid()->GetItemText(deposit, CBkTransfersDlg::ColDest), "Building fund");
    // The balance depends on transfers, so storing one must mark its pane as out of date.
    EXPECT_TRUE(window->refreshTable().IsFlagged(TransfersChanged, BkPaneBalance));
}

TEST_F(TransfersTest, AddClearsAmountCommentAndReferenceAndKeepsDateAndAccounts)
{
    auto dialog = open();
    chooseAccounts(*dialog, 4, 5);
    dialog->SetDlgItemText(CBkAddTransferDlg::Amount, "20");
    dialog->SetDlgItemText(CBkAddTransferDlg::Comment, "Monthly 'savings'");
    dialog->SetDlgItemText(CBkAddTransferDlg::Reference, "A-1");
    // Add stores the transfer and leaves the entry open for the next one, whereas OK ends it.
    dialog->pressButton(CBkAddTransferDlg::Add);
    for (int id : {CBkAddTransferDlg::Amount, CBkAddTransferDlg::Comment, CBkAddTransferDlg::Reference})
        EXPECT_EQ(dialog->GetDlgItemText(id), "");
    EXPECT_EQ(qobject_cast<QComboBox*>(dialog->item(CBkAddTransferDlg::SourceAccount))->currentData().toInt(), 4);
    EXPECT_EQ(qobject_cast<QComboBox*>(dialog->item(CBkAddTransferDlg::DestAccount))->currentData().toInt(), 5);
    dialog->SetDlgItemText(CBkAddTransferDlg::Amount, "30");
    dialog->pressButton(CBkAddTransferDlg::Add);
    // The empty parts of the second row show that the cleared fields were really stored empty. The
    // apostrophes in the first comment come through unchanged.
    EXPECT_EQ(transfers("amount || '|' || comment || '|' || reference"), "20.0|Monthly 'savings'|A-1;30.0||");
    // The second transfer had no comment, and an empty one is not remembered.
    EXPECT_EQ(text("SELECT group_concat(text) FROM comments_history"), "Monthly 'savings'");

    // Transfer 4 is the first one stored above. When editing, Add is disabled and OK changes the
    // row itself.
    auto edited = open(4);
    EXPECT_EQ(edited->windowTitle(), Translate("Accounting", "UPDATE_TRANSFER"));
    EXPECT_FALSE(edited->IsDlgItemEnabled(CBkAddTransferDlg::Add));
    EXPECT_EQ(edited->GetDlgItemText(CBkAddTransferDlg::Comment), "Monthly 'savings'");
    edited->SetDlgItemText(CBkAddTransferDlg::Amount, "25");
    edited->pressButton(IDOK);
    EXPECT_EQ(text("SELECT amount FROM transfers WHERE id=4"), "25.0");
}

TEST_F(TransfersTest, ACommentIsOfferedNextTimeUntilDeleteForgetsIt)
{
    {
        // This entry is closed and destroyed before the next one opens, so the comment can only
        // come back from the stored history.
        auto dialog = open();
        chooseAccounts(*dialog, -1, 4);
        dialog->SetDlgItemText(CBkAddTransferDlg::Amount, "5");
        dialog->SetDlgItemText(CBkAddTransferDlg::Comment, "Sunday's cash");
        dialog->pressButton(IDOK);
    }
    auto dialog = open();
    auto* comment = static_cast<CACEdit*>(dialog->item(CBkAddTransferDlg::Comment));
    EXPECT_EQ(suggestions(comment), (QStringList {"Sunday's cash"}));
    // The suggestion list pops up only for a visible field that has the focus.
    dialog->show();
    comment->setFocus();
    QTest::keyClicks(comment, "Sun");
    QAbstractItemView* list = comment->suggestions()->popup();
    ASSERT_TRUE(list->isVisible());
    // Delete acts on the highlighted suggestion, so one is highlighted first and the key goes to
    // the list, not the edit.
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(suggestions(comment), QStringList());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM comments_history"), 0);
    EXPECT_EQ(dialog->GetDlgItemText(CBkAddTransferDlg::Comment), "Sun") << "Delete removed the suggestion, not text";
}

TEST_F(TransfersTest, ATransferThatIsGoneIsNotReportedSaved)
{
    // No transfer has id 42. An UPDATE that matches no row is no error to SQLite, so the entry has
    // to notice that nothing was changed.
    auto dialog = open(42);
    chooseAccounts(*dialog, -1, 4);
    dialog->SetDlgItemText(CBkAddTransferDlg::Amount, "5");
    dialog->pressButton(IDOK);
    EXPECT_FALSE(dialog->isEnded());
    EXPECT_EQ(balloonText(), Translate("Global", "DB_ACCESS_ERROR"));
}

TEST_F(TransfersTest, AFailedTransferLeavesNoCommentSuggestionBehind)
{
    // Makes every insert into transfers fail, while the comments table still accepts writes.
    execute("CREATE TRIGGER refuse_transfers BEFORE INSERT ON transfers BEGIN SELECT RAISE(ABORT, 'full'); END");
    auto dialog = open();
    chooseAccounts(*dialog, -1, 4);
    dialog->SetDlgItemText(CBkAddTransferDlg::Amount, "5");
    dialog->SetDlgItemText(CBkAddTransferDlg::Comment, "Never moved");
    dialog->pressButton(IDOK);
    EXPECT_FALSE(dialog->isEnded());
    EXPECT_EQ(balloonText(), Translate("Global", "DB_ACCESS_ERROR"));
    // The comment and its transfer are kept or dropped together.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM comments_history"), 0);
    EXPECT_EQ(suggestions(dialog->item(CBkAddTransferDlg::Comment)), QStringList());
    // A transaction left open after the failure would swallow later writes.
    EXPECT_FALSE(db()->InTransaction());
}

TEST_F(TransfersTest, ThePaneListsThePeriodAndDeletesAfterAsking)
{
    setPeriod(CivilDate(1, 1, 2024), CivilDate(31, 12, 2024));
    pane->pressButton(CBkListPane::AllDates);
    CGridCtrl* g = pane->grid();
    // The heading row and all three transfers, whatever their dates.
    ASSERT_EQ(g->GetRowCount(), 4);
    EXPECT_EQ(g->GetItemText(rowOf(2), CBkTransfersDlg::ColDate), "");
    EXPECT_EQ(g->GetItemText(rowOf(3), CBkTransfersDlg::ColDest), "- Default account (cash box) -");
    EXPECT_EQ(g->GetItemText(rowOf(1), CBkTransfersDlg::ColDate), "01/02/2024");
    pane->pressButton(CBkListPane::FilterDates);
    // The heading and transfer 1. A transfer without a date is in no period.
    EXPECT_EQ(g->GetRowCount(), 2);

    pane->pressButton(CBkListPane::AllDates);
    select(rowOf(3));
    EXPECT_TRUE(pane->IsDlgItemEnabled(CBkTransfersDlg::DeleteTransfer));
    Dialog::answerNextModal(IDNO);
    pane->pressButton(CBkTransfersDlg::DeleteTransfer);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM transfers"), 3);
    Dialog::answerNextModal(IDYES);
    pane->pressButton(CBkTransfersDlg::DeleteTransfer);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM transfers"), 2);
    EXPECT_EQ(rowOf(3), -1);
    // The deleted row took the selection with it, so there is nothing left to delete.
    EXPECT_FALSE(pane->IsDlgItemEnabled(CBkTransfersDlg::DeleteTransfer));

    execute("CREATE TRIGGER keep_transfers BEFORE DELETE ON transfers BEGIN SELECT RAISE(ABORT, 'locked'); END");
    select(rowOf(2));
    // Two answers are queued in the order they are used: Yes to the question, then OK to the error
    // message.
    Dialog::answerNextModal(IDYES);
    Dialog::answerNextModal(IDOK);
    pane->pressButton(CBkTransfersDlg::DeleteTransfer);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_ACCESS_ERROR"));
    EXPECT_GE(rowOf(2), 1) << "a failed delete keeps the row";
}

TEST_F(TransfersTest, TheListPrintsItsPeriodWithoutASumAndExportsItsRows)
{
    setPeriod(CivilDate(1, 1, 2024), CivilDate(31, 12, 2024));
    const QStringList pages = testsupport::PrintedPages(pane, data.file("transfers.pdf"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QRegularExpression("Transfers and Deposits Report \\(\\d\\d/\\d\\d/\\d{4} - "))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("Building fund"));
    // Transfers only move money between accounts, so the list has no sum.
    EXPECT_FALSE(pages[0].contains("Total:"));

    const QString path = data.file("transfers.csv");
    QString proposed;
    // Set up before the button is pressed, because the export dialog is modal. The proposed name
    // is written to `proposed` during that press.
    testsupport::AnswerExportDialog(path, &proposed);
    pane->pressButton(CBkListPane::Export);
    EXPECT_TRUE(testsupport::OffersThePrintsName(proposed, "TRANSFERS_REPORT"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(csv.contains("\"Transfer No.\"")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("1000")) << csv.toStdString();
    // 250.5 belongs to the transfer without a date.
    EXPECT_FALSE(csv.contains("250.5")) << "outside the period";
}

} // namespace
