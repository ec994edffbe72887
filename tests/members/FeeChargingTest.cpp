// Charging fees as debts, on a real file: who is charged, what each debt
// holds, runs written whole or not at all, and the newest run taken back.
#include "MembersFixture.h"

#include "calendar/HebrewDateText.h"
#include "calendar/LocalClock.h"
#include "core/LanguageDocument.h"
#include "members/CChargeFeesDlg.h"
#include "members/FeeCharging.h"
#include "platform/widgets/CBalloonHelp.h"
#include "ui/CChkListBox.h"

#include <QApplication>
#include <QComboBox>

namespace {

// Day, month, year: 10 April 2025, stored as 2025-04-10. It is the same day that SetUp gives the
// clock, so runs written by the dialog and by direct calls carry one date.
const CivilDate kDay {10, 4, 2025};

// Holds the members, fees and links that the charging functions and the dialog are both tested on.
// Tests that need other links or runs delete rows and insert their own.
class FeeChargingTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        // The dialog is given no date, so the clock is fixed to make the date it shows the same on
        // every day the tests run.
        LocalClock::setToday(QDate(2025, 4, 10));
        // 1 pays two fees, 4 three; 2 died, 3 was deleted; the guest is linked too.
        run("insert into members (id, fname, lname, dead, deleted) values(1, 'Avi', 'Cohen', 0, 0), "
            "(2, 'Dan', 'Levi', 1, 0), (3, 'Eli', 'Katz', 0, 1), (4, 'Gad', 'Roth', 0, 0), (5, 'Hod', 'Tal', 0, 0)");
        // Fee 2 has a debt type of its own, 5; the other two have none and are booked as type 1.
        // Fee 3 costs nothing, for the cases where a ticked fee yields no debt.
        run("insert into member_fees (id, desc, amount, debt_type) values(1, 'Yearly', 100, NULL), "
            "(2, 'Seat''s fee', 250.5, 5), (3, 'Free', 0, NULL)");
        // Five of these eight links count: two of member 1 and three of member 4. Members 2, 3 and
        // 0 have one each that must be passed over, and member 5 has none.
        run("insert into fees_members (fee_id, member_id) values(1, 1), (2, 1), (1, 2), (1, 3), (1, 0), (1, 4), "
            "(2, 4), (3, 4)");
    }
    void TearDown() override
    {
        // A balloon is found among all widgets of the application, so one left open here could be
        // read by balloonText in a later test.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* balloon = qobject_cast<CBalloonHelp*>(widget))
                balloon->closeBalloon();
        MembersFixture::TearDown();
    }
    // "member:amount:type:fee" of every debt, in id order.
    QStringList debts()
    {
        QStringList rows;
        // Amounts are printed with two decimals and a missing fee as the word null, so that a row
        // compares as plain text, such as 4:250.50:5:2.
        SQLite::Table table = db->QueryTable("select member_id, printf('%.2f', amount), type, ifnull(fee_id, 'null') "
                                             "from debts order by id");
        // ResetRow's result decides whether the loop starts at all, so a table without debts gives
        // an empty list.
        for (bool more = table.ResetRow(); more; more = table.NextRow())
            rows << QStringLiteral("%1:%2:%3:%4").arg(table.Value(0), table.Value(1), table.Value(2), table.Value(3));
        return rows;
    }
    int count(const char* table) { return scalar(QStringLiteral("select count(*) from %1").arg(table)); }
    QString comment() { return Translate("Accounting", "GLOBAL_CHARGING"); }
};

TEST_F(FeeChargingTest, ByRateMakesOneRunOfThePressAndChargesOnlyLivingListedMembers)
{
    ASSERT_EQ(ChargeFeesByRate(db, {1, 2, 3}, kDay, "Charge"), 0);
    EXPECT_EQ(count("fee_charges"), 1);
    EXPECT_EQ(column("select date || ':' || ifnull(fee_id, 'null') from fee_charges"),
        QSet<QString>({"2025-04-10:null"})) << "a run of several fees names none";
    // The order shows that the fees are charged one after another, each to its members: fee 1 to 1
    // and 4, then fee 2 to 1 and 4.
    EXPECT_EQ(debts(), QStringList({"1:100.00:1:1", "4:100.00:1:1", "1:250.50:5:2", "4:250.50:5:2"}))
        << "deceased, deleted and the guest are never charged; a fee of 0 makes no debts";
    // A debt's comment is the given text, a dash and the fee's description; the apostrophe must
    // come through the SQL unchanged.
    EXPECT_EQ(column("select comment from debts where fee_id=2"), QSet<QString>({"Charge - Seat's fee"}));
    // Both sides are sets, so this holds only if all debts point at the single run written.
    EXPECT_EQ(column("select fee_charge_id from debts"), column("select id from fee_charges"));

    // One fee charged, even beside a fee of 0: the run names it, as the reminder reads it.
    run("delete from debts");
    run("delete from fee_charges");
    // The fee of 0 is passed first, so the run's fee cannot simply be the first of the list: it
    // has to be the one that made debts.
    ASSERT_EQ(ChargeFeesByRate(db, {3, 2}, kDay, "Charge"), 0);
    EXPECT_EQ(column("select ifnull(fee_id, 'null') from fee_charges"), QSet<QString>({"2"}));
}

// Two fees ticked, one paid by a member and one by nobody, in either order:
// the press writes one run, "Last charge" names it, and deleting it takes
// the debt with it and leaves no charge behind.
TEST_F(FeeChargingTest, DeletingTheLastChargeTakesEveryDebtOfThePressInEitherOrder)
{
    run("insert into member_fees (id, desc, amount) values(4, 'Nobody''s', 40)");
    // Leaves the single link of member 1 to fee 1, so that fee 4 is ticked but charges nobody.
    run("delete from fees_members where not (fee_id=1 and member_id=1)");
    // The second round needs no clearing, as the deletion at the end of the first has emptied both
    // tables.
    for (const char* ticked : {"1, 4", "4, 1"}) {
        SCOPED_TRACE(ticked);
        CChargeFeesDlg dialog(nullptr, db);
        dialog.Create();
        // Answers are queued before the button is pressed and used up in the order the windows
        // open: first the chooser, with the ids of the fees to tick, then the message with the
        // sums.
        Dialog::answerNextModal(IDOK, QString::fromLatin1(ticked));
        Dialog::answerNextModal(IDOK); // what was charged
        dialog.pressButton(CChargeFeesDlg::ChargeAll);
        EXPECT_EQ(Dialog::lastShownText(), "Members charged: 1. Total charged: 100.00.");
        EXPECT_EQ(count("fee_charges"), 1) << "one press, one run";
        EXPECT_EQ(debts(), QStringList({"1:100.00:1:1"}));
        // The civil date stands on the first line and the Hebrew one below it; 10 April 2025 is 12
        // Nisan 5785, with Nisan as month 7.
        EXPECT_EQ(dialog.GetDlgItemText(CChargeFeesDlg::LastCharge),
            "10/04/2025\n" + FormatHebrewDate(HebrewDate(12, 7, 5785)));

        Dialog::answerNextModal(IDYES);
        dialog.pressButton(CChargeFeesDlg::DeleteLastCharge);
        EXPECT_EQ(count("debts"), 0) << "the 100.00 debt went with its charge";
        EXPECT_EQ(count("fee_charges"), 0);
        EXPECT_EQ(dialog.GetDlgItemText(CChargeFeesDlg::LastCharge), Translate("Accounting", "NO_FEE_CHARGES"));
        // With no run left there is nothing to delete, so the button goes grey without the window
        // being opened again.
        EXPECT_FALSE(dialog.IsDlgItemEnabled(CChargeFeesDlg::DeleteLastCharge));
        // A deletion sets the flag as well as a charge does, since both change the debts.
        EXPECT_TRUE(dialog.charged);
    }
}

// A last charge that could not be read is no "no fees charged yet": the
// window says it could not be read, and offers nothing to delete.
TEST_F(FeeChargingTest, ALastChargeThatCouldNotBeReadIsNotToldAsNone)
{
    ASSERT_EQ(ChargeFeesByRate(db, {1}, kDay, "Charge"), 0);
    // The table is away only while the dialog opens and reads it. The failure must be remembered
    // in the label, which is checked after the table is back.
    run("ALTER TABLE fee_charges RENAME TO fee_charges_away");
    CChargeFeesDlg dialog(nullptr, db);
    dialog.Create();
    run("ALTER TABLE fee_charges_away RENAME TO fee_charges");
    EXPECT_EQ(dialog.GetDlgItemText(CChargeFeesDlg::LastCharge),
        Translate("Accounting", "LAST_CHARGE_NOT_READ") + u' ' + Translate("Global", "REFUSED_FILE_NOT_READ"));
    EXPECT_FALSE(dialog.IsDlgItemEnabled(CChargeFeesDlg::DeleteLastCharge));
}

// A file charged by an older version holds a run per fee, some of which
// booked nothing: such a run is no charge to show, and one after the charge
// taken back goes with it.
TEST_F(FeeChargingTest, AnEmptyRunOfAnOlderPressIsNoCharge)
{
    // Runs of fee 1 get a debt below and runs of fee 3 stay empty. With the empty run 6 after the
    // charge 5 both go and 2 is left; with the empty run 5 before the charge 6, only 6 goes and 2
    // and 5 are left.
    const struct {
        const char* runs;
        QSet<QString> left;
    } cases[] = {
        {"(5, '2025-04-10', 1), (6, '2025-04-10', 3)", {"2"}},
        {"(5, '2025-04-10', 3), (6, '2025-04-10', 1)", {"2", "5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runs);
        run("delete from fee_charges");
        run("insert into fee_charges (id, date, fee_id) values(2, '2025-01-01', 1), " + QString::fromLatin1(c.runs));
        // The inner select finds the newer run that charged fee 1, which is 5 in the first case
        // and 6 in the second.
        run("insert into debts (member_id, amount, fee_charge_id) values(1, 100, 2), (1, 100, "
            "(select id from fee_charges where fee_id=1 and id > 2))");
        std::optional<FeeChargeRun> last;
        // The return value tells whether the file could be read, and the optional whether there
        // was a charge; the two have to be checked apart.
        ASSERT_EQ(FindLastFeeCharge(db, last), 0);
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(last->date, kDay);
        ASSERT_EQ(DeleteLastFeeCharge(db), 0);
        EXPECT_EQ(column("select id from fee_charges"), c.left);
        EXPECT_EQ(column("select fee_charge_id from debts"), QSet<QString>({"2"}));
        ASSERT_EQ(FindLastFeeCharge(db, last), 0);
        EXPECT_EQ(last->id, 2) << "the empty run is not the last charge";
        // Run 2 is inserted again in the next round, and a debt left over from this one would
        // count as its own.
        run("delete from debts");
    }
}

TEST_F(FeeChargingTest, ConstantAmountChargesEveryFeeLinkOfTheFeeOrOfNone)
{
    // The chosen fee decides only the debt type and the fee noted on debts and run. Who is
    // charged, and how often, comes from the links of all fees.
    const struct {
        const char* what;
        qint64 fee;
        QString type, feeId;
    } cases[] = {
        {"no fee: NULL and a member fee", 0, "1", "null"},
        {"the fee's own debt type", 2, "5", "2"},
        {"a fee without a debt type books a member fee", 1, "1", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run("delete from debts");
        run("delete from fee_charges");
        // 5000 cents are 50.00, charged once per link whatever the fee's own rate is.
        ASSERT_EQ(ChargeConstantAmount(db, Money::fromCents(5000), c.fee, kDay, "It's due"), 0);
        const QString each = QStringLiteral(":50.00:%1:%2").arg(c.type, c.feeId);
        // Member 1 has two links and member 4 three, so they get two and three equal debts. Fee 3
        // counts here although its rate is 0.
        EXPECT_EQ(debts(), QStringList({"1" + each, "1" + each, "4" + each, "4" + each, "4" + each}));
        EXPECT_EQ(count("fee_charges"), 1) << "one press, one run";
        EXPECT_EQ(column("select ifnull(fee_id, 'null') from fee_charges"), QSet<QString>({c.feeId}));
        EXPECT_EQ(column("select fee_charge_id from debts"), column("select id from fee_charges"));
        EXPECT_EQ(column("select comment from debts"), QSet<QString>({"It's due"}));
    }
}

// The second fee's debts are refused after the first fee's were written into
// the press's run: the run and the first fee's debts go back with them.
TEST_F(FeeChargingTest, AFailingWriteTakesBackTheWholePress)
{
    // Refuses debts of fee 2 alone, so those of fee 1 are already written when the failure comes.
    // The abort undoes only the refused statement; the rest needs the rollback of the transaction.
    run("create trigger seat_refused before insert on debts when new.fee_id=2 begin select raise(abort, 'no'); end");
    FeeChargeSum charged;
    EXPECT_NE(ChargeFeesByRate(db, {1, 2}, kDay, "Charge", &charged), 0);
    EXPECT_EQ(count("fee_charges"), 0) << "the press's run went back";
    EXPECT_EQ(count("debts"), 0) << "the first fee's debts went back too";
    // The sum passed in stays at zero when the run fails, so a caller cannot report members whose
    // debts were taken back.
    EXPECT_EQ(charged.members, 0);
    EXPECT_NE(ChargeConstantAmount(db, Money::fromCents(100), 2, kDay, "x", &charged), 0);
    EXPECT_EQ(count("fee_charges"), 0);
    EXPECT_EQ(count("debts"), 0);
    // A transaction left open by the failure would swallow whatever is written next.
    EXPECT_FALSE(db->InTransaction());
}

// Two presses of one day are two runs: the later (the higher id) is the last
// charge, and taking it back takes its paid debt too and leaves the earlier
// press of that day as the last charge. A delete that fails keeps the debts.
TEST_F(FeeChargingTest, TheLastRunIsTheLatestDayAndOfOneDayTheHigherId)
{
    std::optional<FeeChargeRun> last;
    // A file without runs is no error: the call succeeds and leaves the optional empty.
    ASSERT_EQ(FindLastFeeCharge(db, last), 0);
    EXPECT_FALSE(last.has_value());
    // Run 9 has the highest id but an older day, so the id alone would pick the wrong one. Of 7
    // and 5, both of the latest day, the higher id wins.
    run("insert into fee_charges (id, date, fee_id) values(7, '2025-04-10', 1), (5, '2025-04-10', 2), "
        "(9, '2025-01-01', 1)");
    run("insert into debts (member_id, amount, fee_charge_id, mark) values(1, 10, 7, 1), (1, 10, 5, 0), "
        "(4, 10, 7, 0), (4, 10, 9, 0)");
    ASSERT_EQ(FindLastFeeCharge(db, last), 0);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->id, 7);
    EXPECT_EQ(last->date, kDay);

    ASSERT_EQ(DeleteLastFeeCharge(db), 0);
    EXPECT_EQ(column("select id from fee_charges"), QSet<QString>({"5", "9"}));
    EXPECT_EQ(column("select fee_charge_id from debts"), QSet<QString>({"5", "9"})) << "its paid debt went too";
    ASSERT_EQ(FindLastFeeCharge(db, last), 0);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->id, 5) << "the same day's earlier press";

    // The refusal is on the run's own row, so debts removed before it in the same deletion have to
    // come back.
    run("create trigger kept before delete on fee_charges begin select raise(abort, 'no'); end");
    EXPECT_NE(DeleteLastFeeCharge(db), 0);
    EXPECT_EQ(column("select fee_charge_id from debts"), QSet<QString>({"5", "9"})) << "its debts stay with it";
    EXPECT_EQ(column("select id from fee_charges"), QSet<QString>({"5", "9"}));
    EXPECT_FALSE(db->InTransaction());
}

// ---- the dialog ----

class CChargeFeesDlgTest : public FeeChargingTest {
protected:
    // Looks only at visible balloons, because a closed one may still be among the widgets. Without
    // a visible one the result is empty, which no expected message matches.
    static QString balloonText()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* balloon = qobject_cast<CBalloonHelp*>(widget); balloon && balloon->isVisible())
                return balloon->content();
        return QString();
    }
};

TEST_F(CChargeFeesDlgTest, OpensByRateWithTheFeesToAssignAndNoRunYet)
{
    CChargeFeesDlg dialog(nullptr, db);
    dialog.Create();
    EXPECT_TRUE(dialog.IsDlgButtonChecked(CChargeFeesDlg::ByRate));
    EXPECT_EQ(dialog.GetDlgItemText(CChargeFeesDlg::LastCharge), Translate("Accounting", "NO_FEE_CHARGES"));
    EXPECT_FALSE(dialog.IsDlgItemEnabled(CChargeFeesDlg::DeleteLastCharge));
    auto* fees = qobject_cast<QComboBox*>(dialog.item(CChargeFeesDlg::AssignToFee));
    // Three fees and the entry for none, which comes first and is the one selected.
    ASSERT_EQ(fees->count(), 4);
    EXPECT_EQ(fees->itemText(0), Translate("Global", "NONE"));
    EXPECT_EQ(fees->itemText(2), "Seat's fee");
    EXPECT_EQ(fees->currentIndex(), 0);
}

TEST_F(CChargeFeesDlgTest, ByRateChargesTheFeesTickedInTheChooser)
{
    CChargeFeesDlg dialog(nullptr, db);
    dialog.Create();
    // The ids are those of the fees, given out of order to show that the order of ticking does not
    // matter to the sums.
    Dialog::answerNextModal(IDOK, "2, 1");
    Dialog::answerNextModal(IDOK); // what was charged
    dialog.pressButton(CChargeFeesDlg::ChargeAll);
    EXPECT_TRUE(dialog.charged);
    // Two members, each charged both fees, counted once: 2 x 100 + 2 x 250.50.
    EXPECT_EQ(Dialog::lastShownText(), "Members charged: 2. Total charged: 701.00.");
    EXPECT_EQ(count("fee_charges"), 1);
    EXPECT_EQ(column("select comment from debts where fee_id=1"), QSet<QString>({comment() + " - Yearly"}));
    EXPECT_TRUE(dialog.IsDlgItemEnabled(CChargeFeesDlg::DeleteLastCharge));
    EXPECT_EQ(dialog.GetDlgItemText(CChargeFeesDlg::LastCharge),
        "10/04/2025\n" + FormatHebrewDate(HebrewDate(12, 7, 5785))) << "the civil date first in English";
}

TEST_F(CChargeFeesDlgTest, ConstantAmountIsTakenWithoutItsSignAndBelowACentRefused)
{
    CChargeFeesDlg dialog(nullptr, db);
    dialog.Create();
    dialog.CheckDlgButton(CChargeFeesDlg::ByRate, BST_UNCHECKED);
    dialog.CheckDlgButton(CChargeFeesDlg::ByConstantAmount, BST_CHECKED);
    // None of these comes to a whole cent once the sign is dropped. The refusal is a balloon at
    // the dialog and not a window, so no answer is queued for it.
    for (const char* nothing : {"0.004", "-0", ""}) {
        dialog.SetDlgItemText(CChargeFeesDlg::Amount, nothing);
        dialog.pressButton(CChargeFeesDlg::ChargeAll);
        EXPECT_EQ(balloonText(), Translate("Accounting", "ERROR_ZERO_AMOUNT")) << nothing;
        EXPECT_EQ(count("fee_charges"), 0) << nothing;
        EXPECT_FALSE(dialog.charged);
    }
    dialog.SetDlgItemText(CChargeFeesDlg::Amount, "-50");
    Dialog::answerNextModal(IDOK);
    dialog.pressButton(CChargeFeesDlg::ChargeAll);
    EXPECT_TRUE(dialog.charged);
    EXPECT_EQ(Dialog::lastShownText(), "Members charged: 2. Total charged: 250.00.") << "five fee links of two members";
    EXPECT_EQ(column("select printf('%.2f', amount) from debts"), QSet<QString>({"50.00"}));
    // No fee was chosen to assign to, so the debts carry NULL and the type of a member fee.
    EXPECT_EQ(column("select ifnull(fee_id, 'null') || ':' || type from debts"), QSet<QString>({"null:1"}));
}

// A press that would charge nobody says why and where that is put right,
// writes no run and leaves the last charge shown as it was.
TEST_F(CChargeFeesDlgTest, ChargingNobodySaysWhyAndWritesNothing)
{
    // The unlink text is used as the condition of a delete: 1=1 takes every link, 0 takes none.
    // Removing the links of 1 and 4 leaves only those of members who may not be charged.
    struct Case {
        const char* what;
        const char* unlink; // the fee links taken away first
        const char* ticked; // the fees ticked in the chooser; null: by constant amount
        const char* reason;
    } const cases[] = {
        {"no fee links", "1=1", nullptr, "NO_MEMBER_LINKED_TO_FEES"},
        {"links of the dead, the deleted and the guest only", "member_id in (1, 4)", nullptr,
            "NO_MEMBER_LINKED_TO_FEES"},
        {"nobody pays the fee ticked", "fee_id=2", "2", "NO_MEMBER_LINKED_TO_CHOSEN_FEES"},
        {"the fee ticked is of 0", "0", "3", "CHOSEN_FEES_OF_NO_AMOUNT"},
        {"no fee ticked", "0", "", "NO_FEE_TICKED"},
    };
    // English comes first, since nothing in the loop switches the language back.
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(hebrew ? "Hebrew: " : "English: ") + c.what);
            // The links are rebuilt in full for each case, because the case before has removed
            // some of them.
            run("delete from fees_members");
            run("insert into fees_members (fee_id, member_id) values(1, 1), (2, 1), (1, 2), (1, 3), (1, 0), (1, 4), "
                "(2, 4), (3, 4)");
            run(QStringLiteral("delete from fees_members where %1").arg(QLatin1String(c.unlink)));
            run("delete from fee_charges");
            // A run of known id is there beforehand, so the check after the press notices both an
            // added run and a removed one.
            run("insert into fee_charges (id, date, fee_id) values(3, '2025-01-01', 1)");
            CChargeFeesDlg dialog(nullptr, db);
            dialog.Create();
            const QString lastCharge = dialog.GetDlgItemText(CChargeFeesDlg::LastCharge);
            // The dialog opens by rate, so only the cases by constant amount have to switch the
            // buttons and fill in the amount.
            if (c.ticked) {
                Dialog::answerNextModal(IDOK, QString::fromLatin1(c.ticked));
            } else {
                dialog.CheckDlgButton(CChargeFeesDlg::ByRate, BST_UNCHECKED);
                dialog.CheckDlgButton(CChargeFeesDlg::ByConstantAmount, BST_CHECKED);
                dialog.SetDlgItemText(CChargeFeesDlg::Amount, "50");
            }
            Dialog::answerNextModal(IDOK); // the reason
            dialog.pressButton(CChargeFeesDlg::ChargeAll);
            // No answer left over means that every expected window really opened, the chooser
            // included where fees were ticked.
            EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
            EXPECT_EQ(Dialog::lastShownText(), Translate("Accounting", c.reason));
            EXPECT_EQ(column("select id from fee_charges"), QSet<QString>({"3"}));
            EXPECT_EQ(count("debts"), 0);
            EXPECT_FALSE(dialog.charged);
            EXPECT_EQ(dialog.GetDlgItemText(CChargeFeesDlg::LastCharge), lastCharge);
        }
    }
}

// On a file where no fee is defined yet (every new file) both ways say so
// and where fees are defined, before any chooser opens.
TEST_F(CChargeFeesDlgTest, OnAFileWithoutFeesChargingSaysThatNoFeeIsDefined)
{
    run("delete from fees_members");
    run("delete from member_fees");
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (bool byRate : {true, false}) {
            SCOPED_TRACE(std::string(hebrew ? "Hebrew, " : "English, ") + (byRate ? "by rate" : "constant amount"));
            CChargeFeesDlg dialog(nullptr, db);
            dialog.Create();
            if (!byRate) {
                dialog.CheckDlgButton(CChargeFeesDlg::ByRate, BST_UNCHECKED);
                dialog.CheckDlgButton(CChargeFeesDlg::ByConstantAmount, BST_CHECKED);
                dialog.SetDlgItemText(CChargeFeesDlg::Amount, "100");
            }
            // If the chooser opened first, it would use up this single answer and the message
            // would not be the window answered by it.
            Dialog::answerNextModal(IDOK); // the only window: the message
            dialog.pressButton(CChargeFeesDlg::ChargeAll);
            EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
            EXPECT_EQ(Dialog::lastShownText(), Translate("Accounting", "NO_FEES_DEFINED"));
            EXPECT_EQ(count("fee_charges"), 0);
            EXPECT_FALSE(dialog.charged);
        }
    }
    // The button's caption, its words held together on one line.
    EXPECT_TRUE(Translate("Accounting", "NO_FEES_DEFINED")
                    .contains(QString::fromUtf8("הגדרת דמי חבר...").replace(u' ', QChar(0x00A0))));
}

TEST_F(CChargeFeesDlgTest, ACancelledChooserWritesNothing)
{
    CChargeFeesDlg dialog(nullptr, db);
    dialog.Create();
    // Only the chooser is answered: after a cancel no message about a result is expected.
    Dialog::answerNextModal(IDCANCEL);
    dialog.pressButton(CChargeFeesDlg::ChargeAll);
    EXPECT_EQ(count("fee_charges"), 0);
    EXPECT_EQ(count("debts"), 0);
}

TEST_F(CChargeFeesDlgTest, AFailedRunIsToldAndNotCounted)
{
    // Refuses every debt, so the run fails after the chooser has been accepted, and its row in
    // fee_charges has to go back too.
    run("create trigger refused before insert on debts begin select raise(abort, 'no'); end");
    CChargeFeesDlg dialog(nullptr, db);
    dialog.Create();
    Dialog::answerNextModal(IDOK, "1");
    Dialog::answerNextModal(IDOK); // the message
    dialog.pressButton(CChargeFeesDlg::ChargeAll);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "SAVE_FAILED"));
    EXPECT_FALSE(dialog.charged);
    EXPECT_EQ(count("fee_charges"), 0);
    EXPECT_EQ(dialog.GetDlgItemText(CChargeFeesDlg::LastCharge), Translate("Accounting", "NO_FEE_CHARGES"));
}

TEST_F(CChargeFeesDlgTest, DeletingTheLastRunAsksFirst)
{
    // Two runs of the same day with two debts each, for members 1 and 4. The second, of fee 2, has
    // the higher id and is the one to be deleted.
    ASSERT_EQ(ChargeFeesByRate(db, {1}, kDay, "a"), 0);
    ASSERT_EQ(ChargeFeesByRate(db, {2}, kDay, "b"), 0);
    CChargeFeesDlg dialog(nullptr, db);
    dialog.Create();
    ASSERT_TRUE(dialog.IsDlgItemEnabled(CChargeFeesDlg::DeleteLastCharge));

    // Answering no must leave both runs, all four debts and the flag untouched.
    Dialog::answerNextModal(IDNO);
    dialog.pressButton(CChargeFeesDlg::DeleteLastCharge);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Accounting", "DELETE_LAST_CHARGE_PROMPT"));
    EXPECT_EQ(count("fee_charges"), 2);
    EXPECT_EQ(count("debts"), 4);
    EXPECT_FALSE(dialog.charged);

    Dialog::answerNextModal(IDYES);
    dialog.pressButton(CChargeFeesDlg::DeleteLastCharge);
    // Only the debts of the first run are left, so the deletion went no further than the last one.
    EXPECT_EQ(column("select fee_id from debts"), QSet<QString>({"1"}));
    EXPECT_TRUE(dialog.charged);
    EXPECT_TRUE(dialog.IsDlgItemEnabled(CChargeFeesDlg::DeleteLastCharge)) << "the first run is still there";
}

} // namespace
