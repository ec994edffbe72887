// The open-format export window over a real data file: the files it writes,
// read back by the tests' own reader, their archive checked by unzip, the
// folder of each run, failures that leave no export behind, and the two
// printed summaries.
#include "../bookkeeping/BookkeepingFixture.h"
#include "../common/FailingWrites.h"
#include "../seating/PdfText.h"
#include "OpenFormatReader.h"
#include "../common/TypedDates.h"
#include "PrintedWords.h"

#include "calendar/LocalClock.h"
#include "platform/Profile.h"
#include "receipts/ITAExportDlg.h"
#include "receipts/IsraelTaxApiConfig.h"
#include "receipts/OpenFormatFolder.h"
#include "ui/CEditDate.h"
#include "ui/CPrintPreviewDlg.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>

using openformat::Field;

namespace {

// Runs the export window on a small seeded database and judges it by what it leaves behind: files,
// log text and printouts. SetUp fixes the day and fills the tables before a window exists; open()
// builds the window, generate() presses its button and returns the run's folder, and
// printSummary() captures a printout as a PDF. Several tests then read the data file back and
// compare its fields with amounts worked out from the seeded rows, so changing one row can shift
// the expected numbers of more than one test. A file that can't be opened reads as empty bytes,
// which the checks on its contents then report.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Amounts of a record's field as cents ("+00000000012345" is 12345).
qint64 cents(const QByteArray& field) { return field.toLongLong(); }

// The seeded rows lie on both sides of 1 January 2025, so that a balance carried into the year can
// be told from a movement within it.
class ITAExportDlgTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        // The period the window offers follows this day, and apart from the typing test at the end
        // no test sets the dates itself. The day must therefore be fixed before a window opens.
        LocalClock::setToday(QDate(2025, 6, 1));
        // Written with dashes on purpose: the data file must carry the bare nine digits,
        // 580012345.
        app->settings.Receipt_Assoc = QStringLiteral("58-001234-5");
        app->settings.SynagogueName = QStringLiteral("Ohel Moed");
        app->settings.ITA_Export_DrivePath = data.file("exports");
        QDir().mkpath(data.file("exports"));
        // Member 8 has a phone number but no name, which gives receipt 3 its "Guest".
        execute("INSERT INTO members (id, fname, lname, address, city, zip, phone, cellphone) VALUES "
                "(7, 'Moshe', 'Cohen', '12 Herzl St.', 'Haifa', '31000', '04-1234567', ''), "
                "(8, '', '', '', '', '', '', '050-7654321')");
        // The starting 1000 is part of the opening balance expected later: 1000 + 200 - 50 = 1150.
        execute("INSERT INTO bank_accounts (id, name, init_amount) VALUES (3, 'Leumi', 1000)");
        // Account 3: 200 in and 50 out before the year, 30 in and 20 out within
        // it (and the transfer of 250 to the cash box).
        execute("INSERT INTO credits (id, main_id, member_id, amount, means, date, pay_date, bank_id, reference, "
                "bank, branch, accountno, receipt_id) VALUES "
                "(1, 1, 7, 200, -1, '2024-11-01', '2024-11-01', 3, '', '', '', '', NULL), "
                "(2, 2, 7, 30, -1, '2025-02-01', '2025-02-01', 3, '', '', '', '', NULL), "
                "(3, 3, 7, 100, -2, '2025-03-01', '2025-04-01', NULL, '000123', '12-3', '456', '7890', 1), "
                "(4, 3, 7, 150, -1, '2025-03-01', '2025-03-01', NULL, '', '', '', '', 1), "
                "(5, 5, 8, 50, -4, '2025-03-02', '2025-03-02', NULL, 'W-1', '', '', '', 3), "
                "(6, 6, 7, 0.1, -1, '2025-03-03', '2025-03-03', NULL, '', '', '', '', 4), "
                "(7, 6, 7, 0.2, -1, '2025-03-03', '2025-03-03', NULL, '', '', '', '', 4), "
                "(8, 8, 7, 18, -1, '2024-12-20', '2025-01-05', NULL, '', '', '', '', NULL)");
        // Expense 1 was paid before the year and only lowers the opening balance, expense 2 is a
        // movement of the year, and expense 3 is unpaid and must not show up as a movement.
        execute("INSERT INTO expenses (id, amount, date, paid, paid_date, bank_id, comment) VALUES "
                "(1, 50, '2024-12-02', 1, '2024-12-02', 3, ''), (2, 20, '2025-02-03', 1, '2025-02-03', 3, 'Candles'), "
                "(3, 99, '2025-02-04', 0, NULL, 3, 'not paid')");
        // A NULL destination is the cash box, which the export books under the DEFAULT account.
        execute("INSERT INTO transfers (id, source_bank, dest_bank, amount, date, comment, reference) VALUES "
                "(9, 3, NULL, 250, '2025-05-01', 'To the cash box', '')");
        // Each receipt is a case of its own for the payment lines: 1 has rows of 100 + 150 equal
        // to its 250, 2 has neither member nor rows, 3 is cancelled and its one row of 50 falls
        // short of 80, and 4 adds 0.1 and 0.2 to reach 0.3.
        execute("INSERT INTO receipts (id, member_id, credit_ids, amount, date, lname, fname, prefix, suffix, "
                "is_donation, cancelled) VALUES "
                "(1, 7, '3,4', 250, '2025-03-01', '\u05DB\u05D4\u05DF', 'Moshe', '', '', 1, 0), "
                "(2, 0, '', 36, '2025-03-02', 'Visiting', 'Guest', '', '', 1, 0), "
                "(3, 8, '5', 80, '2025-03-02', '', '', '', '', 0, 1), "
                "(4, 7, '6,7', 0.3, '2025-03-03', 'Cohen', 'Moshe', '', '', 0, 0)");
    }
    void TearDown() override
    {
        // The window was built on db(), so it goes before the base fixture takes its own things
        // down.
        dialog.reset();
        // The day is set through a static call and would outlive this test; a null date takes it
        // back.
        LocalClock::setToday(QDate());
        BookkeepingFixture::TearDown();
    }
    // make_unique builds the new window before the assignment destroys the old one. A test that
    // needs the old window gone first, as when it changes the language, calls dialog.reset()
    // itself.
    void open()
    {
        dialog = std::make_unique<ITAExportDlg>(nullptr, db());
        dialog->Create();
    }
    QString log() const { return qobject_cast<QPlainTextEdit*>(dialog->item(ITAExportDlg::Log))->toPlainText(); }
    // Runs one export of the dialog's period; the folder it wrote.
    QString generate()
    {
        // Opens a window only when there is none, so a second call runs again in the same window.
        // A test that changes what a window reads while opening must call open() or reset the
        // dialog first.
        if (!dialog)
            open();
        dialog->pressButton(ITAExportDlg::Generate);
        // The folder ends with a slash, so callers append file names directly. The tests take an
        // empty string here as a run that failed.
        return dialog->writer().header.outputFolder;
    }
    // Prints the summary the button shows into a PDF file; the file.
    QString printSummary(int button)
    {
        const QString pdf = data.file("summary.pdf");
        // Without this, a button that printed nothing would leave the PDF of an earlier call to be
        // read as its own.
        QFile::remove(pdf);
        // Both answers are queued before the button is pressed, because the preview and the print
        // dialog open inside that call and nothing after it runs until they close.
        Dialog::answerNextModal(CPrintPreviewDlg::ID_PRINT);
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        dialog->pressButton(button);
        return pdf;
    }
    // Looks into subfolders and lists files only, so the empty folders that a failed run may have
    // made don't count as an export.
    QStringList filesUnder(const QString& folder) const
    {
        QStringList files;
        for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            files << it.next();
        return files;
    }

    // Null until open() or the first generate(); log() and printSummary() need it set.
    std::unique_ptr<ITAExportDlg> dialog;
};

// The date pickers show only a picture: a screen reader names them as their tips do.
TEST_F(ITAExportDlgTest, TheDatePickersHaveNames)
{
    // The language is loaded before the window opens, since the window takes its texts as it is
    // created.
    useHebrew();
    open();
    for (int id : {1207, 1209}) {
        // Checked apart from the comparison below, which two empty strings would pass.
        EXPECT_FALSE(dialog->item(id)->accessibleName().isEmpty()) << id;
        EXPECT_EQ(dialog->item(id)->accessibleName(), dialog->item(id)->toolTip()) << id;
    }
}

TEST_F(ITAExportDlgTest, TheYearsFilesAreSoundAndAgreeWithEachOther)
{
    const QString folder = generate();
    ASSERT_FALSE(folder.isEmpty()) << log().toStdString();
    const openformat::ReadFile data = openformat::ReadDataFile(readAll(folder + "BKMVDATA.TXT"));
    EXPECT_EQ(data.problems, QStringList());
    EXPECT_EQ(openformat::CheckIniFile(readAll(folder + "INI.TXT"), data), QStringList());
    // Positions in a record count from 1: the type fills 1 to 4, the record number 5 to 13, and
    // the tax number starts at 14.
    EXPECT_EQ(Field(data.records[0], 14, 9), "580012345");
    // The cancelled receipt is exported too, so four receipts give four records.
    EXPECT_EQ(data.ofType("C100").size(), 4);
    EXPECT_EQ(data.ofType("B110").size(), 2) << "the default account and account 3";
    // The button appears only after a run that succeeded; the test of failed runs expects it
    // hidden.
    EXPECT_TRUE(dialog->item(ITAExportDlg::RecordsReport)->isVisible());
    EXPECT_TRUE(log().contains("C100: 4."));
    EXPECT_TRUE(log().contains("Z900: 1."));
    // The log ends where the files went, not with a bare "Done."
    EXPECT_TRUE(log().trimmed().endsWith(QDir::toNativeSeparators(folder))) << log().toStdString();
}

TEST_F(ITAExportDlgTest, EachReceiptsLinesAreNumberedAndAddUpToItsAmountToTheCent)
{
    const openformat::ReadFile data = openformat::ReadDataFile(readAll(generate() + "BKMVDATA.TXT"));
    const struct {
        const char* document;
        int lines;
        const char* name;
        const char* cancelled;
    } cases[] = {
        {"1", 2, "\xEB\xE4\xEF Moshe", " "}, // Hebrew letters one byte each; rows equal to the amount
        {"2", 1, "Guest", " "}, // no payment rows: one cash line; member 0 is the guest
        {"3", 2, "Guest", "1"}, // rows short of the amount: a cash line for the rest; no name at all
        {"4", 2, "Cohen Moshe", " "}, // 0.1 + 0.2 is 0.30: no line for float noise
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        QByteArray c100;
        QList<QByteArray> lines;
        bool inDocument = false;
        for (const QByteArray& record : data.records) {
            if (record.startsWith("C100")) {
                // A payment line is matched by its place: it belongs to the C100 record it
                // follows. Each C100 therefore switches the flag on or off for the D120 records
                // after it.
                inDocument = Field(record, 26, 20).trimmed() == c.document;
                if (inDocument)
                    c100 = record;
            } else if (record.startsWith("D120") && inDocument) {
                lines << record;
            }
        }
        ASSERT_FALSE(c100.isEmpty());
        // Stops the case here on a wrong count, before the loop below compares line by line.
        ASSERT_EQ(lines.size(), c.lines);
        qint64 sum = 0;
        for (int i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(Field(lines[i], 46, 4).toInt(), i + 1);
            sum += cents(Field(lines[i], 104, 15));
        }
        // Compared as whole cents, so nothing is rounded away. Receipt 3 gives 5000 for its row
        // and 3000 for the added cash line, together 8000; receipt 4 gives 10 + 20 = 30.
        EXPECT_EQ(sum, cents(Field(c100, 288, 15)));
        EXPECT_EQ(Field(c100, 58, 50).trimmed(), QByteArray(c.name));
        EXPECT_EQ(Field(c100, 400, 1), c.cancelled);
    }
}

TEST_F(ITAExportDlgTest, AccountsAndMovementsFollowTheBookkeeping)
{
    const openformat::ReadFile data = openformat::ReadDataFile(readAll(generate() + "BKMVDATA.TXT"));
    // The default account comes first and account 3 second. value() gives an empty record if there
    // is no second one, so the checks fail instead of reading past the end.
    const QByteArray account3 = data.ofType("B110").value(1);
    EXPECT_EQ(Field(account3, 23, 15).trimmed(), "ID3");
    // Opening balance: 1000 at the start, plus 200 received and less 50 paid in 2024, is 1150.00.
    EXPECT_EQ(cents(Field(account3, 278, 15)), 115000);
    // Only the 30 received in February came into this account within the year; the other credits
    // of 2025 name no bank and go to the default account.
    EXPECT_EQ(cents(Field(account3, 293, 15)), 3000);
    EXPECT_EQ(cents(Field(account3, 308, 15)), -27000) << "the expense of 20 and the transfer of 250 out";

    QStringList movements;
    // Puts each movement into one line of text: number/line, kind, account>counter-account, then 1
    // for money leaving the account or 2 for money entering it, and the amount in cents. The
    // transfer of 250 thus reads "1" on the side of ID3 and "2" on the side of DEFAULT.
    for (const QByteArray& b100 : data.ofType("B100"))
        movements << QString::fromLatin1(Field(b100, 23, 10).trimmed() + "/" + Field(b100, 33, 5) + " "
            + Field(b100, 46, 15).trimmed() + " " + Field(b100, 173, 15).trimmed() + ">"
            + Field(b100, 188, 15).trimmed() + " " + Field(b100, 203, 1) + Field(b100, 207, 15));
    // This credit is dated 20 December 2024 but paid on 5 January 2025, and the payment date
    // decides.
    EXPECT_TRUE(movements.contains("8/00001 CREDIT DEFAULT>DEFAULT 2+00000000001800")) << "value date in the year";
    EXPECT_TRUE(movements.contains("2/00001 EXPENSE ID3>DEFAULT 1+00000000002000"));
    EXPECT_TRUE(movements.contains("9/00001 TRANSFER ID3>DEFAULT 1+00000000025000"));
    EXPECT_TRUE(movements.contains("9/00002 TRANSFER DEFAULT>ID3 2+00000000025000"));
    EXPECT_FALSE(movements.join(' ').contains("+00000000009900")) << "an unpaid expense moves no money";
    // Seven credits with a payment date in the year, one paid expense and the two sides of the
    // transfer make ten. The credit of the cancelled receipt is among them.
    EXPECT_EQ(movements.size(), 10) << movements.join('\n').toStdString();
}

TEST_F(ITAExportDlgTest, TheArchiveHoldsTheDataFileByteForByte)
{
    const QString folder = generate();
    QProcess unzip;
    // -t unpacks the entries in memory and compares their checksums, and a non-zero exit code
    // tells of damage.
    unzip.start("unzip", {"-t", folder + "BKMVDATA.zip"});
    // Also fails when unzip could not be started, so the test needs that program installed.
    ASSERT_TRUE(unzip.waitForFinished(30000));
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAll().toStdString();
    // -Z1 lists the bare entry names one to a line, so equality with a single name also proves
    // there is no second entry.
    unzip.start("unzip", {"-Z1", folder + "BKMVDATA.zip"});
    unzip.waitForFinished(30000);
    EXPECT_EQ(unzip.readAllStandardOutput().trimmed(), "BKMVDATA.TXT");
    // -p writes the entry's contents to standard output with nothing around them, ready to compare
    // with the file on disk.
    unzip.start("unzip", {"-p", folder + "BKMVDATA.zip", "BKMVDATA.TXT"});
    unzip.waitForFinished(30000);
    EXPECT_EQ(unzip.readAllStandardOutput(), readAll(folder + "BKMVDATA.TXT"));
}

TEST_F(ITAExportDlgTest, AnEmptyPeriodGivesTheFrameAndTheDefaultAccount)
{
    // Set before generate() opens the window, so the period offered lies years after the last
    // seeded row.
    LocalClock::setToday(QDate(2030, 1, 1));
    const openformat::ReadFile data = openformat::ReadDataFile(readAll(generate() + "BKMVDATA.TXT"));
    EXPECT_EQ(data.problems, QStringList());
    QStringList types;
    for (const QByteArray& record : data.records)
        types << QString::fromLatin1(record.left(4));
    EXPECT_EQ(types, QStringList({"A100", "B110", "B110", "Z900"})) << "both accounts, no movements";
    // Types without a single record must still be listed, with a count of 0.
    for (const char* line : {"A100: 1.", "B100: 0.", "B110: 2.", "C100: 0.", "D120: 0.", "Z900: 1."})
        EXPECT_TRUE(log().contains(line)) << line;
}

TEST_F(ITAExportDlgTest, EachRunHasAFolderOfItsOwnNamedByTaxNumberYearAndMinute)
{
    const QString base = data.file("runs");
    QDir().mkpath(base);
    // 5 March, 14:07, becomes the folder 03051407: month, day, hour and minute, with the year in
    // the folder above it.
    const QDateTime run(QDate(2025, 3, 5), QTime(14, 7));
    const struct {
        const char* taxNumber;
        const char* expected;
    } cases[] = {
        {"123456789", "/OPENFRMT/123456789.25/03051407/"},
        {"123456789", "/OPENFRMT/123456789.25/03051408/"}, // the same minute again: raised
        {"", "/OPENFRMT/25/03051407/"},
    };
    // The order of the cases matters: each call makes the folder it returns, and the second case
    // finds the minute 07 taken by the first and moves on to 08. Without a tax number the year
    // stands alone, with no dot before it.
    for (const auto& c : cases)
        EXPECT_EQ(MakeOpenFormatFolder(base, c.taxNumber, run), base + c.expected);

    const QDateTime late(QDate(2025, 3, 5), QTime(14, 59));
    EXPECT_EQ(MakeOpenFormatFolder(base, "1", late), base + "/OPENFRMT/1.25/03051459/");
    EXPECT_EQ(MakeOpenFormatFolder(base, "1", late), base + "/OPENFRMT/1.25/03051460/") << "past 59 if need be";
    // 59 and 60 were made by the two calls above; filling 61 to 99 leaves no free number, and the
    // answer is then an empty path.
    for (int minute = 61; minute <= 99; ++minute)
        QDir().mkpath(base + QStringLiteral("/OPENFRMT/1.25/030514%1").arg(minute));
    EXPECT_EQ(MakeOpenFormatFolder(base, "1", late), QString()) << "the search ends at minute 99";

    // This account's Documents folder exists (see the next test for one without).
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(OpenFormatBaseFolder("C:\\"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(OpenFormatBaseFolder(""), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(OpenFormatBaseFolder(base), base);
}

// A new account has no Documents folder: the window offers the home folder,
// and the first export is made there.
TEST_F(ITAExportDlgTest, WithoutADocumentsFolderTheFirstExportGoesToTheHomeFolder)
{
    const QString home = data.file("home");
    QDir().mkpath(home);
    const QByteArray oldHome = qgetenv("HOME");
    // XDG_CONFIG_HOME is moved along with HOME, since Qt looks there for the user's own choice of
    // a Documents folder and could otherwise find one outside the test's home.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toUtf8());
    app->settings.ITA_Export_DrivePath.clear();
    // The premise of the test: if Documents existed under the new home, the fallback would not be
    // reached.
    ASSERT_FALSE(QFileInfo::exists(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    open();
    const QString offered = dialog->GetDlgItemText(ITAExportDlg::OutputFolder);
    // Both the opening above and this run must happen while the changed environment is in force;
    // it is put back right after them.
    const QString folder = generate();
    qputenv("HOME", oldHome);
    // A variable that was not set reads as null and is unset again, rather than left behind as an
    // empty string.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    // Cleaned on both sides, so a trailing slash makes no difference.
    EXPECT_EQ(QDir::cleanPath(offered), QDir::cleanPath(home));
    EXPECT_TRUE(folder.startsWith(home + "/OPENFRMT/")) << folder.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder + "BKMVDATA.zip")) << log().toStdString();
}

TEST_F(ITAExportDlgTest, AFailedRunIsToldAndLeavesNoExportAndNoCounts)
{
    const QString exports = data.file("exports");
    const struct {
        const char* what;
        const char* base; // the tests run with rights that ignore file modes: /proc is read-only to everyone
        // 0 means that no write is made to fail; the empty base path above stands for the usual
        // exports folder.
        int firstFailingWrite;
        const char* message;
    } cases[] = {
        {"read-only folder", "/proc", 0, "could not be made"},
        {"disk full midway", "", 5, "could not be written"},
        {"number too long", "", 0, "Record C100 2 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app->settings.ITA_Export_DrivePath = *c.base ? QString::fromLatin1(c.base) : exports;
        // The change stays in the database, so this case has to come last. The amount is 10^15
        // cents, sixteen digits, while the field holds a sign and fourteen.
        if (QLatin1String(c.what) == QLatin1String("number too long"))
            execute("UPDATE receipts SET amount=10000000000000 WHERE id=2");
        open();
        // Created only for the case that needs it, and after the window has opened, so that the
        // failing writes fall in the run itself.
        std::optional<testsupport::FailingWrites> full;
        if (c.firstFailingWrite > 0)
            full.emplace(c.firstFailingWrite);
        // The failure is told in a message box, which would wait for an answer inside the button
        // press.
        Dialog::answerNextModal(IDOK);
        dialog->pressButton(ITAExportDlg::Generate);
        full.reset();
        EXPECT_TRUE(Dialog::lastShownText().contains(c.message)) << Dialog::lastShownText().toStdString();
        EXPECT_FALSE(log().contains("A100:"));
        EXPECT_FALSE(dialog->item(ITAExportDlg::RecordsReport)->isVisible());
        // Folders may remain, but no file, not even a partly written one.
        EXPECT_EQ(filesUnder(exports), QStringList());
    }
}

TEST_F(ITAExportDlgTest, TheSummariesPrintTheReceiptsByTypeAndTheRecordsWritten)
{
    // Replaces the seeded receipts with three whose totals are easy to follow.
    execute("DELETE FROM receipts");
    execute("INSERT INTO receipts (id, member_id, amount, date, is_donation, cancelled) VALUES "
            "(1, 7, 100, '2025-01-01', 0, 0), (2, 7, 100, '2025-01-02', 0, 1), (3, 7, 50, '2025-01-03', 1, 0)");
    open();
    auto printed = [this](int button) {
        // Requires a one-page printout and squeezes runs of blanks and line ends to single blanks,
        // so that a table row can be matched as one phrase.
        const QString pdf = printSummary(button);
        EXPECT_EQ(pdfPageCount(pdf), 1);
        return pdfPageText(pdf, 1).simplified();
    };
    const QString documents = printed(ITAExportDlg::ValidationOutput);
    // The cancelled receipt counts as well: 100 + 100 over two receipts.
    EXPECT_TRUE(documents.contains("400 Receipt 2 200.00")) << documents.toStdString();
    EXPECT_TRUE(documents.contains("405 Receipt for donations 1 50.00"));
    EXPECT_TRUE(documents.contains("910")) << "all 28 types, the last included";
    EXPECT_TRUE(documents.contains("580012345"));
    EXPECT_TRUE(documents.contains("Exported with")) << documents.toStdString();
    EXPECT_FALSE(documents.contains("registration number ,")) << "an installation without a number names none";

    // Uses the window already open. The records summary describes a finished run, so it is printed
    // only after this.
    const QString folder = generate();
    const QString records = printed(ITAExportDlg::RecordsReport);
    EXPECT_TRUE(records.contains(QDir::toNativeSeparators(folder).simplified())) << records.toStdString();
    EXPECT_TRUE(records.contains("C100")) << records.toStdString();
    EXPECT_TRUE(records.contains("Ohel Moed"));
}

// Both summaries in both languages, with amounts of millions and a long
// synagogue name: every word whole, apart from the others and on its page.
TEST_F(ITAExportDlgTest, TheSummariesPrintLegiblyInBothLanguages)
{
    app->settings.SynagogueName = QStringLiteral("Ohel Moed - The Great Synagogue of the Northern Neighbourhoods");
    app->settings.ITA_Export_DrivePath = data.file("exports/Office documents of the synagogue/Open format exports");
    QDir().mkpath(app->settings.ITA_Export_DrivePath);
    // With two receipts of each type, a column must hold totals of 19,999,999.98.
    execute("UPDATE receipts SET amount=9999999.99");
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        open();
        for (const int button : {int(ITAExportDlg::ValidationOutput), int(ITAExportDlg::RecordsReport)}) {
            // The button for the records written needs a successful run first; the other summary
            // is printed without one.
            if (button == ITAExportDlg::RecordsReport)
                ASSERT_FALSE(generate().isEmpty()) << log().toStdString();
            const PrintedWords words = readPdfWords(printSummary(button));
            EXPECT_TRUE(PrintsLegibly(words)) << hebrew << " " << button;
        }
        // The English window is gone before the next round loads Hebrew.
        dialog.reset();
    }
}

} // namespace

namespace {

TEST_F(ITAExportDlgTest, TheLogWarnsOfTheSoftwaresNumbersThisComputerLacks)
{
    const QString noNumber = Translate("ITAOpenFormatExport", "LOG_NO_SOFTWARE_NUMBER");
    const QString noMaker = Translate("ITAOpenFormatExport", "LOG_NO_MAKER_TAX_NUMBER");
    // An empty text is contained in any log, which would make the checks below meaningless.
    ASSERT_FALSE(noNumber.isEmpty() || noMaker.isEmpty());
    const struct {
        const char* number;
        // The four combinations of the two numbers, so that each warning is seen to depend on its
        // own number alone.
        const char* maker;
    } installations[] = {{"", ""}, {"123456", ""}, {"", "512345678"}, {"123456", "512345678"}};
    for (const auto& installed : installations) {
        // Written before each run while the window stays the same. The numbers must therefore be
        // read at every run, and the log must start afresh, or the warnings of the first round
        // would still be found in the last.
        Profile::WriteMachineString(IsraelTaxApiConfig::SoftwareNumberKey, QString::fromLatin1(installed.number));
        Profile::WriteMachineString(IsraelTaxApiConfig::MakerTaxNumberKey, QString::fromLatin1(installed.maker));
        ASSERT_FALSE(generate().isEmpty()) << log().toStdString();
        // !*text is true for an empty string: the warning is expected exactly when the number is
        // not there.
        EXPECT_EQ(log().contains(noNumber), !*installed.number) << installed.number << "/" << installed.maker;
        EXPECT_EQ(log().contains(noMaker), !*installed.maker) << installed.number << "/" << installed.maker;
        EXPECT_EQ(dialog->writer().header.softwareRegistrationNumber, QString::fromLatin1(installed.number));
    }
}

// The period's From and To take every row of the table of keys typed after
// a click at each place of a filled date, in both languages, as the field is
// left: the export runs on the day typed.
TEST_F(ITAExportDlgTest, ThePeriodTakesTheDayTypedFromEveryCaretPlace)
{
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        dialog.reset(); // opened again in the language loaded
        if (hebrew)
            useHebrew();
        else
            LoadLanguageFile(program.file("Languages/English.xml"));
        open();
        for (const int field : {int(ITAExportDlg::FromDate), int(ITAExportDlg::ToDate)}) {
            typeddates::DateWindow w;
            w.name = field == ITAExportDlg::FromDate ? "tax report's From" : "tax report's To";
            w.open = [this, field](const std::function<void(Dialog&)>& steps) {
                // A period that ends before it begins is refused as a field
                // is left: the end not typed stands where no day typed passes it.
                const bool from = field == ITAExportDlg::FromDate;
                // The end that is not being tested moves out of the way, To to the last day of
                // 9999 or From to the first day of year 1.
                auto* other = static_cast<CEditDate*>(dialog->item(from ? ITAExportDlg::ToDate : ITAExportDlg::FromDate));
                if (from)
                    other->SetDate(31, 12, 9999);
                else
                    other->SetDate(1, 1, 1);
                // The event is sent by hand so that the window takes over the date just set, as
                // when a user tabs out of the field, before any typing starts.
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QApplication::sendEvent(other, &out);
                steps(*dialog);
            };
            w.civil = field;
            w.save = 0;
            // Reads the date the window itself holds for the export, not the text shown in the
            // field.
            w.stored = [this, field] {
                return FormatCivilDate(field == ITAExportDlg::FromDate ? dialog->m_from : dialog->m_to, 21);
            };
            w.forget = [] {};
            typeddates::checkTypingFromEveryCaretPlace(w);
        }
    }
}

} // namespace
