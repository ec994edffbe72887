// The payment entry on a real data file, driven through its controls: the
// means and their panes, cheque lines and splits, the payer, the balloons,
// and a failed save that keeps the form and doubles nothing on retry.
#include "BookkeepingFixture.h"
#include "StepsInModal.h"

#include "bookkeeping/CBkAddCreditCheckDlg.h"
#include "bookkeeping/CBkAddCreditCreditDetailsDlg.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkAddCreditSplitDlg.h"
#include "bookkeeping/CBkAddCreditWireTransferDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/PaymentMeans.h"
#include "calendar/LocalClock.h"
#include "ui/TypedHebrewDate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

namespace {

// Gives each test member 7, bank account 4 and a fixed today. The dialogs are created but mostly
// not shown, and the tests work their controls directly.
class CBkAddCreditDlgTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        // A new payment takes today as its date, so a fixed day makes the stored date predictable:
        // the cash test expects 2024-03-05.
        LocalClock::setToday(QDate(2024, 3, 5));
        execute("INSERT INTO members (id, fname, lname, mname, prefix, suffix, deleted, dead) VALUES "
                "(7, 'Moshe', 'Cohen', 'A.', 'Mr.', '', 0, 0)");
        execute("INSERT INTO bank_accounts (id, name) VALUES (4, 'Building fund')");
    }
    void TearDown() override
    {
        // The day is set through a static call and would outlast this test, so it is taken back
        // before the fixture closes the file.
        LocalClock::setToday(QDate());
        BookkeepingFixture::TearDown();
    }
    // Opens a new payment of member 7 by default. To edit, a test passes the id of the credit and
    // -1 for the member, which stands for no payer chosen. Both ids are set before Create, which
    // fills the fields from them.
    std::unique_ptr<CBkAddCreditDlg> open(int memberId = 7, int creditId = 0)
    {
        auto dialog = std::make_unique<CBkAddCreditDlg>(nullptr, &app->database);
        dialog->m_memberId = memberId;
        dialog->m_creditId = creditId;
        dialog->Create();
        return dialog;
    }
    static void chooseMeans(CBkAddCreditDlg& dialog, int code)
    {
        auto* combo = qobject_cast<QComboBox*>(dialog.item(CBkAddCreditDlg::Means));
        // Chosen by code and not by position in the list. The signal is emitted by hand because Qt
        // sends activated only for a user's own choice, and the panes change in answer to it.
        combo->setCurrentIndex(combo->findData(code));
        emit combo->activated(combo->currentIndex());
    }
    // Joins one SQL expression per credit with ";" in id order, so a test can compare the whole
    // table at once. The inner query does the sorting, since group_concat follows the order in
    // which rows reach it. A row whose expression is NULL drops out of the result, so a column
    // that may be NULL needs ifnull.
    QString credits(const QString& columns)
    {
        return text(
            QStringLiteral("SELECT group_concat(r, ';') FROM (SELECT %1 AS r FROM credits ORDER BY id)").arg(columns));
    }
};

TEST_F(CBkAddCreditDlgTest, ACashPaymentIsSavedAndTheAccountRemembered)
{
    app->settings.Auto_Issue_Receipt = false;
    auto dialog = open();
    EXPECT_EQ(dialog->GetDlgItemText(CBkAddCreditDlg::LastName), "Cohen");
    // The payer was given by the caller, so the id cannot be typed over.
    EXPECT_TRUE(qobject_cast<QLineEdit*>(dialog->item(CBkAddCreditDlg::MemberIdEdit))->isReadOnly());
    dialog->SetDlgItemText(CBkAddCreditDlg::Amount, "100");
    auto* account = qobject_cast<QComboBox*>(dialog->item(CBkAddCreditDlg::Account));
    account->setCurrentIndex(account->findData(4));
    dialog->pressButton(IDOK);
    EXPECT_TRUE(dialog->isEnded());
    EXPECT_TRUE(dialog->m_saved);
    // A payment of one row is its own main row, so main_id equals id. With the receipt setting
    // off, receipt_id stays NULL.
    EXPECT_EQ(credits("id || '|' || main_id || '|' || amount || '|' || bank_id || '|' || date || '|' || "
                      "ifnull(receipt_id, 'NULL')"),
        "1|1|100.0|4|2024-03-05|NULL");
    // Saving makes the chosen account the default one in the settings.
    EXPECT_EQ(app->settings.DefaultAccountId, 4);
    EXPECT_FALSE(app->settings.Auto_Issue_Receipt);
}

// One dialog goes through both amounts: the refusal of zero leaves it open with nothing written,
// and the negative amount is then saved from the same form.
TEST_F(CBkAddCreditDlgTest, AZeroAmountIsRefusedWithABalloonAndANegativeOneGetsNoReceipt)
{
    app->settings.Auto_Issue_Receipt = true;
    auto dialog = open();
    dialog->SetDlgItemText(CBkAddCreditDlg::Amount, "0");
    dialog->pressButton(IDOK);
    EXPECT_FALSE(dialog->isEnded());
    EXPECT_EQ(balloonText(), Translate("Accounting", "ERROR_ZERO_AMOUNT"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM credits"), 0);

    dialog->SetDlgItemText(CBkAddCreditDlg::Amount, "-50");
    // The setting asks for receipts, but a negative amount disables the box as soon as it is
    // typed.
    EXPECT_FALSE(dialog->IsDlgItemEnabled(CBkAddCreditDlg::IssueReceipt));
    // The notice that no receipt is issued is modal, so its answer is queued before OK is pressed.
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(IDOK);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Accounting", "NO_RECEIPT_BELOW_ZERO"));
    EXPECT_EQ(credits("amount || '|' || ifnull(receipt_id, 'NULL')"), "-50.0|NULL");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM receipts"), 0);
}

TEST_F(CBkAddCreditDlgTest, ChequeLinesFollowTheLineBeforeAndSaveAsOneGroupWithItsReceipt)
{
    app->settings.Auto_Issue_Receipt = true;
    auto dialog = open();
    // Typed before the means changes, because the first cheque line takes its amount from this
    // field.
    dialog->SetDlgItemText(CBkAddCreditDlg::Amount, "180");
    chooseMeans(*dialog, MeansCheque);
    ASSERT_TRUE(dialog->isChequeListShown());
    // Each cheque line has an amount of its own, so the single field goes away. The dialog itself
    // is not shown here, and isVisibleTo tells whether the field would be visible if it were.
    EXPECT_FALSE(dialog->item(CBkAddCreditDlg::Amount)->isVisibleTo(dialog.get()));
    EXPECT_TRUE(dialog->item(CBkAddCreditDlg::SplitCheques)->isVisibleTo(dialog.get()));
    CBkAddCreditCheckDlg* first = dialog->chequeLines().front();
    EXPECT_EQ(first->amountText(), "180");
    first->setNumber("000123");
    first->setBank("12");
    first->setDate(CivilDate(31, 1, 2024));
    first->addLineButton()->click();
    // Runs the events queued by the click before the lines are counted.
    QApplication::processEvents();
    ASSERT_EQ(dialog->chequeLines().size(), 2u);
    CBkAddCreditCheckDlg* second = dialog->chequeLines().back();
    // The next number keeps the width of the one before, zeros included: 000123 is followed by
    // 000124.
    EXPECT_EQ(second->number(), "000124");
    EXPECT_EQ(second->bank(), "12");
    EXPECT_EQ(second->amountText(), "180");
    ASSERT_TRUE(second->date());
    // A month after 31 January has no 31st day, so the date falls on the last day of February,
    // which is the 29th in 2024.
    EXPECT_EQ(*second->date(), CivilDate(29, 2, 2024));
    dialog->pressButton(IDOK);
    // Both cheques carry main_id 1, the id of the first, and the same receipt number. The single
    // receipt lists both ids and their sum, 180 + 180 = 360.
    EXPECT_EQ(
        credits("id || '|' || main_id || '|' || amount || '|' || reference || '|' || pay_date || '|' || receipt_id"),
        "1|1|180.0|000123|2024-01-31|1;2|1|180.0|000124|2024-02-29|1");
    EXPECT_EQ(text("SELECT credit_ids || ' ' || amount FROM receipts"), "1,2 360.0");
}

// "+" pressed again and again on one row adds the cheques that follow it:
// each new one a month after the one added before it, as its number follows
// on, and the payment stores each cheque on its own day.
TEST_F(CBkAddCreditDlgTest, PlusPressedAgainOnOneRowDatesEachNewChequeAMonthOn)
{
    app->settings.Auto_Issue_Receipt = false;
    auto dialog = open();
    dialog->SetDlgItemText(CBkAddCreditDlg::Amount, "100");
    chooseMeans(*dialog, MeansCheque);
    CBkAddCreditCheckDlg* first = dialog->chequeLines().front();
    first->setNumber("500");
    first->setDate(CivilDate(31, 1, 2024));
    for (int press = 0; press < 3; ++press) {
        // All presses go to the first row, so the new cheques must take their number and date from
        // the latest cheque and not from the row pressed.
        first->addLineButton()->click();
        QApplication::processEvents();
    }
    ASSERT_EQ(dialog->chequeLines().size(), 4u);
    QStringList shown;
    for (const CBkAddCreditCheckDlg* line : dialog->chequeLines())
        shown << line->number() + u' ' + (line->date() ? QString::number(line->date()->month) : QStringLiteral("-"));
    EXPECT_EQ(shown.join(u';').toStdString(), "500 1;501 2;502 3;503 4") << "in order on the screen";
    dialog->pressButton(IDOK);
    ASSERT_TRUE(dialog->isEnded());
    // Each date is counted from the cheque before it. 31 January becomes 29 February, and from
    // there the 29th is kept: 29 March and 29 April, not the 31st and the 30th.
    EXPECT_EQ(text("SELECT group_concat(reference || ' ' || pay_date, ';') FROM "
                   "(SELECT reference, pay_date FROM credits ORDER BY reference)")
                  .toStdString(),
        "500 2024-01-31;501 2024-02-29;502 2024-03-29;503 2024-04-29");
}

// Instalments are whole units and the first one takes the remainder. 1000.00 in three gives 333
// each with 1 left over, so 334, 333, 333; 100.50 in two gives 50 each with 0.50 left over, so
// 50.50 and 50.00.
TEST_F(CBkAddCreditDlgTest, SplitsPutWholeInstalmentsAMonthApartWithTheRestOnTheFirst)
{
    auto dialog = open();
    chooseMeans(*dialog, MeansCheque);
    dialog->chequeLines().front()->setNumber("7");
    dialog->ApplySplit(Money::fromCents(100000), 3, CivilDate(15, 4, 2024));
    ASSERT_EQ(dialog->chequeLines().size(), 3u);
    QStringList shown;
    for (const CBkAddCreditCheckDlg* line : dialog->chequeLines())
        shown << QStringLiteral("%1 %2 %3").arg(line->amountText(), line->number()).arg(line->date()->month);
    EXPECT_EQ(shown, (QStringList {"334.00 7 4", "333.00 8 5", "333.00 9 6"}));
    // Split again on the same form: the lines already there are reused or dropped, not added to.
    dialog->ApplySplit(Money::fromCents(10050), 2, CivilDate(15, 4, 2024));
    ASSERT_EQ(dialog->chequeLines().size(), 2u) << "the extra line goes";
    EXPECT_EQ(dialog->chequeLines()[0]->amountText(), "50.50");
    EXPECT_EQ(dialog->chequeLines()[1]->amountText(), "50.00");
}

TEST_F(CBkAddCreditDlgTest, TheSplitRefusesAZeroInstalmentOrTooManyPayments)
{
    struct Case {
        const char* total;
        const char* count;
        const char* refusal;
    };
    // From 1 to 120 payments can be asked for, with 0 and 121 just outside. The total must also
    // give each payment at least one whole unit: 2 in three parts would leave instalments of zero.
    // A null refusal marks the case that is accepted.
    const Case cases[] = {{"1000", "0", "SPLIT_COUNT_ERROR"}, {"1000", "121", "SPLIT_COUNT_ERROR"},
        {"2", "3", "SPLIT_AMOUNT_ERROR"}, {"0", "2", "SPLIT_AMOUNT_ERROR"}, {"1000", "120", nullptr}};
    for (const Case& c : cases) {
        // A balloon from the case before would otherwise be read as the answer to this one.
        closeBalloons();
        CBkAddCreditSplitDlg split(nullptr);
        split.Create();
        split.SetDlgItemText(CBkAddCreditSplitDlg::Total, c.total);
        split.SetDlgItemText(CBkAddCreditSplitDlg::Count, c.count);
        split.pressButton(IDOK);
        EXPECT_EQ(split.isEnded(), c.refusal == nullptr) << c.total << "/" << c.count;
        EXPECT_EQ(balloonText(), c.refusal ? Translate("Accounting", c.refusal) : QString())
            << c.total << "/" << c.count;
    }
}

// A first date typed that is no day is never replaced by the payment's:
// OK says so at the field and the split waits for it.
TEST_F(CBkAddCreditDlgTest, TheSplitRefusesAFirstDateThatIsNoDay)
{
    closeBalloons();
    CBkAddCreditSplitDlg split(nullptr);
    // A valid date is set beforehand, so the split would have something to fall back on if it
    // ignored the text typed later.
    split.m_firstDate = CivilDate(1, 4, 2024);
    split.m_firstDateSet = true;
    split.Create();
    split.SetDlgItemText(CBkAddCreditSplitDlg::Total, "1000");
    split.SetDlgItemText(CBkAddCreditSplitDlg::Count, "10");
    auto* hebrew = qobject_cast<QLineEdit*>(split.item(CBkAddCreditSplitDlg::HebrewDateEdit));
    hebrew->setText(QStringLiteral("15 Nisan"));
    // setText does not send editingFinished, which Qt keeps for Enter or leaving the field, so it
    // is emitted here.
    emit hebrew->editingFinished();
    // Closes any balloon raised by the field itself, so that the one read below can come only from
    // pressing OK.
    closeBalloons();
    split.pressButton(IDOK);
    EXPECT_FALSE(split.isEnded());
    EXPECT_EQ(balloonText(), HebrewDateRefusalText(QStringLiteral("15 Nisan")));
}

// Saves three cheques as rows 1 to 3 under main_id 1, then reopens the payment by its main row and
// turns it into cash. Row 1 keeps its id and takes the new amount and means, and rows 2 and 3 go,
// so that no old cheque is left beside the cash.
TEST_F(CBkAddCreditDlgTest, EditingChequesIntoCashKeepsTheMainRowAndDeletesTheOthers)
{
    app->settings.Auto_Issue_Receipt = false;
    {
        auto dialog = open();
        chooseMeans(*dialog, MeansCheque);
        dialog->ApplySplit(Money::fromCents(30000), 3, CivilDate(1, 4, 2024));
        dialog->pressButton(IDOK);
    }
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM credits WHERE main_id=1"), 3);
    // No member is passed: the payer is the one stored with the payment.
    auto edit = open(-1, 1);
    ASSERT_TRUE(edit->isChequeListShown());
    EXPECT_EQ(edit->chequeLines().size(), 3u);
    // Add saves and moves on to a next payment, which has no place while an existing one is
    // edited.
    EXPECT_FALSE(edit->IsDlgItemEnabled(CBkAddCreditDlg::Add));
    chooseMeans(*edit, MeansCash);
    edit->SetDlgItemText(CBkAddCreditDlg::Amount, "250");
    edit->pressButton(IDOK);
    EXPECT_EQ(credits("id || '|' || main_id || '|' || amount || '|' || means"), "1|1|250.0|-1");
}

TEST_F(CBkAddCreditDlgTest, WireAndCardPanesComeWithTheirMeans)
{
    app->settings.Auto_Issue_Receipt = false;
    auto dialog = open();
    chooseMeans(*dialog, MeansWireTransfer);
    ASSERT_TRUE(dialog->wirePane() && dialog->wirePane()->isVisibleTo(dialog.get()));
    // The spaces around the branch are there on purpose: the pane gives back "600", and the same
    // text is stored.
    dialog->wirePane()->setDetails(" 600 ", "", "123");
    // Moving to the card and back hides the wire pane for a while, which must not cost it the
    // details just entered.
    chooseMeans(*dialog, MeansCreditCard);
    EXPECT_FALSE(dialog->wirePane()->isVisibleTo(dialog.get()));
    ASSERT_TRUE(dialog->cardPane()->isVisibleTo(dialog.get()));
    chooseMeans(*dialog, MeansWireTransfer);
    EXPECT_EQ(dialog->wirePane()->branch(), "600") << "the pane keeps its texts";
    dialog->SetDlgItemText(CBkAddCreditDlg::Amount, "10");
    // Unlike OK, Add leaves the entry open after saving and empties it for the next payment.
    dialog->pressButton(CBkAddCreditDlg::Add);
    EXPECT_FALSE(dialog->wirePane()->isVisibleTo(dialog.get())) << "Add starts the next payment in cash";
    EXPECT_EQ(dialog->GetDlgItemText(CBkAddCreditDlg::Amount), "");
    // quote() shows the bank left empty as '', which tells an empty text from NULL.
    EXPECT_EQ(credits("branch || '|' || quote(bank) || '|' || accountno || '|' || means"), "600|''|123|-4");
}

// The refusal must leave both tables as they were: the credit keeps its 100 and its one receipt
// stays.
TEST_F(CBkAddCreditDlgTest, APaymentWithAReceiptIsNotChangedAndTheUserIsTold)
{
    execute("INSERT INTO credits (id, member_id, main_id, amount, means, date, receipt_id) VALUES "
            "(1, 7, 1, 100, -1, '2024-03-01', 1)");
    execute("INSERT INTO receipts (id, member_id, amount, credit_ids) VALUES (1, 7, 100, '1')");
    auto edit = open(-1, 1);
    edit->SetDlgItemText(CBkAddCreditDlg::Amount, "5");
    edit->pressButton(IDOK);
    EXPECT_FALSE(edit->isEnded());
    EXPECT_EQ(balloonText(), Translate("Accounting", "CREDIT_HAS_RECEIPT"));
    EXPECT_EQ(credits("amount"), "100.0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM receipts"), 1);
}

TEST_F(CBkAddCreditDlgTest, AFailedSaveKeepsTheFormAndARetryWritesOnePaymentWithTheFirstReceiptNumber)
{
    app->settings.Auto_Issue_Receipt = true;
    auto dialog = open();
    dialog->SetDlgItemText(CBkAddCreditDlg::Amount, "36");
    dialog->SetDlgItemText(CBkAddCreditDlg::Comment, "Kiddush");
    // Makes every insert into receipts fail, so the save breaks at its receipt. Being temporary,
    // the trigger belongs to this connection and is not written into the data file.
    execute("CREATE TEMP TRIGGER no_receipts BEFORE INSERT ON receipts BEGIN SELECT RAISE(ABORT, 'full'); END");
    dialog->pressButton(IDOK);
    EXPECT_FALSE(dialog->isEnded());
    EXPECT_EQ(balloonText(), Translate("Global", "DB_ACCESS_ERROR"));
    EXPECT_EQ(dialog->GetDlgItemText(CBkAddCreditDlg::Comment), "Kiddush");
    // The payment and its receipt are stored together or not at all, so the failed receipt leaves
    // no credit behind.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM credits"), 0);
    execute("DROP TRIGGER no_receipts");
    dialog->pressButton(IDOK);
    EXPECT_TRUE(dialog->isEnded());
    // The retry gets credit 1 and receipt 1: the failed attempt used up no number.
    EXPECT_EQ(credits("id || '|' || receipt_id"), "1|1");
}

TEST_F(CBkAddCreditDlgTest, AnUnknownMemberIdIsNotTakenAndTheGuestIs)
{
    // 0 is a real member id here, so a check for a chosen payer has to compare with -1 and must
    // not treat 0 as empty.
    execute("INSERT INTO members (id, fname, lname, deleted, dead) VALUES (0, 'Guest', '', 0, 0)");
    auto dialog = open(-1);
    auto* memberId = qobject_cast<QLineEdit*>(dialog->item(CBkAddCreditDlg::MemberIdEdit));
    memberId->setText("999");
    emit memberId->editingFinished();
    // An id that no member has leaves the payer as it was, here still -1.
    EXPECT_EQ(dialog->m_memberId, -1);
    dialog->SetDlgItemText(CBkAddCreditDlg::Amount, "10");
    dialog->pressButton(IDOK);
    EXPECT_FALSE(dialog->isEnded()) << "no payer, nothing saved";
    memberId->setText("0");
    emit memberId->editingFinished();
    EXPECT_EQ(dialog->m_memberId, 0);
    // The amount typed before the refused save is still in the form and is saved now, without
    // being typed again.
    dialog->pressButton(IDOK);
    EXPECT_EQ(credits("member_id || '|' || amount"), "0|10.0");
}

// The entry grows for the cheque rows after it is shown; it stays centred on
// the bookkeeping window it was opened from, whatever rows it grows by.
TEST_F(CBkAddCreditDlgTest, TheEntryStaysCentredOnItsWindowAsItGrowsForCheques)
{
    useHebrew();
    auto window = bookkeepingOn(BkPanePayments);
    window->show();
    // The frame positions compared below can be relied on only once the window is really on the
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* payments = qobject_cast<CBkCreditsDlg*>(window->pane(BkPanePayments));
    QList<QPoint> offCentre;
    QList<int> heights;
    // The first function opens the entry and the second runs while it is open, ending with Cancel
    // so that the modal window closes.
    const bool opened = StepsInModal<CBkAddCreditDlg>([&] { payments->pressButton(CBkCreditsDlg::AddCredit); },
        [&](CBkAddCreditDlg& entry) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&entry));
            // Notes the distance between the two centres and the height at each stage: as opened,
            // with one cheque row, and with two.
            const auto look = [&] {
                offCentre << entry.frameGeometry().center() - window->frameGeometry().center();
                heights << entry.frameGeometry().height();
            };
            look();
            chooseMeans(entry, MeansCheque);
            look();
            entry.chequeLines().front()->addLineButton()->click();
            QApplication::processEvents();
            look();
            entry.pressButton(IDCANCEL);
        });
    ASSERT_TRUE(opened);
    // An ASSERT inside the steps leaves only the lambda, so the count is checked here to make sure
    // that all three looks were taken.
    ASSERT_EQ(heights.size(), 3);
    // The entry must really have grown each time, or staying centred would prove nothing.
    EXPECT_LT(heights[0], heights[1]);
    EXPECT_LT(heights[1], heights[2]);
    // Two pixels are allowed, since windows of odd and even size cannot share an exact centre.
    for (const QPoint& off : offCentre)
        EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();
}

// Tab, Shift+Tab and Enter through the cheque rows, as they stand in the
// window: each row's fields and buttons in reading order, row after row,
// then on to the comment; nothing of a row is left to come after the
// window's buttons, and Enter adds and removes no row on the way.
TEST_F(CBkAddCreditDlgTest, TabAndEnterGoThroughTheChequeRowsInReadingOrder)
{
    useHebrew();
    auto window = bookkeepingOn(BkPanePayments);
    auto* payments = qobject_cast<CBkCreditsDlg*>(window->pane(BkPanePayments));
    // Where the focus stands: the field's name, and the row it belongs to.
    const auto focused = [](CBkAddCreditDlg& entry) {
        // The fields of different cheque rows have the same object names, so the row number,
        // counted from 1, is put in front: "2:bankEdit". A widget outside the rows gives its plain
        // name.
        QWidget* at = QApplication::focusWidget();
        if (!at)
            return QStringLiteral("<none>");
        const auto& lines = entry.chequeLines();
        for (std::size_t row = 0; row < lines.size(); ++row)
            if (lines[row]->isAncestorOf(at))
                return QStringLiteral("%1:%2").arg(row + 1).arg(at->objectName());
        return at->objectName();
    };
    const QStringList row = {"amountEdit", "dateEdit", "numberEdit", "branchEdit", "bankEdit", "accountEdit",
        "addLineButton", "removeLineButton"};
    QStringList forward;
    // Two rows of eight stops each and then the comment make seventeen stops in all.
    for (int line : {1, 2})
        for (const QString& field : row)
            forward << QStringLiteral("%1:%2").arg(line).arg(field);
    forward << "commentEdit";
    QStringList byTab, byShiftTab, byEnter;
    const bool opened = StepsInModal<CBkAddCreditDlg>([&] { payments->pressButton(CBkCreditsDlg::AddCredit); },
        [&](CBkAddCreditDlg& entry) {
            // Key presses below go to the focus widget, and Qt has one only while a window of the
            // application is active.
            QApplication::setActiveWindow(&entry);
            entry.SetDlgItemText(CBkAddCreditDlg::Amount, "180");
            chooseMeans(entry, MeansCheque);
            entry.chequeLines().front()->addLineButton()->click();
            QApplication::processEvents();
            // Records the starting widget and then one stop after each key. Every key goes to the
            // widget that holds the focus at that moment, as a keyboard would send it.
            const auto walk
                = [&](QStringList& seen, int key, Qt::KeyboardModifiers modifiers, QWidget* start, int steps) {
                      start->setFocus(Qt::OtherFocusReason);
                      seen << focused(entry);
                      for (int step = 0; step < steps; ++step) {
                          QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
                          seen << focused(entry);
                      }
                  };
            QWidget* firstAmount = entry.chequeLines().front()->amountEdit();
            // The start is recorded before the first key, so seventeen stops take sixteen steps.
            const int steps = int(forward.size()) - 1;
            walk(byTab, Qt::Key_Tab, Qt::NoModifier, firstAmount, steps);
            // Qt delivers Shift+Tab as Key_Backtab. The walk starts at the comment and has to give
            // the same stops in reverse.
            walk(byShiftTab, Qt::Key_Backtab, Qt::ShiftModifier, entry.item(CBkAddCreditDlg::Comment), steps);
            // over the rows' own buttons too, as over their fields
            walk(byEnter, Qt::Key_Return, Qt::NoModifier, firstAmount, steps);
            entry.pressButton(IDCANCEL);
        });
    ASSERT_TRUE(opened);
    QStringList backward = forward;
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(byTab.join(u' ').toStdString(), forward.join(u' ').toStdString());
    EXPECT_EQ(byShiftTab.join(u' ').toStdString(), backward.join(u' ').toStdString());
    EXPECT_EQ(byEnter.join(u' ').toStdString(), forward.join(u' ').toStdString());
}

// A cheque row typed with Enter between its fields, as the office types a
// row of figures: Enter goes over the row's own buttons as over its fields,
// adding no cheque, and what is saved is the one cheque typed. Space presses
// those buttons: each cheque added from the same row takes the next number
// none of the payment's cheques has, and a row removed leaves the focus on
// the row before it. In both languages, from the payments tab.
TEST_F(CBkAddCreditDlgTest, EnterTypesAChequeRowAndOnlySpacePressesItsButtons)
{
    app->settings.Auto_Issue_Receipt = true;
    // English goes first, because nothing in the loop switches back from Hebrew.
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        // Both passes use the same file, and the checks below read the whole tables.
        execute("DELETE FROM credits; DELETE FROM receipts");
        auto window = bookkeepingOn(BkPanePayments);
        auto* payments = qobject_cast<CBkCreditsDlg*>(window->pane(BkPanePayments));
        QStringList visited;
        const bool typed = StepsInModal<CBkAddCreditDlg>([&] { payments->pressButton(CBkCreditsDlg::AddCredit); },
            [&](CBkAddCreditDlg& entry) {
                QApplication::setActiveWindow(&entry);
                auto* number = qobject_cast<QLineEdit*>(entry.item(CBkAddCreditDlg::MemberIdEdit));
                number->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(number, "7");
                // Leaving the field with Tab is what hands the typed member id over to the entry,
                // as at the office keyboard.
                QTest::keyClick(number, Qt::Key_Tab);
                chooseMeans(entry, MeansCheque);
                CBkAddCreditCheckDlg* row = entry.chequeLines().front();
                row->amountEdit()->setFocus(Qt::TabFocusReason);
                // Whatever amount the row starts with has to go, or the typed digits would be
                // added to it.
                row->amountEdit()->clear();
                // One entry for each press of Enter: an empty text passes over the stop without
                // typing. So "10" lands in the amount, "900" in the number, and the seventh Enter
                // falls on the button that adds a line.
                const QStringList typing = {"10", "", "900", "", "", "", "", "", ""};
                for (const QString& text : typing) {
                    QWidget* at = QApplication::focusWidget();
                    visited << (at ? at->objectName() : QStringLiteral("<none>"));
                    if (!text.isEmpty())
                        QTest::keyClicks(at, text);
                    QTest::keyClick(at, Qt::Key_Return);
                }
                EXPECT_EQ(entry.chequeLines().size(), 1u) << "Enter added no cheque";
                entry.pressButton(IDOK);
            });
        ASSERT_TRUE(typed);
        // With a single row, Enter goes from the add button straight to the comment; the remove
        // button is no stop, though it is one when there are two rows. Only the first eight stops
        // are compared.
        EXPECT_EQ(visited.mid(0, 8).join(u' ').toStdString(),
            "amountEdit dateEdit numberEdit branchEdit bankEdit accountEdit addLineButton commentEdit");
        EXPECT_EQ(credits("amount || '|' || reference"), "10.0|900");
        EXPECT_EQ(text("SELECT amount FROM receipts"), "10.0");

        // The second half opens a new entry in the same window and reads whole tables again.
        execute("DELETE FROM credits; DELETE FROM receipts");
        QStringList numbers;
        const bool pressed = StepsInModal<CBkAddCreditDlg>([&] { payments->pressButton(CBkCreditsDlg::AddCredit); },
            [&](CBkAddCreditDlg& entry) {
                QApplication::setActiveWindow(&entry);
                entry.SetDlgItemText(CBkAddCreditDlg::MemberIdEdit, "7");
                entry.SetDlgItemText(CBkAddCreditDlg::Amount, "10");
                chooseMeans(entry, MeansCheque);
                CBkAddCreditCheckDlg* first = entry.chequeLines().front();
                first->setNumber("900");
                for (int press = 0; press < 3; ++press) {
                    // The focus is put back on the first row's button before each press, so all
                    // three cheques are added from one row.
                    first->addLineButton()->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(first->addLineButton(), Qt::Key_Space);
                    QApplication::processEvents();
                }
                ASSERT_EQ(entry.chequeLines().size(), 4u);
                for (const CBkAddCreditCheckDlg* line : entry.chequeLines())
                    numbers << line->number();
                CBkAddCreditCheckDlg* second = entry.chequeLines()[1];
                second->removeLineButton()->setFocus(Qt::TabFocusReason);
                QTest::keyClick(second->removeLineButton(), Qt::Key_Space);
                QApplication::processEvents();
                ASSERT_EQ(entry.chequeLines().size(), 3u);
                EXPECT_EQ(QApplication::focusWidget(), first->amountEdit()) << "on the row before the one removed";
                entry.pressButton(IDOK);
            });
        ASSERT_TRUE(pressed);
        // Sorted because this check is about each number occurring once, not about the order on
        // the screen.
        numbers.sort();
        EXPECT_EQ(numbers.join(u' ').toStdString(), "900 901 902 903") << "no number twice";
        EXPECT_EQ(text("SELECT group_concat(reference, ' ') FROM (SELECT reference FROM credits ORDER BY reference)"),
            "900 902 903") << "the second row, 901, removed";
        // Three cheques of 10 are left after the removal, and the receipt covers just those.
        EXPECT_EQ(text("SELECT amount FROM receipts"), "30.0");
    }
}

// The wire and card panes, shown for their means, stand between the
// payment's reference and its comment in the Tab order as on screen.
TEST_F(CBkAddCreditDlgTest, TabReachesTheWireAndCardPanesWhereTheyStand)
{
    // Each order starts at the amount, where the focus is placed, and lists the stops Tab must
    // make. The wire pane adds three fields and the card pane one.
    const struct {
        int means;
        QStringList order;
    } cases[] = {
        {MeansWireTransfer, {"amountEdit", "referenceEdit", "branchEdit", "bankEdit", "accountEdit", "commentEdit"}},
        {MeansCreditCard, {"amountEdit", "referenceEdit", "digitsEdit", "commentEdit"}},
    };
    for (const auto& c : cases) {
        auto dialog = open();
        // The focus can be followed only in a window that is shown and active, so this test shows
        // its dialog.
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        chooseMeans(*dialog, c.means);
        dialog->item(CBkAddCreditDlg::Amount)->setFocus(Qt::OtherFocusReason);
        QStringList byTab {QApplication::focusWidget()->objectName()};
        // Starts at 1, as the first stop is the amount, already recorded above.
        for (qsizetype step = 1; step < c.order.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            byTab << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(byTab.join(u' ').toStdString(), c.order.join(u' ').toStdString()) << c.means;
    }
}

} // namespace
