// The open-format writer, checked by the tests' own reader of the files.
#include "../common/FailingWrites.h"
#include "../common/TestSupport.h"
#include "OpenFormatReader.h"

#include "receipts/ITAOpenFormatHelper.h"
#include "receipts/OpenFormatFields.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using openformat::Field;

namespace {

// Drives the writer directly, with no window or database, and reads back what it wrote. The
// fixture fills a header and points it at a scratch folder; a test then calls BeginDataFile,
// writes its records and ends with finish(), which closes the data file, writes the INI file and
// checks the two against each other. Tests of the field forms need no file and compare the built
// text alone. For refused or failed writes, the tests look at error() and at the files left in the
// folder.
QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A receipt of 600.00 paid in three ways, 250 + 250 + 100. Its values are picked to strain the
// fields: a bank number with a dash, a cheque number of twelve digits, and a card name on a line
// that isn't a card payment.
OpenFormatDocument threeLineDonation()
{
    OpenFormatDocument document;
    document.linkNumber = 17;
    document.documentNumber = QStringLiteral("17");
    document.date = CivilDate(5, 3, 2025);
    document.customerKey = 7;
    document.customerName = QStringLiteral("Cohen Moshe");
    document.amount = Money::fromCents(60000);
    document.donation = true;
    OpenFormatPaymentLine cheque;
    cheque.paymentMethod = 2;
    cheque.bankNumber = QStringLiteral("12-3");
    cheque.chequeNumber = QStringLiteral("123456789012");
    cheque.dueDate = CivilDate(1, 4, 2025);
    cheque.amount = Money::fromCents(25000);
    OpenFormatPaymentLine cash;
    cash.dueDate = CivilDate(5, 3, 2025);
    cash.amount = Money::fromCents(25000);
    OpenFormatPaymentLine other;
    other.paymentMethod = 9;
    other.cardName = QStringLiteral("not a card");
    other.amount = Money::fromCents(10000);
    document.lines = {cheque, cash, other};
    return document;
}

class OpenFormatWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writer.header.businessTaxNumber = QStringLiteral("580012345");
        writer.header.softwareRegistrationNumber = QStringLiteral("123456");
        writer.header.softwareMakerTaxNumber = QStringLiteral("512345678");
        // The trailing slash belongs to the folder's form, as the missing folder in the last test
        // has it too.
        writer.header.outputFolder = dir.path() + u'/';
        writer.header.rangeStart = CivilDate(1, 1, 2025);
        writer.header.rangeEnd = CivilDate(31, 12, 2025);
        writer.header.processDate = CivilDate(5, 3, 2025);
        writer.header.processHour = 14;
        writer.header.processMinute = 7;
    }
    // Call it once, after BeginDataFile and the records. The data file is ended first, because the
    // INI file is checked against its records. The checks are EXPECT because gtest's ASSERT can't
    // be used in a function that returns a value.
    openformat::ReadFile finish()
    {
        EXPECT_TRUE(writer.EndDataFile());
        EXPECT_TRUE(writer.WriteIniFile());
        openformat::ReadFile data = openformat::ReadDataFile(fileContents(writer.dataPath()));
        EXPECT_EQ(data.problems, QStringList());
        EXPECT_EQ(openformat::CheckIniFile(fileContents(writer.iniPath()), data), QStringList());
        return data;
    }

    // Declared before the writer and so destroyed after it: the folder is still there while the
    // writer cleans up.
    testsupport::ScratchDir dir;
    ITAOpenFormatHelper writer;
};

} // namespace

TEST(OpenFormatFields, AmountsKeepTwoDecimalsWithASignAndGrowRatherThanCut)
{
    const struct {
        // n counts the digits before the decimals. With two decimals and the sign, 12 gives 15
        // characters and 9 gives 12. The last case needs a digit more and comes out 16 long, which
        // lets the writer notice that it doesn't fit.
        int n;
        qint64 cents;
        const char* text;
    } cases[] = {
        {12, 0, "+00000000000000"},
        {12, 123450, "+00000000123450"},
        {12, -1250, "-00000000001250"},
        {9, 5, "+00000000005"},
        {12, 100000000000000, "+100000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatOpenFormatAmount(c.n, Money::fromCents(c.cents)), QLatin1String(c.text)) << c.cents;
}

TEST(OpenFormatFields, EveryCodeUnitBecomesOneByteAndUnknownOnesAQuestionMark)
{
    EXPECT_EQ(EncodeOpenFormatText(QStringLiteral("\u05DB\u05D4\u05DF")), QByteArray("\xEB\xE4\xEF"));
    // The accented letter and the vowel point have no byte of their own and become question marks,
    // while the shekel sign and the right-to-left mark have one.
    EXPECT_EQ(EncodeOpenFormatText(QStringLiteral("a\u00E9\u05B8\u20AA\u200F")), QByteArray("a??\xDA\xFE"));
    // One character on the screen but two UTF-16 units, hence two bytes. A text's length in units
    // thus stays its length in the file, which keeps the fixed positions in place.
    EXPECT_EQ(EncodeOpenFormatText(QStringLiteral("\U0001F600")), QByteArray("??"));
    EXPECT_FALSE(EncodeOpenFormatText(QStringLiteral("\u00E9")).contains('\0'));
}

// The forms differ in which end they keep. d drops what isn't a digit, pads with zeros and keeps
// the last digits; z keeps the beginning, dash included; se keeps the end, here 20 of the 30 x and
// the ten digits; s and l pad with blanks on the left. A year past 9999 is written as 9999, so
// that the date stays eight characters.
TEST(OpenFormatFields, FormsCutTextsAndPadToTheirWidth)
{
    const struct {
        QString built;
        const char* expected;
    } cases[] = {
        {OpenFormatLine().d(QStringLiteral("12-3"), 10).text(), "0000000123"},
        {OpenFormatLine().d(QStringLiteral("123456789012"), 10).text(), "3456789012"},
        {OpenFormatLine().d(QString(), 4).text(), "0000"},
        {OpenFormatLine().z(QStringLiteral("58-1234567"), 9).text(), "58-123456"},
        {OpenFormatLine().se(QString(30, u'x') + QStringLiteral("0123456789"), 30).text(), "xxxxxxxxxxxxxxxxxxxx0123456789"},
        {OpenFormatLine().s(QStringLiteral("ab"), 4).text(), "  ab"},
        {OpenFormatLine().l(42, 5).text(), "   42"},
        {OpenFormatLine().date(CivilDate(9, 8, 12000)).text(), "99990809"},
        {OpenFormatLine().time(9, 5).text(), "0905"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.built, QLatin1String(c.expected));
}

TEST_F(OpenFormatWriterTest, AnEmptyExportIsA100AndZ900WithEveryCountZero)
{
    ASSERT_TRUE(writer.BeginDataFile());
    const openformat::ReadFile data = finish();
    ASSERT_EQ(data.records.size(), 2);
    // The closing record counts itself and the opening one.
    EXPECT_EQ(Field(data.records[1], 46, 15), "000000000000002");
    EXPECT_EQ(Field(data.records[0], 23, 15), writer.primaryIdentifier().toLatin1());
    const QByteArray ini = fileContents(writer.iniPath());
    // A type without records is still listed, as M100 followed by a count of fifteen zeros.
    EXPECT_TRUE(ini.endsWith("M100000000000000000"));
    EXPECT_EQ(Field(ini, 395, 1), "2");
    // The six-digit registration number is filled up to eight with zeros.
    EXPECT_EQ(Field(ini, 57, 8), "00123456");
}

TEST_F(OpenFormatWriterTest, AReceiptIsItsC100FollowedByItsNumberedPaymentLines)
{
    ASSERT_TRUE(writer.BeginDataFile());
    ASSERT_TRUE(writer.WriteC100(threeLineDonation()));
    const openformat::ReadFile data = finish();
    // The opening record, the receipt, its three payment lines and the closing record.
    ASSERT_EQ(data.records.size(), 6);
    const QByteArray c100 = data.records[1];
    EXPECT_EQ(Field(c100, 23, 3), "405");
    EXPECT_EQ(Field(c100, 288, 15), "+00000000060000");
    EXPECT_EQ(Field(c100, 400, 1), " ");
    const QList<QByteArray> lines = data.ofType("D120");
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Record numbers run through the whole file: the opening record is 1 and the receipt 2, so
        // its lines are 3, 4 and 5. The line number checked next starts again at 1 within the
        // receipt.
        EXPECT_EQ(Field(lines[i], 5, 9).toInt(), 3 + i);
        EXPECT_EQ(Field(lines[i], 46, 4).toInt(), i + 1);
        // Each line repeats the receipt's date, even the cheque that is due on 1 April.
        EXPECT_EQ(Field(lines[i], 148, 8), "20250305");
    }
    EXPECT_EQ(Field(lines[0], 51, 10), "0000000123");
    EXPECT_EQ(Field(lines[0], 86, 10), "3456789012");
    EXPECT_EQ(Field(lines[0], 96, 8), "20250401");
    // The card name given to this line is left out: the field between the two zeros stays blank.
    EXPECT_EQ(Field(lines[2], 119, 22), "0                    0");
    EXPECT_EQ(writer.count(QStringLiteral("C100")), 1);
    EXPECT_EQ(writer.count(QStringLiteral("D120")), 3);
}

TEST_F(OpenFormatWriterTest, AccountsAndMovementsCarryTheirAmountsAndKeys)
{
    ASSERT_TRUE(writer.BeginDataFile());
    OpenFormatAccount account {QStringLiteral("ID3"), QStringLiteral("\u05D1\u05E0\u05E7"), Money::fromCents(115000),
        Money::fromCents(3000), Money::fromCents(-2000), QStringLiteral("2"), QString(40, u'd')};
    ASSERT_TRUE(writer.WriteB110(account));
    OpenFormatMovement out;
    out.transactionNumber = 9;
    out.kind = 2;
    out.date = out.valueDate = CivilDate(2, 2, 2025);
    out.accountKey = QStringLiteral("ID3");
    out.counterAccountKey = QStringLiteral("DEFAULT");
    // Money leaving the account is passed as a negative amount. The file shows it as side 1 with a
    // positive amount, and the positive one below as side 2.
    out.amount = Money::fromCents(-25000);
    ASSERT_TRUE(writer.WriteB100(out));
    // A kind the writer has no word for is still written, as UNKNOWN.
    out.kind = 7;
    out.amount = Money::fromCents(25000);
    ASSERT_TRUE(writer.WriteB100(out));
    const openformat::ReadFile data = finish();
    const QByteArray b110 = data.ofType("B110").value(0);
    EXPECT_EQ(Field(b110, 38, 50), QByteArray(47, ' ') + "\xE1\xF0\xF7");
    // Three neighbouring fields of 15 characters read as one: opening balance, money in and money
    // out, the last keeping its minus.
    EXPECT_EQ(Field(b110, 278, 45), "+00000000115000+00000000003000-00000000002000");
    EXPECT_EQ(Field(b110, 103, 30), QByteArray(30, 'd'));
    const QList<QByteArray> movements = data.ofType("B100");
    ASSERT_EQ(movements.size(), 2);
    EXPECT_EQ(Field(movements[0], 46, 15), "       TRANSFER");
    EXPECT_EQ(Field(movements[0], 203, 19), "1 !!+00000000025000");
    EXPECT_EQ(Field(movements[1], 46, 15), "        UNKNOWN");
    EXPECT_EQ(Field(movements[1], 203, 1), "2");
}

TEST_F(OpenFormatWriterTest, ANumberTooLongForItsFieldStopsTheRunNamingTheRecord)
{
    OpenFormatDocument huge = threeLineDonation();
    // 10^14 cents take fifteen digits and a sign, one character more than the field has.
    huge.amount = Money::fromCents(100000000000000);
    OpenFormatDocument longLink = threeLineDonation();
    longLink.linkNumber = 12345678;
    longLink.documentNumber = QStringLiteral("12345678");
    for (const OpenFormatDocument& document : {huge, longLink}) {
        // A new writer for each document, so that the error of the first can't be taken for the
        // second's.
        ITAOpenFormatHelper fresh;
        fresh.header = writer.header;
        ASSERT_TRUE(fresh.BeginDataFile());
        EXPECT_FALSE(fresh.WriteC100(document));
        EXPECT_EQ(fresh.error().failure, ITAOpenFormatHelper::Failure::ValueTooLong);
        EXPECT_EQ(fresh.error().record, QStringLiteral("C100 ") + document.documentNumber);
    }
    // The writers above used the same folder and so the same path; a run stopped midway must not
    // leave its data file there.
    EXPECT_FALSE(QFile::exists(writer.dataPath()));
}

TEST_F(OpenFormatWriterTest, AFailingWriteOrFolderLeavesNoFileUnderItsName)
{
    {
        // The limit holds only within this block. The file still begins, and the failure comes
        // while the receipt is written.
        testsupport::FailingWrites full(3);
        ASSERT_TRUE(writer.BeginDataFile());
        EXPECT_FALSE(writer.WriteC100(threeLineDonation()));
        // Ending the file after a failed write must fail too, or a cut-off file would take the
        // final name.
        EXPECT_FALSE(writer.EndDataFile());
        EXPECT_EQ(writer.error().failure, ITAOpenFormatHelper::Failure::CannotWrite);
        EXPECT_EQ(writer.error().file, writer.dataPath());
    }
    ITAOpenFormatHelper missing;
    missing.header.outputFolder = dir.path() + QStringLiteral("/no such folder/");
    EXPECT_FALSE(missing.BeginDataFile());
    EXPECT_EQ(missing.error().failure, ITAOpenFormatHelper::Failure::CannotCreate);
    // Lists the folder instead of asking for the final name, so a partial file left under another
    // visible name would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}
