// The database folder as the office changes it and meets it at the next
// start: each file keeps its own settings when the program turns to another
// folder, an empty folder gets a file only when asked, a start that does not
// find the recorded file says so and makes none, and a move stopped half-way
// leaves the office on its own file.
#include "Journey.h"

#include "BoxesAsMet.h"
#include "EnterAtTheQuestion.h"
#include "FullDiskVfs.h"
#include "LiveCopy.h"
#include "ScopedSeam.h"
#include "TypeAtEachPrompt.h"

#include "app/BackupFolder.h"
#include "app/DatabaseBackup.h"
#include "app/DatabaseMove.h"
#include "app/DatabaseSchema.h"
#include "bookkeeping/ReceiptNumberingUnset.h"
#include "core/DirectionalIsolate.h"
#include "core/SettingsTable.h"
#include "core/UserFile.h"
#include "receipts/ReceiptNumbering.h"
#include "shell/CBackupsDlg.h"
#include "shell/CSettingsMainDlg.h"
#include "shell/CSettingsPageDb.h"
#include "shell/CSettingsPageGeneral.h"
#include "ui/BrowseForFolder.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CDoubleListBox.h"
#include "ui/ChooseFileToOpen.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <functional>
#include <memory>
#include <optional>

namespace {

class DatabaseFolderJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        useTheProgramsBoxes();
        defaultFile = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Velmora2/Velmora2.dat";
        QFile::remove(defaultFile);
        // The office's file in the folder the profile names, as after a move.
        ASSERT_TRUE(Profile::WriteMachineString(QStringLiteral("Database Folder"), data.path()));
        file = data.file("Velmora2.dat");
        app->settings.SynagogueName = QStringLiteral("Beit El");
        startAgain();
        ASSERT_FALSE(app->fileMissing());
        ASSERT_TRUE(app->databasePathOverride.isEmpty());
        ASSERT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(file));
    }
    void TearDown() override
    {
        CVelmo2App::ShowMessageBox = [](QWidget*, const QString&, int) { return 1; };
        Profile::DeleteMachineValue(QStringLiteral("Database Folder"));
        QFile::remove(defaultFile);
        JourneyTest::TearDown();
    }

    // The program started again, finding its file by its profile.
    void startAgain(const std::function<void()>& whileClosed = {}) { startProgramAgain(QString(), whileClosed); }

    void changeFolderTo(const QString& folder, const std::function<void(CSettingsPageDb&)>& inside)
    {
        testsupport::ScopedSeam folderAnswer(BrowseForFolderAnswer, [&] { return std::optional<QString>(folder); });
        onDatabasePage(inside);
    }

    // Another office's data file, with its own settings.
    static void makeDataFile(const QString& path, const QString& synagogue, Money gift,
        const QString& languageFile = "English.xml", const QString& languageCode = "en")
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        SQLite::Database db;
        ASSERT_EQ(db.Open(path), 0);
        CreateDatabaseTables(&db);
        db.Execute("replace into settings (name, value) values ('dbver', 52)");
        Velmo2Settings stored;
        stored.SynagogueName = synagogue;
        stored.Gift_Amount = gift;
        stored.LanguageFile = languageFile;
        stored.LanguageCode = languageCode;
        ASSERT_TRUE(SaveSerializable("Velmo2Settings", &db, &stored));
    }
    // The settings as the file holds them.
    static Velmo2Settings storedIn(const QString& path)
    {
        SQLite::Database db;
        Velmo2Settings stored;
        if (db.Open(path, SQLite::Database::OpenMode::ReadOnly) == 0)
            LoadSerializable("Velmo2Settings", &db, &stored);
        return stored;
    }
    static QString synagogueOf(const QString& path) { return storedIn(path).SynagogueName; }
    static QString globalText(const char* key) { return Translate("Global", key); }
    // The box of a start without the file: its words, and its choices.
    static QStringList missingFileChoices(bool readOnly)
    {
        return {globalText("DB_MISSING_LOOK"), globalText(readOnly ? "DB_MISSING_READ_ONLY" : "DB_MISSING_RESTORE"),
            globalText("DB_MISSING_NEW"), globalText("DB_MISSING_TRY_AGAIN")};
    }
    static int buttonNamed(const MetBox& box, const char* key) { return int(box.buttons.indexOf(globalText(key))); }
    // The main window as the user sees it: the synagogue's name heads it.
    QString heading() const { return main->GetDlgItemText(CVelmo2Dlg::SynagogueTitle); }
    // Both profile files, to see that nothing was changed in them.
    static QByteArray profileBytes()
    {
        return testsupport::fileBytes(Profile::userFile(Profile::Scope::User))
            + testsupport::fileBytes(Profile::userFile(Profile::Scope::Machine));
    }
    static QString shown(const QString& path) { return IsolateLeftToRight(QDir::toNativeSeparators(path)); }
    static QString recordedFolder() { return Profile::GetMachineString(QStringLiteral("Database Folder")); }

    QString file;
    QString defaultFile;
};

INSTANTIATE_TEST_SUITE_P(Languages, DatabaseFolderJourney,
    testing::Values(JourneyGround {true, true}, JourneyGround {false, false}), JourneyName);

} // namespace

// "No" opens the data file of the chosen folder as it is: the file in use
// takes its own settings with it, and the other office's stay theirs.
TEST_P(DatabaseFolderJourney, NoTowardsAFolderWithAnotherFileLeavesEachFilesSettingsItsOwn)
{
    const QString otherFolder = data.file("other office");
    const QString otherFile = otherFolder + "/Velmora2.dat";
    makeDataFile(otherFile, QStringLiteral("Ohel Moshe"), Money::fromCents(5000));
    app->settings.Gift_Amount = Money::fromCents(3600); // changed in this session, not yet saved

    // Asked in the language of the file in use; the other file's is English.
    const QString asked = Translate("Settings", "PROMPT_MOVE_DATABASE");
    changeFolderTo(otherFolder, [&](CSettingsPageDb& page) {
        Dialog::answerNextModal(IDNO);
        page.pressButton(CSettingsPageDb::ChangeFolder);
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
        EXPECT_EQ(Dialog::lastShownText(), asked) << "nothing more is said";
    });
    const Velmo2Settings others = storedIn(otherFile);
    EXPECT_EQ(others.SynagogueName, QStringLiteral("Ohel Moshe")) << "the other office's settings are as they were";
    EXPECT_EQ(others.Gift_Amount.toString(), QStringLiteral("50.00"));
    EXPECT_EQ(app->settings.SynagogueName, QStringLiteral("Ohel Moshe")) << "the program works on that file";
    EXPECT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(otherFile));
    const Velmo2Settings own = storedIn(file);
    EXPECT_EQ(own.SynagogueName, QStringLiteral("Beit El"));
    EXPECT_EQ(own.Gift_Amount.toString(), QStringLiteral("36.00")) << "the file left keeps what was changed in it";
    EXPECT_EQ(QDir::cleanPath(recordedFolder()), QDir::cleanPath(otherFolder));
}

// An empty folder is told as empty, and gets a new file only when asked.
TEST_P(DatabaseFolderJourney, NoTowardsAnEmptyFolderAsksBeforeItMakesAFile)
{
    const int members = scalar("select count(*) from members");
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "a new file asked for" : "none asked for");
        testsupport::ScratchDir empty;
        const QString newFile = empty.file("Velmora2.dat");
        changeFolderTo(empty.path(), [&](CSettingsPageDb& page) {
            Dialog::answerNextModal(IDNO); // not moved: the folder's file is to be used
            Dialog::answerNextModal(answer);
            page.pressButton(CSettingsPageDb::ChangeFolder);
            EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "no other box, and no word of a file gone";
            EXPECT_EQ(
                Dialog::lastShownText(), Translate("Settings", "FOLDER_HOLDS_NO_DATA_FILE").arg(shown(empty.path())));
        });
        EXPECT_EQ(synagogueOf(file), QStringLiteral("Beit El"));
        if (answer == IDNO) {
            EXPECT_FALSE(QFile::exists(newFile)) << "no file made";
            EXPECT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(file));
            EXPECT_EQ(QDir::cleanPath(recordedFolder()), QDir::cleanPath(data.path()));
            EXPECT_EQ(scalar("select count(*) from members"), members) << "the data are shown still";
        } else {
            EXPECT_TRUE(QFile::exists(newFile));
            EXPECT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(newFile));
            EXPECT_EQ(QDir::cleanPath(recordedFolder()), QDir::cleanPath(empty.path()));
            EXPECT_TRUE(app->settings.SynagogueName.isEmpty()) << "a new file's own settings";
            startAgain([&] { ASSERT_TRUE(Profile::WriteMachineString("Database Folder", data.path())); });
        }
    }
}

// The recorded folder gone (an unplugged disk, a renamed folder) or the file
// gone from it: the start names the file, makes none, and each window says
// the file is missing until the user chooses what follows.
TEST_P(DatabaseFolderJourney, AStartWithoutTheRecordedFileSaysSoAndMakesNone)
{
    const QString folder = data.path();
    const QString aside = folder + " (unplugged)";
    const struct {
        const char* what;
        std::function<void()> takeAway;
        std::function<void()> putBack;
    } cases[] = {
        {"the folder gone", [&] { ASSERT_TRUE(QDir().rename(folder, aside)); },
            [&] { ASSERT_TRUE(QDir().rename(aside, folder)); }},
        {"the file gone from its folder", [&] { ASSERT_TRUE(QFile::rename(file, file + ".aside")); },
            [&] { ASSERT_TRUE(QFile::rename(file + ".aside", file)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog::clearPreAnswers();
        Dialog::answerNextModal(IDCANCEL); // the question closed without a choice
        startAgain(c.takeAway);
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
        EXPECT_TRUE(app->fileMissing());
        EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_FILE_MISSING").arg(shown(file)));
        EXPECT_FALSE(QFile::exists(file)) << "no file made in its place";
        EXPECT_FALSE(QFile::exists(defaultFile)) << "nor in the default place";
        EXPECT_EQ(QDir::cleanPath(recordedFolder()), QDir::cleanPath(folder)) << "the profile still names it";

        // No window shows the office as having no data: the file is looked
        // for again, and is asked about as at the start.
        Dialog::answerNextModal(IDCANCEL);
        EXPECT_FALSE(opens(CVelmo2Dlg::BookKeeping)) << "no empty bookkeeping";
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
        EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_FILE_MISSING").arg(shown(file)));
        EXPECT_FALSE(QFile::exists(file));

        // Nothing was read from it, so nothing is saved over it when it is
        // back: its settings are its own at the next start.
        startAgain([&] { c.putBack(); });
        EXPECT_FALSE(app->fileMissing());
        EXPECT_EQ(app->settings.SynagogueName, QStringLiteral("Beit El"));
    }
}

// Where no folder is recorded, the file the first start made in the default
// place is the office's: deleted from outside, it is told missing at the next
// start like a recorded one, and made anew only when the user asks.
TEST_P(DatabaseFolderJourney, AStartWithoutTheFileOfTheDefaultPlaceSaysSoAndMakesNone)
{
    startAgain([] { ASSERT_TRUE(Profile::DeleteMachineValue(QStringLiteral("Database Folder"))); });
    EXPECT_FALSE(app->fileMissing()) << "a first start makes its file";
    ASSERT_TRUE(QFile::exists(defaultFile));
    app->settings.SynagogueName = QStringLiteral("Ohel Moshe");

    Dialog::answerNextModal(IDCANCEL); // the question closed without a choice
    startAgain([&] { ASSERT_TRUE(QFile::remove(defaultFile)); });
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_TRUE(app->fileMissing());
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_FILE_MISSING").arg(shown(defaultFile)));
    EXPECT_FALSE(QFile::exists(defaultFile)) << "no empty file in its place";
    Dialog::answerNextModal(IDCANCEL);
    EXPECT_FALSE(opens(CVelmo2Dlg::BookKeeping)) << "no empty bookkeeping";
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_FILE_MISSING").arg(shown(defaultFile)));

    Dialog::answerNextModal(IDOK); // make a new file
    Dialog::answerNextModal(IDYES); // asked first
    Dialog::answerNextModal(IDCANCEL); // the last receipt handed out: none typed
    Dialog::answerNextModal(IDOK); // told where it was made
    startAgain();
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_FALSE(app->fileMissing());
    EXPECT_EQ(Dialog::lastShownText(),
        Translate("Global", "DB_NEW_FILE_MADE_IN_PLACE").arg(shown(defaultFile)) + u'\n'
            + Translate("Backup", "NEW_FILE_RECEIPTS_NOT_SET"))
        << "made in the missing file's own place";
    EXPECT_TRUE(QFile::exists(defaultFile));
    EXPECT_TRUE(app->settings.SynagogueName.isEmpty()) << "a new file's own settings";
}

// Of the three choices: the file looked for where it is now is used, and
// found there at the next start; a new file is made only when asked.
TEST_P(DatabaseFolderJourney, AMissingFileIsLookedForOrMadeAnewOnlyWhenTheUserChooses)
{
    const QString newFolder = data.file("on the new disk");
    QDir().mkpath(newFolder);
    const QString found = newFolder + "/Velmora2.dat";
    testsupport::ScopedSeam fileAnswer(ChooseFileToOpenAnswer, [&] { return found; });
    Dialog::answerNextModal(IDYES); // look for the file
    startAgain([&] { ASSERT_TRUE(QFile::rename(file, found)); });
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_FALSE(app->fileMissing());
    EXPECT_EQ(app->settings.SynagogueName, QStringLiteral("Beit El"));
    EXPECT_EQ(QDir::cleanPath(recordedFolder()), QDir::cleanPath(newFolder));
    startAgain();
    EXPECT_FALSE(app->fileMissing()) << "found there at the next start";
    EXPECT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(found));

    Dialog::answerNextModal(IDOK); // make a new file
    Dialog::answerNextModal(IDYES); // asked first
    Dialog::answerNextModal(IDCANCEL); // the last receipt handed out: none typed
    Dialog::answerNextModal(IDOK); // told where it was made
    startAgain([&] { ASSERT_TRUE(QFile::remove(found)); });
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_FALSE(app->fileMissing());
    EXPECT_TRUE(QFile::exists(found));
    EXPECT_EQ(Dialog::lastShownText(),
        Translate("Global", "DB_NEW_FILE_MADE_IN_PLACE").arg(shown(found)) + u'\n'
            + Translate("Backup", "NEW_FILE_RECEIPTS_NOT_SET"));
    EXPECT_TRUE(app->settings.SynagogueName.isEmpty());
}

// A move stopped by a crash or a power cut at each of its steps: the next
// start goes on with the office's file, in one place, and makes no other.
TEST_P(DatabaseFolderJourney, AMoveStoppedAtAnyStepLeavesTheOfficeOnItsFile)
{
    const int members = scalar("select count(*) from members");
    const QString newFolder = data.file("new folder");
    const QString moved = newFolder + "/Velmora2.dat";
    const struct {
        const char* what;
        std::function<void()> leftBehind; // what the stopped move left on the disk
        QString inUse;
    } cases[] = {
        {"stopped before the file left", [] {}, file},
        {"stopped with a partial copy", [&] { ASSERT_TRUE(QFile::copy(file, moved + ".part")); }, file},
        {"stopped after the copy took its name", [&] { ASSERT_TRUE(QFile::copy(file, moved)); }, moved},
        {"stopped before the folder was recorded", [&] { ASSERT_TRUE(QFile::rename(file, moved)); }, moved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startAgain([&] {
            QDir().mkpath(newFolder);
            ASSERT_TRUE(Profile::WriteMachineString("Database Move From", file));
            ASSERT_TRUE(Profile::WriteMachineString("Database Move To", newFolder));
            c.leftBehind();
        });
        EXPECT_FALSE(app->fileMissing());
        EXPECT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(c.inUse));
        EXPECT_EQ(scalar("select count(*) from members"), members) << "the office's data";
        EXPECT_EQ(QFile::exists(file), c.inUse == file) << "one file, in one place";
        EXPECT_EQ(QFile::exists(moved), c.inUse == moved);
        EXPECT_FALSE(QFile::exists(moved + ".part"));
        EXPECT_FALSE(QFile::exists(defaultFile));
        // Back where each case starts.
        startAgain([&] {
            if (c.inUse == moved)
                ASSERT_TRUE(QFile::rename(moved, file));
            ASSERT_TRUE(Profile::WriteMachineString("Database Folder", data.path()));
        });
    }
}

// The same, with the program itself in a process of its own: killed after
// its file reached the new folder and before the folder was recorded, it is
// started again and takes up the moved file, making no new one.
TEST_P(DatabaseFolderJourney, TheProgramStartedAfterAKilledMoveOpensTheMovedFile)
{
    if (GetParam().hebrew)
        return; // one process run is enough; the words are not its concern
    testsupport::ScratchDir home;
    const QString newFolder = data.file("new folder");
    QDir().mkpath(newFolder);
    const QString moved = newFolder + "/Velmora2.dat";
    // This program ends as its start-up loop ends it, its window gone with
    // the work the window had queued: left alive, the window's automatic
    // backup would start while the other process runs, find the file gone
    // and wait on its box for an answer nobody gives. (The fixture gets a
    // window to close that is never shown.)
    main->EndDialog(IDCANCEL);
    app->setMainWindow(nullptr);
    main = std::make_unique<CVelmo2Dlg>();
    app->CloseSession();
    ASSERT_TRUE(QFile::rename(file, moved));
    // The other process's profile, as the killed move left it.
    Profile::setLocations(home.path() + "/config", {});
    ASSERT_TRUE(Profile::WriteMachineString("Database Folder", data.path()));
    ASSERT_TRUE(Profile::WriteMachineString("Database Move From", file));
    ASSERT_TRUE(Profile::WriteMachineString("Database Move To", newFolder));
    Profile::WriteProfileInt("ShowWelcome", 0);
    QProcess copy;
    StartLiveCopy(copy, moved, home.path(), false);
    EXPECT_EQ(QDir::cleanPath(Profile::GetMachineString("Database Folder")), QDir::cleanPath(newFolder));
    EXPECT_TRUE(Profile::GetMachineString("Database Move From").isEmpty());
    StopLiveCopy(copy);
    EXPECT_FALSE(QFile::exists(file)) << "no new file at the old place";
    EXPECT_FALSE(QFile::exists(home.path() + "/Documents/Velmora2/Velmora2.dat"));
    Profile::setLocations(profile.path() + "/user", {profile.path() + "/system"});
}

// A recorded folder that takes no change (a read-only share or stick) is not
// passed over for an empty file elsewhere: the start says why the office's
// file cannot be used and makes none; the file is opened read-only only when
// the user asks, and once the folder takes changes again the program simply
// goes on with it. (The folder refuses the journal whoever runs the test.)
TEST_P(DatabaseFolderJourney, ARecordedFolderThatTakesNoChangeIsToldAndItsFileOpenedReadOnlyOnlyWhenAsked)
{
    const QByteArray bytes = testsupport::fileBytes(file);
    {
        FullDiskVfs readOnlyFolder;
        readOnlyFolder.refuseJournals();
        const QList<MetBox> met = meetBoxes([&] { startAgain(); }, [](const MetBox&) { return pressEscape; });
        ASSERT_EQ(met.size(), 1);
        EXPECT_EQ(met[0].text, globalText("DB_FILE_NOT_WRITABLE").arg(shown(file)));
        EXPECT_EQ(met[0].buttons, missingFileChoices(true));
        EXPECT_EQ(met[0].focused, 0) << "Enter looks for the file, which changes nothing";
        EXPECT_TRUE(app->fileMissing());
        EXPECT_FALSE(QFile::exists(defaultFile)) << "no empty file in the default place";
        EXPECT_EQ(QDir::cleanPath(recordedFolder()), QDir::cleanPath(data.path()));

        // "Make a new file": the question speaks of a file that cannot be
        // used now, not of one that is not in its place; No makes none.
        int pressed = 0;
        const QList<MetBox> asked = meetBoxes([&] { startAgain(); },
            [&](const MetBox&) { return pressed++ == 0 ? buttonNamed(met[0], "DB_MISSING_NEW") : pressEscape; });
        ASSERT_GE(asked.size(), 2);
        EXPECT_EQ(asked[1].text, globalText("DB_UNUSABLE_NEW_PROMPT").arg(shown(defaultFile)));
        EXPECT_FALSE(QFile::exists(defaultFile));

        // A window asked for: the same question, where the user asks for the
        // file read-only and is told what that means.
        Dialog::answerNextModal(IDNO); // open read-only
        Dialog::answerNextModal(IDOK); // told it only reads
        EXPECT_TRUE(opens(CVelmo2Dlg::BookKeeping)) << "the office's own bookkeeping";
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
        EXPECT_EQ(Dialog::lastShownText(), globalText("DB_READ_ONLY"));
        EXPECT_TRUE(app->databaseReadOnly);
        EXPECT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(file));
        EXPECT_TRUE(heading().contains("Beit El"));
        EXPECT_TRUE(main->windowTitle().contains(globalText("TITLE_READ_ONLY_ASKED")))
            << "the title says it only reads";

        // A setting changed and saved: refused for the reason the user chose,
        // not for room on the disk.
        const QList<MetBox> saved = meetBoxes(
            [&] {
                openThrough(*main, CVelmo2Dlg::Settings, [&](Dialog& window) {
                    auto* settingsWindow = qobject_cast<CSettingsMainDlg*>(&window);
                    ASSERT_NE(settingsWindow, nullptr);
                    type(*settingsWindow->generalPage(), CSettingsPageGeneral::GiftAmount, "99");
                    window.pressButton(IDOK);
                    EXPECT_FALSE(window.isEnded()) << "the settings stay as typed";
                });
            },
            [](const MetBox&) { return pressEnter; });
        ASSERT_EQ(saved.size(), 1);
        EXPECT_EQ(saved[0].text, globalText("SAVE_REFUSED_OPENED_READ_ONLY"));
    }
    EXPECT_EQ(testsupport::fileBytes(file), bytes) << "nothing was written to it";

    // The folder takes changes again: the next start opens the file as ever.
    Dialog::clearPreAnswers();
    startAgain();
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_FALSE(app->fileMissing());
    EXPECT_FALSE(app->databaseReadOnly);
    EXPECT_TRUE(heading().contains("Beit El"));
    EXPECT_FALSE(QFile::exists(defaultFile));
}

// "Make a new file" asks first, No the default; where the place for the new
// file holds an earlier file, that file is named with its synagogue, left
// whole at No, and opened at Yes without the words of a new, empty file.
TEST_P(DatabaseFolderJourney, MakeANewFileAsksFirstAndNeverCallsAnEarlierFileNew)
{
    const QString folder = data.path();
    const QString aside = folder + " (unplugged)";
    // The boxes answered in turn; Escape once the answers run out.
    const auto answerBy = [](const QList<int>& presses) {
        auto left = std::make_shared<QList<int>>(presses);
        return [left](const MetBox&) { return left->isEmpty() ? pressEscape : left->takeFirst(); };
    };
    const int makeNew = 2;
    const int yes = 0;

    // The file gone from a folder that is there: the new file would take its place.
    QList<MetBox> met = meetBoxes([&] { startAgain([&] { ASSERT_TRUE(QFile::rename(file, file + ".aside")); }); },
        answerBy({makeNew, pressEnter}));
    ASSERT_EQ(met.size(), 3);
    EXPECT_EQ(met[1].text, globalText("DB_MISSING_NEW_IN_PLACE_PROMPT").arg(shown(file)));
    EXPECT_EQ(met[1].focused, 1) << "No has the focus";
    EXPECT_EQ(met[2].text, met[0].text) << "asked again what follows";
    EXPECT_FALSE(QFile::exists(file)) << "no file made at No";
    EXPECT_TRUE(app->fileMissing());
    ASSERT_TRUE(QFile::rename(file + ".aside", file));

    // The disk unplugged, and an earlier office's file in the default place.
    makeDataFile(defaultFile, QStringLiteral("Ohel Moshe"), Money::fromCents(5000));
    const QByteArray earlier = testsupport::fileBytes(defaultFile);
    const QString taken = globalText("DB_MISSING_NEW_TAKEN").arg(shown(defaultFile), QStringLiteral("Ohel Moshe"));
    met = meetBoxes(
        [&] { startAgain([&] { ASSERT_TRUE(QDir().rename(folder, aside)); }); }, answerBy({makeNew, pressEnter}));
    ASSERT_EQ(met.size(), 3);
    EXPECT_EQ(met[1].text, taken);
    EXPECT_EQ(met[1].focused, 1) << "No has the focus";
    EXPECT_EQ(testsupport::fileBytes(defaultFile), earlier) << "the earlier file is left whole";
    EXPECT_TRUE(app->fileMissing());
    EXPECT_EQ(QDir::cleanPath(recordedFolder()), QDir::cleanPath(folder)) << "the profile still names the office's";

    met = meetBoxes([&] { startAgain(); }, answerBy({makeNew, yes}));
    ASSERT_EQ(met.size(), 2) << "nothing said of a new, empty file";
    EXPECT_EQ(met[1].text, taken);
    EXPECT_FALSE(app->fileMissing());
    EXPECT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(defaultFile));
    EXPECT_TRUE(heading().contains("Ohel Moshe")) << "the window names the file it works on";
    startAgain([&] { ASSERT_TRUE(QDir().rename(aside, folder)); });
    EXPECT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(defaultFile)) << "and goes on with it";
}

// The office's disk unplugged, and an earlier office's file in the default
// place offered instead: while that question waits, the earlier file goes
// away too. "Yes" opens nothing and makes nothing in its place, and the words
// say so without a file in use to go on with, as there is none: the office's
// own is missing. The box then asks again what follows.
TEST_P(DatabaseFolderJourney, AnEarlierFileGoneWhileOfferedForAMissingOneNamesNoFileInUse)
{
    const QString folder = data.path();
    const QString aside = folder + " (unplugged)";
    const int makeNew = 2;
    const int yes = 0;
    makeDataFile(defaultFile, QStringLiteral("Ohel Moshe"), Money::fromCents(5000));
    const QString offered = globalText("DB_MISSING_NEW_TAKEN").arg(shown(defaultFile), QStringLiteral("Ohel Moshe"));
    auto presses = std::make_shared<QList<int>>(QList<int> {makeNew, yes, pressEnter});
    const QList<MetBox> met = meetBoxes([&] { startAgain([&] { ASSERT_TRUE(QDir().rename(folder, aside)); }); },
        [&](const MetBox& box) {
            if (box.text == offered)
                EXPECT_TRUE(QFile::remove(defaultFile)) << "its disk went away";
            return presses->isEmpty() ? pressEscape : presses->takeFirst();
        });
    ASSERT_EQ(met.size(), 4);
    EXPECT_EQ(met[1].text, offered);
    EXPECT_EQ(met[2].text, globalText("DB_CHOSEN_FILE_GONE").arg(shown(defaultFile)));
    EXPECT_EQ(met[3].text, met[0].text) << "asked again what follows";
    EXPECT_FALSE(QFile::exists(defaultFile)) << "no file made in its place";
    EXPECT_TRUE(app->fileMissing());
    EXPECT_EQ(QDir::cleanPath(recordedFolder()), QDir::cleanPath(folder)) << "the profile still names the office's";
    startAgain([&] { ASSERT_TRUE(QDir().rename(aside, folder)); });
    EXPECT_FALSE(app->fileMissing());
    EXPECT_TRUE(heading().contains("Beit El")) << "the office's own file, found again";
}

// A new file that cannot be finished (the disk fills up, or the folder takes
// no more writes, at any step of its making) is not left half-made, where the
// next start would refuse it as another program's: the file the program made
// is removed, the user is told once that no file was made, and the box offers
// its choices again. Each case fills the disk after so many writes.
TEST_P(DatabaseFolderJourney, ANewFileThatCannotBeFinishedIsRemovedAndNothingMadeIsToldOnce)
{
    const int makeNew = 2;
    const int yes = 0;
    for (const int writes : {0, 1, 10, 60, 200}) {
        SCOPED_TRACE(writes);
        std::optional<FullDiskVfs> disk;
        auto presses = std::make_shared<QList<int>>(QList<int> {makeNew, yes});
        const QList<MetBox> met = meetBoxes([&] { startAgain([&] { ASSERT_TRUE(QFile::remove(file)); }); },
            [&](const MetBox& box) {
                if (box.text == globalText("DB_MISSING_NEW_IN_PLACE_PROMPT").arg(shown(file)))
                    disk.emplace().fillUpAfter(writes); // the disk fills up as the file is made
                return presses->isEmpty() ? pressEscape : presses->takeFirst();
            });
        ASSERT_EQ(met.size(), 4);
        EXPECT_EQ(met[2].text, globalText("DB_NEW_FILE_UNFINISHED").arg(shown(file)));
        EXPECT_EQ(met[3].text, met[0].text) << "asked again what follows";
        EXPECT_FALSE(QFile::exists(file)) << "the half-made file is removed";
        EXPECT_FALSE(QFile::exists(file + "-journal"));
        EXPECT_TRUE(app->fileMissing());
        disk.reset();

        const QList<MetBox> next = meetBoxes([&] { startAgain(); }, [](const MetBox&) { return pressEscape; });
        ASSERT_EQ(next.size(), 1);
        EXPECT_EQ(next[0].text, met[0].text) << "the next start finds no file, not another program's";
        // The disk has room again: the file is made whole (the last receipt
        // handed out is not typed).
        typeAtEachPrompt({}, [&] {
            meetBoxes([&] { startAgain(); },
                [&](const MetBox& box) {
                    return box.text == met[0].text ? makeNew : box.buttons.size() > 1 ? yes : pressEnter;
                });
        });
        ASSERT_FALSE(app->fileMissing());
        ASSERT_FALSE(app->databaseRefused);
        startAgain();
        EXPECT_FALSE(app->fileMissing());
        EXPECT_FALSE(app->databaseRefused);
    }
}

// A file named on the command line that is not there (mistyped, or on a
// disk not connected) is not made silently: the start box names it, and a
// new file is made there only when the user chooses so; the office's
// recorded folder stays as it was.
TEST_P(DatabaseFolderJourney, AFileNamedOnTheCommandLineThatIsNotThereIsAskedAbout)
{
    const QString named = data.file("elsewhere/Velmora2 2027.dat");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(named).absolutePath()));
    const QByteArray profile = profileBytes();
    QList<MetBox> met = meetBoxes([&] { startProgramAgain(named); }, [](const MetBox&) { return pressEscape; });
    ASSERT_EQ(met.size(), 1);
    EXPECT_EQ(met[0].text, globalText("DB_FILE_MISSING").arg(shown(named)));
    EXPECT_EQ(met[0].buttons, missingFileChoices(false));
    EXPECT_TRUE(app->fileMissing());
    EXPECT_FALSE(QFile::exists(named)) << "not made";
    EXPECT_EQ(profileBytes(), profile);

    // Started on it again, "Make a new file" chosen and Yes to its question.
    const auto makeNewInItsPlace = [&](const std::function<void()>& whileClosed) {
        int step = 0;
        return meetBoxes([&] { startProgramAgain(named, whileClosed); },
            [&](const MetBox& box) {
                switch (step++) {
                case 0:
                    return buttonNamed(box, "DB_MISSING_NEW");
                case 1:
                    return 0; // Yes
                default:
                    return pressEnter;
                }
            });
    };
    met = makeNewInItsPlace({});
    ASSERT_EQ(met.size(), 3);
    // Its folder is there: the new file takes the named file's own place. No
    // backup of a file there tells of an earlier one (the name may have been
    // mistyped, or a new file meant): none is spoken of, nor its backups.
    EXPECT_EQ(met[1].text, globalText("DB_NAMED_NEW_PROMPT").arg(shown(named)));
    EXPECT_EQ(met[2].text, globalText("DB_NAMED_NEW_FILE_MADE").arg(shown(named)));
    EXPECT_FALSE(app->fileMissing());
    {
        // No receipt was handed out from a file that never was: its first
        // receipt is 1, and nobody is asked for a last one.
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        EXPECT_EQ(ReceiptNumberingUnset(app->database.GetDatabase()), std::optional<bool>(false));
        EXPECT_EQ(NextReceiptNumber(app->database.GetDatabase()), 1);
    }
    EXPECT_TRUE(QFile::exists(named)) << "made where it was named";
    EXPECT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(named));
    EXPECT_EQ(QDir::cleanPath(recordedFolder()), QDir::cleanPath(data.path())) << "the office's folder stays recorded";

    // A file that stood there, and whose backup stands beside it, is the
    // earlier file the words speak of.
    const QString backup = CopyDatabaseBackup(named, GetBackupFolder());
    ASSERT_FALSE(backup.isEmpty());
    typeAtEachPrompt({}, [&] { // the last receipt handed out: none typed
        met = makeNewInItsPlace([&] { ASSERT_TRUE(QFile::remove(named)); });
    });
    ASSERT_EQ(met.size(), 3);
    EXPECT_EQ(met[1].text, globalText("DB_MISSING_NEW_IN_PLACE_PROMPT").arg(shown(named)));
    EXPECT_TRUE(met[2].text.startsWith(globalText("DB_NEW_FILE_MADE_IN_PLACE").arg(shown(named))))
        << qPrintable(met[2].text);
}

// A value typed on another page of the settings, then the folder changed or
// another file opened: the pages are to show that file's settings, so the
// window asks first. Yes saves what was typed into the file in use before
// the change, No lets it go, Cancel changes nothing and leaves it typed.
TEST_P(DatabaseFolderJourney, ChangesTypedOnOtherPagesAreAskedAboutBeforeTheFileChanges)
{
    enum Answer { Yes, No, Cancel };
    const struct {
        const char* what;
        int button;
        Answer answer;
        const char* typed;
    } cases[] = {
        {"change folder, Yes", CSettingsPageDb::ChangeFolder, Yes, "11"},
        {"change folder, No", CSettingsPageDb::ChangeFolder, No, "22"},
        {"change folder, Cancel", CSettingsPageDb::ChangeFolder, Cancel, "33"},
        {"open external database, Yes", CSettingsPageDb::OpenExternal, Yes, "44"},
    };
    const QString asked = Translate("Settings", "OTHER_PAGES_NOT_SAVED");
    // No automatic backup at each start, whose save would wait for the files
    // read here.
    app->settings.Backup_Mode = 0;
    ASSERT_TRUE(app->SaveSettings());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString otherFolder = data.file(QStringLiteral("other office %1").arg(c.typed));
        const QString otherFile = otherFolder + "/Velmora2.dat";
        makeDataFile(otherFile, QStringLiteral("Ohel Moshe"), Money::fromCents(5000), app->settings.LanguageFile,
            app->settings.LanguageCode);
        const Money before = app->settings.Gift_Amount; // as the file holds it
        const Money typed = Money::fromCents(QString::fromLatin1(c.typed).toInt() * 100);
        testsupport::ScopedSeam folderAnswer(
            BrowseForFolderAnswer, [&] { return std::optional<QString>(otherFolder); });
        testsupport::ScopedSeam fileAnswer(ChooseFileToOpenAnswer, [&] { return otherFile; });
        QList<MetBox> met;
        openThrough(*main, CVelmo2Dlg::Settings, [&](Dialog& window) {
            auto* settingsWindow = qobject_cast<CSettingsMainDlg*>(&window);
            ASSERT_NE(settingsWindow, nullptr);
            type(*settingsWindow->generalPage(), CSettingsPageGeneral::GiftAmount, QString::fromLatin1(c.typed));
            met = meetBoxes([&] { settingsWindow->databasePage()->pressButton(c.button); },
                [&](const MetBox& box) { return box.text == asked ? int(c.answer) : 1; }); // not moved: No
            if (c.answer == Cancel) {
                EXPECT_EQ(settingsWindow->generalPage()->GetDlgItemText(CSettingsPageGeneral::GiftAmount),
                    QString::fromLatin1(c.typed))
                    << "left as typed";
                window.pressButton(IDOK);
                EXPECT_TRUE(window.isEnded());
            }
        });
        ASSERT_FALSE(met.isEmpty());
        EXPECT_EQ(met.last().text, asked) << "asked last, once the change is sure";
        EXPECT_EQ(met.last().buttons.size(), 3);
        EXPECT_EQ(storedIn(otherFile).Gift_Amount, Money::fromCents(5000)) << "nothing typed goes into the other file";
        EXPECT_EQ(storedIn(file).Gift_Amount, c.answer == No ? before : typed);
        EXPECT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(c.answer == Cancel ? file : otherFile));
        // Back to the office's file for the next case.
        ASSERT_TRUE(Profile::WriteMachineString(QStringLiteral("Database Folder"), data.path()));
        startAgain();
        ASSERT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(file));
    }
}

// A file refused when it is opened from the settings (another program's, or
// an early one the user leaves as it is) leaves the office on the file it was
// on, as looking for a missing file does: the window names that file, and the
// settings the user then saves go into it, not into nothing with words about
// room on the disk.
TEST_P(DatabaseFolderJourney, AFileRefusedFromTheSettingsLeavesTheOfficeOnItsOwnFile)
{
    const QString foreign = data.file("other program/data.db");
    const QString early = data.file("early/Velmora2.dat");
    const struct {
        const char* what;
        QString file;
        const char* tables;
    } cases[] = {{"another program's file", foreign,
                     "create table settings (name, value); insert into settings values ('theme', 'dark');"
                     "create table members (id integer primary key, nickname)"},
        {"an early file left as it is", early,
            "create table members (id integer primary key, fname, lname); create table debts (member_id, amount);"
            "create table credits (member_id, amount); create table receipts (member_id, amount);"
            "create table settings (name, value); insert into members values (1, 'Moshe', 'Cohen')"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir().mkpath(QFileInfo(c.file).absolutePath());
        {
            SQLite::Database db;
            ASSERT_EQ(db.Open(c.file), 0);
            ASSERT_EQ(db.Execute(c.tables), 0);
        }
        const QByteArray bytes = testsupport::fileBytes(c.file);
        testsupport::ScopedSeam chosen(ChooseFileToOpenAnswer, [&] { return c.file; });
        const QList<MetBox> met = meetBoxes(
            [&] {
                openThrough(*main, CVelmo2Dlg::Settings, [&](Dialog& window) {
                    auto* settingsWindow = qobject_cast<CSettingsMainDlg*>(&window);
                    ASSERT_NE(settingsWindow, nullptr);
                    settingsWindow->databasePage()->pressButton(CSettingsPageDb::OpenExternal);
                    type(*settingsWindow->generalPage(), CSettingsPageGeneral::GiftAmount, "77");
                    window.pressButton(IDOK);
                    EXPECT_TRUE(window.isEnded()) << "saved and closed";
                });
            },
            [](const MetBox&) { return pressEnter; });
        ASSERT_FALSE(met.isEmpty());
        EXPECT_EQ(met.last().text, globalText(c.file == foreign ? "DB_NOT_VELMORA" : "DB_OLDER_FILE_LEFT"))
            << "the refusal is the last word";
        EXPECT_EQ(testsupport::fileBytes(c.file), bytes);
        EXPECT_FALSE(app->databaseRefused);
        EXPECT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(file));
        EXPECT_FALSE(main->windowTitle().contains(QDir::toNativeSeparators(c.file)));
        EXPECT_TRUE(heading().contains("Beit El"));
        EXPECT_EQ(storedIn(file).Gift_Amount, Money::fromCents(7700)) << "saved into the office's file";
    }
}

// The file put back in its place (or its disk connected) is found without a
// restart: by the next window asked for, or by "Try again" in the box.
TEST_P(DatabaseFolderJourney, AFilePutBackInItsPlaceIsOpenedByTheNextActionOrByTryAgain)
{
    const QString aside = file + ".aside";
    const auto takeAway = [&] { ASSERT_TRUE(QFile::rename(file, aside)); };
    const auto putBack = [&] { ASSERT_TRUE(QFile::rename(aside, file)); };

    QList<MetBox> met = meetBoxes([&] { startAgain(takeAway); }, [](const MetBox&) { return pressEscape; });
    ASSERT_EQ(met.size(), 1);
    EXPECT_TRUE(app->fileMissing());
    putBack();
    Dialog::clearPreAnswers();
    EXPECT_TRUE(opens(CVelmo2Dlg::BookKeeping)) << "the next window opens on the file";
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_FALSE(app->fileMissing());
    EXPECT_TRUE(heading().contains("Beit El"));

    met = meetBoxes([&] { startAgain(takeAway); },
        [&](const MetBox& box) {
            putBack(); // while the box waits, as a user connects the disk
            return buttonNamed(box, "DB_MISSING_TRY_AGAIN");
        });
    ASSERT_EQ(met.size(), 1) << "found at once";
    EXPECT_EQ(met[0].buttons, missingFileChoices(false));
    EXPECT_FALSE(app->fileMissing());
    EXPECT_EQ(app->settings.SynagogueName, QStringLiteral("Beit El"));
    EXPECT_TRUE(heading().contains("Beit El"));
}

// Another program's database with a table named "settings" is no data file
// of ours by any way it comes in, even with a row named as one of ours
// ("dbver" is a common name): named on the command line, chosen when the
// office's file is looked for, or opened from the settings. It is refused
// with words, and it and the profile are left byte for byte as they were.
TEST_P(DatabaseFolderJourney, AnotherProgramsFileWithASettingsTableIsLeftAloneByEveryWayIn)
{
    const QString foreign = data.file("other program/Velmora2.dat");
    QDir().mkpath(QFileInfo(foreign).absolutePath());
    const char* const kinds[] = {
        "create table settings (name text primary key, value text);"
        "insert into settings values ('theme', 'dark');"
        "create table members (id integer primary key, nickname text)",
        "create table settings (name text primary key, value text);"
        "insert into settings values ('dbver', '7'), ('theme', 'dark');"
        "create table members (id integer primary key, nickname text)",
    };
    const QString language = app->settings.LanguageFile;
    const QString refused = globalText("DB_NOT_VELMORA");
    testsupport::ScopedSeam chosen(ChooseFileToOpenAnswer, [&] { return foreign; });
    // No automatic backup at the starts below, which keeps where the
    // office's backups go in the profile.
    app->settings.Backup_Mode = 0;
    ASSERT_TRUE(app->SaveSettings());
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        QFile::remove(foreign);
        {
            SQLite::Database db;
            ASSERT_EQ(db.Open(foreign), 0);
            ASSERT_EQ(db.Execute(kind), 0);
        }
        const QByteArray bytes = testsupport::fileBytes(foreign);
        const QByteArray profile = profileBytes();
        const struct {
            const char* way;
            std::function<void()> in;
        } ways[] = {
            {"the command line",
                [&] {
                    Dialog::answerNextModal(IDOK); // refused
                    startProgramAgain(foreign);
                }},
            {"looking for the missing file",
                [&] {
                    Dialog::answerNextModal(IDYES); // look for the file
                    Dialog::answerNextModal(IDOK); // refused
                    Dialog::answerNextModal(IDCANCEL); // asked again, and closed
                    startAgain([&] { ASSERT_TRUE(QFile::rename(file, file + ".aside")); });
                    EXPECT_TRUE(app->fileMissing()) << "the office's file is still the one looked for";
                    EXPECT_EQ(QDir::cleanPath(recordedFolder()), QDir::cleanPath(data.path()));
                    startAgain([&] { ASSERT_TRUE(QFile::rename(file + ".aside", file)); });
                }},
            {"open external database",
                [&] {
                    onDatabasePage([&](CSettingsPageDb& page) {
                        Dialog::answerNextModal(IDOK); // refused
                        page.pressButton(CSettingsPageDb::OpenExternal);
                        EXPECT_EQ(Dialog::lastShownText(), refused);
                    });
                }},
        };
        for (const auto& w : ways) {
            SCOPED_TRACE(w.way);
            Dialog::clearPreAnswers();
            w.in();
            EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
            EXPECT_EQ(testsupport::fileBytes(foreign), bytes) << "not a byte of it changed";
            EXPECT_EQ(profileBytes(), profile) << "nor of the profile";
            EXPECT_EQ(app->settings.LanguageFile, language) << "nor the language the profile keeps at the end";
            startAgain();
            EXPECT_FALSE(app->fileMissing());
            EXPECT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(file));
        }
    }
}

namespace {

// A backup's moment as the Backups window's questions name it.
QString backupMomentAsAsked(const QString& backup)
{
    const QString moment = CBackupsDlg::BackupListText(QFileInfo(backup).fileName());
    return IsolateLeftToRight(moment.section(u' ', 0, 0)) + QChar(0x00A0)
        + IsolateLeftToRight(moment.section(u' ', 1, 1));
}

} // namespace

// The office's file gone from a folder that is still there, a backup made of
// it before: "Make a new file" says it takes the missing file's place and how
// the earlier data stay within reach. Its Backups window then lists the
// earlier file's backup, marked as such; restoring it says what it replaces,
// and Enter answers No. "Change folder" to that very folder says that nothing
// changes, rather than nothing at all.
TEST_P(DatabaseFolderJourney, ANewFileInTheMissingFilesPlaceKeepsTheEarlierBackupsWithinReach)
{
    const QString backup = CopyDatabaseBackup(file, DefaultBackupFolder(file));
    ASSERT_FALSE(backup.isEmpty());
    const int makeNew = 2;
    const int yes = 0;
    auto presses = std::make_shared<QList<int>>(QList<int> {makeNew, yes});
    QList<MetBox> met;
    typeAtEachPrompt({}, [&] { // the last receipt handed out: none typed
        met = meetBoxes([&] { startAgain([&] { ASSERT_TRUE(QFile::rename(file, file + ".aside")); }); },
            [&](const MetBox&) { return presses->isEmpty() ? pressEnter : presses->takeFirst(); });
    });
    ASSERT_EQ(met.size(), 3);
    EXPECT_EQ(met[1].text, globalText("DB_MISSING_NEW_IN_PLACE_PROMPT").arg(shown(file)));
    EXPECT_EQ(met[1].focused, 1) << "No has the focus";
    EXPECT_EQ(met[2].text,
        globalText("DB_NEW_FILE_MADE_IN_PLACE").arg(shown(file)) + u'\n'
            + Translate("Backup", "NEW_FILE_RECEIPTS_NOT_SET"));
    ASSERT_FALSE(app->fileMissing());
    const QByteArray madeNew = testsupport::fileBytes(file);

    openThrough(*main, CVelmo2Dlg::Backups, [&](Dialog& window) {
        auto& backups = static_cast<CBackupsDlg&>(window);
        int item = 0;
        while (item < backups.list()->itemCount() && QFileInfo(backups.list()->secondText(item)) != QFileInfo(backup))
            ++item;
        ASSERT_LT(item, backups.list()->itemCount()) << "the earlier file's backup is listed";
        EXPECT_TRUE(backups.list()->firstText(item).endsWith(Translate("Backup", "EARLIER_FILE_BACKUP_NOTE")));
        backups.list()->SetCurSel(item);
        const auto [asked, answer] = enterAtTheQuestion([&] { backups.pressButton(CBackupsDlg::Restore); });
        EXPECT_EQ(asked,
            Translate("Backup", "RESTORE_EARLIER_FILE_PROMPT")
                .arg(backupMomentAsAsked(backup))
                .arg(IsolatedPath(file)));
        EXPECT_EQ(answer, IDNO) << "Enter answers No";
    });
    EXPECT_EQ(testsupport::fileBytes(file), madeNew) << "the new file is left as it was";

    const QByteArray profile = profileBytes();
    const QList<MetBox> same = meetBoxes(
        [&] {
            changeFolderTo(data.path(), [](CSettingsPageDb& page) { page.pressButton(CSettingsPageDb::ChangeFolder); });
        },
        [](const MetBox&) { return pressEnter; });
    ASSERT_EQ(same.size(), 1);
    EXPECT_EQ(same[0].text,
        Translate("Settings", "FOLDER_ALREADY_IN_USE")
            .arg(IsolatedPath(QDir::cleanPath(data.path())), IsolateLeftToRight("Velmora2.dat")));
    EXPECT_EQ(profileBytes(), profile) << "the folder recorded as it was";
    EXPECT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(file));
}

// The office's file in the default place, in a folder that takes no change:
// "Make a new file" does not offer that very file as another one in the way,
// but says why a new file cannot stand there and asks for another folder;
// the question then names the file to be made there, and No makes nothing.
TEST_P(DatabaseFolderJourney, MakeANewFileBesideTheUnwritableFileOfTheDefaultPlaceAsksForAnotherFolder)
{
    startAgain([] { ASSERT_TRUE(Profile::DeleteMachineValue(QStringLiteral("Database Folder"))); });
    ASSERT_FALSE(app->fileMissing());
    ASSERT_TRUE(QFile::exists(defaultFile));
    const QByteArray bytes = testsupport::fileBytes(defaultFile);
    const QString elsewhere = data.file("elsewhere");
    QDir().mkpath(elsewhere);
    testsupport::ScopedSeam folderAnswer(BrowseForFolderAnswer, [&] { return std::optional<QString>(elsewhere); });
    const int makeNew = 2;
    QList<MetBox> met;
    {
        FullDiskVfs readOnlyFolder;
        readOnlyFolder.refuseJournals();
        auto presses = std::make_shared<QList<int>>(QList<int> {makeNew, pressEnter, pressEnter});
        met = meetBoxes([&] { startAgain(); },
            [&](const MetBox&) { return presses->isEmpty() ? pressEscape : presses->takeFirst(); });
    }
    ASSERT_EQ(met.size(), 4);
    EXPECT_EQ(met[0].text, globalText("DB_FILE_NOT_WRITABLE").arg(shown(defaultFile)));
    EXPECT_EQ(met[1].text, globalText("DB_MISSING_NEW_NO_PLACE"));
    // The file in its place is not called missing.
    EXPECT_EQ(met[2].text, globalText("DB_UNUSABLE_NEW_PROMPT").arg(shown(elsewhere + "/Velmora2.dat")));
    EXPECT_EQ(met[2].focused, 1) << "No has the focus";
    EXPECT_EQ(met[3].text, met[0].text) << "asked again what follows";
    EXPECT_FALSE(QFile::exists(elsewhere + "/Velmora2.dat")) << "nothing made at No";
    EXPECT_EQ(testsupport::fileBytes(defaultFile), bytes) << "the office's file is left whole";
}

// The office's file of the default place gone with a folder that cannot be
// made again (a disconnected drive: here a file of the folder's name stands
// in its way), or gone from a folder that takes no new file: "Make a new
// file" says which it is, naming the folder, not that the file stands there
// unreadable, and asks for another folder; the question then names the file
// to be made there, and No makes nothing. Every box is answered by what it
// says, and a file chooser opened by mistake is answered too, so that a
// road gone astray fails here rather than waiting.
TEST_P(DatabaseFolderJourney, MakeANewFileWhereTheDefaultPlacesFolderIsGoneOrTakesNoFileSaysWhy)
{
    startAgain([] { ASSERT_TRUE(Profile::DeleteMachineValue(QStringLiteral("Database Folder"))); });
    ASSERT_FALSE(app->fileMissing());
    ASSERT_TRUE(QFile::exists(defaultFile));
    const QString folder = QFileInfo(defaultFile).absolutePath();
    const QByteArray bytes = testsupport::fileBytes(defaultFile);
    const QString elsewhere = data.file("elsewhere");
    QDir().mkpath(elsewhere);
    testsupport::ScopedSeam folderAnswer(BrowseForFolderAnswer, [&] { return std::optional<QString>(elsewhere); });
    testsupport::ScopedSeam noFileChosen(ChooseFileToOpenAnswer, [] { return QString(); });
    const struct {
        const char* what;
        bool folderGone;
        const char* said;
    } cases[] = {
        {"the folder is gone", true, "DB_MISSING_NEW_NO_FOLDER"},
        {"the folder takes no new file", false, "DB_MISSING_NEW_FOLDER_REFUSES"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString missingText = globalText("DB_FILE_MISSING").arg(shown(defaultFile));
        int missingMet = 0;
        QList<MetBox> met;
        {
            // A medium that refuses a new file in the folder (the tests run with
            // rights that a chmod would not stop).
            testsupport::ScopedSeam refusing(UserFile::NewFileRefused, [&](const QString& path) {
                return !c.folderGone && QFileInfo(path).absolutePath() == folder ? EROFS : 0;
            });
            met = meetBoxes(
                [&] {
                    startAgain([&] {
                        if (!c.folderGone) {
                            ASSERT_TRUE(QFile::remove(defaultFile));
                            return;
                        }
                        ASSERT_TRUE(QDir(folder).removeRecursively());
                        ASSERT_TRUE(WriteUserFile(folder, QByteArray("in the folder's way")));
                    });
                },
                [&](const MetBox& box) {
                    if (box.text != missingText)
                        return pressEnter; // OK, or No where it asks
                    return ++missingMet == 1 ? buttonNamed(box, "DB_MISSING_NEW") : pressEscape;
                });
        }
        ASSERT_EQ(met.size(), 4);
        EXPECT_EQ(met[0].text, missingText);
        EXPECT_EQ(met[1].text, globalText(c.said).arg(shown(folder)));
        EXPECT_NE(met[1].text, globalText("DB_MISSING_NEW_NO_PLACE")) << "not told as a file standing there";
        EXPECT_EQ(met[1].buttons.size(), 1);
        EXPECT_EQ(met[2].text, globalText("DB_MISSING_NEW_PROMPT").arg(shown(elsewhere + "/Velmora2.dat")));
        EXPECT_EQ(met[2].focused, 1) << "No has the focus";
        EXPECT_EQ(met[3].text, missingText) << "asked again what follows";
        EXPECT_FALSE(QFile::exists(elsewhere + "/Velmora2.dat")) << "nothing made at No";
        EXPECT_FALSE(QFile::exists(defaultFile)) << "nothing made in the folder";
        EXPECT_EQ(QFileInfo(folder).isDir(), !c.folderGone) << "no folder made";
        EXPECT_TRUE(app->fileMissing());
        // The office's file put back for the next case.
        if (c.folderGone)
            ASSERT_TRUE(QFile::remove(folder));
        QDir().mkpath(folder);
        ASSERT_TRUE(WriteUserFile(defaultFile, bytes));
    }
}

// A change typed on another page, then another folder's file, or another
// file, chosen: while the question about the typed change waits, the chosen
// file goes away (a removable or network disk). "Yes" saves the change into
// the file in use, and the chosen file is refused with words that say the
// work goes on with the file in use: no new file is made in its place, the
// program stays on its own file and the profile still names its folder.
TEST_P(DatabaseFolderJourney, AChosenFileGoneWhileTheQuestionWaitsIsToldAndNeverMadeAnew)
{
    const int yes = 0;
    const int no = 1;
    const struct {
        const char* what;
        int button;
        QStringList before; // the boxes before the question, answered No
    } roads[] = {
        {"another folder's file", CSettingsPageDb::ChangeFolder, {Translate("Settings", "PROMPT_MOVE_DATABASE")}},
        {"another file opened", CSettingsPageDb::OpenExternal, {}},
    };
    int office = 0;
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        const QString otherFolder = data.file(QString("other office %1").arg(++office));
        const QString otherFile = otherFolder + "/Velmora2.dat";
        makeDataFile(otherFile, QStringLiteral("Ohel Moshe"), Money::fromCents(5000));
        const QString folderRecorded = recordedFolder();
        const QString gift = QString::number(70 + office);
        testsupport::ScopedSeam folderAnswer(
            BrowseForFolderAnswer, [&] { return std::optional<QString>(otherFolder); });
        testsupport::ScopedSeam fileAnswer(ChooseFileToOpenAnswer, [&] { return otherFile; });
        const QString asked = Translate("Settings", "OTHER_PAGES_NOT_SAVED");
        const QList<MetBox> met = meetBoxes(
            [&] {
                openThrough(*main, CVelmo2Dlg::Settings, [&](Dialog& window) {
                    auto* settingsWindow = qobject_cast<CSettingsMainDlg*>(&window);
                    ASSERT_NE(settingsWindow, nullptr);
                    type(*settingsWindow->generalPage(), CSettingsPageGeneral::GiftAmount, gift);
                    settingsWindow->databasePage()->pressButton(road.button);
                });
            },
            [&](const MetBox& box) {
                if (box.text != asked)
                    return box.buttons.size() > 1 ? no : pressEnter;
                EXPECT_TRUE(QDir(otherFolder).removeRecursively()) << "its disk went away";
                return yes;
            });
        QStringList said;
        for (const MetBox& box : met)
            said << box.text;
        const QStringList expected
            = road.before + QStringList {asked, globalText("DB_CHOSEN_FILE_GONE_OPEN_FILE_KEPT").arg(shown(otherFile))};
        EXPECT_EQ(said, expected);
        EXPECT_FALSE(QFile::exists(otherFile)) << "no file made in its place";
        EXPECT_FALSE(QDir(otherFolder).exists()) << "nor its folder";
        EXPECT_FALSE(app->databaseRefused);
        EXPECT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(file)) << "still on its own file";
        EXPECT_EQ(recordedFolder(), folderRecorded) << "the folder recorded as it was";
        EXPECT_TRUE(heading().contains("Beit El"));
        EXPECT_EQ(storedIn(file).Gift_Amount, Money::fromCents(100 * (70 + office))) << "Yes saved what was typed";
    }
}
