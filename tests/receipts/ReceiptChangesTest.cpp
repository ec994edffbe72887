// Cancelling a receipt and copying members' names into receipts, on a real
// data file.
#include "../bookkeeping/BookkeepingFixture.h"

#include "bookkeeping/PaymentReceipt.h"
#include "receipts/ReceiptChanges.h"

namespace {

// Checks the calls that change receipts already issued. SetUp issues receipt 1 for member 7
// through the real issuing call, so a test starts from a receipt linked to two credits, makes its
// change and reads the tables back by SQL. The cancel tests follow both sides of that link: the
// flag and date in receipts, and receipt_id in credits.
class ReceiptChangesTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        execute("INSERT INTO members (id, fname, lname, prefix, suffix) VALUES (7, 'Moshe', 'Cohen', 'Mr.', '')");
        // The two credits add up to the amount requested below: 100 + 50 = 150, or 15000 cents.
        execute("INSERT INTO credits (id, main_id, member_id, amount, means, date) VALUES "
                "(1, 1, 7, 100, -2, '2024-02-01'), (2, 1, 7, 50, -2, '2024-02-01')");
        ReceiptRequest request;
        request.memberId = 7;
        request.amount = Money::fromCents(15000);
        request.mainId = 1;
        request.date = CivilDate(1, 2, 2024);
        receipt = IssuePaymentReceipt(db(), request);
        // The SQL in the tests names receipt 1 outright, so any other number has to stop the test
        // before its body runs.
        ASSERT_EQ(receipt, 1);
    }
    qint64 receipt = 0;
};

TEST_F(ReceiptChangesTest, CancellingFreesThePaymentWhichTakesTheNextNumber)
{
    EXPECT_EQ(CancelReceipt(db(), receipt, CivilDate(5, 3, 2024)), CancelResult::Cancelled);
    EXPECT_EQ(text("SELECT cancelled || ' ' || cancel_date FROM receipts WHERE id=1"), "1 2024-03-05");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM credits WHERE receipt_id IS NULL"), 2);

    ReceiptRequest again;
    again.memberId = 7;
    again.amount = Money::fromCents(15000);
    again.mainId = 1;
    again.date = CivilDate(6, 3, 2024);
    // The freed credits can be receipted again, but number 1 stays with the cancelled receipt, so
    // the new one is 2.
    EXPECT_EQ(IssuePaymentReceipt(db(), again), 2);
}

TEST_F(ReceiptChangesTest, AReceiptIsCancelledOnce)
{
    ASSERT_EQ(CancelReceipt(db(), receipt, CivilDate(5, 3, 2024)), CancelResult::Cancelled);
    execute("UPDATE credits SET receipt_id=1 WHERE id=2"); // as if linked again by another hand
    EXPECT_EQ(CancelReceipt(db(), receipt, CivilDate(9, 3, 2024)), CancelResult::AlreadyCancelled);
    EXPECT_EQ(text("SELECT cancel_date FROM receipts WHERE id=1"), "2024-03-05") << "no second cancel date";
    EXPECT_EQ(scalar("SELECT receipt_id FROM credits WHERE id=2"), 1) << "nothing else is touched";
}

TEST_F(ReceiptChangesTest, AFailedCancelLeavesReceiptAndLinksAsTheyWere)
{
    // The trigger refuses only the unlinking of credits, so a flag or date written to receipts
    // without it would show below.
    execute("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON credits BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_EQ(CancelReceipt(db(), receipt, CivilDate(5, 3, 2024)), CancelResult::Failed);
    EXPECT_EQ(text("SELECT cancelled || '|' || IFNULL(cancel_date, '') FROM receipts WHERE id=1"), "0|");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM credits WHERE receipt_id=1"), 2);
}

TEST_F(ReceiptChangesTest, NamesComeFromExistingMembersOnly)
{
    execute("INSERT INTO members (id, fname, lname) VALUES (8, 'Dan', 'Levi')");
    execute("INSERT INTO receipts (id, member_id, lname, fname) VALUES (10, 0, 'Typed', 'Guest'), "
            "(11, 9, 'Gone', 'Member'), (12, 8, 'Old', 'Name'), (13, 7, 'Older', 'Name')");
    // Returns 0 although one receipt changes: the result is a status, not a count of rows.
    ASSERT_EQ(UpdateReceiptNamesFromMembers(db(), {12}), 0);
    EXPECT_EQ(text("SELECT group_concat(lname || ' ' || fname, ', ') FROM receipts WHERE id>=10"),
        "Typed Guest, Gone Member, Levi Dan, Older Name")
        << "only the selected receipt took its member's names";
    // An empty list means every receipt, so 13 now takes its names from member 7, while 10 (member
    // 0) and 11 (member 9) have no member to copy from.
    ASSERT_EQ(UpdateReceiptNamesFromMembers(db(), {}), 0);
    EXPECT_EQ(text("SELECT group_concat(lname || ' ' || fname, ', ') FROM receipts WHERE id>=10"),
        "Typed Guest, Gone Member, Levi Dan, Cohen Moshe")
        << "the guest's typed names and those of a member no longer there stay";
}

TEST_F(ReceiptChangesTest, FlaggingPrintedMarksTheGivenReceipts)
{
    execute("INSERT INTO receipts (id) VALUES (20), (21)");
    EXPECT_EQ(FlagReceiptsPrinted(db(), {21, 1}), 0);
    EXPECT_EQ(text("SELECT group_concat(id, ',') FROM receipts WHERE printed=1"), "1,21");
    EXPECT_EQ(FlagReceiptsPrinted(db(), {}), 0);
}

} // namespace
