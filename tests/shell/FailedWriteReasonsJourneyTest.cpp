// A backup, a restore or a settings save that cannot write, met through the
// windows the office uses, in Hebrew and in English: each says what kept it
// from writing (no room on the disk, a folder that takes no new file, a name
// too long) and what to do, never a general "could not" that blames the disk
// for what the folder refused; and the data in use stays as it was.
#include "Journey.h"

#include "FailingWrites.h"
#include "ScopedSeam.h"

#include "core/UserFile.h"
#include "shell/Backups.h"
#include "shell/CBackupsDlg.h"
#include "shell/CSettingsMainDlg.h"
#include "ui/CDoubleListBox.h"
#include "ui/SaveFailureNotice.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <optional>

namespace {

class FailedWriteReasonsJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        useTheProgramsBoxes();
        backups = data.file("Backups");
        QDir().mkpath(backups);
        app->settings.Backup_Folder_Path = backups;
        file = app->databasePathOverride;
        main->UpdateTitle(file);
    }

    QString dataFolder() const { return QFileInfo(file).absolutePath(); }

    // A medium that takes no new file in the folder (a read-only stick or
    // share: the tests run with rights that a chmod would not stop).
    static std::function<int(const QString&)> refusingNewFilesIn(const QString& folder)
    {
        return [folder](const QString& path) {
            return QFileInfo(path).absolutePath() == QFileInfo(folder).absoluteFilePath() ? EROFS : 0;
        };
    }

    // Opens the Backups window from the main window and presses Restore on
    // the backup, answering the question Yes and the box that follows OK.
    void restoreThroughTheWindow(const QString& backup)
    {
        openThrough(*main, CVelmo2Dlg::Backups, [&](Dialog& window) {
            auto& list = *static_cast<CBackupsDlg&>(window).list();
            for (int item = 0; item < list.itemCount(); ++item)
                if (QFileInfo(list.secondText(item)) == QFileInfo(backup))
                    list.SetCurSel(item);
            ASSERT_GE(list.selectedItem(), 0) << "the backup is listed";
            Dialog::clearPreAnswers();
            Dialog::answerNextModal(IDYES);
            Dialog::answerNextModal(IDOK);
            window.pressButton(CBackupsDlg::Restore);
            EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "asked, then told";
        });
    }

    QString backups;
    QString file;
};

INSTANTIATE_TEST_SUITE_P(BothLanguages, FailedWriteReasonsJourney,
    testing::Values(JourneyGround {false, true}, JourneyGround {true, true}), JourneyName);

} // namespace

TEST_P(FailedWriteReasonsJourney, EachFailedBackupRestoreAndSaveTellsItsOwnReason)
{
    const QString backup = DoBackup(false);
    ASSERT_FALSE(backup.isEmpty());
    execute("insert into members (id, fname) values (70, 'After the backup')");
    const auto backupNow = [&] {
        openThrough(*main, CVelmo2Dlg::Backups, [&](Dialog& window) {
            Dialog::clearPreAnswers();
            Dialog::answerNextModal(IDOK);
            window.pressButton(CBackupsDlg::BackupNow);
            EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "told in a box that stays until read";
        });
    };
    // The settings grow past what the disk has room for.
    const auto settingsOk = [&] {
        app->settings.Gift_Comment = QString(200000, u'x');
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        SQLite::Database* db = app->database.GetDatabase();
        ASSERT_TRUE(SQLite::Database::IsOpen(db));
        std::optional<QString> pages;
        db->QueryScalar(QStringLiteral("pragma page_count"), pages);
        ASSERT_EQ(db->Execute(QStringLiteral("pragma max_page_count = %1").arg(pages.value_or("0"))), 0);
        openThrough(*main, CVelmo2Dlg::Settings, [&](Dialog& window) {
            Dialog::clearPreAnswers();
            Dialog::answerNextModal(IDOK);
            window.pressButton(IDOK);
            EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
            EXPECT_FALSE(window.isEnded()) << "the settings stay as they were typed";
        });
    };
    const struct {
        const char* what;
        std::function<int(const QString&)> medium;
        int firstFullWrite; // 0: the disk has room
        std::function<void()> road;
        QString said;
        int backupsMade; // the copy of the data in use a restore keeps before it fails
    } cases[] = {
        {"a backup into a folder that takes no new file", refusingNewFilesIn(backups), 0, backupNow,
            WriteFailureText("NOT_BACKED_UP", WriteFailure::FolderNotWritable, backups), 0},
        {"a backup on a full disk", {}, 1, backupNow, WriteFailureText("NOT_BACKED_UP", WriteFailure::NoRoom, backups),
            0},
        {"a restore whose copy of the data in use finds no folder to take it", refusingNewFilesIn(backups), 0,
            [&] { restoreThroughTheWindow(backup); },
            WriteFailureText("NOT_RESTORED", WriteFailure::FolderNotWritable, backups), 0},
        {"a restore beside a data file on a medium that takes no new file", refusingNewFilesIn(dataFolder()), 0,
            [&] { restoreThroughTheWindow(backup); },
            WriteFailureText("NOT_RESTORED", WriteFailure::FolderNotWritable, dataFolder()), 1},
        {"a restore beside a data file on a full disk", {}, 2, [&] { restoreThroughTheWindow(backup); },
            WriteFailureText("NOT_RESTORED", WriteFailure::NoRoom, dataFolder()), 1},
        {"a settings save on a full disk", {}, 0, settingsOk,
            WriteFailureText("NOTHING_SAVED", WriteFailure::NoRoom, dataFolder()), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.said.isEmpty());
        const int backupsBefore = QDir(backups).entryList({"*.dat"}, QDir::Files).size();
        {
            const testsupport::ScopedSeam medium(UserFile::NewFileRefused, c.medium);
            std::optional<testsupport::FailingWrites> fullDisk;
            if (c.firstFullWrite > 0)
                fullDisk.emplace(c.firstFullWrite);
            c.road();
        }
        EXPECT_EQ(Dialog::lastShownText(), c.said);
        Dialog::clearPreAnswers();
        EXPECT_EQ(scalar("select count(*) from members where id=70"), 1) << "the data in use is as it was";
        EXPECT_EQ(QDir(backups).entryList({"*.dat"}, QDir::Files).size(), backupsBefore + c.backupsMade);
        EXPECT_EQ(QDir(backups).entryList({"*.part", "*.lock"}, QDir::Files), QStringList());
        EXPECT_FALSE(QFile::exists(file + ".restoring"));
    }
}

// A data file whose name is near the longest its disk takes (255 bytes here;
// its journal's name still fits) leaves no room for the copy a restore makes
// beside it: the restore says the name is too
// long and what to do, and changes nothing.
TEST_P(FailedWriteReasonsJourney, ARestoreBesideAFileWithAVeryLongNameSaysTheNameIsTooLong)
{
    const QString longName = QDir(dataFolder()).filePath(QString(243, u'n') + QStringLiteral(".dat"));
    startProgramAgain(longName, [&] { ASSERT_TRUE(QFile::rename(file, longName)); });
    file = longName;
    const QString backup = DoBackup(false);
    ASSERT_FALSE(backup.isEmpty()) << "the backup's own name is short";
    execute("insert into members (id, fname) values (70, 'After the backup')");

    restoreThroughTheWindow(backup);
    EXPECT_EQ(Dialog::lastShownText(), WriteFailureText("NOT_RESTORED", WriteFailure::NameTooLong, dataFolder()));
    EXPECT_EQ(scalar("select count(*) from members where id=70"), 1) << "the data in use is as it was";
    EXPECT_EQ(QDir(dataFolder()).entryList({"*.restoring*"}, QDir::Files), QStringList());
}
