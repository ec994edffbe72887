// Two data files in one folder keep their backups in the one "Backups"
// folder beside them, as an office with a Hebrew and an English file does.
// Each file's Backups window, opened from the main window, offers that file's
// backups, and older ones that name no file saying so; another file's data
// replaces this file's only when the user, asked with both files named,
// says Yes.
#include "Journey.h"

#include "EnterAtTheQuestion.h"
#include "ScopedSeam.h"

#include "app/BackupFolder.h"
#include "core/DirectionalIsolate.h"
#include "shell/CBackupsDlg.h"
#include "ui/BrowseForFolder.h"
#include "ui/CDoubleListBox.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

class BackupsOfTwoDataFilesJourney : public JourneyTest {
protected:
    // The program started on the file, as the start-up loop opens it; the
    // automatic backup stays off, so that only the backups made here are in
    // the folder.
    void startOn(const QString& path)
    {
        main->EndDialog(IDCANCEL);
        app->setMainWindow(nullptr);
        main.reset();
        app->CloseSession();
        app->databasePathOverride = path;
        delete app->OpenDatabase();
        app->settings.Backup_Mode = 0;
        ASSERT_TRUE(app->SaveSettings());
        main = std::make_unique<CVelmo2Dlg>();
        app->setMainWindow(main.get());
        main->Create();
    }

    void addMember(const char* lastName)
    {
        execute(QStringLiteral("INSERT INTO members (fname, lname, deleted, dead) VALUES ('Moshe', '%1', 0, 0)")
                    .arg(lastName));
    }
    bool hasMember(const char* lastName)
    {
        return scalar(QStringLiteral("select count(*) from members where lname='%1'").arg(lastName)) == 1;
    }

    // The Backups window of the file in use, opened from the main window.
    void inBackups(const std::function<void(CBackupsDlg&)>& inside)
    {
        openThrough(*main, CVelmo2Dlg::Backups, [&](Dialog& window) { inside(static_cast<CBackupsDlg&>(window)); });
    }
    void backUpNow()
    {
        inBackups([](CBackupsDlg& backups) { backups.pressButton(CBackupsDlg::BackupNow); });
    }
    // Each item of the list: its first text, then the backup's path.
    QList<QPair<QString, QString>> listed()
    {
        QList<QPair<QString, QString>> items;
        inBackups([&](CBackupsDlg& backups) {
            for (int item = 0; item < backups.list()->itemCount(); ++item)
                items.append({backups.list()->firstText(item), backups.list()->secondText(item)});
        });
        return items;
    }
    static int itemOf(CBackupsDlg& backups, const QString& path)
    {
        for (int item = 0; item < backups.list()->itemCount(); ++item)
            if (QFileInfo(backups.list()->secondText(item)) == QFileInfo(path))
                return item;
        return -1;
    }
    QString backupOf(const char* dataFileName) const
    {
        const QStringList found = QDir(folder).entryList({QStringLiteral("* ") + dataFileName}, QDir::Files);
        return found.size() == 1 ? QDir(folder).filePath(found.first()) : QString();
    }

    // Restore pressed on the backup: asked as of the file's own backup, and
    // Enter answers No.
    void expectAskedAsItsOwn(const QString& backup)
    {
        inBackups([&](CBackupsDlg& backups) {
            const int item = itemOf(backups, backup);
            ASSERT_GE(item, 0);
            backups.list()->SetCurSel(item);
            const auto [asked, answer] = enterAtTheQuestion([&] { backups.pressButton(CBackupsDlg::Restore); });
            EXPECT_EQ(asked,
                Translate(QStringLiteral("Backup"), QStringLiteral("RESTORE_BACKUP_PROMPT"))
                    .arg(moment(backups.list()->firstText(item))))
                << "asked as of its own backup";
            EXPECT_EQ(answer, IDNO);
        });
    }

    // Each file, started on in turn, lists its one backup only (the other
    // file's is not offered) and restores it with the ordinary question.
    struct OwnBackup {
        const char* whose;
        QString dataFile;
        QString backup;
    };
    void expectEachListsOnlyItsOwn(const QList<OwnBackup>& files)
    {
        for (const OwnBackup& f : files) {
            SCOPED_TRACE(f.whose);
            startOn(f.dataFile);
            const auto items = listed();
            ASSERT_EQ(items.size(), 1) << "the other file's backup is not offered";
            EXPECT_EQ(QFileInfo(items[0].second), QFileInfo(f.backup));
            expectAskedAsItsOwn(f.backup);
        }
    }

    // The file in use moved by the program's own "change folder" into the
    // folder, where it takes the usual name.
    QString moveWithChangeFolder(const QString& newFolder)
    {
        testsupport::ScopedSeam folderAnswer(BrowseForFolderAnswer, [&] { return std::optional<QString>(newFolder); });
        onDatabasePage([&](CSettingsPageDb& page) {
            Dialog::answerNextModal(IDYES);
            page.pressButton(CSettingsPageDb::ChangeFolder);
            EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
        });
        return QDir(newFolder).filePath(QStringLiteral("Velmora2.dat"));
    }

    // A backup as the versions before data files held an identity made
    // them: told by its path or its name only.
    static void madeBeforeIdentities(const QString& backup)
    {
        SQLite::Database db;
        ASSERT_EQ(db.Open(backup), 0);
        ASSERT_EQ(db.Execute("delete from settings where name='data_file_identity'"), 0);
    }
    // An older backup of the file, named by its moment only.
    void copyAsOlderBackup(const QString& dataFile)
    {
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::copy(dataFile, older));
        madeBeforeIdentities(older);
    }

    // The backup's date and time as a question names it.
    static QString moment(QString listText)
    {
        listText.remove(QChar(0x2066)).remove(QChar(0x2069)); // the row's own isolate
        return IsolateLeftToRight(listText.section(u' ', 0, 0)) + QChar(0x00A0)
            + IsolateLeftToRight(listText.section(u' ', 1, 1));
    }
    static QString shownPath(const QString& path) { return IsolateLeftToRight(QDir::toNativeSeparators(path)); }
    static QString unnamedNote()
    {
        return QStringLiteral(" - ") + Translate(QStringLiteral("Backup"), QStringLiteral("UNNAMED_BACKUP_NOTE"));
    }

    const QString english = data.file("EN.dat");
    const QString hebrew = data.file("HE.dat");
    const QString folder = data.file("Backups"); // beside both, where each file's backups go
    const QString older = data.file("Backups/2024_03_15_09_30_00.dat"); // from before backups named their file
};

INSTANTIATE_TEST_SUITE_P(Languages, BackupsOfTwoDataFilesJourney,
    testing::Values(JourneyGround {true, false}, JourneyGround {false, false}), JourneyName);

} // namespace

TEST_P(BackupsOfTwoDataFilesJourney, EachFileListsItsOwnBackupsAndOlderOnesSayingTheyNameNoFile)
{
    startOn(hebrew);
    addMember("Cohen");
    backUpNow();
    const QString ofHebrew = backupOf("HE.dat");
    ASSERT_FALSE(ofHebrew.isEmpty()) << Dialog::lastShownText().toStdString();

    startOn(english);
    addMember("Levi");
    copyAsOlderBackup(english);
    const auto olderItem = listed();
    ASSERT_EQ(olderItem.size(), 1) << "the Hebrew file's backup is not offered";
    // Date and time one left-to-right unit beside the note, as in the rows without one.
    EXPECT_EQ(olderItem[0].first, IsolateLeftToRight(QStringLiteral("2024-03-15 09:30:00")) + unnamedNote());
    EXPECT_TRUE(AnyBackupToRestore());

    backUpNow();
    const QString ofEnglish = backupOf("EN.dat");
    ASSERT_FALSE(ofEnglish.isEmpty());
    const auto ofTheEnglishFile = listed();
    ASSERT_EQ(ofTheEnglishFile.size(), 2);
    EXPECT_EQ(QFileInfo(ofTheEnglishFile[0].second), QFileInfo(ofEnglish));
    EXPECT_FALSE(ofTheEnglishFile[0].first.endsWith(unnamedNote())) << "its own names the file";
    EXPECT_EQ(QFileInfo(ofTheEnglishFile[1].second), QFileInfo(older));

    startOn(hebrew);
    const auto ofTheHebrewFile = listed();
    ASSERT_EQ(ofTheHebrewFile.size(), 2);
    EXPECT_EQ(QFileInfo(ofTheHebrewFile[0].second), QFileInfo(ofHebrew));
    EXPECT_EQ(QFileInfo(ofTheHebrewFile[1].second), QFileInfo(older));
}

// Two branches' files of one name, in two folders, keep their backups in
// one chosen folder: the name alone cannot tell them apart, what the backup
// holds does. A backup made before files held an identity is listed by its
// name, and the path it records tells it is the other file's.
TEST_P(BackupsOfTwoDataFilesJourney, AnotherFilesBackupIsRestoredOnlyWhenAskedNamingBothFiles)
{
    const QString branch = data.file("branch/EN.dat");
    QDir().mkpath(QFileInfo(branch).absolutePath());
    startOn(branch);
    QDir().mkpath(folder); // the folder chosen for both
    app->settings.Backup_Folder_Path = folder;
    ASSERT_TRUE(app->SaveSettings());
    addMember("Branch");
    backUpNow();
    const QString ofBranch = backupOf("EN.dat");
    ASSERT_FALSE(ofBranch.isEmpty()) << Dialog::lastShownText().toStdString();
    madeBeforeIdentities(ofBranch);

    startOn(english);
    addMember("Levi");
    app->CloseSession(); // the bytes on the disk, as a user's file rests between saves
    app->databasePathOverride = english;
    delete app->OpenDatabase();
    const QByteArray before = testsupport::fileBytes(english);
    inBackups([&](CBackupsDlg& backups) {
        const int item = itemOf(backups, ofBranch);
        ASSERT_GE(item, 0) << "a backup of a file of this name is listed";
        backups.list()->SetCurSel(item);
        const auto [asked, answer] = enterAtTheQuestion([&] { backups.pressButton(CBackupsDlg::Restore); });
        EXPECT_EQ(asked,
            Translate(QStringLiteral("Backup"), QStringLiteral("RESTORE_OTHER_FILE_PROMPT"))
                .arg(moment(backups.list()->firstText(item)))
                .arg(shownPath(QFileInfo(branch).canonicalFilePath()), shownPath(english)));
        EXPECT_EQ(answer, IDNO) << "Enter answers No";
        EXPECT_EQ(backups.list()->itemCount(), 1) << "no copy was made of the file in use";
    });
    EXPECT_EQ(testsupport::fileBytes(english), before) << "the file in use is as it was";
    EXPECT_TRUE(hasMember("Levi"));
    EXPECT_FALSE(hasMember("Branch"));

    // The user who means it may still restore it.
    inBackups([&](CBackupsDlg& backups) {
        backups.list()->SetCurSel(itemOf(backups, ofBranch));
        Dialog::answerNextModal(IDYES);
        Dialog::answerNextModal(IDOK);
        backups.pressButton(CBackupsDlg::Restore);
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    });
    EXPECT_TRUE(hasMember("Branch"));
    EXPECT_FALSE(hasMember("Levi"));
}

TEST_P(BackupsOfTwoDataFilesJourney, AnOlderBackupThatNamesNoFileIsRestoredAfterTheUserIsToldSo)
{
    startOn(english);
    addMember("Levi");
    copyAsOlderBackup(english);
    addMember("Mizrahi"); // entered after that backup
    const auto restoreOlder = [&](int answer) {
        inBackups([&](CBackupsDlg& backups) {
            ASSERT_EQ(backups.list()->itemCount(), 1);
            backups.list()->SetCurSel(0);
            Dialog::answerNextModal(answer);
            Dialog::answerNextModal(IDOK);
            backups.pressButton(CBackupsDlg::Restore);
        });
    };

    restoreOlder(IDNO);
    EXPECT_EQ(Dialog::lastShownText(),
        Translate(QStringLiteral("Backup"), QStringLiteral("RESTORE_UNNAMED_BACKUP_PROMPT"))
            .arg(moment(QStringLiteral("2024-03-15 09:30:00")))
            .arg(shownPath(english)));
    Dialog::clearPreAnswers();
    EXPECT_TRUE(hasMember("Mizrahi"));

    restoreOlder(IDYES);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_EQ(Dialog::lastShownText(),
        Translate(QStringLiteral("Backup"), QStringLiteral("RESTORE_DONE")).arg(moment("2024-03-15 09:30:00")));
    EXPECT_TRUE(hasMember("Levi"));
    EXPECT_FALSE(hasMember("Mizrahi"));
    // The file stays the one it was whichever backup filled it: the copy of
    // the data it replaced is listed as its own.
    const auto after = listed();
    ASSERT_EQ(after.size(), 2);
    EXPECT_TRUE(after[0].first.endsWith(
        QStringLiteral(" - ") + Translate(QStringLiteral("Backup"), QStringLiteral("SAFETY_BACKUP_NOTE"))))
        << after[0].first.toStdString();
}

// The program's own "change folder" moves a file given on the command line
// into the chosen folder under the usual name: the backups it had stay
// listed, and are its own, not another file's, whether the office chose
// their folder or the program kept them beside the file (the move takes the
// file, not its backups, which stay where they are and are joined by the
// later ones).
TEST_P(BackupsOfTwoDataFilesJourney, AFileTheProgramMovedKeepsItsBackupsListedAndItsOwn)
{
    const struct {
        const char* whose;
        QString dataFile;
        const char* member;
        bool folderChosen;
    } grounds[] = {
        {"a backups folder of its own", english, "Levi", true},
        {"the backups folder beside the file", hebrew, "Cohen", false},
    };
    for (const auto& g : grounds) {
        SCOPED_TRACE(g.whose);
        startOn(g.dataFile);
        QDir().mkpath(folder);
        if (g.folderChosen) {
            app->settings.Backup_Folder_Path = folder;
            ASSERT_TRUE(app->SaveSettings());
        }
        ASSERT_EQ(QDir::cleanPath(GetBackupFolder()), QDir::cleanPath(folder));
        addMember(g.member);
        backUpNow();
        const QString own = backupOf(qPrintable(QFileInfo(g.dataFile).fileName()));
        ASSERT_FALSE(own.isEmpty()) << Dialog::lastShownText().toStdString();

        testsupport::ScratchDir newFolder;
        const QString moved = moveWithChangeFolder(newFolder.path());
        ASSERT_TRUE(QFile::exists(moved));
        ASSERT_EQ(QDir::cleanPath(CurrentDatabasePath()), QDir::cleanPath(moved));

        const auto items = listed();
        ASSERT_EQ(items.size(), 1) << "the backup made before the move is listed";
        EXPECT_EQ(QFileInfo(items[0].second), QFileInfo(own));
        EXPECT_FALSE(items[0].first.endsWith(unnamedNote()));
        expectAskedAsItsOwn(own);
        EXPECT_TRUE(hasMember(g.member));
        backUpNow();
        EXPECT_EQ(BackupFilesOf(folder, moved).size(), 2) << "the next backup joins it";
        EXPECT_FALSE(QFileInfo::exists(newFolder.file("Backups")));
        Profile::DeleteMachineValue(QStringLiteral("Database Folder"));
    }
}

// After the move, the office makes a new file at the old path and keeps its
// backups in the same folder: the two files share a name, a path and a
// folder, and each file's Backups window offers only its own backups.
TEST_P(BackupsOfTwoDataFilesJourney, AFileMadeLaterAtAMovedFilesOldPathListsOnlyItsOwnBackups)
{
    const auto backUpInto = [&](const char* member) {
        app->settings.Backup_Folder_Path = folder;
        ASSERT_TRUE(app->SaveSettings());
        addMember(member);
        const QStringList before = BackupFilesIn(folder);
        backUpNow();
        const QStringList after = BackupFilesIn(folder);
        ASSERT_EQ(after.size(), before.size() + 1) << Dialog::lastShownText().toStdString();
    };
    QDir().mkpath(folder);
    startOn(english);
    backUpInto("Levi");
    const QString ofTheOffice = BackupFilesIn(folder).first();

    testsupport::ScratchDir newFolder;
    const QString moved = moveWithChangeFolder(newFolder.path());
    ASSERT_TRUE(QFile::exists(moved));
    ASSERT_FALSE(QFile::exists(english));

    startOn(english); // a new file where the office's was
    ASSERT_FALSE(hasMember("Levi"));
    backUpInto("Newcomer");
    QStringList ofTheNewcomer = BackupFilesIn(folder);
    ofTheNewcomer.removeAll(ofTheOffice);
    ASSERT_EQ(ofTheNewcomer.size(), 1);

    expectEachListsOnlyItsOwn({
        {"the new file at the old path", english, ofTheNewcomer.first()},
        {"the moved file", moved, ofTheOffice},
    });
    Profile::DeleteMachineValue(QStringLiteral("Database Folder"));
}

// The office copies its file to a laptop with the file manager and works on
// both, keeping the backups in one folder: the copy, opened where it now
// stands, is another file, and each file's Backups window offers only its
// own backups, restored with the ordinary question.
TEST_P(BackupsOfTwoDataFilesJourney, AFileCopiedWithTheFileManagerAndTheOriginalListOnlyTheirOwnBackups)
{
    QDir().mkpath(folder);
    startOn(english);
    app->settings.Backup_Folder_Path = folder; // goes with the copy
    ASSERT_TRUE(app->SaveSettings());
    addMember("Levi");
    backUpNow();
    const QStringList ofTheOffice = BackupFilesIn(folder);
    ASSERT_EQ(ofTheOffice.size(), 1) << Dialog::lastShownText().toStdString();

    const QString laptop = data.file("laptop/EN.dat");
    QDir().mkpath(QFileInfo(laptop).absolutePath());
    app->CloseSession();
    ASSERT_TRUE(QFile::copy(english, laptop));
    startOn(laptop);
    addMember("Mizrahi");
    backUpNow();
    QStringList ofTheLaptop = BackupFilesIn(folder);
    ofTheLaptop.removeAll(ofTheOffice.first());
    ASSERT_EQ(ofTheLaptop.size(), 1) << Dialog::lastShownText().toStdString();

    expectEachListsOnlyItsOwn({
        {"the copy on the laptop", laptop, ofTheLaptop.first()},
        {"the office's file", english, ofTheOffice.first()},
    });
    EXPECT_FALSE(hasMember("Mizrahi")) << "the office's file is as it was";
}

