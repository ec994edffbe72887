// A restore killed at each of its steps (kill -9, as a crash or a power cut
// ends it), in a second process: at the next start the data file is whole,
// either the one replaced or the backup, and no receipt number handed out
// before is given again. The next receipt follows them, or, where the last
// number handed out is not known, none is numbered until the office sets it.
// The start tells what the stop left: a restore that never reached the file,
// or one that replaced it and was never told, with the payments to enter
// again and the number to set; told once, and nothing left beside the file.
#include "AppFixture.h"
#include "IssuedReceipts.h"
#include "ScopedSeam.h"

#include "bookkeeping/PaymentReceipt.h"
#include "bookkeeping/ReceiptNumberingUnset.h"
#include "core/UserFile.h"
#include "receipts/ReceiptNumbering.h"
#include "shell/Backups.h"
#include "shell/InterruptedRestore.h"
#include "shell/RestoreInPlace.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <csignal>
#include <cstdio>

namespace {

const char* const kFileVariable = "VELMORA_RESTORED_FILE";
const char* const kBackupVariable = "VELMORA_RESTORED_BACKUP";
const char* const kStepVariable = "VELMORA_KILLED_AT";
const char* const kGoneVariable = "VELMORA_FILE_GONE";
const char* const kTypedVariable = "VELMORA_LAST_NUMBER_TYPED";

// Every step of a restore, in order; "while copying beside the file" is the
// first write of the copy that takes the file's place.
const char* const everyStep[]
    = {"replaced data kept", "while copying beside the file", "copied beside the file", "copy made ready",
        "in the file's place", "opened"};
const char* const firstStepInPlace = "in the file's place";

void killedAt(const char* step)
{
    std::puts(step);
    std::fflush(stdout);
    std::raise(SIGKILL);
}

// Run by the test below in a child process, which dies at the step named;
// never on its own.
class RestoreKilledChild : public AppFixture { };

TEST_F(RestoreKilledChild, DISABLED_RestoresUntilKilled)
{
    const QByteArray wanted = qgetenv(kStepVariable);
    const QString backup = qEnvironmentVariable(kBackupVariable);
    delete app->SwitchDatabase(qEnvironmentVariable(kFileVariable));
    app->settings.Backup_Folder_Path = QFileInfo(backup).absolutePath();
    // Deleted from outside while the program runs on it.
    if (qEnvironmentVariableIsSet(kGoneVariable))
        ASSERT_TRUE(QFile::remove(qEnvironmentVariable(kFileVariable)));
    bool copying = false;
    RestoreStepPassed = [&](const char* step) {
        copying = qstrcmp(step, "replaced data kept") == 0;
        if (wanted == step)
            killedAt(step);
    };
    UserFile::WriteFails = [&] {
        if (copying && wanted == "while copying beside the file")
            killedAt("while copying beside the file");
        return false;
    };
    RestoreBackup(backup);
    // The office types the last number handed out, as the restore asks it.
    if (qEnvironmentVariableIsSet(kTypedVariable)) {
        ContinueReceiptNumberingAfter(qEnvironmentVariable(kTypedVariable).toLongLong());
        if (wanted == "number typed")
            killedAt("number typed");
    }
    std::puts("ended");
}

class RestoreKilledTest : public AppFixture {
protected:
    // The office's file as the restore meets it: receipts 10001 to 10005
    // handed out, and a backup made when 10003 was the last.
    void SetUp() override
    {
        AppFixture::SetUp();
        ownFile = app->databasePathOverride;
        office = data.file("office");
        QDir().mkpath(office + "/Backups");
        delete app->SwitchDatabase(office + "/Velmora2.dat");
        app->settings.Backup_Folder_Path = office + "/Backups";
        {
            AutoOpenDatabase::AutoIncrement guard(&app->database);
            ASSERT_TRUE(SetNextReceiptNumber(app->database.GetDatabase(), 10001));
        }
        execute("insert into members (id, fname) values (70, 'Before')");
        IssueReceipts([this](const QString& sql) { execute(sql); }, 10001, 10003);
        backup = DoBackup(false);
        ASSERT_FALSE(backup.isEmpty());
        execute("update members set fname='After' where id=70");
        IssueReceipts([this](const QString& sql) { execute(sql); }, 10004, 10005);
        app->SaveSettings();
        leaveOfficeFile();
        replaced = testsupport::fileBytes(officeFile());
        backupBytes = testsupport::fileBytes(backup);
    }

    QString officeFile() const { return office + "/Velmora2.dat"; }
    // This process lets the office's file go, as a program that ended.
    void leaveOfficeFile() { delete app->SwitchDatabase(ownFile); }

    // The office's folder as it was before the restore.
    void putBack()
    {
        QDir(office).removeRecursively();
        QDir().mkpath(office + "/Backups");
        write(officeFile(), replaced);
        write(backup, backupBytes);
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    // Runs the restore in another process killed at the step; what it said.
    QByteArray restoreKilledAt(const char* step, bool fileGone, qint64 typed = 0)
    {
        QProcessEnvironment environment = testsupport::childTestEnvironment();
        if (fileGone)
            environment.insert(kGoneVariable, "1");
        if (typed > 0)
            environment.insert(kTypedVariable, QString::number(typed));
        environment.insert(kFileVariable, officeFile());
        environment.insert(kBackupVariable, backup);
        environment.insert(kStepVariable, step);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
            {"--gtest_filter=RestoreKilledChild.DISABLED_RestoresUntilKilled", "--gtest_also_run_disabled_tests"});
        EXPECT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "killed, not ended";
        return child.readAllStandardOutput();
    }

    // The program started again on the office's file, as the start-up loop
    // starts it; what it told. A file not there is not opened, so as not to
    // be made.
    QStringList startAgain()
    {
        QStringList told;
        const testsupport::ScopedSeam boxes(CVelmo2App::ShowMessageBox, [&](QWidget*, const QString& text, int) {
            told << text;
            return IDOK;
        });
        if (QFile::exists(officeFile()))
            delete app->SwitchDatabase(officeFile());
        else
            app->databasePathOverride = officeFile();
        FinishInterruptedRestore();
        return told;
    }

    // The number the next receipt of the office's file gets, issued as the
    // payment entry issues it; 0 when the issue is refused.
    qint64 issueAReceipt()
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        SQLite::Database* db = app->database.GetDatabase();
        EXPECT_EQ(db->Execute("insert into credits (id, main_id, member_id, amount) values (900, 900, 0, 18)"), 0);
        ReceiptRequest request;
        request.amount = Money::fromCents(1800);
        request.mainId = 900;
        request.date = CivilDate(5, 3, 2024);
        return IssuePaymentReceipt(db, request);
    }

    QString ownFile;
    QString office;
    QString backup;
    QByteArray replaced;
    QByteArray backupBytes;
};

TEST_F(RestoreKilledTest, NoReceiptNumberIsGivenAgainWhereverTheRestoreIsKilled)
{
    const QString stopped = Translate("Backup", "RESTORE_STOPPED_BEFORE_IN_PLACE");
    const QString untold = Translate("Backup", "RESTORE_FINISHED_UNTOLD");
    for (const bool fileGone : {false, true}) {
        bool inPlace = false;
        for (const char* step : everyStep) {
            SCOPED_TRACE(std::string(fileGone ? "the file gone, " : "the file in place, ") + "killed " + step);
            inPlace = inPlace || qstrcmp(step, firstStepInPlace) == 0;
            putBack();
            const QByteArray said = restoreKilledAt(step, fileGone);
            EXPECT_TRUE(said.endsWith(QByteArray(step) + '\n')) << "the step was reached: " << said.toStdString();
            // A copy killed while it was written leaves a temporary file only
            // where the system gives it a name.
            const bool copyLeft = !QDir(office).entryList({"*.restoring*"}, QDir::Files | QDir::Hidden).isEmpty();
            if (qstrcmp(step, "copied beside the file") == 0 || qstrcmp(step, "copy made ready") == 0)
                EXPECT_TRUE(copyLeft);

            const QStringList told = startAgain();
            EXPECT_EQ(QDir(office).entryList({"*.restoring*"}, QDir::Files | QDir::Hidden), QStringList())
                << "nothing is left beside the file";
            if (!inPlace) {
                EXPECT_EQ(told, copyLeft ? QStringList {stopped} : QStringList()) << told.join('|').toStdString();
            } else {
                ASSERT_EQ(told.size(), 1) << told.join('|').toStdString();
                EXPECT_TRUE(told[0].startsWith(untold + '\n')) << told[0].toStdString();
                // The payments to enter again, and the number to set where it is not known.
                const QString receipts = fileGone
                    ? Translate("Backup", "RESTORE_RECEIPTS_FILE_GONE") + '\n'
                        + Translate("Backup", "RESTORE_RECEIPTS_SET_NEXT")
                    : Translate("Backup", "RESTORE_RECEIPTS_CONTINUE").arg(10004).arg(10005).arg(10006);
                EXPECT_TRUE(told[0].endsWith('\n' + receipts)) << told[0].toStdString();
                if (fileGone) {
                    EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(officeFile()))) << "the file is named";
                }
                EXPECT_EQ(startAgain(), QStringList()) << "told once";
            }
            if (!QFile::exists(officeFile())) {
                EXPECT_TRUE(fileGone && !inPlace) << "the file is gone only where it was gone before";
                continue;
            }
            ASSERT_FALSE(app->databaseRefused) << app->openRefusalText().toStdString();
            {
                AutoOpenDatabase::AutoIncrement guard(&app->database);
                SQLite::Database* db = app->database.GetDatabase();
                std::optional<QString> check;
                db->QueryScalar("pragma integrity_check", check);
                EXPECT_EQ(check.value_or(""), "ok");
            }
            const QString member = inPlace ? "Before" : "After";
            EXPECT_EQ(scalar("select count(*) from members where id=70 and fname='" + member + "'"), 1);
            const qint64 issued = issueAReceipt();
            if (fileGone) {
                // No number was read from a file that was not there.
                EXPECT_EQ(issued, 0) << "a receipt was numbered before the number was set";
                AutoOpenDatabase::AutoIncrement guard(&app->database);
                EXPECT_TRUE(ReceiptNumberingUnset(app->database.GetDatabase()).value_or(false));
            } else {
                EXPECT_EQ(issued, 10006);
            }
            leaveOfficeFile();
        }
    }
}

// Stopped once the office had typed the last number handed out, before the
// box that ends the restore: the start tells the number the next receipt
// gets, not that it waits to be set.
TEST_F(RestoreKilledTest, AStopAfterTheLastNumberWasTypedTellsTheNextNumber)
{
    putBack();
    const QByteArray said = restoreKilledAt("number typed", true, 10005);
    EXPECT_TRUE(said.endsWith("number typed\n")) << said.toStdString();

    const QStringList told = startAgain();
    ASSERT_EQ(told.size(), 1) << told.join('|').toStdString();
    EXPECT_TRUE(told[0].startsWith(Translate("Backup", "RESTORE_FINISHED_UNTOLD") + '\n')) << told[0].toStdString();
    EXPECT_TRUE(told[0].endsWith('\n' + Translate("Backup", "RESTORE_RECEIPTS_UNREAD_NEXT").arg(10006)))
        << told[0].toStdString();
    EXPECT_EQ(issueAReceipt(), 10006);
    leaveOfficeFile();
}

} // namespace
