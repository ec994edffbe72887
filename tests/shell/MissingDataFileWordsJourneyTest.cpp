// The roads the office takes while the data file is not in its place: not
// there at the start (a disk not connected, a folder renamed), or taken away
// while the program runs. Each action says once what happened to which file
// and what to do: no disk is blamed for room, no backups folder for a copy
// that had nothing to copy, no question comes before the refusal, and no
// press is left without a word. A folder chosen for the data file is told
// for what it holds.
#include "Journey.h"

#include "AnswerEachBox.h"
#include "EnterAtTheQuestion.h"
#include "ScopedSeam.h"

#include "app/BackupFolder.h"
#include "core/DirectionalIsolate.h"
#include "shell/Backups.h"
#include "shell/CBackupsDlg.h"
#include "shell/CSettingsMainDlg.h"
#include "shell/CSettingsPageDb.h"
#include "ui/BrowseForFolder.h"

#include <QDir>
#include <QFileInfo>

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

// Every road is tried on both grounds: the file missing since the start, and
// the file taken away from under the running program.
TEST_P(MissingDataFileWordsJourney, EachRoadSaysOnceWhatHappenedToWhichFile)
{
    const struct {
        const char* what;
        std::function<void()> road;
        bool backup; // says there is nothing to back up, else that the file is not in its place
    } roads[] = {
        {"Save & Close in the settings",
            [&] {
                onSettings([&](CSettingsMainDlg& window) {
                    window.pressButton(IDOK);
                    EXPECT_FALSE(window.isEnded()) << "the settings stay as typed";
                });
            },
            false},
        {"compacting",
            [&] { onSettings([](CSettingsMainDlg& window) { window.databasePage()->pressButton(CSettingsPageDb::Vacuum); }); },
            false},
        {"the receipt numbering",
            [&] {
                onSettings([](CSettingsMainDlg& window) {
                    window.databasePage()->pressButton(CSettingsPageDb::ResetReceiptNumbering);
                });
            },
            false},
        {"Backup now",
            [&] {
                openThrough(*main, CVelmo2Dlg::Backups, [](Dialog& window) { window.pressButton(CBackupsDlg::BackupNow); });
            },
            true},
    };
    const struct {
        const char* ground;
        std::function<void()> takeAway;
    } grounds[] = {
        {"missing since the start", [&] { startWithoutTheFile(); }},
        {"taken away while the program runs", [&] { takeTheFileAway(); }},
    };
    for (const auto& g : grounds) {
        SCOPED_TRACE(g.ground);
        g.takeAway();
        for (const auto& road : roads) {
            SCOPED_TRACE(road.what);
            const QList<ShownBox> told = answerEachBox({}, road.road);
            EXPECT_EQ(told, (QList<ShownBox> {{road.backup ? noBackupText() : goneText(), QString()}}));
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
