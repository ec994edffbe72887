/*
 * Tests making, scheduling and restoring backups of the program's data file, and the window that
 * offers them. The schedule is checked as a plain table of dates, while the other tests run on the
 * application set up by the fixture, sharing its settings, its open database and its temporary
 * data folder. They write a marked row, back up or restore, and then read that row from the live
 * database or from a second connection opened on the copy. The window tests set the settings and
 * the backup folder first, then create the dialog, press its buttons and read the list, the
 * settings and the disk.
 */
#include "AppFixture.h"
#include "ScopedSeam.h"

#include "core/SQLiteDatabase.h"
#include "settings/Velmo2Settings.h"
#include "shell/Backups.h"
#include "ui/BrowseForFolder.h"
#include "shell/CBackupsDlg.h"
#include "shell/CVelmo2Dlg.h"
#include "platform/widgets/WindowPlacement.h"
#include "ui/CDoubleListBox.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTest>
#include <QThread>
#include <QToolTip>
#include <QHelpEvent>
#include <QScopeGuard>

namespace {

class BackupsTest : public AppFixture {
protected:
    // QDir matches the pattern without regard to case, and gives an empty list for a folder that
    // does not exist. Sorting by name lets two listings be compared directly.
    QStringList backups(const QString& folder) { return QDir(folder).entryList({"*.dat"}, QDir::Files, QDir::Name); }
    // Eight megabytes of pictures: a copy long enough to be watched.
    void fillWithPictures()
    {
        // The recursive query counts from 1 to 1000 and stores 8000 random bytes for each number,
        // 8,000,000 bytes in all.
        execute("create table pictures (body blob); insert into pictures select randomblob(8000) from (with recursive "
                "n(i) as (select 1 union all select i+1 from n where i < 1000) select i from n)");
    }
};

// A day the office does not open the program moves the backup to its next
// start: an office closed on the 1st still gets its monthly backup.
TEST(AutomaticBackupDueTest, Rules)
{
    // CivilDate takes day, month, year: these are 8 January and 1 February 2024.
    const CivilDate monday(8, 1, 2024), first(1, 2, 2024);
    const struct {
        // 1 is daily, 2 weekly and 3 monthly; 0 and 4 are never due, even when no backup was ever
        // made.
        int mode;
        // The day of the last backup as year-month-day. Empty text and text that is no date both
        // count as no backup yet, so the backup is due.
        const char* last;
        CivilDate today;
        bool due;
    } cases[] = {
        {0, "", monday, false},
        {4, "", monday, false},
        {2, "", monday, true}, // never made: at once, whatever the day
        {2, "2024-01-02", monday, false}, // six days
        {2, "2024-01-01", monday, true}, // a week, though not a Sunday
        {2, "2023-12-20", monday, true}, // the Sunday it was due on passed unopened
        {1, "2024-01-07", monday, true},
        {1, "2024-01-08", monday, false}, // not twice a day
        {3, "2024-01-15", first, false}, // the 1st alone is no reason
        {3, "2024-01-15", CivilDate(14, 2, 2024), false},
        {3, "2024-01-15", CivilDate(15, 2, 2024), true},
        {3, "2023-12-01", monday, true}, // closed on the 1st of January
        {3, "2024-01-31", CivilDate(29, 2, 2024), true}, // a month from the 31st ends with February
        {3, "2024-02-01", first, false},
        {3, "2031-05-01", monday, true}, // a date ahead of the clock puts nothing off
        {2, "not a date", monday, true},
    };
    // The row's values are printed on failure, since all rows share this one expectation.
    for (const auto& c : cases)
        EXPECT_EQ(AutomaticBackupDue(c.mode, c.last, c.today), c.due)
            << c.mode << " " << c.last << " " << c.today.year << "-" << int(c.today.month) << "-" << int(c.today.day);
}

TEST_F(BackupsTest, BackupCopiesTheFileInUseAndReopensTheConnection)
{
    execute("insert into members (id, fname) values (5, 'Kept')");
    const QString folder = data.file("Backups");
    // The connection is in use while DoBackup runs. The pointer taken from it is compared
    // afterwards, because code that holds it across a backup must find the same object, open
    // again.
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    SQLite::Database* db = app->database.GetDatabase();
    ASSERT_TRUE(db && db->IsOpen());
    const QString made = DoBackup(false);
    ASSERT_FALSE(made.isEmpty());
    EXPECT_TRUE(made.startsWith(folder)) << "beside the file in use, not the default location";
    EXPECT_EQ(app->database.GetDatabase(), db) << "the shared object survives";
    EXPECT_TRUE(db->IsOpen());
    SQLite::Database copy;
    // Open returns 0 on success. A separate Database object reads the copy, so the row cannot come
    // from the file in use.
    ASSERT_EQ(copy.Open(made), 0);
    // An empty optional turns a missing row into a failed comparison with "Kept" instead of a
    // crash.
    std::optional<QString> name;
    copy.QueryScalar("select fname from members where id=5", name);
    EXPECT_EQ(name.value_or(""), "Kept");
}

TEST_F(BackupsTest, FailedCopyLeavesNoBackup)
{
    // The data file is looked for in a folder that does not exist, so there is nothing to copy.
    // DoBackup reports this by an empty path, and its backup folder would be the one beside that
    // file.
    app->databasePathOverride = data.file("missing/none.dat");
    EXPECT_TRUE(DoBackup(false).isEmpty());
    EXPECT_TRUE(backups(data.file("missing/Backups")).isEmpty());
}

TEST_F(BackupsTest, RestoreBringsBackTheDataAfterASafetyBackup)
{
    execute("insert into members (id, fname) values (7, 'Before')");
    const QString first = DoBackup(false);
    ASSERT_FALSE(first.isEmpty());
    // The change comes after the first backup, so the two copies differ: "Before" is in the one
    // restored, "After" only in the live data and thus in the safety backup.
    execute("update members set fname='After' where id=7");
    QThread::sleep(1); // backups are named by the second
    QString safety;
    // RestoreBackup makes a backup of its own before replacing the data and hands its path back
    // through the second argument.
    EXPECT_EQ(RestoreBackup(first, &safety), RestoreResult::Restored);
    EXPECT_FALSE(safety.isEmpty());
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    std::optional<QString> name;
    app->database.GetDatabase()->QueryScalar("select fname from members where id=7", name);
    EXPECT_EQ(name.value_or(""), "Before");
    SQLite::Database saved;
    ASSERT_EQ(saved.Open(safety), 0);
    saved.QueryScalar("select fname from members where id=7", name);
    EXPECT_EQ(name.value_or(""), "After") << "the safety backup holds the data that was replaced";
}

TEST_F(BackupsTest, RestoreWithoutSafetyBackupChangesNothing)
{
    execute("insert into members (id, fname) values (8, 'Current')");
    const QString first = DoBackup(false);
    ASSERT_FALSE(first.isEmpty());
    // A backups folder that cannot be made: a file stands in its way.
    const QString kept = data.file("kept.dat");
    // The copy to restore is moved out of the Backups folder, which is deleted below.
    ASSERT_TRUE(QFile::copy(first, kept));
    // With no folder set, the backup goes beside the file in use, which is where the blocking file
    // is put. The directory must be gone first, or a file of the same name could not be created.
    app->settings.Backup_Folder_Path.clear();
    QDir(data.file("Backups")).removeRecursively();
    QFile blocker(data.file("Backups"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(RestoreBackup(kept), RestoreResult::SafetyBackupFailed);
    EXPECT_EQ(scalar("select count(*) from members where fname='Current'"), 1);
}

TEST_F(BackupsTest, RestoreOfAFileThatIsNoDatabaseChangesNothing)
{
    execute("insert into members (id, fname) values (9, 'Current')");
    const QString good = DoBackup(false);
    ASSERT_FALSE(good.isEmpty());
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // Real backup bytes give the truncated candidates a genuine SQLite header, so looking at the
    // start of the file is not enough to refuse them. An empty file is a case of its own: SQLite
    // opens it as an empty database without complaint.
    const QByteArray bytes = whole.readAll();
    const struct {
        const char* name;
        QByteArray content;
    } candidates[] = {
        {"notes.dat", "Members to call before the holidays\n"},
        {"cut.dat", bytes.left(bytes.size() / 2)},
        {"header-only.dat", bytes.left(100)},
        {"empty.dat", QByteArray()},
    };
    // Taken after the good backup, so one more file in the folder would make the lists differ.
    const QStringList before = backups(data.file("Backups"));
    for (const auto& candidate : candidates) {
        SCOPED_TRACE(candidate.name);
        QFile file(data.file(candidate.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(candidate.content);
        // Closing writes out the buffered bytes before the restore reads the file.
        file.close();
        EXPECT_EQ(RestoreBackup(file.fileName()), RestoreResult::NotDatabase);
        EXPECT_EQ(scalar("select count(*) from members where fname='Current'"), 1);
        EXPECT_EQ(backups(data.file("Backups")), before) << "not even a safety backup is made";
    }
}

// A copy whose index misses rows passes quick_check; restored, the rows it
// misses would vanish from every list that searches by the index.
TEST_F(BackupsTest, RestoreOfACopyWhoseIndexMissesRowsChangesNothing)
{
    execute("insert into members (id, fname) values (10, 'Current'), (11, 'Other')");
    const QString good = DoBackup(false);
    ASSERT_FALSE(good.isEmpty());
    const QString torn = data.file("torn.dat");
    ASSERT_TRUE(QFile::copy(good, torn));
    {
        // The block closes this connection before RestoreBackup reads the file.
        SQLite::Database copy;
        ASSERT_EQ(copy.Open(torn), 0);
        // The index is first built only for ids below zero, so rows 10 and 11 are not in it. Its
        // stored definition is then rewritten without the condition, and it now claims to cover
        // the whole table. SQLite refuses an update of sqlite_master unless writable_schema is on.
        ASSERT_EQ(copy.Execute("create index torn_names on members (fname) where id < 0;"
                               "pragma writable_schema=ON;"
                               "update sqlite_master set sql='CREATE INDEX torn_names ON members (fname)' "
                               "where name='torn_names'"),
            0);
    }
    // The torn copy still says "Current" for row 10, so finding the new name afterwards proves
    // that the live data was not replaced.
    execute("update members set fname='Changed since' where id=10");
    EXPECT_EQ(RestoreBackup(torn), RestoreResult::NotDatabase);
    EXPECT_EQ(scalar("select count(*) from members where fname='Changed since'"), 1);
}

TEST_F(BackupsTest, OlderBackupFolderValueMovesIntoTheSettings)
{
    const QString older = data.file("older");
    QDir().mkpath(older);
    // The value is stored with a closing slash. GetBackupFolder returns it without one, while the
    // settings keep it as written.
    Profile::WriteMachineString("Backup Folder", older + "/");
    EXPECT_EQ(GetBackupFolder(), older);
    EXPECT_EQ(app->settings.Backup_Folder_Path, older + "/");
    // The old value is removed once moved, so the second call below can only be answered from the
    // settings.
    EXPECT_FALSE(Profile::contains(Profile::Scope::Machine, "Backup Folder"));
    EXPECT_EQ(GetBackupFolder(), older) << "the choice is kept";
}

TEST_F(BackupsTest, WindowListsNewestFirstAndStoresTheMode)
{
    const QString folder = data.file("list");
    QDir().mkpath(folder);
    app->settings.Backup_Folder_Path = folder;
    // Empty files are enough, since the list takes the dates from the names: 2024_03_15_09_30_00
    // becomes 2024-03-15 09:30:00. A name that holds no date shows zeros, and readme.txt is left
    // out.
    for (const char* name : {"2024_03_15_09_30_00.dat", "2025_01_02_03_04_05.dat", "notes.DAT", "readme.txt"})
        QFile(folder + "/" + name).open(QIODevice::WriteOnly);
    app->settings.Backup_Mode = 2;
    CBackupsDlg dialog;
    // The settings are given before Create, which already fills the list and checks the button for
    // the stored mode.
    dialog.settings = &app->settings;
    dialog.Create();
    CDoubleListBox* list = dialog.list();
    ASSERT_EQ(list->itemCount(), 3);
    // Each from before backups named their data file, and marked so.
    const QString unnamed = " - " + Translate("Backup", "UNNAMED_BACKUP_NOTE");
    EXPECT_EQ(list->firstText(0), "0000-00-00 00:00:00" + unnamed) << "notes.DAT sorts last by name, first reversed";
    EXPECT_EQ(list->firstText(1), "2025-01-02 03:04:05" + unnamed);
    EXPECT_EQ(list->firstText(2), "2024-03-15 09:30:00" + unnamed);
    // Restore needs a chosen row, and none is chosen at the start.
    EXPECT_FALSE(dialog.IsDlgItemEnabled(CBackupsDlg::Restore));
    list->SetCurSel(1);
    EXPECT_TRUE(dialog.IsDlgItemEnabled(CBackupsDlg::Restore));
    EXPECT_TRUE(dialog.IsDlgButtonChecked(CBackupsDlg::Weekly));

    // Moving the choice from one button to the other takes both calls. The new mode is read from
    // the settings after Close, going from 2 to 3.
    dialog.CheckDlgButton(CBackupsDlg::Weekly, BST_UNCHECKED);
    dialog.CheckDlgButton(CBackupsDlg::Monthly, BST_CHECKED);
    dialog.pressButton(CBackupsDlg::Close);
    EXPECT_EQ(app->settings.Backup_Mode, 3);

    const QString chosen = data.file("chosen");
    QDir().mkpath(chosen);
    {
        // For this block the folder question is answered by the lambda, so no picker waits for a
        // user.
        testsupport::ScopedSeam folderAnswer(BrowseForFolderAnswer, [&] { return std::optional<QString>(chosen); });
        dialog.pressButton(CBackupsDlg::ChooseFolder);
    }
    EXPECT_EQ(app->settings.Backup_Folder_Path, chosen);
    EXPECT_EQ(dialog.GetDlgItemText(CBackupsDlg::Folder), chosen);
    EXPECT_EQ(list->itemCount(), 0);
    app->settings.Backup_Folder_Path = folder;

    // The answer is set before Delete is pressed, because the question is modal and would
    // otherwise hold up the test.
    Dialog::answerNextModal(IDYES);
    CBackupsDlg again;
    again.settings = &app->settings;
    again.Create();
    // Row 2 is the oldest dated file, after notes.DAT and the one from 2025.
    again.list()->SetCurSel(2);
    again.pressButton(CBackupsDlg::Delete);
    EXPECT_FALSE(QFile::exists(folder + "/2024_03_15_09_30_00.dat"));
    EXPECT_EQ(again.list()->itemCount(), 2);
}

// A backup's path is shown whole: the window opens wide enough for it where
// the screen has room; where it has not, the path is shortened in its middle,
// keeping the folder's start and the file's name, and the whole of it is
// told when the mouse rests on it. In both languages, whatever the length of
// the temporary folder the paths start with.
TEST_F(BackupsTest, ABackupsPathIsShownWholeWhereTheScreenHasRoomAndShortenedInItsMiddleWhereNot)
{
    // English has to come first: nothing in the loop switches back after useHebrew.
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        // Each level adds 40 characters, so the folders grow by 80 and by 480. Which case a path
        // falls into is decided below by its measured width, not by its depth.
        for (int depth : {2, 12}) {
            QString folder = data.file(QStringLiteral("office%1").arg(depth));
            for (int i = 0; i < depth; ++i)
                folder += QStringLiteral("/Backups of the Ohel Yaakov congregation");
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString name = QStringLiteral("2025_01_02_03_04_05 Velmora2.dat");
            QFile(folder + "/" + name).open(QIODevice::WriteOnly);
            app->settings.Backup_Folder_Path = folder;
            auto window = std::make_unique<CVelmo2Dlg>();
            app->setMainWindow(window.get());
            // Locals are destroyed in reverse order: the dialog, then this guard, then the window.
            // The application thus lets go of the window before it is deleted, also when an ASSERT
            // or continue leaves early.
            const auto forgetWindow = qScopeGuard([&] { app->setMainWindow(nullptr); });
            window->Create();
            window->show();
            CBackupsDlg dialog(window.get());
            dialog.settings = &app->settings;
            dialog.Create();
            dialog.show();
            CDoubleListBox* list = dialog.list();
            ASSERT_EQ(list->itemCount(), 1);
            const QString path = folder + "/" + name;
            const QString shown = list->shownText(0, 1);
            const int room = list->itemsArea().width() - 4;
            EXPECT_LE(QFontMetrics(list->font()).horizontalAdvance(shown), room) << shown.toStdString();
            const QRect screen = FreeScreenArea(&dialog);
            // the window's frame and the list's border take less than 200 pixels
            const int pathWidth = QFontMetrics(list->font()).horizontalAdvance(path);
            // On a screen 1920 pixels wide, a path up to 1720 must be shown whole and one above
            // 1920 must be shortened; widths from 1721 to 1920 are skipped.
            if (pathWidth > screen.width() - 200 && pathWidth <= screen.width())
                continue; // a temporary folder of an unusual length: neither case is sure
            if (pathWidth <= screen.width() - 200) {
                EXPECT_EQ(shown, path) << "room on the screen, " << hebrew;
                EXPECT_TRUE(screen.contains(dialog.frameGeometry())) << hebrew;
            } else {
                EXPECT_EQ(dialog.width(), screen.width()) << "as wide as the screen allows, " << hebrew;
                // 0x2026 is the ellipsis character that stands for the part left out.
                EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
                EXPECT_TRUE(shown.endsWith(name)) << shown.toStdString();
                EXPECT_TRUE(shown.startsWith(data.file(QStringLiteral("office%1").arg(depth)).left(8)))
                    << shown.toStdString();
                // The middle of the first row. The help event is sent straight to the list, so the
                // test needs neither a real mouse nor the usual delay.
                const QPoint over(list->itemsArea().center().x(), list->itemsArea().top() + list->itemHeight() / 2);
                QHelpEvent tip(QEvent::ToolTip, over, list->mapToGlobal(over));
                QCoreApplication::sendEvent(list, &tip);
                EXPECT_TRUE(QToolTip::isVisible()) << hebrew;
                EXPECT_TRUE(QToolTip::text().contains(path)) << QToolTip::text().toStdString();
                // The tip is dismissed so that it does not stand in for the one the next round
                // expects.
                QToolTip::hideText();
            }
        }
    }
}

TEST_F(BackupsTest, BackupNowShowsHowFarTheCopyHasComeWithItsButtonsResting)
{
    fillWithPictures();
    const QString folder = data.file("Backups");
    app->settings.Backup_Folder_Path = folder;
    QDir().mkpath(folder);
    CBackupsDlg dialog;
    dialog.settings = &app->settings;
    dialog.Create();
    auto* bar = dialog.findChild<QProgressBar*>("backupProgress");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    struct Drawn {
        bool barShown;
        bool backupNowEnabled;
        int value;
        int maximum;
    };
    QList<Drawn> drawn;
    // The state is recorded from inside the copy, each time the bar moves. Once pressButton
    // returns, the copy is over and the bar is hidden again.
    QObject::connect(bar, &QProgressBar::valueChanged, [&] {
        drawn << Drawn {bar->isVisible(), dialog.IsDlgItemEnabled(CBackupsDlg::BackupNow), bar->value(), bar->maximum()};
    });
    dialog.pressButton(CBackupsDlg::BackupNow);
    // Without this, the loop below would pass on an empty list, and a single jump would count as
    // progress.
    ASSERT_GE(drawn.size(), 2);
    for (const Drawn& step : drawn) {
        EXPECT_TRUE(step.barShown);
        EXPECT_FALSE(step.backupNowEnabled) << "no second copy is started meanwhile";
    }
    // The bar must reach its end at some step, and on a scale finer than 1500, so one counting
    // only to 100 would fail.
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
        [](const Drawn& step) { return step.maximum > 1500 && step.value == step.maximum; }));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(dialog.IsDlgItemEnabled(CBackupsDlg::BackupNow));
    EXPECT_EQ(backups(folder).size(), 1);
    EXPECT_EQ(dialog.list()->itemCount(), 1);
}

// The bar that shows how far the copy has come has its place kept: while it
// shows, the list and the buttons stay where they stood, none over another.
TEST_F(BackupsTest, NothingMovesWhileTheBackupRuns)
{
    useHebrew();
    fillWithPictures();
    const QString folder = data.file("Backups");
    app->settings.Backup_Folder_Path = folder;
    QDir().mkpath(folder);
    CBackupsDlg dialog;
    dialog.settings = &app->settings;
    dialog.Create();
    dialog.show();
    // Positions are measured once the window is really on the screen, so that the first layout is
    // not taken for a movement.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const int controls[] = {CBackupsDlg::List, CBackupsDlg::Restore, CBackupsDlg::BackupNow, CBackupsDlg::Delete,
        CBackupsDlg::Automatic, CBackupsDlg::Close};
    // Places are taken relative to the dialog, so controls inside different parents can be
    // compared with each other and with the bar.
    const auto places = [&] {
        QList<QRect> rects;
        for (const int id : controls)
            rects << QRect(dialog.item(id)->mapTo(&dialog, QPoint(0, 0)), dialog.item(id)->size());
        return rects;
    };
    const QList<QRect> before = places();
    auto* bar = dialog.findChild<QProgressBar*>("backupProgress");
    ASSERT_NE(bar, nullptr);
    QList<QList<QRect>> during;
    QObject::connect(bar, &QProgressBar::valueChanged, [&] {
        // A change of value while the bar is hidden says nothing about the layout during the copy,
        // so it is not recorded.
        if (bar->isVisible())
            during << places();
    });
    dialog.pressButton(CBackupsDlg::BackupNow);
    ASSERT_GE(during.size(), 2);
    for (const QList<QRect>& step : during)
        EXPECT_EQ(step, before);
    // The bar is hidden by now but keeps its geometry, so its place can still be compared with the
    // controls. Rectangles that only touch do not intersect.
    const QRect barPlace(bar->mapTo(&dialog, QPoint(0, 0)), bar->size());
    for (const QRect& control : before)
        EXPECT_FALSE(control.intersects(barPlace)) << control.x() << "," << control.y();
    EXPECT_EQ(places(), before) << "after the copy";
}

} // namespace
