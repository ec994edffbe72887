// Payments written on a real data file: the rows of each means, cheque
// groups, edits, several payers, receipts, and a save that fails at any
// statement leaving nothing behind.
#include "BookkeepingFixture.h"

#include "bookkeeping/PaymentMeans.h"
#include "bookkeeping/PaymentSave.h"

namespace {

// Saves entries through WritePayment and reads the tables back as text. Ids are predictable
// because the tests count on credits and receipts starting at 1, and the expected strings name
// those ids directly.
class PaymentSaveTest : public BookkeepingFixture {
protected:
    // Member 7 has every part of a name, member 8 has empty parts, and member 9 has an apostrophe,
    // which would end an SQL text early if it were not escaped.
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        execute("INSERT INTO members (id, fname, lname, mname, prefix, suffix) VALUES "
                "(7, 'Moshe', 'Cohen', 'Aharon', 'Mr.', 'Jr.'), (8, 'Dan', 'Levi', '', '', ''), "
                "(9, 'Ruth', 'O''Brien', '', 'Mrs.', '')");
    }
    // A plain payment of member 7 that the other tests alter. The receipt date is a day after the
    // payment date, so a test can tell which of the two was written.
    static PaymentEntry cash(Money amount)
    {
        PaymentEntry entry;
        entry.memberId = 7;
        entry.amount = amount;
        entry.means = MeansCash;
        entry.date = CivilDate(5, 3, 2024);
        entry.receiptDate = CivilDate(6, 3, 2024);
        entry.comment = QStringLiteral("Kiddush");
        entry.names = {"Cohen", "Moshe", "Aharon", "Mr.", "Jr."};
        return entry;
    }
    // Three lines adding up to 100.00 + 100.50 + 99.99 = 300.49. The third has no date of its own
    // and is stored with the entry's, 5 March 2024. The leading 0 is the row id of a line not
    // stored yet; a successful save fills it in.
    static PaymentEntry threeCheques()
    {
        PaymentEntry entry = cash(Money());
        entry.means = MeansCheque;
        entry.cheques = QList<ChequeLine> {
            {0, Money::fromCents(10000), CivilDate(1, 4, 2024), "000123", "600", "12", "345"},
            {0, Money::fromCents(10050), CivilDate(1, 5, 2024), "000124", "600", "12", "345"},
            {0, Money::fromCents(9999), std::nullopt, "000125", "600", "12", "345"},
        };
        return entry;
    }
    // The entry is passed by reference because a save writes back into it: new row ids go into the
    // cheque lines and the removed ids are cleared. The last result is reset first, so a failed
    // save cannot leave an earlier one to be read.
    PaymentSaveStatus save(PaymentEntry& entry)
    {
        last = {};
        return WritePayment(db(), entry, last);
    }
    // Gives the chosen credits rows as text, cells split by a bar and rows by a line break, in id
    // order. The column list is cut at each comma followed by a blank, so an expression containing
    // that pair cannot be passed. A lone * is left unwrapped, as ifnull cannot take it.
    QString rows(const QString& columns, const QString& where = "1")
    {
        // NULL shows as "NULL", apart from an empty text.
        QStringList shown;
        for (const QString& column : columns.split(QStringLiteral(", ")))
            shown << (column == u'*' ? column : QStringLiteral("ifnull(%1,'NULL')").arg(column));
        QStringList out;
        SQLite::TablePtr t = db()->Query(
            QStringLiteral("SELECT %1 FROM credits WHERE %2 ORDER BY id").arg(shown.join(QStringLiteral(", ")), where));
        // A failed query leaves the table null, and the result is then an empty text, the same as
        // for no rows.
        for (bool more = t && t->ResetRow(); more; more = t->NextRow()) {
            QStringList cells;
            for (int c = 0; c < t->GetColumnCount(); ++c)
                cells << t->Value(c);
            out << cells.join(u'|');
        }
        return out.join(u'\n');
    }
    PaymentSaveResult last;
};

// A payment with a single row names itself as its group: main_id equals id.
TEST_F(PaymentSaveTest, ACashPaymentIsItsOwnGroupAndGetsItsReceiptInTheSameSave)
{
    PaymentEntry entry = cash(Money::fromCents(10000));
    ASSERT_EQ(save(entry), PaymentSaveStatus::Saved);
    EXPECT_EQ(rows("id, main_id, amount, means, bank_id, branch, bank, last_4_digits, date, pay_date, receipt_id"),
        "1|1|100.0|-1|NULL|NULL|NULL|NULL|2024-03-05|2024-03-05|NULL");

    entry = cash(Money::fromCents(10000));
    entry.issueReceipt = true;
    entry.donation = true;
    ASSERT_EQ(save(entry), PaymentSaveStatus::Saved);
    ASSERT_EQ(last.payments.size(), 1);
    EXPECT_EQ(last.payments[0].receiptId, 1);
    EXPECT_EQ(rows("receipt_id", "id=2"), "1");
    // The date in the receipt is 6 March, the receipt date, not the payment's 5 March. The
    // credit_ids text holds just 2, the row of the second payment.
    EXPECT_EQ(text("SELECT member_id || '|' || amount || '|' || is_donation || '|' || credit_ids || '|' || date || "
                   "'|' || lname || '|' || fname || '|' || mname || '|' || prefix || '|' || suffix || '|' || comment "
                   "FROM receipts"),
        "7|100.0|1|2|2024-03-06|Cohen|Moshe|Aharon|Mr.|Jr.|Kiddush");
}

// A refund is saved even though a receipt was asked for; the request is dropped without failing
// the save.
TEST_F(PaymentSaveTest, ZeroAndNegativeAmountsGetNoReceipt)
{
    PaymentEntry refund = cash(Money::fromCents(-5000));
    refund.issueReceipt = true;
    ASSERT_EQ(save(refund), PaymentSaveStatus::Saved);
    EXPECT_EQ(rows("amount, receipt_id"), "-50.0|NULL");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM receipts"), 0);
}

// All rows of the group point to the first cheque through main_id and share receipt 1. The third
// row shows the entry's date as its pay_date.
TEST_F(PaymentSaveTest, ThreeChequesAreOneGroupWithOneReceiptOfTheirSum)
{
    PaymentEntry entry = threeCheques();
    entry.issueReceipt = true;
    ASSERT_EQ(save(entry), PaymentSaveStatus::Saved);
    EXPECT_EQ(rows("id, main_id, amount, reference, branch, bank, accountno, pay_date, receipt_id"),
        "1|1|100.0|000123|600|12|345|2024-04-01|1\n"
        "2|1|100.5|000124|600|12|345|2024-05-01|1\n"
        "3|1|99.99|000125|600|12|345|2024-03-05|1");
    // The sum is printed with two decimals, so the check does not depend on how SQLite writes out
    // a floating-point sum.
    EXPECT_EQ(text("SELECT credit_ids || ' ' || printf('%.2f', amount) FROM receipts"), "1,2,3 300.49");
    ASSERT_EQ(last.payments.size(), 1);
    EXPECT_EQ(last.payments[0].mainId, 1);
    // The flag beside each row id tells whether the row was there before this save. Both are new
    // here, so both are false.
    EXPECT_EQ(last.payments[0].otherRows, (QList<std::pair<int, bool>> {{2, false}, {3, false}}));
    EXPECT_EQ((*entry.cheques)[2].rowId, 3) << "the lines carry their rows for the next save";
}

// The edit names the main row by creditId and the rows to delete by removedRowIds. Row 1 is
// rewritten in place and keeps its id, while rows 2 and 3 go. The ids then move from the entry to
// the result, so saving the entry again would not ask for them twice.
TEST_F(PaymentSaveTest, EditingChequesIntoCashDeletesTheOtherChequesAndKeepsTheMainRow)
{
    PaymentEntry entry = threeCheques();
    ASSERT_EQ(save(entry), PaymentSaveStatus::Saved);
    PaymentEntry edit = cash(Money::fromCents(25000));
    edit.creditId = 1;
    edit.removedRowIds = {2, 3}; // the list closed with its lines discarded
    ASSERT_EQ(save(edit), PaymentSaveStatus::Saved);
    EXPECT_EQ(rows("id, main_id, amount, means"), "1|1|250.0|-1");
    EXPECT_EQ(last.removedRowIds, (QList<int> {2, 3}));
    EXPECT_TRUE(edit.removedRowIds.isEmpty());
}

// The copy is taken after the first save, so its lines already carry row ids 1, 2 and 3. Taking a
// line out of the list is paired with naming its row in removedRowIds, and the appended line with
// row id 0 becomes row 4.
TEST_F(PaymentSaveTest, EditingAChequeListRemovesAndAddsLines)
{
    PaymentEntry entry = threeCheques();
    ASSERT_EQ(save(entry), PaymentSaveStatus::Saved);
    PaymentEntry edit = entry;
    edit.creditId = 1;
    edit.cheques->removeAt(1);
    edit.removedRowIds = {2};
    edit.cheques->append({0, Money::fromCents(700), CivilDate(1, 6, 2024), "000126", "600", "12", "345"});
    ASSERT_EQ(save(edit), PaymentSaveStatus::Saved);
    EXPECT_EQ(rows("id, main_id, amount, reference"), "1|1|100.0|000123\n3|1|99.99|000125\n4|1|7.0|000126");
    // Row 3 was there before the edit and is flagged true; row 4 was added by it and is flagged
    // false.
    EXPECT_EQ(last.payments[0].otherRows, (QList<std::pair<int, bool>> {{3, true}, {4, false}}));
}

// An empty bank number in a wire transfer is stored as an empty text, while means that have no
// such detail leave the column NULL. The quote(bank) column makes the difference visible: '' for
// the first and NULL for the second.
TEST_F(PaymentSaveTest, WireAndCardDetailsAreTextsWhereOtherMeansLeaveNull)
{
    PaymentEntry wire = cash(Money::fromCents(1000));
    wire.means = MeansWireTransfer;
    wire.wire = BankDetails {"600", "", "O'Neil 12"};
    ASSERT_EQ(save(wire), PaymentSaveStatus::Saved);
    PaymentEntry card = cash(Money::fromCents(1000));
    card.means = MeansCreditCard;
    card.cardDigits = QStringLiteral("4321");
    ASSERT_EQ(save(card), PaymentSaveStatus::Saved);
    PaymentEntry plain = cash(Money::fromCents(1000));
    plain.accountId = 4;
    ASSERT_EQ(save(plain), PaymentSaveStatus::Saved);
    EXPECT_EQ(rows("branch, bank, accountno, last_4_digits, bank_id, quote(bank)"),
        "600||O'Neil 12|NULL|NULL|''\n"
        "NULL|NULL|NULL|4321|NULL|NULL\n"
        "NULL|NULL|NULL|NULL|4|NULL");
}

// With payers given, memberId stays -1 and each payer becomes a separate group. The entry still
// carries Cohen's name parts from cash(), yet each receipt takes its names from the member's
// record. Dan has no prefix, which leaves the blank before the comma.
TEST_F(PaymentSaveTest, SeveralPayersEachGetTheirOwnPaymentAndReceiptNamedFromTheirRecord)
{
    PaymentEntry entry = cash(Money());
    entry.memberId = -1;
    entry.payers = {{7, Money::fromCents(1800)}, {8, Money::fromCents(3600)}, {9, Money::fromCents(5400)}};
    entry.issueReceipt = true;
    ASSERT_EQ(save(entry), PaymentSaveStatus::Saved);
    EXPECT_EQ(rows("id, main_id, member_id, amount, receipt_id"), "1|1|7|18.0|1\n2|2|8|36.0|2\n3|3|9|54.0|3");
    EXPECT_EQ(text("SELECT group_concat(lname || ' ' || fname || ' ' || prefix, ',') FROM receipts"),
        "Cohen Moshe Mr.,Levi Dan ,O'Brien Ruth Mrs.");
    EXPECT_EQ(last.payments.size(), 3);
}

// A receipt locks its whole group. The edit aims at row 1 and would drop rows 2 and 3, all covered
// by receipt 1, so the save returns HasReceipt and the full rows compare equal before and after.
TEST_F(PaymentSaveTest, AnEditTouchingAReceiptedRowChangesNothing)
{
    PaymentEntry entry = threeCheques();
    entry.issueReceipt = true;
    ASSERT_EQ(save(entry), PaymentSaveStatus::Saved);
    const QString before = rows("*");
    PaymentEntry edit = cash(Money::fromCents(1));
    edit.creditId = 1;
    edit.removedRowIds = {2, 3};
    EXPECT_EQ(save(edit), PaymentSaveStatus::HasReceipt);
    EXPECT_EQ(rows("*"), before);

    PaymentEntry other = cash(Money::fromCents(500));
    ASSERT_EQ(save(other), PaymentSaveStatus::Saved);
    // Row 4 has no receipt and could be edited by itself; naming row 2 for removal is what gets
    // the save refused.
    other.creditId = 4;
    other.removedRowIds = {2}; // a row of a receipted group never goes
    EXPECT_EQ(save(other), PaymentSaveStatus::HasReceipt);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM credits"), 4);
}

// Neither entry names an account, so bank_id must still be NULL after the edit, not 0 or some
// account's id. The apostrophe in the comment has to survive the update too.
TEST_F(PaymentSaveTest, AnEditedPaymentStaysInTheDefaultAccount)
{
    PaymentEntry entry = cash(Money::fromCents(100));
    ASSERT_EQ(save(entry), PaymentSaveStatus::Saved);
    PaymentEntry edit = cash(Money::fromCents(200));
    edit.creditId = 1;
    edit.comment = QStringLiteral("It's mended");
    ASSERT_EQ(save(edit), PaymentSaveStatus::Saved);
    EXPECT_EQ(rows("bank_id, amount, comment"), "NULL|2.0|It's mended");
}

// Each row change the save makes fails in turn through a temporary trigger;
// every failure leaves the file and the entry as they were.
TEST_F(PaymentSaveTest, AFailureAtAnyStatementWritesNothingAndUsesNoReceiptNumber)
{
    // One receipted payment is saved first, so that there are rows and counters a failed save
    // could damage.
    PaymentEntry first = cash(Money::fromCents(100));
    first.issueReceipt = true;
    ASSERT_EQ(save(first), PaymentSaveStatus::Saved);
    const QString before = rows("*");
    // SQLite keeps the last number given out by each AUTOINCREMENT table here. Comparing it shows
    // that a failed save uses up no receipt number.
    const QString sequence = text("SELECT group_concat(name || seq) FROM sqlite_sequence");
    execute("CREATE TEMP TABLE steps (n integer)");
    execute("INSERT INTO temp.steps VALUES (0)");
    // Six triggers share one countdown. Each row change lowers n by one, and the change that
    // brings it to 0 is aborted: with n set to 3, the first two go through and the third fails.
    for (const char* table : {"credits", "receipts"})
        for (const char* action : {"INSERT", "UPDATE", "DELETE"})
            execute(QStringLiteral("CREATE TEMP TRIGGER fail_%1_%2 BEFORE %2 ON %1 BEGIN UPDATE steps SET n=n-1; "
                                   "SELECT RAISE(ABORT, 'made to fail') WHERE (SELECT n FROM temp.steps)=0; END")
                        .arg(table, action));
    int failures = 0;
    // Each round lets one more row change through, until n is larger than the number of changes
    // and the save succeeds. The limit of 40 only keeps the loop from running on if no save gets
    // through.
    for (int step = 1; step < 40; ++step) {
        execute(QStringLiteral("UPDATE temp.steps SET n=%1").arg(step));
        PaymentEntry entry = threeCheques();
        entry.issueReceipt = true;
        const PaymentSaveStatus status = save(entry);
        if (status == PaymentSaveStatus::Saved)
            break;
        ++failures;
        EXPECT_EQ(status, PaymentSaveStatus::Failed) << step;
        EXPECT_EQ(rows("*"), before) << step;
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM receipts"), 1) << step;
        EXPECT_EQ(text("SELECT group_concat(name || seq) FROM sqlite_sequence"), sequence) << step;
        // The lines must still count as not stored, or a later save would try to update rows that
        // were rolled back.
        EXPECT_EQ((*entry.cheques)[0].rowId, 0) << step;
        EXPECT_FALSE(db()->InTransaction()) << step;
    }
    EXPECT_GE(failures, 6) << "three rows written, the main row's update, the receipt and its links";
    // After all the failed rounds, the receipt that succeeds is number 2 and covers rows 2, 3 and
    // 4, so neither table has a gap.
    EXPECT_EQ(text("SELECT id || ':' || credit_ids FROM receipts WHERE id=2"), "2:2,3,4");
}

// IssuePaymentReceipt returns the new receipt's number, or 0 when it refuses. The request is
// reused with one thing wrong at a time: a group already receipted, a main row that does not
// exist, and an amount of zero.
TEST_F(PaymentSaveTest, AReceiptIsRefusedForAGroupThatHasOneOrNothingToReceipt)
{
    PaymentEntry entry = threeCheques();
    ASSERT_EQ(save(entry), PaymentSaveStatus::Saved);
    ReceiptRequest request {7, Money::fromCents(30049), false, 1, "", CivilDate(6, 3, 2024), {}};
    EXPECT_EQ(IssuePaymentReceipt(db(), request), 1);
    EXPECT_EQ(IssuePaymentReceipt(db(), request), 0) << "a second receipt for the same group";
    request.mainId = 99;
    EXPECT_EQ(IssuePaymentReceipt(db(), request), 0) << "no such payment";
    PaymentEntry other = cash(Money::fromCents(100));
    ASSERT_EQ(save(other), PaymentSaveStatus::Saved);
    request.mainId = 4;
    request.amount = Money();
    EXPECT_EQ(IssuePaymentReceipt(db(), request), 0) << "nothing to receipt";
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM receipts"), 1);
    // The three refusals left the counter at 1, so the next receipt would be number 2.
    EXPECT_EQ(scalar("SELECT seq FROM sqlite_sequence WHERE name='receipts'"), 1);
}

} // namespace
