// The roads the office takes while the data file is not in its place: not
// there at the start (a disk not connected, a folder renamed), or taken away
// while the program runs. Each action says once what happened to which file
// and what to do: no disk is blamed for room, no backups folder for a copy
// that had nothing to copy, no question comes before the refusal, and no
// press is left without a word. A folder chosen for the data file is told
// for what it holds.
#include "Journey.h"

#include "AnswerEachBox.h"
#include "BoxesAsMet.h"
#include "ChooseBackup.h"
#include "EnterAtTheQuestion.h"
#include "IssuedReceipts.h"
#include "ScopedSeam.h"

#include "app/BackupFolder.h"
#include "app/DatabaseBackup.h"
#include "core/DirectionalIsolate.h"
#include "receipts/ReceiptNumbering.h"
#include "shell/Backups.h"
#include "shell/CBackupsDlg.h"
#include "shell/CSettingsMainDlg.h"
#include "shell/CSettingsPageDb.h"
#include "shell/CSettingsPageGeneral.h"
#include "ui/BrowseForFolder.h"
#include "ui/CDoubleListBox.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>

#include <functional>

namespace {

class MissingDataFileWordsJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        useTheProgramsBoxes();
        // The office's file in the folder the profile names.
        ASSERT_TRUE(Profile::WriteMachineString(QStringLiteral("Database Folder"), data.path()));
        file = data.file("Velmora2.dat");
        startProgramAgain(QString());
        ASSERT_FALSE(app->fileMissing());
        shownFile = QFileInfo(file).canonicalFilePath();
        aside = data.file("Velmora2.dat.aside");
    }
    void TearDown() override
    {
        CVelmo2App::ShowMessageBox = [](QWidget*, const QString&, int) { return 1; };
        Profile::DeleteMachineValue(QStringLiteral("Database Folder"));
        JourneyTest::TearDown();
    }

    // The file taken away before a start: the start's question about it is
    // closed without a choice.
    void startWithoutTheFile()
    {
        Dialog::clearPreAnswers();
        Dialog::answerNextModal(IDCANCEL);
        startProgramAgain(QString(), [&] { ASSERT_TRUE(QFile::rename(file, aside)); });
        ASSERT_EQ(Dialog::pendingPreAnswers(), 0);
        ASSERT_TRUE(app->fileMissing());
    }
    // The file taken away under the running program, as the office first
    // meets it: a window that would show its data says so.
    void takeTheFileAway()
    {
        ASSERT_TRUE(QFile::rename(file, aside));
        const QList<ShownBox> told = answerEachBox({}, [&] { EXPECT_FALSE(opens(CVelmo2Dlg::BookKeeping)); });
        EXPECT_EQ(told, (QList<ShownBox> {{goneText(), QString()}}));
    }

    static QString shown(const QString& path) { return IsolateLeftToRight(QDir::toNativeSeparators(path)); }
    // What the program says of the file not in its place.
    QString goneText() const { return Translate("Global", "DB_FILE_GONE").arg(shown(shownFile)); }
    QString noBackupText() const { return Translate("Backup", "BACKUP_NO_FILE").arg(shown(shownFile)); }
    // What the start said of it.
    QString missingText() const { return Translate("Global", "DB_FILE_MISSING").arg(shown(shownFile)); }

    void onSettings(const std::function<void(CSettingsMainDlg&)>& inside)
    {
        openThrough(*main, CVelmo2Dlg::Settings, [&](Dialog& window) {
            auto* settingsWindow = qobject_cast<CSettingsMainDlg*>(&window);
            ASSERT_NE(settingsWindow, nullptr);
            inside(*settingsWindow);
        });
    }

    QString file;
    QString shownFile;
    QString aside;
};

INSTANTIATE_TEST_SUITE_P(Languages, MissingDataFileWordsJourney,
    testing::Values(JourneyGround {true, true}, JourneyGround {false, true}), JourneyName);

} // namespace

// Every road is tried on both grounds: the file missing since the start,
// told with the start's own words, and the file taken away from under the
// running program.
TEST_P(MissingDataFileWordsJourney, EachRoadSaysOnceWhatHappenedToWhichFile)
{
    const struct {
        const char* what;
        std::function<void()> road;
        const char* lead; // what was not done, of the settings' texts; none for Backup now
    } roads[] = {
        {"Save & Close in the settings",
            [&] {
                onSettings([&](CSettingsMainDlg& window) {
                    window.pressButton(IDOK);
                    EXPECT_FALSE(window.isEnded()) << "the settings stay as typed";
                });
            },
            "NOTHING_SAVED"},
        {"compacting",
            [&] {
                onSettings(
                    [](CSettingsMainDlg& window) { window.databasePage()->pressButton(CSettingsPageDb::Vacuum); });
            },
            "NOT_COMPACTED"},
        {"the receipt numbering",
            [&] {
                onSettings([](CSettingsMainDlg& window) {
                    window.databasePage()->pressButton(CSettingsPageDb::ResetReceiptNumbering);
                });
            },
            "NUMBERING_NOT_CHANGED"},
        {"Backup now",
            [&] {
                openThrough(
                    *main, CVelmo2Dlg::Backups, [](Dialog& window) { window.pressButton(CBackupsDlg::BackupNow); });
            },
            nullptr},
    };
    const struct {
        const char* ground;
        std::function<void()> takeAway;
        bool sinceTheStart; // the start's own words, else that the file is gone
    } grounds[] = {
        {"missing since the start", [&] { startWithoutTheFile(); }, true},
        {"taken away while the program runs", [&] { takeTheFileAway(); }, false},
    };
    for (const auto& g : grounds) {
        SCOPED_TRACE(g.ground);
        g.takeAway();
        for (const auto& road : roads) {
            SCOPED_TRACE(road.what);
            const QList<ShownBox> told = answerEachBox({}, road.road);
            const QString expected = !road.lead ? noBackupText()
                : g.sinceTheStart               ? Translate("Settings", road.lead) + u'\n' + missingText()
                                                : goneText();
            EXPECT_EQ(told, (QList<ShownBox> {{expected, QString()}}));
            EXPECT_FALSE(QFile::exists(file)) << "no file made in its place";
        }
        startProgramAgain(QString(), [&] { ASSERT_TRUE(QFile::rename(aside, file)); });
        ASSERT_FALSE(app->fileMissing());
    }
}

// The start's own question about the missing file offers a restore: the
// Backups window it opens, before the main window shows, answers "Backup now"
// with the words of a file that is not there, not with silence.
TEST_P(MissingDataFileWordsJourney, BackupNowFromTheStartsQuestionSaysThereIsNothingToBackUp)
{
    QStringList told;
    int asked = 0;
    bool pressed = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<CMessageBoxDlg*>(modal); box && box->isVisible()) {
            if (box->style() != CMessageBoxDlg::Ok) {
                // "Restore a backup...", then the question closed without a choice.
                if (asked++ == 0)
                    box->pressButton(IDNO);
                else
                    QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            told << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        } else if (auto* backups = qobject_cast<CBackupsDlg*>(modal); backups && backups->isVisible()) {
            // Pressed from the window's own events, so that the box it
            // shows is met by this watch as any other.
            if (pressed)
                return;
            pressed = true;
            QTimer::singleShot(0, backups, [backups] {
                backups->pressButton(CBackupsDlg::BackupNow);
                backups->pressButton(CBackupsDlg::Close);
            });
        }
    });
    watch.start();
    startProgramAgain(QString(), [&] { ASSERT_TRUE(QFile::rename(file, aside)); });
    watch.stop();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(told, QStringList {noBackupText()});
    EXPECT_TRUE(BackupFilesIn(GetBackupFolder()).isEmpty()) << "nothing taken for a backup";
}

// "Change folder", not moving the file, towards a folder without a file of
// the name the program looks for: data files there under other names are
// named, with the way to open one, rather than the folder called empty; a
// new file is made only with Yes, and Enter answers No.
TEST_P(MissingDataFileWordsJourney, AFolderHoldingADataFileUnderAnotherNameIsNotCalledEmpty)
{
    testsupport::ScratchDir other;
    const QString otherFile = other.file("HE.dat");
    ASSERT_TRUE(QFile::copy(file, otherFile)); // another office's data file, as the file manager left it
    testsupport::ScratchDir two;
    const QStringList twoFiles {two.file("HE copy.dat"), two.file("HE.dat")}; // in the order they are listed
    for (const QString& copy : twoFiles)
        ASSERT_TRUE(QFile::copy(file, copy));
    testsupport::ScratchDir notes;
    {
        QFile text(notes.file("notes.dat"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("minutes of the board");
    }
    testsupport::ScratchDir empty;
    const struct {
        const char* what;
        QString folder;
        QString asked;
    } folders[] = {
        {"a data file under another name", other.path(),
            Translate("Settings", "FOLDER_HOLDS_OTHER_DATA_FILE")
                .arg(shown(otherFile), IsolateLeftToRight(QStringLiteral("Velmora2.dat")))},
        {"two data files under other names", two.path(),
            Translate("Settings", "FOLDER_HOLDS_OTHER_DATA_FILES")
                .arg(shown(twoFiles[0]) + '\n' + shown(twoFiles[1]),
                    IsolateLeftToRight(QStringLiteral("Velmora2.dat")))},
        {"a file of that extension that is no data file", notes.path(),
            Translate("Settings", "FOLDER_HOLDS_NO_DATA_FILE").arg(shown(notes.path()))},
        {"an empty folder", empty.path(), Translate("Settings", "FOLDER_HOLDS_NO_DATA_FILE").arg(shown(empty.path()))},
    };
    const int members = scalar("select count(*) from members");
    for (const auto& f : folders) {
        SCOPED_TRACE(f.what);
        testsupport::ScopedSeam folderAnswer(BrowseForFolderAnswer, [&] { return std::optional<QString>(f.folder); });
        onDatabasePage([&](CSettingsPageDb& page) {
            Dialog::answerNextModal(IDNO); // not moved: the folder's file is to be used
            const auto [asked, answer] = enterAtTheQuestion([&] { page.pressButton(CSettingsPageDb::ChangeFolder); });
            EXPECT_EQ(asked, f.asked);
            EXPECT_EQ(answer, IDNO) << "Enter answers No";
        });
        EXPECT_FALSE(QFile::exists(QDir(f.folder).filePath("Velmora2.dat"))) << "no file made";
        EXPECT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(file));
        EXPECT_EQ(scalar("select count(*) from members"), members) << "the office's data are shown still";
    }
}

// Missing since the start, the file is put back while the settings are open:
// "Try again" in the box of Save & Close closes the settings, whose pages hold
// no file's settings, and the main window takes the file up; the typed
// amount is in no file.
TEST_P(MissingDataFileWordsJourney, TryAgainFromTheSettingsTakesUpTheFilePutBack)
{
    startWithoutTheFile();
    QList<MetBox> met;
    onSettings([&](CSettingsMainDlg& window) {
        type(*window.generalPage(), CSettingsPageGeneral::GiftAmount, "99");
        ASSERT_TRUE(QFile::rename(aside, file));
        met = meetBoxes([&] { window.pressButton(IDOK); }, [](const MetBox&) { return 1; });
        EXPECT_TRUE(window.isEnded()) << "the settings close";
    });
    ASSERT_EQ(met.size(), 1);
    EXPECT_EQ(met[0].text, Translate("Settings", "NOTHING_SAVED") + u'\n' + missingText());
    EXPECT_EQ(
        met[0].buttons, QStringList({Translate("Global", "BUTTON_OK"), Translate("Global", "DB_MISSING_TRY_AGAIN")}));
    EXPECT_EQ(met[0].focused, 0) << "Enter keeps the settings as typed";
    EXPECT_FALSE(app->fileMissing()) << "the file put back is in use";
    EXPECT_NE(app->settings.Gift_Amount, Money::fromCents(9900)) << "with its own settings";
}

// The file in its place but unreadable at the start (no rights, a failing
// disk: here a socket, which no program reads, whatever the rights of the
// one running the test). "Backup now" says the file cannot be read, in a box
// of the Backups window, not that its folder is at fault; a restore over it
// says why it changed nothing. The file and the backups are left as they were.
TEST_P(MissingDataFileWordsJourney, AnUnreadableFileIsToldSoByBackupNowAndByARestore)
{
    const QString backup = CopyDatabaseBackup(file, GetBackupFolder());
    ASSERT_FALSE(backup.isEmpty());
    QLocalServer unreadable;
    Dialog::clearPreAnswers();
    Dialog::answerNextModal(IDCANCEL); // the start's question closed without a choice
    startProgramAgain(QString(), [&] {
        ASSERT_TRUE(QFile::rename(file, aside));
        ASSERT_TRUE(unreadable.listen(file));
    });
    ASSERT_EQ(Dialog::pendingPreAnswers(), 0);
    ASSERT_EQ(app->recordedFileProblem(), CVelmo2App::RecordedFileProblem::Unreadable);
    const QStringList backupsBefore = QDir(GetBackupFolder()).entryList(QDir::Files);

    const QList<MetBox> met = meetBoxes(
        [&] {
            openThrough(*main, CVelmo2Dlg::Backups, [&](Dialog& window) {
                window.pressButton(CBackupsDlg::BackupNow);
                auto& list = *static_cast<CBackupsDlg&>(window).list();
                for (int item = 0; item < list.itemCount(); ++item)
                    if (QFileInfo(list.secondText(item)) == QFileInfo(backup))
                        list.SetCurSel(item);
                ASSERT_GE(list.selectedItem(), 0) << "the backup is listed";
                window.pressButton(CBackupsDlg::Restore);
            });
        },
        [](const MetBox& box) { return box.buttons.size() > 1 ? 0 : pressEnter; }); // Yes to the question
    ASSERT_EQ(met.size(), 3);
    EXPECT_EQ(met[0].text, Translate("Backup", "BACKUP_FILE_UNREADABLE").arg(shown(shownFile)));
    EXPECT_EQ(met[2].text, Translate("Backup", "RESTORE_FILE_UNREADABLE").arg(shown(shownFile)));
    EXPECT_EQ(QDir(GetBackupFolder()).entryList(QDir::Files), backupsBefore) << "no backup made or removed";
    EXPECT_TRUE(QFileInfo(file).exists() && !QFileInfo(file).isFile()) << "the file is left in its place";
    unreadable.close();
    startProgramAgain(QString(), [&] {
        QFile::remove(file); // the socket, where a listener's end leaves it
        ASSERT_TRUE(QFile::rename(aside, file));
    });
    ASSERT_FALSE(app->fileMissing());
}

// The file in its place but unreadable, as the words say to do: the start
// tells that a restore needs the file moved aside first; a restore over it
// is refused, saying the same; once the file is renamed (as with the file
// manager), "Restore!" again copies the backup to its place, asks for the
// last receipt handed out, as no file tells it, and the next receipt follows
// it. The unreadable file is left whole under its new name.
TEST_P(MissingDataFileWordsJourney, AnUnreadableFileMovedAsideIsRestoredAsTheWordsSay)
{
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        ASSERT_TRUE(SetNextReceiptNumber(app->database.GetDatabase(), 10001));
    }
    IssueReceipts([this](const QString& sql) { execute(sql); }, 10001, 10003);
    const QString backup = DoBackup(false);
    ASSERT_FALSE(backup.isEmpty());
    IssueReceipts([this](const QString& sql) { execute(sql); }, 10004, 10005);
    QLocalServer unreadable;
    const QList<MetBox> started = meetBoxes(
        [&] {
            startProgramAgain(QString(), [&] {
                ASSERT_TRUE(QFile::rename(file, aside));
                ASSERT_TRUE(unreadable.listen(file));
            });
        },
        [](const MetBox&) { return pressEscape; });
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0].text, Translate("Global", "DB_FILE_UNREADABLE").arg(shown(shownFile)));
    EXPECT_TRUE(started[0].buttons.contains(Translate("Global", "DB_MISSING_RESTORE")));

    const QString movedAside = data.file("Velmora2.dat.unreadable");
    QList<ShownBox> refused;
    QList<ShownBox> restored;
    openThrough(*main, CVelmo2Dlg::Backups, [&](Dialog& window) {
        auto& backups = static_cast<CBackupsDlg&>(window);
        ChooseBackup(backups, backup);
        refused = answerEachBox({}, [&] { backups.pressButton(CBackupsDlg::Restore); });
        ASSERT_TRUE(QFile::rename(file, movedAside));
        ChooseBackup(backups, backup); // the list read again after the refusal
        restored = answerEachBox({"10005"}, [&] { backups.pressButton(CBackupsDlg::Restore); });
    });
    ASSERT_EQ(refused.size(), 2);
    EXPECT_EQ(refused[1], (ShownBox {Translate("Backup", "RESTORE_FILE_UNREADABLE").arg(shown(shownFile)), QString()}));
    ASSERT_EQ(restored.size(), 3);
    EXPECT_EQ(restored[0].words,
        Translate("Backup", "RESTORE_INTO_GONE_PROMPT")
            .arg(IsolateLeftToRight(CBackupsDlg::BackupListText(QFileInfo(backup).fileName()).section(u' ', 0, 0))
                + QChar(0x00A0)
                + IsolateLeftToRight(CBackupsDlg::BackupListText(QFileInfo(backup).fileName()).section(u' ', 1, 1)))
            .arg(IsolatedPath(file)));
    EXPECT_EQ(restored[1].words,
        drawnWords(Translate("Backup", "RESTORE_RECEIPTS_FILE_GONE") + u'\n'
            + Translate("Backup", "RESTORE_RECEIPTS_ASK_KEPT").arg(10003)));
    EXPECT_TRUE(restored[2].words.endsWith(u'\n' + Translate("Backup", "RESTORE_RECEIPTS_UNREAD_NEXT").arg(10006)))
        << restored[2].words.toStdString();
    EXPECT_FALSE(app->fileMissing()) << "the restored file is in use";
    EXPECT_EQ(scalar("select count(*) from receipts"), 3) << "the backup's data";
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        EXPECT_EQ(NextReceiptNumber(app->database.GetDatabase()), 10006);
    }
    EXPECT_TRUE(QFileInfo(movedAside).exists() && !QFileInfo(movedAside).isFile()) << "left as it was";
    unreadable.close();
    QFile::remove(movedAside);
}
