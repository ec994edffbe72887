// The data file in use, met as the office meets it, in Hebrew: it stays the
// file the user chose when another program holds it, moves it or takes it
// away, no empty file ever takes its place, and a change it does not take is
// told in words that say what happened and why.
#include "Journey.h"

#include "BalloonOnScreen.h"
#include "DamagedDataFile.h"
#include "HeldDataFile.h"
#include "LiveCopy.h"
#include "LiveCopyMark.h"
#include "ScopedSeam.h"

#include "EveryWindow.h"

#include "aliyot/CManageQueuesDlg.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkAddExpenseDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBkExpensesDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "members/CMemberPreferencesDlg.h"
#include "members/CMembersDlg.h"
#include "receipts/CDesignReceiptsDlg.h"
#include "shell/CSettingsPageInterface.h"
#include "ui/CTabST.h"

#include "core/DirectionalIsolate.h"
#include "core/LockPatience.h"
#include "core/UserFile.h"
#include "shell/Backups.h"
#include "shell/CBackupsDlg.h"
#include "shell/CSettingsMainDlg.h"
#include "shell/CSettingsPageDb.h"
#include "shell/FileChangeRefusal.h"
#include "ui/BrowseForFolder.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/SaveFailureNotice.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QListWidget>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>
#include <optional>

namespace {

class DataFileInUseJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        useTheProgramsBoxes();
        file = app->databasePathOverride; // as given on the command line
        main->UpdateTitle(file); // as the start-up loop names it
        // The file the program would make by itself, which no step here may make.
        defaultFile = GetDatabasePath();
        QFile::remove(defaultFile);
    }
    void TearDown() override
    {
        // A file a test took away is told at the last save, unanswered.
        CVelmo2App::ShowMessageBox = [](QWidget*, const QString&, int) { return 1; };
        Profile::WriteMachineString(QStringLiteral("Database Folder"), QString());
        JourneyTest::TearDown();
    }

    // The program started again on its file, as from the command line: the
    // open sequence, then the main window. `whileClosed` runs between the
    // two runs, when no copy of the program has the file open.
    void startAgain(const std::function<void()>& whileClosed = {}) { startProgramAgain(file, whileClosed); }

    // The words that tell the file is gone, naming it as it was opened.
    static QString goneText(const QString& canonicalPath)
    {
        return Translate("Global", "DB_FILE_GONE").arg(IsolateLeftToRight(QDir::toNativeSeparators(canonicalPath)));
    }

    static QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

    // A copy alive on this computer keeps the file; this one is started on
    // it again and only reads.
    void holdByAnotherCopy(QProcess& running)
    {
        // This copy gives the file up first, as a copy that was closed.
        app->CloseSession();
        app->databasePathOverride = data.file("elsewhere.dat");
        delete app->OpenDatabase();
        MarkAsHeldByALiveCopy(running, file);
        ASSERT_FALSE(HasFatalFailure());
        Dialog::clearPreAnswers();
        Dialog::answerNextModal(IDOK);
        startAgain();
        Dialog::clearPreAnswers();
        ASSERT_EQ(app->writeRefusal(), CVelmo2App::WriteRefusal::HeldByAnotherCopy);
    }

    // A tab of the bookkeeping window, clicked as the user clicks it.
    static CBkBaseDialog* showTab(CBookKeepingDlg& bookkeeping, BkPane pane)
    {
        CTabST* tabs = bookkeeping.tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabOutline(pane, false).boundingRect().center());
        return bookkeeping.pane(pane);
    }

    QString file;
    QString defaultFile;
    testsupport::ScratchDir home; // the other copy's own profile
};

// The device of the file system that holds the path.
dev_t deviceOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : dev_t(0);
}

mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 0777) : mode_t(0);
}

INSTANTIATE_TEST_SUITE_P(Hebrew, DataFileInUseJourney, testing::Values(JourneyGround {true, true}), JourneyName);

} // namespace

// A sound file that another program holds locked is told as held, after one
// short wait, and never as damaged.
TEST_P(DataFileInUseJourney, ANumberingOnAFileHeldByAnotherProgramSaysSoAfterAShortWait)
{
    execute("INSERT INTO receipts (id, amount) VALUES(250, 18)");
    onDatabasePage([&](CSettingsPageDb& page) {
        HeldDataFile held(file);
        ASSERT_TRUE(held.ok()) << "the other program took the file";
        Dialog::answerNextModal(IDOK);
        Dialog::answerNextModal(IDOK, QStringLiteral("1000")); // taken only by a number box
        QElapsedTimer waited;
        waited.start();
        page.pressButton(CSettingsPageDb::ResetReceiptNumbering);
        EXPECT_LT(waited.elapsed(), 15000) << "one short wait, not one a place read";
        EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << "no number asked";
        EXPECT_EQ(
            Dialog::lastShownText(), RefusalText("NUMBERING_NOT_CHANGED", Translate("Global", "REFUSED_FILE_HELD")));
        EXPECT_FALSE(Dialog::lastShownText().contains(Translate("Global", "REFUSED_DAMAGED").left(20)));
    });
    EXPECT_EQ(scalar("SELECT seq FROM sqlite_sequence WHERE name='receipts'"), 250) << "the numbering is as it was";
    EXPECT_EQ(app->writeRefusal(), CVelmo2App::WriteRefusal::None) << "a lock is no damage";
}

// Every road that reads, saves, copies or replaces a file another program
// holds locked: one short wait for the whole click, then words that say the
// file is held and what to do, once; no window opens empty as if the
// congregation had no data, the Backups window shows the backups without
// waiting for the lock, no disk is blamed, no question comes before the
// refusal.
TEST_P(DataFileInUseJourney, EveryRoadOnAFileHeldByAnotherProgramSaysSoAfterOneShortWait)
{
    // The wait of a click: the bound below is loose enough for any patience.
    const testsupport::ScopedSeam patience(SQLite::Database::BusyTimeoutMs, 1000);
    const QString backup = DoBackup(false);
    ASSERT_FALSE(backup.isEmpty());
    const int members = scalar("select count(*) from members");
    struct {
        qint64 waited = -1;
        int unanswered = -1;
        QString said;
    } told;
    // The click itself, answered as a user would: OK to a box, No to any question.
    const auto click = [&told](const std::function<void()>& press) {
        Dialog::clearPreAnswers();
        Dialog::answerNextModal(IDOK);
        Dialog::answerNextModal(IDNO); // taken only by a question, which must not come
        QElapsedTimer waited;
        waited.start();
        press();
        told = {waited.elapsed(), Dialog::pendingPreAnswers(), Dialog::lastShownText()};
        Dialog::clearPreAnswers();
    };
    const auto onSettings = [&](const std::function<void(CSettingsMainDlg&)>& inside) {
        openThrough(*main, CVelmo2Dlg::Settings, [&](Dialog& window) {
            auto* settingsWindow = qobject_cast<CSettingsMainDlg*>(&window);
            ASSERT_NE(settingsWindow, nullptr);
            inside(*settingsWindow);
        });
    };
    // What was not done, then that the file is held; that nothing in it was
    // changed only where what was not done would have changed it.
    const auto heldText = [](const char* lead, bool wouldChange) {
        return RefusalText(lead, Translate("Global", wouldChange ? "REFUSED_FILE_HELD" : "REFUSED_FILE_HELD_READING"));
    };
    const struct {
        const char* what;
        std::function<void()> road;
        QString said;
    } roads[] = {
        {"the bookkeeping window",
            [&] {
                click([&] { EXPECT_FALSE(opens(CVelmo2Dlg::BookKeeping)) << "no bookkeeping with every list empty"; });
            },
            heldText("WINDOW_NOT_OPENED", false)},
        {"the members window", [&] { click([&] { EXPECT_FALSE(opens(CVelmo2Dlg::Members)); }); },
            heldText("WINDOW_NOT_OPENED", false)},
        {"OK in the settings",
            [&] {
                onSettings([&](CSettingsMainDlg& window) {
                    click([&] { window.pressButton(IDOK); });
                    EXPECT_FALSE(window.isEnded()) << "the settings stay as typed";
                });
            },
            heldText("NOTHING_SAVED", true)},
        {"compacting",
            [&] {
                onSettings([&](CSettingsMainDlg& window) {
                    click([&] { window.databasePage()->pressButton(CSettingsPageDb::Vacuum); });
                });
            },
            heldText("NOT_COMPACTED", true)},
        {"a restore",
            [&] {
                openThrough(*main, CVelmo2Dlg::Backups, [&](Dialog& window) {
                    auto& backups = static_cast<CBackupsDlg&>(window);
                    for (int item = 0; item < backups.list()->itemCount(); ++item)
                        if (QFileInfo(backups.list()->secondText(item)) == QFileInfo(backup))
                            backups.list()->SetCurSel(item);
                    ASSERT_GE(backups.list()->selectedItem(), 0);
                    click([&] { backups.pressButton(CBackupsDlg::Restore); });
                });
            },
            heldText("NOT_RESTORED", true)},
        {"a backup",
            [&] {
                openThrough(*main, CVelmo2Dlg::Backups, [&](Dialog& window) {
                    auto& backups = static_cast<CBackupsDlg&>(window);
                    EXPECT_EQ(backups.list()->itemCount(), 1) << "its backup is listed";
                    // What the window reads as it opens, read again within one action.
                    SQLite::RenewLockPatience();
                    backups.LoadBackupList();
                    EXPECT_FALSE(SQLite::LockOutlastedWait()) << "the list was read without waiting for the file";
                    // With the mouse, as the office presses it: a click ends
                    // in the words of any lock it met that nothing told.
                    click([&] { QTest::mouseClick(window.item(CBackupsDlg::BackupNow), Qt::LeftButton); });
                });
            },
            heldText("NOT_BACKED_UP", false)},
    };
    HeldDataFile held(file);
    ASSERT_TRUE(held.ok()) << "the other program took the file";
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        SQLite::RenewLockPatience(); // a new click, as when the event loop waits again
        told = {};
        road.road();
        EXPECT_LT(told.waited, 15000) << "one short wait, not one a statement";
        EXPECT_EQ(told.unanswered, 1) << "told once, and nothing asked";
        EXPECT_EQ(told.said, road.said);
        EXPECT_FALSE(told.said.contains(Translate("Global", "SAVE_FAILED").left(20)));
    }
    Dialog::clearPreAnswers();
    held.release();
    SQLite::RenewLockPatience();
    EXPECT_EQ(scalar("select count(*) from members"), members) << "the file was not replaced";
    EXPECT_TRUE(opens(CVelmo2Dlg::BookKeeping)) << "let go, the file is used again";
    EXPECT_EQ(app->writeRefusal(), CVelmo2App::WriteRefusal::None) << "a lock is no damage";
}

// Another program takes hold of the file while the bookkeeping window is
// open on it: each later click that reads it (a tab shown for the first
// time reads its lists) waits once, a short while, and the words then say
// that the file is held and that what the window shows is not the data:
// once a click, however many lists it read. Let go, the file is read again
// without a word.
TEST_P(DataFileInUseJourney, ALockTakenWhileAWindowIsOpenIsToldOnceAClick)
{
    const testsupport::ScopedSeam patience(SQLite::Database::BusyTimeoutMs, 1000);
    // The click has been answered when the event loop waits again.
    const auto letTheClickEnd = [] {
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
    };
    openThrough(*main, CVelmo2Dlg::BookKeeping, [&](Dialog& window) {
        auto* bookkeeping = qobject_cast<CBookKeepingDlg*>(&window);
        ASSERT_NE(bookkeeping, nullptr);
        std::optional<HeldDataFile> held(std::in_place, file);
        ASSERT_TRUE(held->ok()) << "the other program took the file";
        const struct {
            BkPane tab;
            bool held;
        } clicks[] = {{BkPaneExpenses, true}, {BkPaneReceipts, true}, {BkPaneTransfers, false}};
        for (const auto& click : clicks) {
            SCOPED_TRACE(int(click.tab));
            if (!click.held)
                held.reset();
            Dialog::clearPreAnswers();
            Dialog::answerNextModal(IDOK);
            Dialog::answerNextModal(IDOK); // a second box, which must not come
            letTheClickEnd();
            showTab(*bookkeeping, click.tab);
            letTheClickEnd();
            EXPECT_EQ(Dialog::pendingPreAnswers(), click.held ? 1 : 2) << "told once, and only when held";
            if (click.held)
                EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "FILE_HELD_NOT_READ"));
            Dialog::clearPreAnswers();
        }
    });
    EXPECT_EQ(app->writeRefusal(), CVelmo2App::WriteRefusal::None) << "a lock is no damage";
}

// The settings closed with Cancel while another program holds the file: the
// save that follows meets the lock, and the words say so without speaking
// of a window showing empty lists, as none is open.
TEST_P(DataFileInUseJourney, ALockMetWithNoWindowOpenIsToldWithoutAWindow)
{
    const testsupport::ScopedSeam patience(SQLite::Database::BusyTimeoutMs, 1000);
    std::optional<HeldDataFile> held;
    openThrough(*main, CVelmo2Dlg::Settings, [&](Dialog& window) {
        held.emplace(file);
        ASSERT_TRUE(held->ok()) << "the other program took the file";
        Dialog::clearPreAnswers();
        Dialog::answerNextModal(IDOK);
        QTest::mouseClick(window.item(IDCANCEL), Qt::LeftButton);
    });
    QEventLoop loop; // the click has been answered when the event loop waits again
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "told";
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "FILE_HELD_NOT_READ_NO_WINDOW"));
    Dialog::clearPreAnswers();
}

// A window opened from another window on a file another program holds: as
// from the main window's buttons, one short wait, then the words that the
// window was not opened and why, once; no window opens with empty lists as
// if the congregation had no data, nor asks anything.
TEST_P(DataFileInUseJourney, AWindowOpenedFromAnotherOnAHeldFileSaysItWasNotOpened)
{
    const testsupport::ScopedSeam patience(SQLite::Database::BusyTimeoutMs, 1000);
    const QString said = RefusalText("WINDOW_NOT_OPENED", Translate("Global", "REFUSED_FILE_HELD_READING"));
    // The window the road starts in, opened from the main window while the
    // file is free: `press` is then the click on a file another program holds.
    const auto inRecordOf = [](int member) {
        return [member](Dialog& window, const std::function<void(Dialog&)>& press) {
            type(window, CMembersDlg::MemberIdField, QString::number(member));
            ASSERT_EQ(static_cast<CMembersDlg&>(window).memberId, member);
            press(window);
        };
    };
    const auto onTab = [](BkPane pane) {
        return [pane](Dialog& window, const std::function<void(Dialog&)>& press) {
            auto& bookkeeping = static_cast<CBookKeepingDlg&>(window);
            press(*showTab(bookkeeping, pane));
        };
    };
    const auto asOpened = [](Dialog& window, const std::function<void(Dialog&)>& press) { press(window); };
    const struct {
        const char* what;
        int mainButton;
        std::function<void(Dialog&, const std::function<void(Dialog&)>&)> startIn;
        int button;
    } roads[] = {
        {"the record's personal dates", CVelmo2Dlg::Members, inRecordOf(1), CMembersDlg::Preferences},
        {"the record's children", CVelmo2Dlg::Members, inRecordOf(1), CMembersDlg::Children},
        {"the record's fees", CVelmo2Dlg::Members, inRecordOf(1), CMembersDlg::FeeDefinitions},
        {"the record's search for a father", CVelmo2Dlg::Members, inRecordOf(1), CMembersDlg::FatherSearch},
        {"the record's new spouse", CVelmo2Dlg::Members, inRecordOf(1), CMembersDlg::AddPartner},
        {"the record's search", CVelmo2Dlg::Members, inRecordOf(1), CMembersDlg::Search},
        {"a payment", CVelmo2Dlg::BookKeeping, onTab(BkPanePayments), CBkCreditsDlg::AddCredit},
        {"an expense", CVelmo2Dlg::BookKeeping, onTab(BkPaneExpenses), CBkExpensesDlg::AddExpense},
        {"a personal date", CVelmo2Dlg::MemberPreferences, asOpened, CMemberPreferencesDlg::Add},
        {"an honour", CVelmo2Dlg::ManageQueues, asOpened, CManageQueuesDlg::Add},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        openThrough(*main, road.mainButton, [&](Dialog& window) {
            road.startIn(window, [&](Dialog& caller) {
                std::optional<HeldDataFile> held(std::in_place, file);
                ASSERT_TRUE(held->ok()) << "the other program took the file";
                SQLite::RenewLockPatience(); // a new click, as when the event loop waits again
                Dialog::clearPreAnswers();
                Dialog::answerNextModal(IDOK); // the words
                Dialog::answerNextModal(IDNO); // taken only by a window or a question, which must not come
                QElapsedTimer waited;
                waited.start();
                caller.pressButton(road.button);
                EXPECT_LT(waited.elapsed(), 15000) << "one short wait, not one a statement";
                EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << "told once, and nothing opened or asked";
                EXPECT_EQ(Dialog::lastShownText(), said);
                EXPECT_EQ(QApplication::activeModalWidget(), &window);
                Dialog::clearPreAnswers();
                held.reset();
                SQLite::RenewLockPatience();
            });
        });
    }
    EXPECT_EQ(app->writeRefusal(), CVelmo2App::WriteRefusal::None) << "a lock is no damage";
}

// The file taken away while the member record is open: the record's
// personal dates are not opened, and the words name the file where it was.
TEST_P(DataFileInUseJourney, AWindowOpenedFromAnotherOnAFileTakenAwayTellsItsPath)
{
    const QString said = goneText(QFileInfo(file).canonicalFilePath());
    testsupport::ScratchDir elsewhere;
    openThrough(*main, CVelmo2Dlg::Members, [&](Dialog& record) {
        type(record, CMembersDlg::MemberIdField, QStringLiteral("1"));
        ASSERT_TRUE(QFile::rename(file, elsewhere.file("Velmora2.dat")));
        Dialog::clearPreAnswers();
        Dialog::answerNextModal(IDOK); // the words
        Dialog::answerNextModal(IDNO); // taken only by a window or a question, which must not come
        record.pressButton(CMembersDlg::Preferences);
        EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << "told once, and nothing opened";
        EXPECT_EQ(Dialog::lastShownText(), said);
        Dialog::clearPreAnswers();
        ASSERT_TRUE(QFile::rename(elsewhere.file("Velmora2.dat"), file));
    });
    EXPECT_FALSE(QFile::exists(elsewhere.file("Velmora2.dat")));
}

// A member's number looked up while another program holds the file was not
// read: the payment's field says that the file is held, not that no member
// has the number, at Tab and at Save.
TEST_P(DataFileInUseJourney, AMemberNumberLookedUpInAHeldFileIsToldAsHeld)
{
    const testsupport::ScopedSeam patience(SQLite::Database::BusyTimeoutMs, 200);
    const QString said = RefusalText("NOTHING_SAVED", Translate("Global", "REFUSED_FILE_HELD"));
    openThrough(*main, CVelmo2Dlg::BookKeeping, [&](Dialog& window) {
        auto& bookkeeping = static_cast<CBookKeepingDlg&>(window);
        openThrough(*showTab(bookkeeping, BkPanePayments), CBkCreditsDlg::AddCredit, [&](Dialog& entry) {
            auto* number = qobject_cast<QLineEdit*>(entry.item(CBkAddCreditDlg::MemberIdEdit));
            ASSERT_NE(number, nullptr);
            HeldDataFile held(file);
            ASSERT_TRUE(held.ok()) << "the other program took the file";
            SQLite::RenewLockPatience();
            QApplication::setActiveWindow(&entry);
            number->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(number, "1"); // Moshe Cohen's
            QTest::keyClick(number, Qt::Key_Tab);
            EXPECT_EQ(entry.focusWidget(), number);
            EXPECT_EQ(BalloonTextAt(number), said);
            SQLite::RenewLockPatience();
            Dialog::clearPreAnswers();
            entry.pressButton(IDOK);
            EXPECT_FALSE(entry.isEnded());
            EXPECT_EQ(BalloonTextAt(number), said);
            for (QWidget* widget : QApplication::allWidgets())
                if (auto* balloon = qobject_cast<CBalloonHelp*>(widget))
                    balloon->closeBalloon();
        });
    });
}

// Every window that reads the data file as it opens is not opened from
// another window while another program holds the file: the one table of
// such windows leaves none out. The settings open whatever the file's
// state (the user opens the file there), and the main window is opened by
// no other.
TEST_P(DataFileInUseJourney, EveryWindowThatReadsTheFileIsNotOpenedFromAnotherOnAHeldFile)
{
    const testsupport::ScopedSeam patience(SQLite::Database::BusyTimeoutMs, 50);
    const QString said = RefusalText("WINDOW_NOT_OPENED", Translate("Global", "REFUSED_FILE_HELD_READING"));
    HeldDataFile held(file);
    ASSERT_TRUE(held.ok()) << "the other program took the file";
    QStringList readers;
    for (const WindowOfTheProgram& w : EveryWindow()) {
        const QString name = QString::fromLatin1(w.name);
        if (name == "MainWindow" || name.startsWith("Settings"))
            continue;
        SCOPED_TRACE(w.name);
        // Whether it reads the file as it opens: shown without asking.
        SQLite::RenewLockPatience();
        for (int box = 0; box < 4; ++box) // any box it shows for what it could not read
            Dialog::answerNextModal(IDOK);
        bool reads = false;
        {
            std::unique_ptr<Dialog> shown = w.open(*app);
            shown->Create();
            reads = SQLite::LockOutlastedWait();
            shown->EndDialog(IDCANCEL);
        }
        Dialog::clearPreAnswers();
        if (!reads)
            continue;
        readers << name;
        // Opened from the main window as the windows open one another.
        SQLite::RenewLockPatience();
        std::unique_ptr<Dialog> opened = w.open(*app);
        opened->setParent(main.get(), opened->windowFlags());
        for (int answer = 0; answer < 4; ++answer) // the words; and anything that must not come
            Dialog::answerNextModal(IDCANCEL);
        EXPECT_EQ(opened->DoModal(), IDCANCEL);
        EXPECT_EQ(Dialog::pendingPreAnswers(), 3) << "told once, and the window did not open";
        EXPECT_EQ(Dialog::lastShownText(), said);
        Dialog::clearPreAnswers();
    }
    for (const char* window : {"Members", "MemberPreferences", "SearchMember", "AddCredit"})
        EXPECT_TRUE(readers.contains(QString::fromLatin1(window))) << window << " is seen to read the file";
}

// A move that cannot be made leaves the program on the file it was started
// on, says so, and makes no file of its own anywhere.
TEST_P(DataFileInUseJourney, AFailedMoveKeepsTheFileGivenOnTheCommandLine)
{
    QTemporaryDir otherDisk(QStringLiteral("/dev/shm/velmora-XXXXXX"));
    ASSERT_TRUE(otherDisk.isValid());
    const struct {
        const char* what;
        QString folder;
        bool copyFails;
        QString said;
    } cases[] = {
        {"a folder that holds a data file already", data.file("other office"), false,
            Translate("Settings", "MOVE_TARGET_TAKEN")},
        {"another disk whose copy fails", otherDisk.path(), true, Translate("Settings", "PROMPT_CANNOT_MOVE_FOLDER")},
    };
    QDir().mkpath(cases[0].folder);
    const QString othersFile = cases[0].folder + "/Velmora2.dat";
    ASSERT_TRUE(testsupport::writeFileBytes(othersFile, "another office's file"));
    const int members = scalar("select count(*) from members");
    ASSERT_GT(members, 0);
    const QString caption = main->paintedCaption();
    ASSERT_EQ(main->shownDatabasePath, file);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScopedSeam folderAnswer(BrowseForFolderAnswer, [&] { return std::optional<QString>(c.folder); });
        testsupport::ScopedSeam copyFails(UserFile::WriteFails, [&] { return c.copyFails; });
        onDatabasePage([&](CSettingsPageDb& page) {
            Dialog::answerNextModal(IDYES);
            Dialog::answerNextModal(IDOK);
            page.pressButton(CSettingsPageDb::ChangeFolder);
            EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
            EXPECT_EQ(Dialog::lastShownText(), c.said);
        });
        EXPECT_EQ(app->databasePathOverride, file) << "the file in use is the one started on";
        EXPECT_EQ(main->shownDatabasePath, file);
        EXPECT_EQ(main->paintedCaption(), caption);
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_EQ(scalar("select count(*) from members"), members) << "its data are shown still";
        EXPECT_FALSE(QFile::exists(defaultFile)) << "no new empty file in the documents folder";
        EXPECT_FALSE(QFile::exists(c.folder + "/Velmora2.dat.part"));
    }
    EXPECT_EQ(testsupport::fileBytes(othersFile), QByteArray("another office's file"));
    EXPECT_FALSE(QFile::exists(otherDisk.path() + "/Velmora2.dat"));
}

// Moved to another file system, the data file is copied there: the copy is
// its owner's only, as the file was.
TEST_P(DataFileInUseJourney, AFileMovedToAnotherDiskStaysItsOwnersOnly)
{
    QTemporaryDir otherDisk(QStringLiteral("/dev/shm/velmora-XXXXXX"));
    ASSERT_TRUE(otherDisk.isValid());
    ASSERT_NE(deviceOf(otherDisk.path()), deviceOf(folderOf(file))) << "/dev/shm is not a file system of its own here";
    ASSERT_EQ(modeOf(file), mode_t(0600));
    const int members = scalar("select count(*) from members");
    testsupport::ScopedSeam folderAnswer(
        BrowseForFolderAnswer, [&] { return std::optional<QString>(otherDisk.path()); });
    onDatabasePage([&](CSettingsPageDb& page) {
        Dialog::answerNextModal(IDYES);
        page.pressButton(CSettingsPageDb::ChangeFolder);
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "nothing to tell";
    });
    const QString moved = otherDisk.path() + "/Velmora2.dat";
    ASSERT_TRUE(QFile::exists(moved));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(modeOf(moved), mode_t(0600)) << "readable by its owner only";
    EXPECT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(moved));
    EXPECT_EQ(scalar("select count(*) from members"), members);
}

// A stick or a share whose file system keeps no modes (FAT, exFAT) refuses
// the copy's change of mode: the file is moved there still, whole.
TEST_P(DataFileInUseJourney, AFileMovedToAMediumWithoutModesIsMovedWhole)
{
    QTemporaryDir stick(QStringLiteral("/dev/shm/velmora-XXXXXX"));
    ASSERT_TRUE(stick.isValid());
    ASSERT_NE(deviceOf(stick.path()), deviceOf(folderOf(file))) << "/dev/shm is not a file system of its own here";
    const int members = scalar("select count(*) from members");
    testsupport::ScopedSeam noModes(UserFile::ModeChangeRefused, [] { return true; });
    testsupport::ScopedSeam folderAnswer(BrowseForFolderAnswer, [&] { return std::optional<QString>(stick.path()); });
    onDatabasePage([&](CSettingsPageDb& page) {
        Dialog::answerNextModal(IDYES);
        page.pressButton(CSettingsPageDb::ChangeFolder);
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "nothing to tell";
    });
    const QString moved = stick.path() + "/Velmora2.dat";
    ASSERT_TRUE(QFile::exists(moved));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(moved + ".part"));
    EXPECT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(moved));
    EXPECT_EQ(scalar("select count(*) from members"), members);
}

// A file taken from under the running program, by another program or by
// hand, is told with its path; no window shows the congregation as having no
// data, and no empty file appears in its place.
TEST_P(DataFileInUseJourney, AFileTakenAwayIsToldWithItsPathAndNeverMadeAnew)
{
    const QString said = goneText(QFileInfo(file).canonicalFilePath());
    testsupport::ScratchDir elsewhere;
    const QString moved = elsewhere.file("Velmora2.dat");
    ASSERT_TRUE(QFile::rename(file, moved));

    Dialog::clearPreAnswers();
    Dialog::answerNextModal(IDOK);
    EXPECT_FALSE(opens(CVelmo2Dlg::BookKeeping)) << "no empty bookkeeping";
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_EQ(Dialog::lastShownText(), said);
    EXPECT_FALSE(QFile::exists(file)) << "no new empty file at the old place";

    // The settings stay reachable, so that the file can be opened where it is
    // now; what they read of the file is not told again, and made nowhere.
    Dialog::clearPreAnswers();
    EXPECT_TRUE(opens(CVelmo2Dlg::Settings));
    EXPECT_FALSE(QFile::exists(file));

    // Put back, it is used again.
    ASSERT_TRUE(QFile::rename(moved, file));
    EXPECT_TRUE(opens(CVelmo2Dlg::BookKeeping));
    EXPECT_GT(scalar("select count(*) from members"), 0);
}

// Two copies on one file: the first, the program itself in a process of its
// own, keeps it; this one only reads. The file then goes to another folder
// under both: this copy tells it, with the path, and makes no empty file.
TEST_P(DataFileInUseJourney, ACopyThatOnlyReadsTellsAFileMovedAwayUnderIt)
{
    app->settings.Backup_Mode = 0; // the other copy makes no backup of its own meanwhile
    ASSERT_TRUE(app->SaveSettings());
    // This copy gives the file up first, as a copy that was closed.
    app->CloseSession();
    app->databasePathOverride = data.file("elsewhere.dat");
    delete app->OpenDatabase();
    QProcess first;
    StartLiveCopy(first, file, home.path());
    Dialog::clearPreAnswers();
    Dialog::answerNextModal(IDOK);
    startAgain();
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_OPEN_IN_RUNNING_COPY"));
    ASSERT_EQ(app->writeRefusal(), CVelmo2App::WriteRefusal::HeldByAnotherCopy);
    EXPECT_TRUE(opens(CVelmo2Dlg::BookKeeping));

    const QString said = goneText(QFileInfo(file).canonicalFilePath());
    testsupport::ScratchDir newFolder;
    ASSERT_TRUE(QFile::rename(file, newFolder.file("Velmora2.dat"))) << "moved as the other copy moves it";
    Dialog::clearPreAnswers();
    Dialog::answerNextModal(IDOK);
    EXPECT_FALSE(opens(CVelmo2Dlg::BookKeeping)) << "no empty bookkeeping";
    EXPECT_EQ(Dialog::lastShownText(), said);
    EXPECT_FALSE(QFile::exists(file)) << "no 0-byte file at the old place";
    EXPECT_EQ(first.state(), QProcess::Running);
    StopLiveCopy(first);
}

// A file refused when it was opened, as damaged, takes no entry: the
// bookkeeping window is not opened on it, and the words give the reason told
// at the start rather than lists shown empty.
TEST_P(DataFileInUseJourney, AnEntryOnAFileRefusedAtOpenAsDamagedSaysWhyItWasNotSaved)
{
    Dialog::clearPreAnswers();
    Dialog::answerNextModal(IDOK);
    startAgain([&] {
        testsupport::DamageRowsPageOf(file, "members");
        testsupport::writeFileBytes(file + "-journal", QByteArray()); // a session that ended mid-write
    });
    ASSERT_TRUE(app->databaseRefused);
    ASSERT_EQ(Dialog::lastShownText(), Translate("Global", "DB_DAMAGED"));
    const QString said = Translate("Global", "WINDOW_REFUSED_NOT_OPENED") + u'\n' + Translate("Global", "DB_DAMAGED");
    const QByteArray bytes = testsupport::fileBytes(file);

    Dialog::clearPreAnswers();
    Dialog::answerNextModal(IDOK);
    EXPECT_FALSE(opens(CVelmo2Dlg::BookKeeping)) << "no empty bookkeeping";
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "told";
    EXPECT_EQ(Dialog::lastShownText(), said);
    EXPECT_EQ(testsupport::fileBytes(file), bytes);
    Dialog::clearPreAnswers();
}

// The receipt designer on a file that takes no change: the refusal is told
// once, for what it is, and the disk is not blamed.
TEST_P(DataFileInUseJourney, TheReceiptDesignerOnAFileThatTakesNoChangeTellsTheReason)
{
    QProcess running;
    holdByAnotherCopy(running);
    ASSERT_FALSE(HasFatalFailure());
    openThrough(*main, CVelmo2Dlg::BookKeeping, [&](Dialog& window) {
        auto* bookkeeping = qobject_cast<CBookKeepingDlg*>(&window);
        ASSERT_NE(bookkeeping, nullptr);
        openThrough(*showTab(*bookkeeping, BkPaneReceipts), CBkReceiptsDlg::DesignReceipts, [&](Dialog& design) {
            openThrough(design, CDesignReceiptsDlg::EditDesign, [&](Dialog& designer) {
                Dialog::clearPreAnswers();
                Dialog::answerNextModal(IDOK);
                Dialog::answerNextModal(IDOK);
                designer.pressButton(IDOK);
                EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << "told once";
                EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "SAVE_REFUSED_OTHER_COPY"));
                EXPECT_FALSE(designer.isEnded());
                Dialog::clearPreAnswers();
            });
        });
    });
    StopLiveCopy(running);
}

// A refused settings save keeps the language of the next start as it was,
// as it keeps everything else.
TEST_P(DataFileInUseJourney, ARefusedSettingsSaveKeepsTheLanguageOfTheNextStart)
{
    QProcess running;
    holdByAnotherCopy(running);
    ASSERT_FALSE(HasFatalFailure());
    const QString languageFile = Profile::GetProfileString(QStringLiteral("LanguageFile"));
    const QString languageCode = Profile::GetProfileString(QStringLiteral("LanguageCode"));
    const QString inUse = app->settings.LanguageFile;
    openThrough(*main, CVelmo2Dlg::Settings, [&](Dialog& window) {
        auto* settingsWindow = qobject_cast<CSettingsMainDlg*>(&window);
        ASSERT_NE(settingsWindow, nullptr);
        auto* languages
            = qobject_cast<QListWidget*>(settingsWindow->interfacePage()->item(CSettingsPageInterface::Languages));
        ASSERT_NE(languages, nullptr);
        const QList<QListWidgetItem*> english = languages->findItems(QStringLiteral("English"), Qt::MatchExactly);
        ASSERT_EQ(english.size(), 1);
        languages->setCurrentItem(english.first());
        Dialog::clearPreAnswers();
        Dialog::answerNextModal(IDOK);
        Dialog::answerNextModal(IDOK);
        window.pressButton(IDOK);
        EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << "told once";
        EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "SAVE_REFUSED_OTHER_COPY"));
        EXPECT_FALSE(window.isEnded());
        Dialog::clearPreAnswers();
    });
    EXPECT_EQ(Profile::GetProfileString(QStringLiteral("LanguageFile")), languageFile);
    EXPECT_EQ(Profile::GetProfileString(QStringLiteral("LanguageCode")), languageCode);
    EXPECT_EQ(app->settings.LanguageFile, inUse);
    StopLiveCopy(running);
}
