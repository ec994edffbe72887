// The office's file gone from its place (deleted, moved away, on a disk not
// connected), as the office meets it at the start: a new file made in its
// place knows none of the receipts the earlier file handed out, so the last
// one is asked, with the highest number the earlier file's backups show; a
// restore of one of those backups asks again, and every other backup of the
// earlier file stays listed after it. A file the program moved to another
// folder, once missing, finds its backups in the folder they were made in.
#include "Journey.h"

#include "AnswerEachBox.h"
#include "BoxesAsMet.h"
#include "ChooseBackup.h"
#include "IssuedReceipts.h"
#include "ScopedSeam.h"
#include "TypeAtEachPrompt.h"

#include "app/BackupFolder.h"
#include "app/BackupOrigin.h"
#include "bookkeeping/ReceiptNumberingUnset.h"
#include "core/DirectionalIsolate.h"
#include "platform/FormatC.h"
#include "receipts/ReceiptNumbering.h"
#include "shell/Backups.h"
#include "shell/CBackupsDlg.h"
#include "ui/BrowseForFolder.h"
#include "ui/CDoubleListBox.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>

#include <functional>
#include <memory>

namespace {

// What an action showed: its message boxes and its questions for a number.
struct Met {
    QList<MetBox> boxes;
    QList<ShownPrompt> prompts;
};

class EarlierFileBackupsJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        useTheProgramsBoxes();
        // The offices' files below are copies of this one: no automatic
        // backup of theirs joins the backups made here.
        app->settings.Backup_Mode = 0;
        ASSERT_TRUE(app->SaveSettings());
    }
    void TearDown() override
    {
        CVelmo2App::ShowMessageBox = [](QWidget*, const QString&, int) { return 1; };
        Profile::DeleteMachineValue(QStringLiteral("Database Folder"));
        JourneyTest::TearDown();
    }

    // The office's file in the folder, as the profile names it: receipts
    // 10001 to 10040 in a backup made in the folder's Backups, and 10041 to
    // 10050 handed out since (or, for an office that hands out none, only the
    // backup). The backup.
    QString officeIn(const QString& folder, bool handsOutReceipts = true)
    {
        const QString source = data.file("Velmora2.dat");
        startProgramAgain(QString(), [&] {
            QDir().mkpath(folder);
            ASSERT_TRUE(QFile::copy(source, fileIn(folder)));
            ASSERT_TRUE(Profile::WriteMachineString(QStringLiteral("Database Folder"), folder));
        });
        EXPECT_EQ(QDir::cleanPath(CurrentDatabasePath()), QDir::cleanPath(fileIn(folder)));
        if (!handsOutReceipts)
            return DoBackup(false);
        {
            AutoOpenDatabase::AutoIncrement guard(&app->database);
            EXPECT_TRUE(SetNextReceiptNumber(app->database.GetDatabase(), 10001));
        }
        issueReceipts(10001, 10040);
        const QString backup = DoBackup(false);
        EXPECT_FALSE(backup.isEmpty());
        issueReceipts(10041, 10050);
        return backup;
    }
    static QString fileIn(const QString& folder) { return QDir(folder).filePath(QStringLiteral("Velmora2.dat")); }

    void issueReceipts(int from, int to)
    {
        IssueReceipts([this](const QString& sql) { execute(sql); }, from, to);
    }
    // The number the next receipt of the file in use gets; 0 when refused.
    qint64 issueAReceipt()
    {
        static int payment = 900;
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        return IssueAReceiptFor(app->database.GetDatabase(), ++payment);
    }
    bool numberingUnset()
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        return ReceiptNumberingUnset(app->database.GetDatabase()).value_or(false);
    }

    // The boxes of an action met in turn: a question of two or more buttons
    // is answered by the next of `presses` (Enter once they run out), a
    // message is read and closed with Enter, and a question for a number
    // gets the next of `typed` (Esc once they run out).
    static Met meet(const std::function<void()>& action, const QList<int>& presses, const QStringList& typed)
    {
        Met met;
        auto left = std::make_shared<QList<int>>(presses);
        met.prompts = typeAtEachPrompt(typed, [&] {
            met.boxes = meetBoxes(action, [left](const MetBox& box) {
                return box.buttons.size() < 2 || left->isEmpty() ? pressEnter : left->takeFirst();
            });
        });
        return met;
    }

    // The file taken away before a start, and the start's question answered.
    // The program starts anew, knowing none of the settings the file held.
    Met startWithoutTheFile(const QString& file, const QList<int>& presses, const QStringList& typed)
    {
        const auto takeAway = [&] {
            ASSERT_TRUE(QFile::rename(file, file + ".aside"));
            Velmo2Settings fresh;
            fresh.LanguageFile = app->settings.LanguageFile;
            fresh.LanguageCode = app->settings.LanguageCode;
            app->settings = fresh;
        };
        return meet([&] { startProgramAgain(QString(), takeAway); }, presses, typed);
    }

    // The Backups window's list: each item's words, by the backup's path.
    static QHash<QString, QString> listed(CBackupsDlg& backups)
    {
        QHash<QString, QString> items;
        for (int item = 0; item < backups.list()->itemCount(); ++item)
            items.insert(
                QFileInfo(backups.list()->secondText(item)).absoluteFilePath(), backups.list()->firstText(item));
        return items;
    }

    static QString shown(const QString& path) { return IsolateLeftToRight(QDir::toNativeSeparators(path)); }
    static QString backupText(const char* key) { return Translate("Backup", key); }
    static QString globalText(const char* key) { return Translate("Global", key); }
    static QString earlierNote() { return QStringLiteral(" - ") + backupText("EARLIER_FILE_BACKUP_NOTE"); }
    // The question for the last receipt handed out, as drawn. A new file
    // made for a missing one knows the number only from the earlier file's
    // backups, and says so.
    static QString lastReceiptAsked(const char* why, qint64 highest)
    {
        const char* ask = qstrcmp(why, "RECEIPTS_NEW_FILE_UNKNOWN") == 0 ? "RESTORE_RECEIPTS_ASK_BACKUPS"
                                                                         : "RESTORE_RECEIPTS_ASK_KEPT";
        return drawnWords(backupText(why) + u'\n' + backupText(ask).arg(highest));
    }
    static QString numberingSet(qint64 next)
    {
        return FormatC(Translate("Settings", "RECEIPTS_NUMBERING_CHANGED").toUtf8().constData(), int(next));
    }
    static QString momentOf(const QString& backup)
    {
        const QString listedAs = CBackupsDlg::BackupListText(QFileInfo(backup).fileName());
        return IsolateLeftToRight(listedAs.section(u' ', 0, 0)) + QChar(0x00A0)
            + IsolateLeftToRight(listedAs.section(u' ', 1, 1));
    }

    static constexpr int lookForIt = 0;
    static constexpr int restoreIt = 1;
    static constexpr int makeNew = 2;
    static constexpr int yes = 0;
};

INSTANTIATE_TEST_SUITE_P(Languages, EarlierFileBackupsJourney,
    testing::Values(JourneyGround {true, true}, JourneyGround {false, false}), JourneyName);

} // namespace

// "Make a new file" in the missing file's place: the new file holds none of
// the receipts the earlier file handed out, so the last one is asked, with
// the highest number its backups show as the lowest taken, and the next
// receipt follows the number typed. Closed without a number, no receipt is
// numbered until the settings set it, where the same question is asked. An
// office that never handed out a receipt, whose backups show none, answers 0.
TEST_P(EarlierFileBackupsJourney, ANewFileInTheMissingFilesPlaceAsksForTheLastReceiptHandedOut)
{
    const QString asked = lastReceiptAsked("RECEIPTS_NEW_FILE_UNKNOWN", 10040);
    const struct {
        const char* what;
        bool receipts; // handed out by the earlier file
        QStringList typed;
        QStringList told; // after the question, the last in the box that says the file was made
        qint64 next; // 0: the receipt is refused
    } cases[] = {
        {"the last receipt handed out typed", true, {"10050"}, {numberingSet(10051)}, 10051},
        {"a number the backups show handed out is refused", true, {"10039", "10050"},
            {backupText("RESTORE_RECEIPT_NUMBER_BELOW_BACKUPS").arg(10040), numberingSet(10051)}, 10051},
        {"closed without a number", true, {}, {backupText("NEW_FILE_RECEIPTS_NOT_SET")}, 0},
        {"an office that never handed out a receipt answers 0", false, {"0"}, {numberingSet(1)}, 1},
        // Refused with words that offer 0, lest the office type 1 and see its
        // first receipt numbered 2.
        {"a blank or a word where none is known is asked again, offering 0", false, {"", "none", "0"},
            {backupText("RESTORE_RECEIPT_NUMBER_NOT_WHOLE"), backupText("RESTORE_RECEIPT_NUMBER_NOT_WHOLE"),
                numberingSet(1)},
            1},
    };
    int office = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = data.file(QString("office %1").arg(++office));
        const QString backup = officeIn(folder, c.receipts);
        const QString file = fileIn(folder);
        const Met met = startWithoutTheFile(file, {makeNew, yes}, c.typed);
        ASSERT_EQ(met.boxes.size(), 2 + c.told.size());
        EXPECT_EQ(met.boxes[0].text, globalText("DB_FILE_MISSING").arg(shown(file)));
        EXPECT_EQ(met.boxes[1].text, globalText("DB_MISSING_NEW_IN_PLACE_PROMPT").arg(shown(file)));
        for (qsizetype i = 0; i + 1 < c.told.size(); ++i)
            EXPECT_EQ(met.boxes[2 + i].text, c.told[i]);
        EXPECT_EQ(
            met.boxes.last().text, globalText("DB_NEW_FILE_MADE_IN_PLACE").arg(shown(file)) + u'\n' + c.told.last());
        ASSERT_EQ(met.prompts.size(), std::max<qsizetype>(c.typed.size(), 1));
        for (const ShownPrompt& prompt : met.prompts)
            EXPECT_EQ(prompt.words,
                c.receipts
                    ? asked
                    : drawnWords(backupText("RECEIPTS_NEW_FILE_UNKNOWN") + u'\n' + backupText("RESTORE_RECEIPTS_ASK")));
        ASSERT_FALSE(app->fileMissing());
        EXPECT_EQ(QDir::cleanPath(CurrentDatabasePath()), QDir::cleanPath(file));

        EXPECT_EQ(numberingUnset(), c.next == 0);
        EXPECT_EQ(issueAReceipt(), c.next) << "no number the earlier file handed out is given again";
        if (c.next == 0) {
            const QList<ShownBox> set = answerEachBox({"10050"}, [&] {
                onDatabasePage([](CSettingsPageDb& page) { page.pressButton(CSettingsPageDb::ResetReceiptNumbering); });
            });
            ASSERT_EQ(set.size(), 2);
            EXPECT_EQ(set[0], (ShownBox {lastReceiptAsked("RESTORE_RECEIPTS_NOT_SET_BEFORE", 10040), QString()}));
            EXPECT_EQ(issueAReceipt(), 10051);
        }
        openThrough(*main, CVelmo2Dlg::Backups, [&](Dialog& window) {
            const QHash<QString, QString> items = listed(static_cast<CBackupsDlg&>(window));
            ASSERT_EQ(items.size(), 1);
            EXPECT_TRUE(items.value(QFileInfo(backup).absoluteFilePath()).endsWith(earlierNote()));
        });
    }
}

// Two backups of the earlier file, and a new file made in its place that
// handed out a receipt: restoring either asks for the last receipt handed
// out (neither file knows all of them), and each restore leaves every other
// backup of the earlier file listed, marked as such.
TEST_P(EarlierFileBackupsJourney, RestoringAnEarlierFilesBackupAsksForTheLastReceiptAndKeepsTheOthersListed)
{
    const QString folder = data.file("office");
    const QString newer = officeIn(folder);
    const QString older = QFileInfo(newer).absolutePath() + "/2024_01_01_09_00_00 Velmora2.dat";
    ASSERT_TRUE(QFile::copy(newer, older));
    {
        SQLite::Database db;
        ASSERT_EQ(db.Open(older), 0);
        ASSERT_EQ(
            db.Execute("insert into members (id, fname, lname, deleted, dead) values (70, 'Older', '', 0, 0)"), 0);
    }
    const QString file = fileIn(folder);
    const Met made = startWithoutTheFile(file, {makeNew, yes}, {"10050"});
    ASSERT_EQ(made.boxes.size(), 3);
    ASSERT_EQ(issueAReceipt(), 10051);

    openThrough(*main, CVelmo2Dlg::Backups, [&](Dialog& window) {
        auto& backups = static_cast<CBackupsDlg&>(window);
        QHash<QString, QString> items = listed(backups);
        ASSERT_EQ(items.size(), 2);
        for (const QString& backup : {newer, older})
            EXPECT_TRUE(items.value(QFileInfo(backup).absoluteFilePath()).endsWith(earlierNote()));

        // Each asks with the highest number of the file it replaces (which
        // handed out receipt 10051) and its backups.
        const struct {
            const char* what;
            QString backup;
            const char* typed;
            qint64 next;
        } restores[] = {
            {"the newer backup", newer, "10051", 10052},
            {"then the older one", older, "10052", 10053},
        };
        for (const auto& r : restores) {
            SCOPED_TRACE(r.what);
            ChooseBackup(backups, r.backup);
            const Met met = meet([&] { backups.pressButton(CBackupsDlg::Restore); }, {yes}, {r.typed});
            ASSERT_EQ(met.boxes.size(), 2);
            EXPECT_EQ(met.boxes[0].text,
                backupText("RESTORE_EARLIER_FILE_PROMPT").arg(momentOf(r.backup)).arg(IsolatedPath(file)));
            EXPECT_TRUE(met.boxes[1].text.endsWith(u'\n' + backupText("RESTORE_RECEIPTS_UNREAD_NEXT").arg(r.next)))
                << met.boxes[1].text.toStdString();
            ASSERT_EQ(met.prompts.size(), 1);
            EXPECT_EQ(met.prompts[0].words, lastReceiptAsked("RESTORE_RECEIPTS_EARLIER_FILE", 10051));
            items = listed(backups);
            for (const QString& backup : {newer, older})
                EXPECT_TRUE(items.value(QFileInfo(backup).absoluteFilePath()).endsWith(earlierNote()))
                    << "still listed as the earlier file's: " << backup.toStdString();
        }
        EXPECT_EQ(listed(backups).size(), 4) << "with the copies of the data each restore replaced";
    });
    EXPECT_EQ(scalar("select count(*) from members where id=70 and fname='Older'"), 1) << "the older backup's data";
    EXPECT_EQ(scalar("select count(*) from receipts"), 40);
    EXPECT_EQ(issueAReceipt(), 10053);
    EXPECT_TRUE(DataFileMarksOf(file).madeInMissingFilesPlace);
}

// The new file made in the missing file's place, backed up since, later
// cannot be read at a start: the Backups window the office reaches still
// lists the earlier file's backups beside the new file's own, though the file
// tells neither now. Moved aside as the words say, the earlier file's backup
// is restored into its place, the last receipt handed out asked with the
// highest number any of them shows.
TEST_P(EarlierFileBackupsJourney, AnUnreadableFileMadeInTheMissingFilesPlaceStillListsTheEarlierFilesBackups)
{
    const QString folder = data.file("office");
    const QString earlier = officeIn(folder);
    const QString file = fileIn(folder);
    ASSERT_EQ(startWithoutTheFile(file, {makeNew, yes}, {"10050"}).boxes.size(), 3);
    ASSERT_EQ(issueAReceipt(), 10051);
    const QString backups = QFileInfo(earlier).absolutePath();
    const QStringList before = BackupFilesIn(backups);
    openThrough(*main, CVelmo2Dlg::Backups, [](Dialog& window) { window.pressButton(CBackupsDlg::BackupNow); });
    const QStringList after = BackupFilesIn(backups);
    ASSERT_EQ(after.size(), before.size() + 1);
    const QString ofTheNewFile = after.first();

    QLocalServer unreadable;
    const QString movedAside = file + ".new file";
    const QList<MetBox> started = meetBoxes(
        [&] {
            startProgramAgain(QString(), [&] {
                ASSERT_TRUE(QFile::rename(file, movedAside));
                ASSERT_TRUE(unreadable.listen(file));
            });
        },
        [](const MetBox&) { return pressEscape; });
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0].text, globalText("DB_FILE_UNREADABLE").arg(shown(file)));
    const QString unreadableAside = file + ".unreadable";
    openThrough(*main, CVelmo2Dlg::Backups, [&](Dialog& window) {
        auto& backups = static_cast<CBackupsDlg&>(window);
        const QHash<QString, QString> items = listed(backups);
        EXPECT_EQ(items.size(), 2);
        for (const QString& backup : {earlier, ofTheNewFile})
            EXPECT_TRUE(items.contains(QFileInfo(backup).absoluteFilePath())) << backup.toStdString();

        ASSERT_TRUE(QFile::rename(file, unreadableAside));
        ChooseBackup(backups, earlier);
        const Met met = meet([&] { backups.pressButton(CBackupsDlg::Restore); }, {yes}, {"10051"});
        ASSERT_EQ(met.prompts.size(), 1);
        EXPECT_EQ(met.prompts[0].words, lastReceiptAsked("RESTORE_RECEIPTS_FILE_GONE", 10051));
    });
    EXPECT_EQ(scalar("select count(*) from receipts"), 40) << "the earlier file's backup";
    EXPECT_EQ(issueAReceipt(), 10052);
    unreadable.close();
    QFile::remove(unreadableAside);
}

// The office moved its file to another folder with "change folder"; its
// backups stay where they were made (beside its old place), and later ones
// join them. The file then goes missing: the start's restore opens the
// Backups window on that folder and restores into the file's place, and a
// new file made in its place lists them all as the earlier file's and offers
// their highest receipt number. So with a backup made after the move, or none.
TEST_P(EarlierFileBackupsJourney, AMovedFileThatGoesMissingFindsItsBackupsWhereTheyWereMade)
{
    const struct {
        const char* what;
        bool backupAfterTheMove;
        bool restore; // else a new file is made
    } cases[] = {
        {"restored, no backup since the move", false, true},
        {"restored, a backup since the move", true, true},
        {"a new file, no backup since the move", false, false},
        {"a new file, a backup since the move", true, false},
    };
    int office = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = data.file(QString("office %1").arg(++office));
        const QString backups = folder + "/Backups";
        QStringList made {officeIn(folder)};
        const QString movedTo = data.file(QString("new disk %1").arg(office));
        QDir().mkpath(movedTo);
        {
            testsupport::ScopedSeam folderAnswer(
                BrowseForFolderAnswer, [&] { return std::optional<QString>(movedTo); });
            onDatabasePage([&](CSettingsPageDb& page) {
                Dialog::answerNextModal(IDYES); // moved
                page.pressButton(CSettingsPageDb::ChangeFolder);
                EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
            });
        }
        const QString file = fileIn(movedTo);
        ASSERT_EQ(QDir::cleanPath(CurrentDatabasePath()), QDir::cleanPath(file));
        qint64 highest = 10040;
        if (c.backupAfterTheMove) {
            const QStringList before = BackupFilesIn(backups);
            openThrough(*main, CVelmo2Dlg::Backups, [](Dialog& window) { window.pressButton(CBackupsDlg::BackupNow); });
            const QStringList after = BackupFilesIn(backups);
            ASSERT_EQ(after.size(), before.size() + 1) << "made beside the others";
            made << after.first();
            highest = 10050;
        }

        bool windowSeen = false;
        QTimer inTheWindow; // the Backups window the start's question opens
        inTheWindow.setInterval(0);
        QObject::connect(&inTheWindow, &QTimer::timeout, [&] {
            auto* window = qobject_cast<CBackupsDlg*>(QApplication::activeModalWidget());
            if (!window || !window->isVisible() || windowSeen)
                return;
            windowSeen = true;
            QTimer::singleShot(0, window, [&, window] {
                EXPECT_EQ(QDir::cleanPath(window->GetDlgItemText(CBackupsDlg::Folder)), QDir::cleanPath(backups));
                EXPECT_EQ(listed(*window).size(), made.size());
                ChooseBackup(*window, made.last());
                window->pressButton(CBackupsDlg::Restore);
                window->pressButton(CBackupsDlg::Close);
            });
        });
        inTheWindow.start();
        const Met met = startWithoutTheFile(file, {c.restore ? restoreIt : makeNew, yes}, {"10050"});
        inTheWindow.stop();
        ASSERT_FALSE(app->fileMissing());
        ASSERT_EQ(met.prompts.size(), 1);
        EXPECT_EQ(windowSeen, c.restore);
        if (c.restore) {
            EXPECT_EQ(met.prompts[0].words, lastReceiptAsked("RESTORE_RECEIPTS_FILE_GONE", highest));
            ASSERT_EQ(met.boxes.size(), 3);
            EXPECT_EQ(met.boxes[1].text,
                backupText("RESTORE_INTO_GONE_PROMPT").arg(momentOf(made.last())).arg(IsolatedPath(file)));
            EXPECT_EQ(scalar("select count(*) from receipts"), highest - 10000);
        } else {
            EXPECT_EQ(met.prompts[0].words, lastReceiptAsked("RECEIPTS_NEW_FILE_UNKNOWN", highest));
            EXPECT_EQ(scalar("select count(*) from receipts"), 0);
        }
        EXPECT_EQ(issueAReceipt(), 10051);
        EXPECT_EQ(QDir::cleanPath(GetBackupFolder()), QDir::cleanPath(backups)) << "its backups' folder still";
        openThrough(*main, CVelmo2Dlg::Backups, [&](Dialog& window) {
            const QHash<QString, QString> items = listed(static_cast<CBackupsDlg&>(window));
            EXPECT_EQ(items.size(), made.size());
            for (const QString& backup : made)
                EXPECT_EQ(items.value(QFileInfo(backup).absoluteFilePath()).endsWith(earlierNote()), !c.restore)
                    << backup.toStdString();
        });
    }
}
