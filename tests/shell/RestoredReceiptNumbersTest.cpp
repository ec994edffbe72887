// Receipts handed to donors after a backup, met in the backups window in
// Hebrew when that backup is restored: their numbers are read wherever the
// replaced file still keeps them, the box names the receipts that were really
// issued and what to do about their payments, and no number is given twice.
// (Where no place can be read, RestoreJourneyTest asks the office.)
#include "AppFixture.h"
#include "DamagedDataFile.h"
#include "IssuedReceipts.h"

#include "receipts/ReceiptNumbering.h"
#include "shell/Backups.h"
#include "shell/CBackupsDlg.h"
#include "ui/CDoubleListBox.h"

#include <QDir>
#include <QFileInfo>

namespace {

class RestoredReceiptNumbersTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        useHebrew();
        folder = data.file("Backups");
        app->settings.Backup_Folder_Path = folder;
        QDir().mkpath(folder);
        file = app->databasePathOverride;
        // A new office backs up before its first receipt, then goes on from
        // its paper receipt book.
        withoutReceipts = DoBackup(false);
        ASSERT_FALSE(withoutReceipts.isEmpty());
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        ASSERT_TRUE(SetNextReceiptNumber(app->database.GetDatabase(), 10001));
    }

    void issueReceipts(int from, int to)
    {
        IssueReceipts([this](const QString& sql) { execute(sql); }, from, to);
    }

    // Restores the backup as the user does, giving the answers to the boxes in
    // turn; what the last box said.
    QString restore(const QString& backup, const QList<Dialog::PreAnswer>& answers)
    {
        CBackupsDlg dialog;
        dialog.settings = &app->settings;
        dialog.Create();
        for (int item = 0; item < dialog.list()->itemCount(); ++item) {
            if (QFileInfo(dialog.list()->secondText(item)) == QFileInfo(backup))
                dialog.list()->SetCurSel(item);
        }
        EXPECT_GE(dialog.list()->selectedItem(), 0);
        for (const Dialog::PreAnswer& answer : answers) {
            if (answer.hasText)
                Dialog::answerNextModal(answer.code, answer.text);
            else
                Dialog::answerNextModal(answer.code);
        }
        dialog.pressButton(CBackupsDlg::Restore);
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "a box fewer than expected";
        return Dialog::lastShownText();
    }

    qint64 nextReceiptNumber()
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        return NextReceiptNumber(app->database.GetDatabase());
    }

    QString folder;
    QString file;
    QString withoutReceipts;
};

const Dialog::PreAnswer yes {IDYES, QString(), false};
const Dialog::PreAnswer ok {IDOK, QString(), false};

// Damaged where the sequence, the last receipts and their index are kept,
// the file still tells its numbers through the payments.
TEST_F(RestoredReceiptNumbersTest, ReceiptsIssuedAfterTheBackupAreNamedAndKeepTheirNumbers)
{
    const struct {
        const char* ground;
        QStringList damagedParts;
        QList<Dialog::PreAnswer> answers; // a damaged file asks once more
    } cases[] = {
        {"a sound file", {}, {yes, ok}},
        {"sequence, last receipts and index damaged", {"sqlite_sequence", "receipts", "sqlite_autoindex_receipts_1"},
            {yes, yes, ok}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ground);
        issueReceipts(10001, 10005);
        for (const QString& part : c.damagedParts)
            testsupport::DamageLastPageOf(file, part);
        const QString said = restore(withoutReceipts, c.answers);
        EXPECT_TRUE(
            said.endsWith(u'\n' + Translate("Backup", "RESTORE_RECEIPTS_CONTINUE").arg(10001).arg(10005).arg(10006)))
            << said.toStdString();
        EXPECT_EQ(nextReceiptNumber(), 10006);
    }
}

TEST_F(RestoredReceiptNumbersTest, OneReceiptIssuedAfterTheBackupIsNamedAlone)
{
    issueReceipts(10001, 10001);
    const QString said = restore(withoutReceipts, {yes, ok});
    EXPECT_TRUE(said.endsWith(u'\n' + Translate("Backup", "RESTORE_RECEIPT_CONTINUES").arg(10001).arg(10002)))
        << said.toStdString();
    EXPECT_EQ(nextReceiptNumber(), 10002);
}

// Numbering moved on with no receipt issued since: nothing to re-enter.
TEST_F(RestoredReceiptNumbersTest, NumberingMovedOnWithoutReceiptsSaysNothingOfReceipts)
{
    const QString said = restore(withoutReceipts, {yes, ok});
    EXPECT_EQ(said.count(u'\n'), 0) << said.toStdString();
    EXPECT_EQ(nextReceiptNumber(), 10001);
}

TEST_F(RestoredReceiptNumbersTest, WhenNoPlaceCanBeReadTheLastNumberHandedOutIsAsked)
{
    issueReceipts(10001, 10003);
    const QString later = DoBackup(false);
    ASSERT_FALSE(later.isEmpty());
    issueReceipts(10004, 10005);
    for (const char* part : {"sqlite_sequence", "receipts", "sqlite_autoindex_receipts_1", "credits"})
        testsupport::DamageLastPageOf(file, part);
    const QByteArray damaged = [this] {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();

    // Nothing is offered: a number typed is followed, and no number typed
    // goes on after the backups' highest, saying it must be set.
    const struct {
        Dialog::PreAnswer answer;
        qint64 next;
        const char* said;
    } cases[] = {
        {{IDCANCEL, QString(), false}, 10004, "RESTORE_RECEIPTS_NOT_TYPED"},
        {{IDOK, "10005", true}, 10006, "RESTORE_RECEIPTS_UNREAD_NEXT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.text.toStdString());
        QFile::remove(file);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(damaged);
        out.close();
        const QString said = restore(withoutReceipts, {yes, yes, c.answer, ok});
        const QString expected = c.answer.code == IDCANCEL ? Translate("Backup", c.said) : Translate("Backup", c.said).arg(c.next);
        EXPECT_TRUE(said.endsWith(u'\n' + expected)) << said.toStdString();
        EXPECT_EQ(nextReceiptNumber(), c.next);
    }
}

// The restored file takes no new receipt row (here a trigger of its own
// refuses it): the numbering cannot move on, and the box says what to set.
TEST_F(RestoredReceiptNumbersTest, NumberingThatCannotBeWrittenIsToldWithTheNumberToSet)
{
    {
        SQLite::Database backup;
        ASSERT_EQ(backup.Open(withoutReceipts), 0);
        ASSERT_EQ(backup.Execute(QStringLiteral("CREATE TRIGGER refuse_receipts BEFORE INSERT ON receipts "
                                                "BEGIN SELECT RAISE(ABORT, 'refused'); END")),
            0);
    }
    issueReceipts(10001, 10005);
    const QString said = restore(withoutReceipts, {yes, ok});
    EXPECT_TRUE(said.endsWith(u'\n' + Translate("Backup", "RESTORE_NUMBERING_NOT_MOVED_ON").arg(10005).arg(10006)))
        << said.toStdString();
}

// A page whose list of cells is damaged reads as rows of nothing rather than
// as an error: each place counts as read only when its pages were sound.
TEST_F(RestoredReceiptNumbersTest, ADamagedPageIsNotTakenForAPlaceWithoutNumbers)
{
    issueReceipts(10001, 10005);
    const struct {
        const char* ground;
        QStringList damagedParts;
        bool whole;
        qint64 last;
    } cases[] = {
        {"a sound file", {}, true, 10005},
        {"the payments' page damaged", {"credits"}, true, 10005},
        {"every place but the payments damaged", {"sqlite_sequence", "receipts", "sqlite_autoindex_receipts_1"},
            true, 10005},
        {"every place damaged", {"sqlite_sequence", "receipts", "sqlite_autoindex_receipts_1", "credits"}, false,
            0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ground);
        const QString copy = data.file(QStringLiteral("copy.dat"));
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(file, copy));
        for (const QString& part : c.damagedParts)
            testsupport::DamageLastPageOf(copy, part);
        const ReceiptNumbersRead read = ReadReceiptNumbers(copy);
        EXPECT_EQ(read.whole, c.whole);
        EXPECT_EQ(read.last, c.last);
    }
}

TEST(ReadReceiptNumbersTest, AFileThatCannotBeOpenedIsNotRead)
{
    const ReceiptNumbersRead read = ReadReceiptNumbers(QStringLiteral("/nonexistent/Velmora2.dat"));
    EXPECT_FALSE(read.whole);
    EXPECT_EQ(read.last, 0);
}

} // namespace
