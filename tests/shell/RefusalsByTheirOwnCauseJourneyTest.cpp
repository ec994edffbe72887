// A data file that takes no change, met through the windows the office uses:
// each refusal is told by its own cause (the file refused when it was
// opened, opened read-only by choice), never by a general word about room on
// the disk or by silence, and nothing reaches any file. A lock left by a copy
// that is gone, in a folder that takes no change, is no copy that runs.
#include "Journey.h"

#include "BoxesAsMet.h"
#include "FullDiskVfs.h"
#include "LiveCopyMark.h"
#include "ScopedSeam.h"

#include "bookkeeping/CBookKeepingDlg.h"
#include "core/DirectionalIsolate.h"
#include "core/UserFile.h"
#include "receipts/CBkReceiptsDlg.h"
#include "receipts/CDesignReceiptsDlg.h"
#include "shell/CSettingsPageGeneral.h"
#include "shell/FileChangeRefusal.h"
#include "ui/BrowseForFolder.h"
#include "ui/CTabST.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <functional>

namespace {

class RefusalsByTheirOwnCauseJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        useTheProgramsBoxes();
        // The office's file in the folder the profile names.
        ASSERT_TRUE(Profile::WriteMachineString(QStringLiteral("Database Folder"), data.path()));
        file = data.file("Velmora2.dat");
        startAgain();
        ASSERT_FALSE(app->fileMissing());
        ASSERT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(file));
    }
    void TearDown() override
    {
        Profile::DeleteMachineValue(QStringLiteral("Database Folder"));
        JourneyTest::TearDown();
    }

    void startAgain(const std::function<void()>& whileClosed = {}) { startProgramAgain(QString(), whileClosed); }

    static QString globalText(const char* key) { return Translate("Global", key); }

    // The program started on its file in a folder that takes no change, the
    // file opened read-only from the start's box as the user asks for it.
    // The boxes met on the way.
    QList<MetBox> startReadOnlyByChoice()
    {
        int step = 0;
        return meetBoxes([&] { startAgain(); },
            [&](const MetBox& box) {
                return step++ == 0 ? int(box.buttons.indexOf(globalText("DB_MISSING_READ_ONLY"))) : pressEnter;
            });
    }

    QString file;
};

INSTANTIATE_TEST_SUITE_P(Languages, RefusalsByTheirOwnCauseJourney,
    testing::Values(JourneyGround {true, true}, JourneyGround {false, false}), JourneyName);

} // namespace

// The profile's folder holds, under the data file's name, another program's
// file or a folder: the start refuses it. Every change the settings make to
// the file is then refused with the reason the start gave, told before any
// question, and nothing is saved, compacted, renumbered or moved anywhere.
TEST_P(RefusalsByTheirOwnCauseJourney, TheSettingsOnAFileRefusedAtTheStartSayWhyAndChangeNothing)
{
    testsupport::ScratchDir refusedFolder;
    const QString refused = refusedFolder.file("Velmora2.dat");
    testsupport::ScratchDir elsewhere;
    const struct {
        const char* what;
        std::function<void()> make;
        const char* reasonKey;
    } kinds[] = {
        {"another program's file",
            [&] {
                SQLite::Database db;
                ASSERT_EQ(db.Open(refused), 0);
                ASSERT_EQ(db.Execute("create table settings (name, value); insert into settings values ('theme', "
                                     "'dark'); create table members (id integer primary key, nickname)"),
                    0);
            },
            "DB_NOT_VELMORA"},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(refused)); }, "DB_IS_FOLDER"},
    };
    // What the settings' actions say: what was not done, then why the file
    // takes nothing.
    const auto refusal = [](const char* leadKey, const char* reasonKey) {
        return Translate("Settings", leadKey) + u' ' + Translate("Global", "REFUSED_NOT_OPENED") + u'\n'
            + Translate("Global", reasonKey);
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        QFile::remove(refused);
        QDir(refused).removeRecursively();
        kind.make();
        Dialog::clearPreAnswers();
        Dialog::answerNextModal(IDOK); // the start's refusal
        // The profile names that folder from the next start on.
        startAgain(
            [&] { ASSERT_TRUE(Profile::WriteMachineString(QStringLiteral("Database Folder"), refusedFolder.path())); });
        ASSERT_EQ(Dialog::pendingPreAnswers(), 0);
        ASSERT_TRUE(app->databaseRefused);
        const QByteArray bytes = testsupport::fileBytes(refused);
        const QByteArray office = testsupport::fileBytes(file);

        const struct {
            const char* what;
            std::function<void(CSettingsMainDlg&)> press;
            QString said;
        } roads[] = {
            {"Save & Close with a gift amount typed",
                [&](CSettingsMainDlg& window) {
                    type(*window.generalPage(), CSettingsPageGeneral::GiftAmount, "99");
                    Dialog::answerNextModal(IDOK);
                    window.pressButton(IDOK);
                    EXPECT_FALSE(window.isEnded()) << "the settings stay as typed";
                },
                globalText("SAVE_REFUSED_NOT_OPENED") + u'\n' + globalText(kind.reasonKey)},
            {"Compact database",
                [&](CSettingsMainDlg& window) {
                    Dialog::answerNextModal(IDOK);
                    Dialog::answerNextModal(IDYES); // spare: asked nothing
                    window.databasePage()->pressButton(CSettingsPageDb::Vacuum);
                    EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << "told before any question";
                },
                refusal("NOT_COMPACTED", kind.reasonKey)},
            {"Set next receipt number",
                [&](CSettingsMainDlg& window) {
                    Dialog::answerNextModal(IDOK);
                    Dialog::answerNextModal(IDOK, QStringLiteral("500")); // spare: asked nothing
                    window.databasePage()->pressButton(CSettingsPageDb::ResetReceiptNumbering);
                    EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << "told before any question";
                },
                refusal("NUMBERING_NOT_CHANGED", kind.reasonKey)},
            {"Change the folder, moving the file",
                [&](CSettingsMainDlg& window) {
                    const testsupport::ScopedSeam folderAnswer(
                        BrowseForFolderAnswer, [&] { return std::optional<QString>(elsewhere.path()); });
                    Dialog::answerNextModal(IDYES); // move it
                    Dialog::answerNextModal(IDOK);
                    window.databasePage()->pressButton(CSettingsPageDb::ChangeFolder);
                    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
                },
                refusal("NOT_MOVED_NOT_OPENED", kind.reasonKey)},
        };
        for (const auto& road : roads) {
            SCOPED_TRACE(road.what);
            openThrough(*main, CVelmo2Dlg::Settings, [&](Dialog& window) {
                auto* settingsWindow = qobject_cast<CSettingsMainDlg*>(&window);
                ASSERT_NE(settingsWindow, nullptr);
                Dialog::clearPreAnswers();
                road.press(*settingsWindow);
                Dialog::clearPreAnswers();
            });
            EXPECT_EQ(Dialog::lastShownText(), road.said);
            EXPECT_EQ(testsupport::fileBytes(refused), bytes) << "not a byte of it changed";
            EXPECT_EQ(QFileInfo(refused).isDir(), kind.reasonKey == std::string("DB_IS_FOLDER"));
            EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList())
                << "nothing moved or made elsewhere";
            EXPECT_EQ(QDir::cleanPath(Profile::GetMachineString(QStringLiteral("Database Folder"))),
                QDir::cleanPath(refusedFolder.path()));
            EXPECT_TRUE(app->databaseRefused);
        }
        EXPECT_EQ(testsupport::fileBytes(file), office) << "nor of the office's own file";
        startAgain([&] { ASSERT_TRUE(Profile::WriteMachineString(QStringLiteral("Database Folder"), data.path())); });
        ASSERT_FALSE(app->databaseRefused);
    }
}

// The file opened read-only, as the user chose at the start: the receipts'
// design changed and OK pressed says that nothing was saved and why, and
// the window stays as it was typed; nothing reaches the file.
TEST_P(RefusalsByTheirOwnCauseJourney, DesignReceiptsOkOnAFileOpenedReadOnlySaysWhyNothingWasSaved)
{
    const QByteArray bytes = testsupport::fileBytes(file);
    {
        FullDiskVfs readOnlyFolder;
        readOnlyFolder.refuseJournals();
        startReadOnlyByChoice();
        ASSERT_EQ(app->writeRefusal(), CVelmo2App::WriteRefusal::OpenedReadOnly);
        const bool twoCopiesBefore = app->settings.Receipt_2Copies;
        openThrough(*main, CVelmo2Dlg::BookKeeping, [&](Dialog& window) {
            auto* bookkeeping = qobject_cast<CBookKeepingDlg*>(&window);
            ASSERT_NE(bookkeeping, nullptr);
            CTabST* tabs = bookkeeping->tabs();
            QTest::mouseClick(
                tabs, Qt::LeftButton, {}, tabs->tabOutline(BkPaneReceipts, false).boundingRect().center());
            openThrough(*bookkeeping->pane(BkPaneReceipts), CBkReceiptsDlg::DesignReceipts, [&](Dialog& design) {
                auto* twoCopies = qobject_cast<QAbstractButton*>(design.item(1281));
                ASSERT_NE(twoCopies, nullptr);
                twoCopies->click();
                const QList<MetBox> met
                    = meetBoxes([&] { design.pressButton(IDOK); }, [](const MetBox&) { return pressEnter; });
                ASSERT_EQ(met.size(), 1) << "told, once";
                EXPECT_EQ(met[0].text, globalText("SAVE_REFUSED_OPENED_READ_ONLY"));
                EXPECT_FALSE(design.isEnded()) << "the design stays as it was chosen";
                EXPECT_EQ(app->settings.Receipt_2Copies, twoCopiesBefore) << "nor taken for saved";
            });
        });
    }
    EXPECT_EQ(testsupport::fileBytes(file), bytes) << "nothing was written to it";
}

// A lock left by a copy that is gone, in a folder that takes no change, where
// it cannot be removed: the file is opened read-only as the user asked, with
// the words of that choice, not as one another copy that runs keeps; and the
// lock stays as it was. (The folder refuses the journal and new files
// whoever runs the test.)
TEST_P(RefusalsByTheirOwnCauseJourney, AStaleLockInAFolderThatTakesNoChangeIsNoCopyThatRuns)
{
    // This copy gives the file up first, as a copy that was closed, and
    // another one that is gone left its mark behind.
    app->CloseSession();
    app->databasePathOverride = data.file("elsewhere.dat");
    delete app->OpenDatabase();
    MarkAsLeftByAGoneCopy(file);
    ASSERT_FALSE(HasFatalFailure());
    const QString lock = DatabaseFileClaim::lockPath(file);
    const QByteArray mark = testsupport::fileBytes(lock);
    {
        const testsupport::ScopedSeam folderTakesNoFile(UserFile::NewFileRefused, [&](const QString& path) {
            return QFileInfo(path).absolutePath() == QFileInfo(data.path()).absoluteFilePath() ? EROFS : 0;
        });
        FullDiskVfs readOnlyFolder;
        readOnlyFolder.refuseJournals();
        const QList<MetBox> met = startReadOnlyByChoice();
        ASSERT_EQ(met.size(), 2);
        EXPECT_EQ(
            met[0].text, globalText("DB_FILE_NOT_WRITABLE").arg(IsolateLeftToRight(QDir::toNativeSeparators(file))));
        EXPECT_EQ(met[1].text, globalText("DB_READ_ONLY")) << "not another copy that runs";
        EXPECT_EQ(app->writeRefusal(), CVelmo2App::WriteRefusal::OpenedReadOnly);
        EXPECT_TRUE(main->windowTitle().contains(globalText("TITLE_READ_ONLY_ASKED")))
            << main->windowTitle().toStdString();
        EXPECT_FALSE(main->windowTitle().contains(globalText("TITLE_READ_ONLY_OTHER_COPY")));
    }
    EXPECT_EQ(testsupport::fileBytes(lock), mark) << "the lock left as it was";
}
