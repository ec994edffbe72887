// A receipt and its payment rows in a real data file, turned into the
// entries of a report to the tax authority: who the donor is, how the payment
// was made, the split by year, and where the confirmation numbers are kept.
#include "OpenDatabaseFixture.h"

#include "platform/FormatC.h"
#include "receipts/TaxReceiptReport.h"

namespace {

// Builds receipts with their payment rows in a database by plain SQL, turns one receipt at a time
// into report entries, and compares the entries' fields with expected values. The usual path is
// receipt() to insert, read() or only() to get the entries, then Confirm() and
// WriteTaxConfirmations() to store the numbers that come back. The tables are the state shared by
// these steps, so a test that changes a row through run() reads the receipt again to see the
// effect. Members 7, 8 and 9 are inserted before each test, and a receipt refers to them by
// number.
class TaxReceiptReportTest : public OpenDatabaseFixture {
protected:
    void SetUp() override
    {
        OpenDatabaseFixture::SetUp();
        // The three identity numbers stand for three outcomes: one with a leading zero that is
        // read as a number, one with a dash that keeps the receipt out of the report, and an empty
        // one that gives the anonymous number.
        run("INSERT INTO members (id, fname, lname, idnum) VALUES (7, 'Moshe', 'Cohen', '012345678'), "
            "(8, 'Dan', 'Levi', '12-345'), (9, 'Ruth', 'Gal', '')");
    }
    // A donation receipt of the member with one payment row per line (means, date, pay_date, amount, reference,
    // bank, branch, accountno, last_4_digits); the first row is the main one.
    void receipt(int id, int member, const QString& date, const QStringList& rows, const QString& extra = QString())
    {
        QStringList ids;
        for (int i = 0; i < rows.size(); ++i) {
            // Row ids are ten times the receipt id plus the position: receipt 5 with two rows gets
            // 50 and 51, both with main_id 50. More than ten rows would run into the ids of the
            // next receipt.
            const int rowId = id * 10 + i;
            ids << QString::number(rowId);
            run(QStringLiteral("INSERT INTO credits (id, main_id, member_id, means, date, pay_date, amount, reference, "
                               "bank, branch, accountno, last_4_digits) VALUES (%1, %2, %3, %4)")
                    .arg(rowId)
                    .arg(id * 10)
                    .arg(member)
                    .arg(rows[i]));
        }
        // The amount is 100 whatever the rows add up to, so an entry with another amount must have
        // got it from its rows. The blanks around the first name are there to be trimmed.
        run(QStringLiteral(
            "INSERT INTO receipts (id, member_id, credit_ids, amount, date, fname, lname, prefix, suffix, "
            "is_donation) VALUES (%1, %2, '%3', 100, '%4', ' Moshe ', 'Cohen', 'Rabbi', '', 1)")
                .arg(id)
                .arg(member)
                .arg(ids.join(u','), date));
        // The extra text is a SET list applied after the insert, so a test can fill columns that
        // the insert leaves out, such as cancelled or tax_confirmation_id.
        if (!extra.isEmpty())
            run(QStringLiteral("UPDATE receipts SET %1 WHERE id=%2").arg(extra).arg(id));
    }
    // The two fixed numbers come back unchanged as Charity_association_number and
    // Accounting_software_number. An empty result means that the receipt has nothing to report.
    std::optional<TaxReceiptReport> read(qint64 id) { return ReadTaxReceiptReport(db, id, 580012345, 123456); }
    TaxDonationReceipt only(qint64 id)
    {
        const auto report = read(id);
        // EXPECT is used because the ASSERT macros need a function that returns void. After a
        // failure the caller gets a default entry and goes on.
        EXPECT_TRUE(report && report->entries.size() == 1);
        return report && !report->entries.isEmpty() ? report->entries.first() : TaxDonationReceipt();
    }
};

// Means -1 gives payment method 1. The row's date stays 2025-03-01 even where the receipt has
// another date, which shows which of the two was used.
const QString cash = "-1, '2025-03-01', '2025-03-01', 100, '', '', '', '', NULL";

} // namespace

TEST_F(TaxReceiptReportTest, OnlyDonationsFrom2025NotYetReportedAreRead)
{
    // The first day of 2025 counts and the last day of 2024 does not, so the limit includes its
    // own day.
    receipt(1, 7, "2025-01-01", {cash});
    receipt(2, 7, "2024-12-31", {cash});
    receipt(3, 7, "2025-02-01", {cash}, "is_donation=0");
    receipt(4, 7, "2025-02-01", {cash}, "is_tax_reported=1, tax_confirmation_id='5'");
    // A receipt cancelled before it was reported has nothing to take back, so it gives no entries.
    // The next one is finished as well, because both the receipt and its cancellation are marked
    // as reported.
    receipt(5, 7, "2025-02-01", {cash}, "cancelled=1, cancel_date='2025-02-02'");
    receipt(6, 7, "2025-02-01", {cash}, "cancelled=1, is_tax_reported=1, is_cancel_tax_reported=1");
    EXPECT_TRUE(read(1));
    for (int id : {2, 3, 4, 5, 6})
        EXPECT_FALSE(read(id)) << id;
}

TEST_F(TaxReceiptReportTest, TheDonorIsTheMembersIdentityNumberOrTheAnonymousNumber)
{
    receipt(1, 7, "2025-03-01", {cash});
    receipt(2, 0, "2025-03-01", {cash});
    receipt(3, 9, "2025-03-01", {cash});
    receipt(4, 8, "2025-03-01", {cash});
    receipt(5, 42, "2025-03-01", {cash}); // a member no longer kept
    // The stored '012345678' loses its leading zero because the field is a number.
    EXPECT_EQ(only(1).Donor_identity, 12345678);
    EXPECT_EQ(only(2).Donor_identity, 999999999);
    EXPECT_EQ(only(3).Donor_identity, 999999999);
    EXPECT_FALSE(read(4)) << "an identity number with a dash keeps the receipt out";
    EXPECT_EQ(only(5).Donor_identity, 999999999);
}

TEST_F(TaxReceiptReportTest, AReceiptGivesItsDonationFields)
{
    // The row is dated one day before the receipt so that the two date fields can be told apart:
    // Receipt_date comes from the payment row and Receipt_issuance_date from the receipt.
    receipt(1, 7, "2025-03-05", {"-1, '2025-03-04', '2025-03-04', 100, '', '', '', '', NULL"});
    const TaxDonationReceipt entry = only(1);
    EXPECT_EQ(entry.Charity_association_number, 580012345);
    EXPECT_EQ(entry.Donation_ID, "1");
    EXPECT_EQ(entry.Receipt_number, "1");
    // The parts are trimmed and joined by single blanks, and the empty suffix adds no blank at the
    // end.
    EXPECT_EQ(entry.Donor_name, "Rabbi Moshe Cohen");
    EXPECT_EQ(entry.Receipt_date, "2025-03-04");
    EXPECT_EQ(entry.Receipt_issuance_date, "2025-03-05");
    EXPECT_EQ(entry.Amount_in_NIS, 100);
    EXPECT_EQ(entry.Document_type, 405);
    EXPECT_TRUE(entry.Base_document_number.isEmpty());
    EXPECT_EQ(entry.Accounting_software_number, 123456);
    EXPECT_EQ(entry.Payment_method, 1);
    EXPECT_TRUE(entry.Checks.isEmpty());
    // Blank, empty and NULL name parts all count as missing, and a name with no parts left is sent
    // as "Unknown".
    run("UPDATE receipts SET prefix=' ', fname='', lname='  ', mname=NULL, suffix='' WHERE id=1");
    EXPECT_EQ(only(1).Donor_name, "Unknown");
}

TEST_F(TaxReceiptReportTest, TheFirstRowsMeansDecidesMethodAndLines)
{
    receipt(1, 7, "2025-03-01", {"-3, '2025-03-01', '2025-03-01', 100, '', '', '', '', NULL"});
    receipt(2, 7, "2025-03-01", {"-6, '2025-03-01', '2025-03-01', 100, '', '', '', '', NULL"});
    receipt(3, 7, "2025-03-01", {"4, '2025-03-01', '2025-03-01', 100, '', '', '', '', NULL"});
    // The bank stays 12, but branch '0' and account 'x' do not give usable numbers and both become
    // 1. The line of a transfer has no date and amount 0.
    receipt(4, 7, "2025-03-01", {"-4, '2025-03-01', '2025-03-01', 100, 'W1', '12', '0', 'x', NULL"});
    // Cheque lines take pay_date, not date, and the reference as a number, so '000123' becomes
    // 123. The second row's empty bank, branch and account each become 1.
    receipt(5, 7, "2025-03-01",
        {"-2, '2025-03-01', '2025-03-10', 60, '000123', '10', '12', '5555', NULL",
            "-2, '2025-03-01', '2025-04-10', 40.5, '124', '', '', '', NULL"});
    // Cash comes first here, so the cheque in the second row changes neither the method nor the
    // lines.
    receipt(6, 7, "2025-03-01",
        {"-1, '2025-03-01', '2025-03-01', 60, '', '', '', '', NULL",
            "-2, '2025-03-01', '2025-04-10', 40, '124', '1', '1', '1', NULL"});
    EXPECT_EQ(only(1).Payment_method, 8);
    EXPECT_EQ(only(2).Payment_method, 10);
    // Means 4 and -6 both end up as method 10.
    EXPECT_EQ(only(3).Payment_method, 10);
    const TaxDonationReceipt wire = only(4);
    EXPECT_EQ(wire.Payment_method, 4);
    EXPECT_EQ(wire.Checks, (QList<TaxDonationCheck> {{12, 1, 1, 0, QString(), 0}}));
    const TaxDonationReceipt cheques = only(5);
    EXPECT_EQ(cheques.Payment_method, 2);
    EXPECT_EQ(cheques.Checks,
        (QList<TaxDonationCheck> {{10, 12, 5555, 123, "2025-03-10", 60}, {1, 1, 1, 124, "2025-04-10", 40.5}}));
    const TaxDonationReceipt cashFirst = only(6);
    EXPECT_EQ(cashFirst.Payment_method, 1);
    EXPECT_TRUE(cashFirst.Checks.isEmpty());
}

TEST_F(TaxReceiptReportTest, CardDigitsGoAsTypedWhenTheyAreFourDigits)
{
    // The stored value is pasted into the SQL as it stands, so it brings its own quotes and NULL
    // goes without them. Text of exactly four digits is kept, leading zero included; an empty,
    // missing, longer or partly lettered value becomes "0001".
    const struct {
        const char* stored;
        const char* sent;
    } cases[] = {{"'1234'", "1234"}, {"'0123'", "0123"}, {"''", "0001"}, {"NULL", "0001"}, {"'12345'", "0001"},
        {"'12a4'", "0001"}};
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        receipt(id, 7, "2025-03-01",
            {QStringLiteral("-5, '2025-03-01', '2025-03-02', 100, '', '', '', '', %1").arg(c.stored)});
        const TaxDonationReceipt card = only(id);
        EXPECT_EQ(card.Payment_method, 3);
        EXPECT_EQ(card.Credit_transaction_type, 1);
        EXPECT_EQ(card.Last_4_credit_card_digits, c.sent) << c.stored;
        // A card payment has one line with zeros for the bank details, 1 in place of a cheque
        // number, and the row's pay_date and amount.
        EXPECT_EQ(card.Checks, (QList<TaxDonationCheck> {{0, 0, 0, 1, "2025-03-02", 100}}));
    }
}

TEST_F(TaxReceiptReportTest, AReceiptWithoutItsPaymentRowsGoesAsCashWithoutLines)
{
    receipt(1, 7, "2025-03-07", {cash});
    // Row 10 is the only row of receipt 1, whose credit_ids still names it.
    run("DELETE FROM credits WHERE id=10");
    receipt(2, 7, "2025-03-07", {cash});
    // Text that is not a plain list of row ids counts as no rows at all, although row 20 is still
    // in the table.
    run("UPDATE receipts SET credit_ids='20) OR (1=1' WHERE id=2");
    for (int id : {1, 2}) {
        const TaxDonationReceipt entry = only(id);
        EXPECT_EQ(entry.Payment_method, 1);
        EXPECT_TRUE(entry.Checks.isEmpty());
        // This is the receipt's own date. Had a cash row been read, the date would be 2025-03-01.
        EXPECT_EQ(entry.Receipt_date, "2025-03-07");
    }
}

TEST_F(TaxReceiptReportTest, ChequesOfTwoYearsSplitIntoNumberedEntriesAndTheirCancellationFollows)
{
    // The rows are grouped by the year of pay_date: 100 and 50.25 fall in 2025 and make part 1
    // with 150.25, and 30 falls in 2026 and makes part 2.
    receipt(1, 7, "2025-11-01",
        {"-2, '2025-11-01', '2025-11-10', 100, '1', '10', '1', '1', NULL",
            "-2, '2025-11-01', '2025-12-10', 50.25, '2', '10', '1', '1', NULL",
            "-2, '2025-11-01', '2026-01-10', 30, '3', '10', '1', '1', NULL"});
    auto report = read(1);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->entries.size(), 2);
    EXPECT_EQ(report->partCount, 2);
    EXPECT_EQ(report->entries[0].Donation_ID, "1/1");
    EXPECT_EQ(report->entries[0].Receipt_number, "1/1");
    EXPECT_EQ(report->entries[0].Checks.size(), 2);
    EXPECT_DOUBLE_EQ(report->entries[0].Amount_in_NIS, 150.25);
    EXPECT_EQ(report->entries[1].Donation_ID, "1/2");
    EXPECT_DOUBLE_EQ(report->entries[1].Amount_in_NIS, 30);

    // One part confirmed: its number is kept, the receipt is not yet reported, and only the other part is sent again.
    EXPECT_TRUE(report->Confirm("1/2", 222));
    // Confirm() takes a full Donation_ID, so the bare part number "2" matches no entry and is
    // refused.
    EXPECT_FALSE(report->Confirm("2", 5));
    EXPECT_FALSE(report->IsComplete());
    ASSERT_TRUE(WriteTaxConfirmations(db, *report));
    EXPECT_EQ(scalar("SELECT is_tax_reported FROM receipts WHERE id=1"), 0);
    report = read(1);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->entries.size(), 1);
    EXPECT_EQ(report->entries[0].Donation_ID, "1/1");
    EXPECT_TRUE(report->Confirm("1/1", 111));
    ASSERT_TRUE(WriteTaxConfirmations(db, *report));
    EXPECT_EQ(scalar("SELECT is_tax_reported FROM receipts WHERE id=1"), 1);
    std::optional<QString> numbers;
    db->QueryScalar("SELECT tax_confirmation_id || '|' || idnum FROM receipts WHERE id=1", numbers);
    // Part 2 was confirmed first, yet its number stands second: the numbers are kept in part
    // order, not in order of arrival. The insert left idnum out, so by now the member's number has
    // been put on the receipt, leading zero included.
    EXPECT_EQ(numbers.value_or(QString()), "111,222|012345678");
    EXPECT_FALSE(read(1));

    // Cancelling a fully reported receipt makes it due again, with the same split and document
    // type 410 instead of 405.
    run("UPDATE receipts SET cancelled=1, cancel_date='2026-02-01' WHERE id=1");
    report = read(1);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->entries.size(), 2);
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(report->entries[n].Document_type, 410);
        EXPECT_EQ(report->entries[n].Receipt_issuance_date, "2026-02-01");
    }
    // Each cancelled part refers to the confirmation number of the same part, which is why the
    // order of the stored list matters.
    EXPECT_EQ(report->entries[0].Base_document_number, "111");
    EXPECT_EQ(report->entries[1].Base_document_number, "222");
    EXPECT_TRUE(report->Confirm("1/1", 333));
    EXPECT_TRUE(report->Confirm("1/2", 444));
    ASSERT_TRUE(WriteTaxConfirmations(db, *report));
    EXPECT_EQ(scalar("SELECT is_cancel_tax_reported FROM receipts WHERE id=1"), 1);
    db->QueryScalar("SELECT tax_confirmation_id FROM receipts WHERE id=1", numbers);
    // The cancellation numbers go behind the first ones and do not replace them.
    EXPECT_EQ(numbers.value_or(QString()), "111,222,333,444");
}

TEST_F(TaxReceiptReportTest, AnUnsplitCancellationRefersToTheWholeConfirmation)
{
    // The receipt is set up as already reported under one number, so there is no list to pick from
    // and the whole text becomes the base document number.
    receipt(1, 7, "2025-03-01", {cash},
        "is_tax_reported=1, tax_confirmation_id='777', cancelled=1, "
        "cancel_date='2025-04-01'");
    const TaxDonationReceipt entry = only(1);
    EXPECT_EQ(entry.Document_type, 410);
    EXPECT_EQ(entry.Base_document_number, "777");
    EXPECT_EQ(entry.Receipt_issuance_date, "2025-04-01");
}

TEST(TaxAssociationNumber, DashesAndBlanksAreLeftOut)
{
    EXPECT_EQ(AssociationNumber("58-001 2345"), 580012345);
    EXPECT_EQ(AssociationNumber(""), 0);
    // A letter at the end does not spoil the digits before it, and text without digits gives 0.
    EXPECT_EQ(AssociationNumber("580x"), 580);
}
