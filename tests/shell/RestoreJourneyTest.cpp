// A restore as the office meets it, in Hebrew, from the Backups window that
// the main window opens: the copying and checking run while the window is
// drawn and shows how far they have come, nothing in it can be started or
// closed meanwhile, and the file restored is whole. Where the replaced file's
// receipt numbers cannot be read, the office is asked for the last one handed
// out, with nothing offered that could repeat a number.
#include "Journey.h"

#include "AnswerEachBox.h"
#include "DamagedDataFile.h"
#include "HeldDataFile.h"
#include "IssuedReceipts.h"
#include "ScopedSeam.h"

#include "platform/FormatC.h"
#include "platform/widgets/CBalloonHelp.h"
#include "app/DatabaseFileCheck.h"
#include "core/DirectionalIsolate.h"
#include "bookkeeping/ReceiptNumberingUnset.h"
#include "receipts/ReceiptNumbering.h"
#include "shell/Backups.h"
#include "shell/CBackupsDlg.h"
#include "shell/RestoreInPlace.h"
#include "ui/CDoubleListBox.h"
#include "ui/CInputBoxDlg.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/SaveFailureNotice.h"
#include "core/LockPatience.h"
#include "core/UserFile.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <cstring>

namespace {

// What the program's notices (the open sequence's, a start's) told while
// this lives, each closed with OK.
struct ToldInBoxes {
    QStringList words;
    testsupport::ScopedSeam<decltype(CVelmo2App::ShowMessageBox)> seam {
        CVelmo2App::ShowMessageBox, [this](QWidget*, const QString& text, int) {
            words << text;
            return IDOK;
        }};
};

class RestoreJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        folder = data.file("Backups");
        QDir().mkpath(folder);
        app->settings.Backup_Folder_Path = folder;
        file = app->databasePathOverride;
    }

    // Opens the Backups window from the main window, chooses the backup and
    // presses Restore; `during` runs inside once the window is up.
    void restoreThroughTheWindow(const QString& backup, const std::function<void(CBackupsDlg&)>& during = {})
    {
        openThrough(*main, CVelmo2Dlg::Backups, [&](Dialog& window) {
            auto& backups = static_cast<CBackupsDlg&>(window);
            for (int item = 0; item < backups.list()->itemCount(); ++item) {
                if (QFileInfo(backups.list()->secondText(item)) == QFileInfo(backup))
                    backups.list()->SetCurSel(item);
            }
            ASSERT_GE(backups.list()->selectedItem(), 0);
            if (during)
                during(backups);
            backups.pressButton(CBackupsDlg::Restore);
        });
    }

    // The office's file as a restore meets it: receipts 10001 to 10005 handed
    // out, and the backup returned made when 10003 was the last.
    QString backupBetweenReceipts()
    {
        {
            AutoOpenDatabase::AutoIncrement guard(&app->database);
            EXPECT_TRUE(SetNextReceiptNumber(app->database.GetDatabase(), 10001));
        }
        execute("insert into members (id, fname) values (70, 'Before')");
        issueReceipts(10001, 10003);
        const QString backup = DoBackup(false);
        execute("update members set fname='After' where id=70");
        issueReceipts(10004, 10005);
        return backup;
    }

    qint64 nextReceiptNumber()
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        return NextReceiptNumber(app->database.GetDatabase());
    }

    bool numberingUnset()
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        return ReceiptNumberingUnset(app->database.GetDatabase()).value_or(false);
    }

    void issueReceipts(int from, int to)
    {
        IssueReceipts([this](const QString& sql) { execute(sql); }, from, to);
    }

    static QByteArray bytes(const QString& path)
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    static void write(const QString& path, const QByteArray& content)
    {
        QFile::remove(path);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

    // A backup with member 70 as 'Before', who is 'After' in the data in use.
    QString backupBeforeAChange()
    {
        execute("insert into members (id, fname) values (70, 'Before')");
        const QString backup = DoBackup(false);
        execute("update members set fname='After' where id=70");
        return backup;
    }

    static QString backupText(const char* key) { return Translate("Backup", key); }
    // The backup's date and time as a question names it.
    static QString momentOf(const QString& backup)
    {
        const QString listed = CBackupsDlg::BackupListText(QFileInfo(backup).fileName());
        return IsolateLeftToRight(listed.section(u' ', 0, 0)) + QChar(0x00A0)
            + IsolateLeftToRight(listed.section(u' ', 1, 1));
    }
    static QString question(const QString& why, const QString& ask) { return drawnWords(why + u' ' + ask); }

    QString folder;
    QString file;
};

// Eight megabytes of pictures make a copy long enough to be watched.
TEST_P(RestoreJourney, TheWindowShowsTheRestoreGoingOnAndStaysUntilItEnds)
{
    execute("insert into members (id, fname) values (70, 'Before')");
    execute("create table pictures (body blob); insert into pictures select randomblob(8000) from (with recursive "
            "n(i) as (select 1 union all select i+1 from n where i < 1000) select i from n)");
    const QString backup = DoBackup(false);
    ASSERT_FALSE(backup.isEmpty());
    execute("update members set fname='After' where id=70");
    QThread::sleep(1); // backups are named by the second

    struct Drawn {
        bool barShown;
        QString caption; // the words beside the bar, as shown
        QList<int> enabled; // of the buttons and the list that could start something or close
        int value;
        int maximum;
    };
    QList<Drawn> drawn;
    int ticks = 0; // of a timer of this thread while the restore ran
    bool closedMidway = false;
    QStringList balloonsMidway;
    const QList<ShownBox> shown = answerEachBox({}, [&] {
        restoreThroughTheWindow(backup, [&](CBackupsDlg& shownWindow) {
            CBackupsDlg* window = &shownWindow;
            auto* bar = window->findChild<QProgressBar*>("backupProgress");
            ASSERT_NE(bar, nullptr);
            auto* tick = new QTimer(window);
            QObject::connect(tick, &QTimer::timeout, [&ticks, bar] {
                if (bar->isVisible())
                    ++ticks;
            });
            QObject::connect(bar, &QProgressBar::valueChanged, window, [&, window, bar, tick] {
                QList<int> enabled;
                for (const int id : {CBackupsDlg::ChooseFolder, CBackupsDlg::List, CBackupsDlg::Restore,
                         CBackupsDlg::BackupNow, CBackupsDlg::Delete, CBackupsDlg::Close})
                    if (window->IsDlgItemEnabled(id))
                        enabled << id;
                auto* caption = window->findChild<QLabel*>("progressCaption");
                drawn << Drawn {bar->isVisible(), caption && caption->isVisible() ? caption->text() : QString(),
                    enabled, bar->value(), bar->maximum()};
                if (closedMidway || !bar->isVisible())
                    return;
                tick->start(0);
                // Esc and the window's close box, as an impatient user tries them.
                closedMidway = true;
                QTest::keyClick(window, Qt::Key_Escape);
                window->close();
                for (QWidget* widget : QApplication::allWidgets())
                    if (auto* balloon = qobject_cast<CBalloonHelp*>(widget);
                        balloon && balloon->isVisible() && balloon->parentWidget() == window)
                        balloonsMidway << balloon->content();
            });
        });
    });

    ASSERT_GE(drawn.size(), 3);
    for (const Drawn& step : drawn) {
        EXPECT_TRUE(step.barShown);
        EXPECT_EQ(step.caption, backupText("RESTORE_UNDER_WAY"));
        EXPECT_EQ(step.enabled, QList<int>()) << "nothing can be started or closed meanwhile";
    }
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const Drawn& step) {
        return step.maximum > 1500 && step.value > 0 && step.value < step.maximum;
    })) << "the copy is seen on its way";
    EXPECT_GT(ticks, 0) << "the window's own events were served during the restore";
    EXPECT_TRUE(closedMidway);
    EXPECT_EQ(balloonsMidway, QStringList {backupText("RESTORE_RUNNING")}) << "told once, for Esc and the close box";
    ASSERT_EQ(shown.size(), 2);
    const QString done = backupText("RESTORE_DONE");
    EXPECT_TRUE(
        shown.back().words.startsWith(done.section("%1", 0, 0)) && shown.back().words.endsWith(done.section("%1", 1)))
        << "the restore ran to its end, with the window open: " << shown.back().words.toStdString();

    EXPECT_EQ(scalar("select count(*) from members where fname='Before'"), 1);
    SQLite::Database restored;
    ASSERT_EQ(restored.Open(file, SQLite::Database::OpenMode::ReadOnly), 0);
    std::optional<QString> check;
    restored.QueryScalar("pragma integrity_check", check);
    EXPECT_EQ(check.value_or(""), "ok");
}

// Every place that keeps the receipt numbers is damaged: the question says
// where the true number is found and offers none; a blank, 0 or a number
// below one already given is refused with the reason and asked again; the
// number typed is the one the numbering follows, and the box after says so.
TEST_P(RestoreJourney, WhenNoReceiptNumberCanBeReadTheLastOneHandedOutIsAskedAndFollowed)
{
    // A new office backs up before its first receipt, then goes on from its
    // paper receipt book.
    const QString withoutReceipts = DoBackup(false);
    ASSERT_FALSE(withoutReceipts.isEmpty());
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        ASSERT_TRUE(SetNextReceiptNumber(app->database.GetDatabase(), 10001));
    }
    issueReceipts(10001, 10003);
    QThread::sleep(1);
    const QString later = DoBackup(false);
    ASSERT_FALSE(later.isEmpty());
    issueReceipts(10004, 10005);
    for (const char* part : {"sqlite_sequence", "receipts", "sqlite_autoindex_receipts_1", "credits"})
        testsupport::DamageLastPageOf(file, part);
    const QByteArray damaged = bytes(file);
    const QByteArray laterBackup = bytes(later);

    const QString asked
        = question(backupText("RESTORE_RECEIPTS_UNREAD"), backupText("RESTORE_RECEIPTS_ASK_KEPT").arg(10003));
    const QString refused = backupText("RESTORE_RECEIPT_NUMBER_REFUSED");
    const struct {
        const char* ground;
        bool receiptsInABackup;
        QStringList typed;
        QStringList boxes; // after the two questions before the restore
        qint64 next;
    } cases[] = {
        {"a blank, 0 and a number below the backups' are asked again", true, {"", "0", "12", "10005"},
            {asked, refused, asked, refused, asked, backupText("RESTORE_RECEIPT_NUMBER_BELOW_KEPT").arg(10003), asked,
                "done", backupText("RESTORE_RECEIPTS_UNREAD_NEXT").arg(10006)},
            10006},
        // The question names the backups' highest number as the lowest it takes.
        {"the backups' highest number itself is taken", true, {"10002", "10003"},
            {asked, backupText("RESTORE_RECEIPT_NUMBER_BELOW_KEPT").arg(10003), asked, "done",
                backupText("RESTORE_RECEIPTS_UNREAD_NEXT").arg(10004)},
            10004},
        {"closed without a number", true, {}, {asked, "done", backupText("RESTORE_RECEIPTS_NOT_TYPED")}, 10004},
        {"no backup holds a receipt", false, {"10005"},
            {question(backupText("RESTORE_RECEIPTS_UNREAD"), backupText("RESTORE_RECEIPTS_ASK")), "done",
                backupText("RESTORE_RECEIPTS_UNREAD_NEXT").arg(10006)},
            10006},
        // Where none is known 0 is offered: a refusal asking for 1 or more
        // would have an office that handed out none see its first receipt
        // numbered 2.
        {"no backup holds a receipt: a blank is asked again, offering 0", false, {"", "0"},
            {question(backupText("RESTORE_RECEIPTS_UNREAD"), backupText("RESTORE_RECEIPTS_ASK")),
                backupText("RESTORE_RECEIPT_NUMBER_NOT_WHOLE"),
                question(backupText("RESTORE_RECEIPTS_UNREAD"), backupText("RESTORE_RECEIPTS_ASK")), "done",
                backupText("RESTORE_RECEIPTS_UNREAD_NEXT").arg(1)},
            1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ground);
        write(file, damaged);
        if (c.receiptsInABackup)
            write(later, laterBackup);
        else
            QFile::remove(later);
        const QList<ShownBox> shown = answerEachBox(c.typed, [&] { restoreThroughTheWindow(withoutReceipts); });
        ASSERT_EQ(shown.size(), c.boxes.size() + 1) << "the two questions, then each box but the last line";
        for (qsizetype i = 0; i < c.boxes.size(); ++i) {
            const ShownBox& box = shown[i + 2];
            if (c.boxes[i] == "done") {
                // The box that says the restore is done ends with the numbering.
                EXPECT_TRUE(box.words.endsWith(u'\n' + c.boxes[i + 1])) << box.words.toStdString();
                break;
            }
            EXPECT_EQ(box, (ShownBox {c.boxes[i], QString()})) << "box " << i;
        }
        EXPECT_EQ(nextReceiptNumber(), c.next);
        EXPECT_EQ(numberingUnset(), c.typed.isEmpty()) << "no receipt is numbered until the number is set";
        // The safety copies of the earlier cases stay out of this one's way.
        for (const QString& name : QDir(folder).entryList({"*.damaged"}, QDir::Files))
            QFile::remove(QDir(folder).filePath(name));
    }
}

// Another program (a backup or antivirus program) takes hold of the copy of
// the replaced data before its numbers are read: the question says so,
// after a short wait, and does not call the copy damaged.
TEST_P(RestoreJourney, ACopyHeldByAnotherProgramIsToldAsHeldNotDamaged)
{
    const testsupport::ScopedSeam patience(ReceiptNumbersPatienceMs, 300);
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        ASSERT_TRUE(SetNextReceiptNumber(app->database.GetDatabase(), 10001));
    }
    issueReceipts(10001, 10003);
    const QString backup = DoBackup(false);
    ASSERT_FALSE(backup.isEmpty());
    issueReceipts(10004, 10005);
    QThread::sleep(1); // backups are named by the second

    // The copy over the data file comes after the copy of the replaced data
    // is made and before its numbers are read.
    std::optional<HeldDataFile> holder;
    const auto holdTheFreshCopy = [&] {
        const QStringList made = QDir(folder).entryList({"*.dat"}, QDir::Files, QDir::Name);
        if (holder || made.size() != 2)
            return false;
        // The other program is started from the test's own thread.
        const auto hold = [&] { holder.emplace(QDir(folder).filePath(made.last())); };
        if (QThread::currentThread() == qApp->thread())
            hold();
        else
            QMetaObject::invokeMethod(qApp, hold, Qt::BlockingQueuedConnection);
        return false;
    };
    const testsupport::ScopedSeam writes(UserFile::WriteFails, holdTheFreshCopy);
    const QList<ShownBox> shown = answerEachBox({"10005"}, [&] { restoreThroughTheWindow(backup); });
    ASSERT_TRUE(holder && holder->ok());
    holder->release();

    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[1],
        (ShownBox {question(backupText("RESTORE_RECEIPTS_HELD"), backupText("RESTORE_RECEIPTS_ASK_KEPT").arg(10003)),
            QString()}));
    EXPECT_TRUE(shown[2].words.endsWith(u'\n' + backupText("RESTORE_RECEIPTS_UNREAD_NEXT").arg(10006)))
        << shown[2].words.toStdString();
    EXPECT_EQ(nextReceiptNumber(), 10006);
}

// The data file deleted from outside while the program runs: the backup is
// put in its place, with nothing to keep a copy of, and the box says so; no
// box says the file is missing. No file tells which receipts were handed out
// since, so the last one is asked.
TEST_P(RestoreJourney, ABackupTakesThePlaceOfAFileDeletedFromOutside)
{
    const QString backup = backupBetweenReceipts();
    ASSERT_FALSE(backup.isEmpty());
    const ToldInBoxes told;
    ASSERT_TRUE(QFile::remove(file));

    const QList<ShownBox> shown = answerEachBox({"10005"}, [&] { restoreThroughTheWindow(backup); });
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].words, backupText("RESTORE_INTO_GONE_PROMPT").arg(momentOf(backup)).arg(IsolatedPath(file)));
    EXPECT_EQ(shown[1],
        (ShownBox {question(backupText("RESTORE_RECEIPTS_FILE_GONE"), backupText("RESTORE_RECEIPTS_ASK_KEPT").arg(10003)),
            QString()}));
    const QString done = backupText("RESTORE_DONE_FILE_WAS_GONE");
    EXPECT_TRUE(shown[2].words.startsWith(done.section("%1", 0, 0))) << shown[2].words.toStdString();
    EXPECT_TRUE(shown[2].words.contains(QDir::toNativeSeparators(file))) << "the file is named";
    EXPECT_TRUE(shown[2].words.endsWith(u'\n' + backupText("RESTORE_RECEIPTS_UNREAD_NEXT").arg(10006)));
    EXPECT_EQ(told.words, QStringList()) << "nothing said the file was missing";

    EXPECT_EQ(scalar("select count(*) from members where id=70 and fname='Before'"), 1);
    EXPECT_EQ(nextReceiptNumber(), 10006);
    EXPECT_FALSE(numberingUnset());
    EXPECT_EQ(QDir(folder).entryList({"*.dat"}, QDir::Files).size(), 1) << "no copy of a file that was not there";
    EXPECT_FALSE(QFile::exists(file + ".restoring"));
}

// The whole folder of the data file gone (deleted, or on a disk that is not
// connected): the office is asked before the folder is made again, and the
// backup is put there only with Yes; a folder that cannot be made is told.
// Nothing says the file is missing meanwhile. In both languages: the
// question is new to both.
class RestoreIntoAFolderMadeAgainJourney : public RestoreJourney { };

TEST_P(RestoreIntoAFolderMadeAgainJourney, AFileWhoseWholeFolderIsGoneIsRestoredIntoItMadeAgainWhenTheOfficeSaysSo)
{
    const QString office = data.file("office");
    const QString officeFile = office + "/Velmora2.dat";
    QDir().mkpath(office);
    // The office's file made as the start box's "Make a new file" makes a
    // file named on the command line: a start alone makes none.
    // Its start makes no automatic backup, as none is made on a new file.
    app->CloseSession();
    app->databasePathOverride = officeFile;
    delete app->OpenOrMakeDatabase();
    app->settings.Backup_Mode = 0;
    ASSERT_TRUE(app->SaveSettings());
    startProgramAgain(officeFile);
    app->settings.Backup_Folder_Path = folder;
    const QString backup = backupBetweenReceipts();
    ASSERT_FALSE(backup.isEmpty());
    const ToldInBoxes told;

    const QString makeFolder = backupText("RESTORE_MAKE_FOLDER_PROMPT").section("%2", 0, 0);
    const QString notMade = backupText("RESTORE_FOLDER_NOT_MADE").section("%1", 0, 0);
    const struct {
        const char* ground;
        bool yes;
        bool fileWhereTheFolderWas;
        int boxes;
    } cases[] = {
        {"answered No", false, false, 2},
        {"a file stands where the folder was", true, true, 3},
        {"answered Yes", true, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ground);
        ASSERT_TRUE(QDir(office).removeRecursively());
        if (c.fileWhereTheFolderWas)
            write(office, "not a folder");
        const QList<ShownBox> shown = answerEachBox(
            {"10005"}, [&] { restoreThroughTheWindow(backup); }, c.yes ? QString() : makeFolder);
        ASSERT_EQ(shown.size(), c.boxes);
        EXPECT_TRUE(shown[1].words.startsWith(makeFolder)) << shown[1].words.toStdString();
        EXPECT_TRUE(shown[1].words.contains(QDir::toNativeSeparators(office))) << "the folder is named";
        EXPECT_EQ(told.words, QStringList()) << "nothing said the file was missing";
        if (c.fileWhereTheFolderWas) {
            EXPECT_TRUE(shown[2].words.startsWith(notMade)) << shown[2].words.toStdString();
            EXPECT_TRUE(QFileInfo(office).isFile()) << "the file in the folder's place is left alone";
            QFile::remove(office);
        } else if (!c.yes) {
            EXPECT_FALSE(QFileInfo::exists(office)) << "no folder is made without a Yes";
        } else {
            EXPECT_EQ(shown[2].field, QString()) << "the last receipt number is asked, nothing offered";
            EXPECT_TRUE(shown[3].words.startsWith(backupText("RESTORE_DONE_FILE_WAS_GONE").section("%1", 0, 0)))
                << shown[3].words.toStdString();
            EXPECT_TRUE(shown[3].words.contains(QDir::toNativeSeparators(officeFile))) << "the file is named";
            EXPECT_TRUE(shown[3].words.endsWith(u'\n' + backupText("RESTORE_RECEIPTS_UNREAD_NEXT").arg(10006)));
        }
    }
    EXPECT_EQ(scalar("select count(*) from members where id=70 and fname='Before'"), 1);
    EXPECT_EQ(nextReceiptNumber(), 10006);
    EXPECT_FALSE(numberingUnset());
    EXPECT_FALSE(QFile::exists(officeFile + ".restoring"));
    EXPECT_EQ(QDir(folder).entryList({"*.dat"}, QDir::Files).size(), 1) << "no copy of a file that was not there";
    startProgramAgain(officeFile);
    EXPECT_EQ(told.words, QStringList()) << "a restore told in its window is not told again at the next start";
}

// Another program (a backup or antivirus program) holds the chosen backup:
// told as held, before any question and without a statement's wait (made
// long here), not as a damaged backup.
TEST_P(RestoreJourney, ABackupHeldByAnotherProgramIsToldAsHeldBeforeAnyQuestion)
{
    const testsupport::ScopedSeam statementWait(SQLite::Database::BusyTimeoutMs, 30000);
    const QString backup = backupBeforeAChange();
    ASSERT_FALSE(backup.isEmpty());
    HeldDataFile holder(backup);
    ASSERT_TRUE(holder.ok());

    QElapsedTimer waited;
    waited.start();
    const QList<ShownBox> shown = answerEachBox({}, [&] { restoreThroughTheWindow(backup); });
    EXPECT_LT(waited.elapsed(), SQLite::Database::BusyTimeoutMs / 2) << "the held backup was waited for as a statement waits";
    holder.release();

    EXPECT_EQ(shown, (QList<ShownBox> {{backupText("RESTORE_BACKUP_HELD"), QString()}}));
    EXPECT_EQ(scalar("select count(*) from members where id=70 and fname='After'"), 1);
    EXPECT_EQ(QDir(folder).entryList({"*.dat"}, QDir::Files).size(), 1) << "no copy was made";
}

// Another program takes hold of the data file partway through a restore:
// before the copy of the data in use is made, or just before the backup
// takes the file's place. The restore waits once, a short while, and says
// the file is held, as when it is held from the start; the data in use is
// as it was, and no half-restored copy is left beside it.
TEST_P(RestoreJourney, ALockTakenPartwayThroughARestoreIsToldAsHeld)
{
    const testsupport::ScopedSeam patience(SQLite::Database::BusyTimeoutMs, 1000);
    const QString backup = backupBeforeAChange();
    ASSERT_FALSE(backup.isEmpty());
    for (const char* step : {"backup checked", "copy made ready"}) {
        SCOPED_TRACE(step);
        std::optional<HeldDataFile> holder;
        const testsupport::ScopedSeam steps(
            RestoreStepPassed, std::function<void(const char*)>([&](const char* passed) {
                if (holder || std::strcmp(passed, step) != 0)
                    return;
                // The other program is started from the test's own thread.
                const auto hold = [&] { holder.emplace(file); };
                if (QThread::currentThread() == qApp->thread())
                    hold();
                else
                    QMetaObject::invokeMethod(qApp, hold, Qt::BlockingQueuedConnection);
            }));
        const QList<ShownBox> shown = answerEachBox({}, [&] { restoreThroughTheWindow(backup); });
        ASSERT_TRUE(holder && holder->ok()) << "the other program took the file";
        holder->release();
        SQLite::RenewLockPatience();

        ASSERT_EQ(shown.size(), 2) << "asked, then told";
        EXPECT_EQ(shown[1], (ShownBox {FileHeldText("NOT_RESTORED"), QString()}));
        EXPECT_EQ(scalar("select count(*) from members where id=70 and fname='After'"), 1);
        EXPECT_FALSE(QFile::exists(RestoringCopyPath(file)));
        EXPECT_EQ(app->writeRefusal(), CVelmo2App::WriteRefusal::None) << "a lock is no damage";
    }
}

// A restore that cannot tell which receipts were handed out after the backup
// asks for the last one; closed without a number, the numbering waits to be
// set, and the settings ask the very same question, with the highest number
// the file and its backups hold shown as the lowest they take, after the
// reason it is asked so long after the restore: the last receipt of the
// receipt book typed there is never handed out again. In both languages:
// the question's words are asserted.
class ReceiptNumberingAskedAfterRestoreJourney : public RestoreJourney { };

TEST_P(ReceiptNumberingAskedAfterRestoreJourney, SettingsAskForTheLastReceiptHandedOutAsTheRestoreDid)
{
    const QString backup = backupBetweenReceipts();
    ASSERT_FALSE(backup.isEmpty());
    ASSERT_TRUE(QFile::remove(file)); // deleted from outside: no file tells its numbers
    const QString ask
        = question(backupText("RESTORE_RECEIPTS_NOT_SET_BEFORE"), backupText("RESTORE_RECEIPTS_ASK_KEPT").arg(10003));

    const QList<ShownBox> restored = answerEachBox({}, [&] { restoreThroughTheWindow(backup); });
    ASSERT_EQ(restored.size(), 3);
    EXPECT_EQ(restored[0].words, backupText("RESTORE_INTO_GONE_PROMPT").arg(momentOf(backup)).arg(IsolatedPath(file)))
        << "no current data are said to be replaced";
    EXPECT_EQ(restored[1],
        (ShownBox {question(backupText("RESTORE_RECEIPTS_FILE_GONE"), backupText("RESTORE_RECEIPTS_ASK_KEPT").arg(10003)),
            QString()}));
    EXPECT_TRUE(restored[2].words.endsWith(u'\n' + backupText("RESTORE_RECEIPTS_NOT_TYPED"))) << restored[2].words.toStdString();
    EXPECT_TRUE(numberingUnset());

    const QList<ShownBox> set = answerEachBox({"10002", "10005"}, [&] {
        onDatabasePage([](CSettingsPageDb& page) { page.pressButton(CSettingsPageDb::ResetReceiptNumbering); });
    });
    const QList<ShownBox> expected {
        {ask, QString()}, // the restore's question, nothing offered
        {backupText("RESTORE_RECEIPT_NUMBER_BELOW_KEPT").arg(10003), QString()},
        {ask, QString()},
        {FormatC(Translate("Settings", "RECEIPTS_NUMBERING_CHANGED").toUtf8().constData(), 10006), QString()},
    };
    EXPECT_EQ(set, expected);
    EXPECT_EQ(nextReceiptNumber(), 10006) << "receipt 10005, handed out, is not given again";
    EXPECT_FALSE(numberingUnset());

    // Once set, the box offers the next number, and one at or below the
    // last used is refused.
    const QList<ShownBox> again = answerEachBox({"10005"}, [&] {
        onDatabasePage([](CSettingsPageDb& page) { page.pressButton(CSettingsPageDb::ResetReceiptNumbering); });
    });
    const QList<ShownBox> refused {
        {drawnWords(Translate("Settings", "INIT_RECEIPTS_NUMBERING")), "10006"},
        {Translate("Settings", "RECEIPTS_NUMBERING_NOT_CHANGED"), QString()},
    };
    EXPECT_EQ(again, refused);
    EXPECT_EQ(nextReceiptNumber(), 10006);
}

INSTANTIATE_TEST_SUITE_P(Hebrew, RestoreJourney, testing::Values(JourneyGround {true, true}), JourneyName);
INSTANTIATE_TEST_SUITE_P(BothLanguages, RestoreIntoAFolderMadeAgainJourney,
    testing::Values(JourneyGround {false, true}, JourneyGround {true, true}), JourneyName);
INSTANTIATE_TEST_SUITE_P(BothLanguages, ReceiptNumberingAskedAfterRestoreJourney,
    testing::Values(JourneyGround {false, true}, JourneyGround {true, true}), JourneyName);

} // namespace
