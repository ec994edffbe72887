// A data file this copy must not write, met as the office meets it, in
// Hebrew: a file found damaged beside the main window, or one a copy that
// still runs keeps open. The title says so, a payment with a receipt is
// refused with the reason and writes nothing, and after a restore no receipt
// number is issued twice.
#include "Journey.h"

#include "DamagedDataFile.h"
#include "LiveCopy.h"
#include "LiveCopyMark.h"

#include "app/DatabaseFileClaim.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBkListPane.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "core/DirectionalIsolate.h"
#include "platform/widgets/CBalloonHelp.h"
#include "shell/Backups.h"
#include "shell/CBackupsDlg.h"
#include "shell/CSettingsMainDlg.h"
#include "shell/CSettingsPageDb.h"
#include "shell/FileChangeRefusal.h"
#include "ScopedSeam.h"
#include "ui/BrowseForFolder.h"
#include "ui/CDoubleListBox.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CTabST.h"

#include <QDir>
#include <QProcess>
#include <QSysInfo>

#include <sqlite3.h>

#include <functional>

namespace {

class ReadOnlyDataFileJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        // The program's own box, as it shows the open sequence's notices.
        CVelmo2App::ShowMessageBox = [](QWidget* parent, const QString& text, int style) -> int {
            if (style == CVelmo2App::YesNoDefaultNo)
                return CMessageBoxDlg::AskBeforeLoss(parent, text) ? IDYES : IDNO;
            return CMessageBoxDlg(parent).Show(text, QString(), style);
        };
        folder = data.file("Backups");
        QDir().mkpath(folder);
        app->settings.Backup_Folder_Path = folder;
        file = app->databasePathOverride;
    }

    // The program started again on its file: the open sequence, then the
    // main window, as the start-up loop runs them.
    void startAgain()
    {
        main->EndDialog(IDCANCEL);
        app->setMainWindow(nullptr);
        main.reset();
        app->CloseSession();
        app->databasePathOverride = file;
        delete app->OpenDatabase();
        main = std::make_unique<CVelmo2Dlg>();
        app->setMainWindow(main.get());
        main->Create();
    }

    // Opens the bookkeeping window from the main window, runs `inside` on it
    // and closes it with Back, which tells nothing: the window's size is no
    // save the user asked for.
    void inBookkeeping(const std::function<void(CBookKeepingDlg&)>& inside)
    {
        openThrough(*main, CVelmo2Dlg::BookKeeping, [&](Dialog& window) {
            auto* bookkeeping = qobject_cast<CBookKeepingDlg*>(&window);
            ASSERT_NE(bookkeeping, nullptr);
            inside(*bookkeeping);
            QTest::qWait(50); // a refusal told inside is over
            Dialog::clearPreAnswers();
            Dialog::answerNextModal(IDOK);
            window.pressButton(IDCANCEL);
            EXPECT_TRUE(window.isEnded());
            EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << "closing the window told nothing";
            Dialog::clearPreAnswers();
        });
    }

    // A payment of 52 with a receipt, entered from the payments tab; whether
    // the entry closed as saved. A refusal is answered once; a second box
    // for the same save would take the spare answer, and the entry adds no
    // balloon of its own after the box.
    bool payWithReceipt(bool refusalExpected = false)
    {
        bool saved = false;
        inBookkeeping([&](CBookKeepingDlg& bookkeeping) {
            CTabST* tabs = bookkeeping.tabs();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabOutline(BkPanePayments, false).boundingRect().center());
            openThrough(*bookkeeping.pane(BkPanePayments), CBkCreditsDlg::AddCredit, [&](Dialog& entry) {
                type(entry, CBkAddCreditDlg::MemberIdEdit, QString::number(payer()));
                type(entry, CBkAddCreditDlg::Amount, QStringLiteral("52"));
                if (!entry.IsDlgButtonChecked(CBkAddCreditDlg::IssueReceipt))
                    entry.pressButton(CBkAddCreditDlg::IssueReceipt);
                if (entry.IsDlgButtonChecked(CBkAddCreditDlg::DonationReceipt))
                    entry.pressButton(CBkAddCreditDlg::DonationReceipt);
                if (refusalExpected) {
                    Dialog::answerNextModal(IDOK);
                    Dialog::answerNextModal(IDOK);
                }
                entry.pressButton(IDOK);
                saved = entry.isEnded();
                if (refusalExpected) {
                    EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << "told once";
                    EXPECT_EQ(balloonIn(entry), QString()) << "no second story after the box";
                    Dialog::clearPreAnswers();
                }
            });
        });
        return saved;
    }

    // The open balloon that points at a control of the window.
    static QString balloonIn(const QWidget& window)
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* balloon = qobject_cast<CBalloonHelp*>(widget);
                balloon && balloon->isVisible() && window.isAncestorOf(balloon->parentWidget()))
                return balloon->content();
        return QString();
    }

    // Receipts numbered from..to, written as another session wrote them.
    void addReceipts(int from, int to)
    {
        for (int id = from; id <= to; ++id)
            execute(QStringLiteral("insert into receipts (id, member_id, amount, date) values(%1, 0, 18, '2024-03-15')")
                        .arg(id));
    }

    static QByteArray bytes(const QString& path)
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // The program itself started on the data file, as a second copy the
    // office left open: alive, and holding the file, when this returns.
    void startLiveCopy(QProcess& copy)
    {
        // This copy gives the file up first, as a copy that was closed.
        app->CloseSession();
        app->databasePathOverride = data.file("elsewhere.dat");
        delete app->OpenDatabase();
        StartLiveCopy(copy, file, home.path());
    }

    // Whether a writer gets the file to itself at once, no reader in its way,
    // as the copy that holds the file does for its next save.
    // A connection of the library's own, as the other process has: this
    // process's connections to the file refuse every change.
    static bool aWriterMayTake(const QString& path)
    {
        sqlite3* writer = nullptr;
        bool taken = sqlite3_open_v2(QFile::encodeName(path).constData(), &writer, SQLITE_OPEN_READWRITE, nullptr)
            == SQLITE_OK;
        sqlite3_busy_timeout(writer, 2000); // a passing read of the running copy is waited for
        taken = taken && sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
        return taken;
    }

    // A button of the settings' database page, pressed through the main
    // window's settings command, with the answers for the boxes it may show;
    // how many of them were left.
    int pressOnDatabasePage(int button, const QList<int>& answers)
    {
        int left = -1;
        openThrough(*main, CVelmo2Dlg::Settings, [&](Dialog& window) {
            auto* settingsWindow = qobject_cast<CSettingsMainDlg*>(&window);
            ASSERT_NE(settingsWindow, nullptr);
            for (int answer : answers)
                Dialog::answerNextModal(answer, QStringLiteral("20000"));
            settingsWindow->databasePage()->pressButton(button);
            left = Dialog::pendingPreAnswers();
            Dialog::clearPreAnswers();
        });
        return left;
    }

    // The actions that change, move or replace the whole file, each answered
    // as a user who wants it done: Yes to every question, OK to the box.
    enum class FileChange { Move, Compact, NextReceiptNumber, Restore };
    void tryFileChange(FileChange change, const QString& otherFolder)
    {
        Dialog::clearPreAnswers();
        switch (change) {
        case FileChange::Move: {
            testsupport::ScopedSeam folderAnswer(
                BrowseForFolderAnswer, [&] { return std::optional<QString>(otherFolder); });
            EXPECT_EQ(pressOnDatabasePage(CSettingsPageDb::ChangeFolder, {IDYES, IDOK}), 0);
            break;
        }
        case FileChange::Compact:
        case FileChange::NextReceiptNumber:
            // Told before any question: no answer could make the change safe.
            EXPECT_EQ(pressOnDatabasePage(change == FileChange::Compact ? CSettingsPageDb::Vacuum
                                                                        : CSettingsPageDb::ResetReceiptNumbering,
                          {IDOK, IDYES}),
                1)
                << "asked nothing";
            break;
        case FileChange::Restore:
            openThrough(*main, CVelmo2Dlg::Backups, [](Dialog& window) {
                auto& backups = static_cast<CBackupsDlg&>(window);
                backups.list()->SetCurSel(0);
                Dialog::answerNextModal(IDOK);
                Dialog::answerNextModal(IDYES);
                Dialog::answerNextModal(IDYES);
                backups.pressButton(CBackupsDlg::Restore);
                EXPECT_EQ(Dialog::pendingPreAnswers(), 2) << "asked nothing";
            });
            break;
        }
        Dialog::clearPreAnswers();
    }

    // The words of a refused change: what was not done, then the reason.
    static QString refusedText(FileChange change, const char* reasonKey)
    {
        if (change == FileChange::Restore)
            return Translate("Backup", QStringLiteral("RESTORE_") + QLatin1String(reasonKey));
        const char* lead = change == FileChange::Move ? "NOT_MOVED"
            : change == FileChange::Compact           ? "NOT_COMPACTED"
                                                      : "NUMBERING_NOT_CHANGED";
        return RefusalText(lead, Translate("Global", QLatin1String(reasonKey)));
    }

    static const char* nameOf(FileChange change)
    {
        switch (change) {
        case FileChange::Move:
            return "moved to another folder";
        case FileChange::Compact:
            return "compacted";
        case FileChange::NextReceiptNumber:
            return "given a new receipt numbering";
        case FileChange::Restore:
            return "replaced by a restore";
        }
        return "";
    }

    QString folder;
    QString file;
    testsupport::ScratchDir home; // the other copy's own profile
};

INSTANTIATE_TEST_SUITE_P(Hebrew, ReadOnlyDataFileJourney, testing::Values(JourneyGround {true, true}), JourneyName);

} // namespace

TEST_P(ReadOnlyDataFileJourney, ADamagedFileTakesNoPaymentAndARestoreIssuesNoReceiptNumberTwice)
{
    testsupport::AddReceipts(file); // receipts 1 to 300, over several pages
    openThrough(*main, CVelmo2Dlg::Backups, [](Dialog& backups) { backups.pressButton(CBackupsDlg::BackupNow); });
    ASSERT_EQ(QDir(folder).entryList({"*.dat"}, QDir::Files).size(), 1) << Dialog::lastShownText().toStdString();
    addReceipts(301, 305); // handed to donors after the backup
    testsupport::DamageRowsPageOf(file, "receipts");

    Dialog::clearPreAnswers();
    Dialog::answerNextModal(IDOK);
    startAgain();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->pagesBeingChecked(); }, 30000));
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "the notice was shown";
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_PAGES_DAMAGED"));
    EXPECT_TRUE(main->paintedCaption().contains(Translate("Global", "TITLE_READ_ONLY_DAMAGED")))
        << main->paintedCaption().toStdString();

    const QByteArray damaged = bytes(file);
    inBookkeeping([](CBookKeepingDlg&) {}); // opened and closed with nothing entered
    const int payments = scalar("select count(*) from credits");
    EXPECT_FALSE(payWithReceipt(true)) << "the entry stays open with what was typed";
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "SAVE_REFUSED_DAMAGED"));
    EXPECT_EQ(scalar("select count(*) from credits"), payments);
    EXPECT_EQ(bytes(file), damaged) << "nothing was written into the damaged file";

    // The restore the notice asks for: the receipts of the damaged file
    // after the backup keep their numbers.
    Dialog::clearPreAnswers();
    openThrough(*main, CVelmo2Dlg::Backups, [](Dialog& window) {
        auto& backups = static_cast<CBackupsDlg&>(window);
        backups.list()->SetCurSel(0);
        for (int answer : {IDYES, IDYES, IDOK})
            Dialog::answerNextModal(answer);
        backups.pressButton(CBackupsDlg::Restore);
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    });
    EXPECT_TRUE(Dialog::lastShownText().endsWith(u'\n' + Translate("Backup", "RESTORE_RECEIPTS_CONTINUE").arg(301).arg(305).arg(306)))
        << Dialog::lastShownText().toStdString();
    EXPECT_FALSE(main->paintedCaption().contains(Translate("Global", "TITLE_READ_ONLY_DAMAGED")));

    EXPECT_TRUE(payWithReceipt()) << Dialog::lastShownText().toStdString();
    EXPECT_EQ(scalar("select receipt_id from credits where amount=52"), 306) << "after the last one handed out";
}

// A copy that still runs on this computer keeps the file: this one reads it,
// says so in its title, and neither saves nor restores over it.
TEST_P(ReadOnlyDataFileJourney, ASecondCopyBesideALiveOneOnlyReads)
{
    // This copy gives the file up, as a copy that was closed; the office
    // chose Hebrew, so the next start speaks it before it reads the file.
    app->CloseSession();
    app->languageFile = "Hebrew.xml";
    app->languageCode = "he";
    app->databasePathOverride = data.file("elsewhere.dat");
    delete app->OpenDatabase();
    QProcess running; // the other copy, alive while the test runs
    MarkAsHeldByALiveCopy(running, file);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(QFile::copy(file, folder + "/2024_03_15_09_30_00.dat"), true);

    Dialog::clearPreAnswers();
    Dialog::answerNextModal(IDOK);
    startAgain();
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_OPEN_IN_RUNNING_COPY"));
    EXPECT_TRUE(main->paintedCaption().contains(Translate("Global", "TITLE_READ_ONLY_OTHER_COPY")))
        << main->paintedCaption().toStdString();

    const QByteArray before = bytes(file);
    inBookkeeping([](CBookKeepingDlg&) {}); // opened and closed with nothing entered
    EXPECT_FALSE(payWithReceipt(true));
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "SAVE_REFUSED_OTHER_COPY"));

    Dialog::clearPreAnswers();
    openThrough(*main, CVelmo2Dlg::Backups, [](Dialog& window) {
        auto& backups = static_cast<CBackupsDlg&>(window);
        backups.list()->SetCurSel(0);
        Dialog::answerNextModal(IDOK);
        backups.pressButton(CBackupsDlg::Restore);
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    });
    EXPECT_EQ(Dialog::lastShownText(), Translate("Backup", "RESTORE_REFUSED_OTHER_COPY")) << "told before any question";
    EXPECT_EQ(bytes(file), before) << "nothing written beside the other copy";
    EXPECT_TRUE(QFile::exists(DatabaseFileClaim::lockPath(file))) << "its mark stays";
    running.kill();
    running.waitForFinished();
}

// The office's first copy is still open when a second one starts and finds a
// damaged page: the second only reads, whatever its check found, and neither
// moves, compacts, renumbers nor restores the file under the first.
TEST_P(ReadOnlyDataFileJourney, BesideALiveCopyOfTheProgramNothingChangesTheFileEvenWhenItIsDamaged)
{
    testsupport::AddReceipts(file);
    // The file the program finds by itself, so that a move would take it.
    Profile::WriteMachineString(QStringLiteral("Database Folder"), QFileInfo(file).absolutePath());
    app->settings.Backup_Mode = 0; // the other copy makes no backup of its own meanwhile
    ASSERT_TRUE(app->SaveSettings());
    ASSERT_TRUE(QFile::copy(file, folder + "/2024_03_15_09_30_00.dat"));
    QProcess first;
    startLiveCopy(first);
    const QByteArray firstCopysMark = bytes(DatabaseFileClaim::lockPath(file));
    testsupport::DamageRowsPageOf(file, "receipts");

    Dialog::clearPreAnswers();
    Dialog::answerNextModal(IDOK);
    Dialog::answerNextModal(IDOK);
    startAgain();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->pagesBeingChecked(); }, 30000));
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "both the other copy and the damage were told";
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_PAGES_DAMAGED"));
    EXPECT_EQ(app->writeRefusal(), CVelmo2App::WriteRefusal::HeldByAnotherCopy) << "the damage hides no other copy";
    EXPECT_TRUE(main->paintedCaption().contains(Translate("Global", "TITLE_READ_ONLY_OTHER_COPY")))
        << main->paintedCaption().toStdString();

    testsupport::ScratchDir elsewhere;
    for (FileChange change :
        {FileChange::Restore, FileChange::Move, FileChange::Compact, FileChange::NextReceiptNumber}) {
        SCOPED_TRACE(nameOf(change));
        const QByteArray before = bytes(file);
        tryFileChange(change, elsewhere.path());
        EXPECT_EQ(Dialog::lastShownText(), refusedText(change, "REFUSED_OTHER_COPY"));
        EXPECT_EQ(bytes(file), before) << "the file under the other copy is as it was";
        EXPECT_FALSE(QFile::exists(elsewhere.file("Velmora2.dat")));
        EXPECT_EQ(app->writeRefusal(), CVelmo2App::WriteRefusal::HeldByAnotherCopy);
    }
    // The first copy still holds the file, and nothing of this copy stands in
    // the way of its next write (its window cannot be driven from here: its
    // write is the one a writer takes after this copy's refusals).
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(bytes(DatabaseFileClaim::lockPath(file)), firstCopysMark) << "the first copy's mark is its own still";
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(aWriterMayTake(file)) << "this copy keeps no lock on the file";
    StopLiveCopy(first);
    Profile::WriteMachineString(QStringLiteral("Database Folder"), QString());
}

// A damaged file stays where it is and as it is until a backup replaces it.
TEST_P(ReadOnlyDataFileJourney, ADamagedFileIsNeitherMovedNorCompactedNorRenumbered)
{
    testsupport::AddReceipts(file);
    Profile::WriteMachineString(QStringLiteral("Database Folder"), QFileInfo(file).absolutePath());
    ASSERT_TRUE(QFile::copy(file, folder + "/2024_03_15_09_30_00.dat"));
    testsupport::DamageRowsPageOf(file, "receipts");
    Dialog::clearPreAnswers();
    Dialog::answerNextModal(IDOK);
    startAgain();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->pagesBeingChecked(); }, 30000));
    ASSERT_EQ(app->writeRefusal(), CVelmo2App::WriteRefusal::Damaged);

    testsupport::ScratchDir elsewhere;
    for (FileChange change : {FileChange::Move, FileChange::Compact, FileChange::NextReceiptNumber}) {
        SCOPED_TRACE(nameOf(change));
        const QByteArray before = bytes(file);
        tryFileChange(change, elsewhere.path());
        EXPECT_EQ(Dialog::lastShownText(), refusedText(change, "REFUSED_DAMAGED"));
        EXPECT_EQ(bytes(file), before);
        EXPECT_FALSE(QFile::exists(elsewhere.file("Velmora2.dat")));
    }

    Profile::WriteMachineString(QStringLiteral("Database Folder"), QString());
}

// Another computer's mark on the file, kept with No at the start: this copy
// only reads, and a restore is refused before any question, naming that
// computer and the way back to a copy that may restore.
TEST_P(ReadOnlyDataFileJourney, AfterNoToAnotherComputersMarkARestoreIsRefusedNamingThatComputer)
{
    ASSERT_TRUE(QFile::copy(file, folder + "/2024_03_15_09_30_00.dat"));
    // This copy gives the file up, as a copy that was closed.
    app->CloseSession();
    app->databasePathOverride = data.file("elsewhere.dat");
    delete app->OpenDatabase();
    {
        QFile lock(DatabaseFileClaim::lockPath(file));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.write(QByteArray("4242\n") + QCoreApplication::applicationName().toUtf8() + "\noffice-pc\n0123\nabcd\n");
    }
    const QByteArray mark = bytes(DatabaseFileClaim::lockPath(file));

    Dialog::clearPreAnswers();
    Dialog::answerNextModal(IDNO); // the mark is kept: only that computer knows whether its copy runs
    startAgain();
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "asked about the mark";
    ASSERT_EQ(app->writeRefusal(), CVelmo2App::WriteRefusal::HeldByAnotherCopy);
    EXPECT_TRUE(main->paintedCaption().contains(Translate("Global", "TITLE_READ_ONLY_OTHER_COPY")))
        << main->paintedCaption().toStdString();

    const QByteArray before = bytes(file);
    tryFileChange(FileChange::Restore, QString());
    EXPECT_EQ(Dialog::lastShownText(),
        Translate("Backup", "RESTORE_REFUSED_MARKED_COPY").arg(IsolateLeftToRight(QStringLiteral("office-pc"))));
    EXPECT_EQ(bytes(file), before) << "nothing replaced under the other computer's copy";
    EXPECT_EQ(bytes(DatabaseFileClaim::lockPath(file)), mark) << "its mark stays";
}

// A copy that only reads the file cannot keep the date of an automatic
// backup in it: it would make another at every start. It makes none, whether
// a copy that still runs keeps the file or another computer's mark does.
TEST_P(ReadOnlyDataFileJourney, ACopyThatOnlyReadsMakesNoAutomaticBackup)
{
    const auto backups = [&] { return QDir(folder).entryList({"*.dat"}, QDir::Files); };
    for (const bool liveCopy : {true, false}) {
        SCOPED_TRACE(liveCopy ? "a copy of the program still runs" : "another computer's mark is kept");
        app->settings.Backup_Mode = 1; // every day, and none made yet
        app->settings.Backup_Last.clear();
        ASSERT_TRUE(app->SaveSettings());
        QProcess first;
        if (liveCopy) {
            startLiveCopy(first);
            // The running copy makes the backup that was due.
            ASSERT_TRUE(QTest::qWaitFor([&] { return backups().size() == 1; }, 60000))
                << backups().join(' ').toStdString();
        } else {
            app->CloseSession();
            app->databasePathOverride = data.file("elsewhere.dat");
            delete app->OpenDatabase();
            QFile lock(DatabaseFileClaim::lockPath(file));
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
            lock.write(
                QByteArray("4242\n") + QCoreApplication::applicationName().toUtf8() + "\noffice-pc\n0123\nabcd\n");
        }
        const QStringList before = backups();

        Dialog::clearPreAnswers();
        Dialog::answerNextModal(liveCopy ? IDOK : IDNO);
        startAgain();
        ASSERT_EQ(app->writeRefusal(), CVelmo2App::WriteRefusal::HeldByAnotherCopy);
        QCoreApplication::processEvents(); // the start of an automatic backup, which waits for the window
        auto* progress = main->findChild<QWidget*>(QStringLiteral("backupProgress"));
        ASSERT_NE(progress, nullptr);
        EXPECT_FALSE(progress->isVisible()) << "no backup under way";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !progress->isVisible(); }, 60000));
        EXPECT_EQ(backups(), before);

        if (liveCopy)
            StopLiveCopy(first);
        QFile::remove(DatabaseFileClaim::lockPath(file));
        startAgain(); // this copy writes the file again
        ASSERT_EQ(app->writeRefusal(), CVelmo2App::WriteRefusal::None);
        QTest::qWaitFor([&] { return backups().size() > before.size(); }, 30000); // the backup due now
        for (const QString& name : backups())
            QFile::remove(QDir(folder).filePath(name));
    }
}
