// "Make a new file" in the missing file's place, killed at each of its steps
// (kill -9, as a crash or a power cut ends it), in a second process: at the
// next start no receipt number the earlier file handed out is given again.
// The file made is marked as it would have been, its numbering waiting to
// be set, unless the office had typed the last number handed out, which the
// numbering then follows; a file never made leaves the office asked again.
#include "Journey.h"

#include "IssuedReceipts.h"

#include "app/BackupFolder.h"
#include "app/BackupOrigin.h"
#include "bookkeeping/ReceiptNumberingUnset.h"
#include "receipts/ReceiptNumbering.h"
#include "shell/Backups.h"
#include "shell/NewFileForMissing.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <csignal>
#include <cstdio>

namespace {

const char* const kProfileVariable = "VELMORA_PROFILE";
const char* const kStepVariable = "VELMORA_KILLED_AT";

// Every step of making the file, in order.
const char* const everyStep[] = {"noted", "made", "marked", "numbering asked"};

class NewFileKilledChild : public JourneyTest { };

// Run by the test below in a child process, which dies at the step named;
// never on its own.
TEST_P(NewFileKilledChild, DISABLED_MakesANewFileUntilKilled)
{
    const QByteArray wanted = qgetenv(kStepVariable);
    const QString profileFolder = qEnvironmentVariable(kProfileVariable);
    Profile::setLocations(profileFolder + "/user", {profileFolder + "/system"});
    NewFileStepPassed = [&](const char* step) {
        if (wanted == step) {
            std::puts(step);
            std::fflush(stdout);
            std::raise(SIGKILL);
        }
    };
    Dialog::clearPreAnswers();
    Dialog::answerNextModal(IDOK); // make a new file
    Dialog::answerNextModal(IDYES); // asked first
    Dialog::answerNextModal(IDOK, "10050"); // the last receipt handed out
    Dialog::answerNextModal(IDOK); // told
    startProgramAgain(QString());
    std::puts("ended");
}

INSTANTIATE_TEST_SUITE_P(English, NewFileKilledChild, testing::Values(JourneyGround {false, false}), JourneyName);

class NewFileKilledTest : public JourneyTest {
protected:
    // The office's file in its folder, with receipts 10001 to 10040 in its
    // backup and 10041 to 10050 handed out since, then gone from its place.
    void SetUp() override
    {
        JourneyTest::SetUp();
        app->settings.Backup_Mode = 0;
        ASSERT_TRUE(app->SaveSettings());
        const QString source = data.file("Velmora2.dat");
        startProgramAgain(QString(), [&] {
            QDir().mkpath(office);
            ASSERT_TRUE(QFile::copy(source, file));
            ASSERT_TRUE(Profile::WriteMachineString(QStringLiteral("Database Folder"), office));
        });
        {
            AutoOpenDatabase::AutoIncrement guard(&app->database);
            ASSERT_TRUE(SetNextReceiptNumber(app->database.GetDatabase(), 10001));
        }
        IssueReceipts([this](const QString& sql) { execute(sql); }, 10001, 10040);
        earlierBackup = DoBackup(false);
        ASSERT_FALSE(earlierBackup.isEmpty());
        IssueReceipts([this](const QString& sql) { execute(sql); }, 10041, 10050);
        leaveWithoutTheFile([&] { ASSERT_TRUE(QFile::rename(file, file + ".aside")); });
    }

    // The program started again as the start-up loop starts it; the
    // question about a file not in its place closed without a choice.
    void leaveWithoutTheFile(const std::function<void()>& whileClosed)
    {
        Dialog::clearPreAnswers();
        Dialog::answerNextModal(IDCANCEL);
        startProgramAgain(QString(), whileClosed);
        ASSERT_TRUE(app->fileMissing());
        Dialog::clearPreAnswers();
    }

    // Runs "Make a new file" in another process killed at the step; what it said.
    QByteArray makeKilledAt(const char* step)
    {
        QProcessEnvironment environment = testsupport::childTestEnvironment();
        environment.insert(kProfileVariable, profile.path());
        environment.insert(kStepVariable, step);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
            {"--gtest_filter=English/NewFileKilledChild.DISABLED_MakesANewFileUntilKilled/*",
                "--gtest_also_run_disabled_tests"});
        EXPECT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "killed, not ended";
        return child.readAllStandardOutput();
    }

    qint64 issueAReceipt(int payment)
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        return IssueAReceiptFor(app->database.GetDatabase(), payment);
    }

    const QString office = data.file("office");
    const QString file = office + "/Velmora2.dat";
    QString earlierBackup;
};

INSTANTIATE_TEST_SUITE_P(English, NewFileKilledTest, testing::Values(JourneyGround {false, false}), JourneyName);

} // namespace

TEST_P(NewFileKilledTest, NoReceiptNumberIsGivenAgainWhereverMakingTheNewFileIsKilled)
{
    for (const char* step : everyStep) {
        SCOPED_TRACE(std::string("killed ") + step);
        const QByteArray said = makeKilledAt(step);
        EXPECT_TRUE(said.endsWith(QByteArray(step) + '\n')) << "the step was reached: " << said.toStdString();
        const bool made = QFile::exists(file);
        EXPECT_EQ(made, qstrcmp(step, "noted") != 0);

        Dialog::clearPreAnswers();
        if (!made)
            Dialog::answerNextModal(IDCANCEL); // asked again about the missing file
        startProgramAgain(QString());
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
        EXPECT_EQ(app->fileMissing(), !made);
        if (made) {
            ASSERT_FALSE(app->databaseRefused) << app->openRefusalText().toStdString();
            const bool typed = qstrcmp(step, "numbering asked") == 0;
            EXPECT_EQ(issueAReceipt(900), typed ? 10051 : 0) << "a receipt numbered before the number was set";
            {
                AutoOpenDatabase::AutoIncrement guard(&app->database);
                EXPECT_EQ(ReceiptNumberingUnset(app->database.GetDatabase()).value_or(false), !typed);
            }
            EXPECT_TRUE(DataFileMarksOf(file).madeInMissingFilesPlace) << "the earlier file's backups are listed";
            EXPECT_TRUE(BackupFilesOf(GetBackupFolder(), file).contains(earlierBackup));
        }
        EXPECT_TRUE(Profile::GetMachineString(QStringLiteral("New File For Missing File")).isEmpty())
            << "the start settled the note";
        leaveWithoutTheFile([&] {
            for (const char* part : {"", "-journal"})
                QFile::remove(file + part);
        });
    }
}
