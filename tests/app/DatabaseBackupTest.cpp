// Backups taken while another copy of the program commits: every copy is one
// moment of the file, whole by the integrity check, never a torn mix. A
// backup, like the page check beside it, reads a large file in memory that
// does not grow with it.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/BackgroundFileCheck.h"
#include "app/CVelmo2App.h"
#include "app/DatabaseBackup.h"
#include "app/DatabaseFileCheck.h"
#include "ScopedSeam.h"
#include "core/LockPatience.h"
#include "core/SQLiteDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QString>
#include <QTest>

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace {

constexpr int kRowsPerCommit = 40;

int count(SQLite::Database& db, const QString& sql)
{
    std::optional<QString> value;
    db.QueryScalar(sql, value);
    return value.value_or(QStringLiteral("-1")).toInt();
}

// Another copy of the program on the same file, saving once each time it is
// asked to while the test's copy goes on: each save rewrites pages all over
// the file (table, index and overflow). One save at a time, so that however
// slow the machine, a save never keeps the file from the copy for long.
class SavingCopy {
public:
    explicit SavingCopy(const QString& path) : thread_([this, path] { run(path); }) { }
    ~SavingCopy()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    // Waits for the save asked before to end, then asks for the next.
    void askSave()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return ended_ == asked_; });
        ++asked_;
        changed_.notify_all();
    }
    int saves() const { return saved_; }

private:
    void run(const QString& path)
    {
        SQLite::Database db;
        // Its saves need not outlive a power cut: without waiting for the
        // disk they keep the test short on a busy machine.
        const bool open = db.Open(path) == 0 && db.Execute(QStringLiteral("PRAGMA synchronous=OFF")) == 0;
        for (int save = 0;; ++save) {
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return asked_ > save || stop_; });
                if (asked_ <= save)
                    return;
            }
            const SQLite::ActionPatience action; // each save is a click of its own
            if (open
                && db.Execute(
                       QStringLiteral("BEGIN; insert into receipts (date, body) select "
                                      "printf('2024-%02d-%02d', abs(random()) % 12 + 1, abs(random()) % 28 + 1), "
                                      "randomblob(3000) from (with recursive n(i) as (select 1 union all select i+1 "
                                      "from n where i < %1) select i from n); "
                                      "delete from receipts where id % 7 = %2; COMMIT")
                           .arg(kRowsPerCommit)
                           .arg(save % 7))
                    == 0)
                ++saved_;
            std::lock_guard lock(mutex_);
            ++ended_;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    int asked_ = 0;
    int ended_ = 0;
    bool stop_ = false;
    std::atomic<int> saved_ = 0;
    std::thread thread_; // last: started once the rest is made
};

} // namespace

TEST(DatabaseBackupTest, CopiesTakenWhileAnotherConnectionCommitsAreWhole)
{
    testsupport::ScratchDir scratch;
    const QString path = scratch.file("Velmora2.dat");
    {
        SQLite::Database db;
        ASSERT_EQ(0, db.Open(path));
        // Pages enough for a copy of several steps, with the other copy saving between them.
        ASSERT_EQ(0,
            db.Execute("create table receipts (id integer primary key, date text, body blob);"
                       "create index receipts_date on receipts (date);"
                       "insert into receipts (date, body) select '2024-01-01', randomblob(3000) from "
                       "(with recursive n(i) as (select 1 union all select i+1 from n where i < 800) "
                       "select i from n)"));
    }
    SavingCopy other(path);
    const QString folder = scratch.file("Backups");
    BackupProgress progress;
    progress.copied = [&](int, int) { other.askSave(); };
    constexpr int kCopies = 40;
    int copies = 0;
    for (int attempt = 0; attempt < kCopies; ++attempt) {
        BackupFailure failure = BackupFailure::Stopped;
        const QString made = CopyDatabaseBackup(path, folder, &failure, progress);
        ASSERT_EQ(failure, BackupFailure::None) << "copy " << attempt;
        ++copies;
        SQLite::Database copy;
        ASSERT_EQ(0, copy.Open(made, SQLite::Database::OpenMode::ReadOnly));
        EXPECT_TRUE(PassesIntegrityCheck(copy)) << made.toStdString();
        // The date index finds every receipt that the table holds.
        EXPECT_EQ(count(copy, "select count(*) from receipts"),
            count(copy, "select count(*) from receipts indexed by receipts_date where date > ''"));
    }
    other.askSave(); // the last save asked has ended
    EXPECT_EQ(copies, kCopies);
    EXPECT_GE(other.saves(), copies) << "the copies were taken while the other connection wrote";
}

namespace {

// A data file of about `megabytes` MB of receipts' pictures, each row on
// pages of its own, with the tables every data file has.
QString largeFile(const testsupport::ScratchDir& scratch, int megabytes)
{
    const QString path = scratch.file("Velmora2.dat");
    SQLite::Database db;
    if (db.Open(path) != 0)
        return {};
    db.Execute(QStringLiteral("create table settings (name text, value text);"
                              "insert into settings values ('dbver', '52');"
                              "create table members (id integer primary key, fname text, lname text);"
                              "create table debts (member_id integer, amount real);"
                              "create table credits (member_id integer, amount real);"
                              "create table receipts (id integer primary key, member_id integer, amount real, "
                              "date text, body blob);"
                              "create index receipts_date on receipts (date);"
                              "insert into receipts (date, body) select printf('2024-%02d-01', i % 12 + 1), "
                              "randomblob(8000) from (with recursive n(i) as (select 1 union all select i+1 from n "
                              "where i < %1) select i from n)")
                   .arg(megabytes * 128));
    return path;
}

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

} // namespace

TEST(DatabaseBackupTest, MemoryDoesNotGrowWithTheFile)
{
    testsupport::ScratchDir scratch;
    const QString path = largeFile(scratch, 20);
    ASSERT_GT(QFileInfo(path).size(), 16 << 20);
    sqlite3_memory_highwater(1);
    int steps = 0;
    int lastDone = 0;
    int lastTotal = 0;
    bool checked = false;
    BackupProgress progress;
    progress.copied = [&](int done, int total) {
        ++steps;
        lastDone = done;
        lastTotal = total;
    };
    progress.checking = [&] { checked = lastDone == lastTotal; };
    BackupFailure failure = BackupFailure::Stopped;
    const QString made = CopyDatabaseBackup(path, scratch.file("Backups"), &failure, progress);
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(failure, BackupFailure::None);
    // A copy held whole in memory, or its check, takes more than the file.
    EXPECT_LT(sqlite3_memory_highwater(0), 8 << 20) << "bytes held by SQLite at the peak";
    EXPECT_GT(steps, 10) << "the pages go a few at a time, each step told";
    EXPECT_GT(lastTotal, 5000);
    EXPECT_TRUE(checked) << "every page was copied before the copy was checked";
    EXPECT_EQ(filesIn(scratch.file("Backups")), QStringList({QFileInfo(made).fileName()}));
    EXPECT_EQ(QFileInfo(made).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    SQLite::Database copy;
    ASSERT_EQ(0, copy.Open(made, SQLite::Database::OpenMode::ReadOnly));
    EXPECT_EQ(count(copy, "select count(*) from receipts"), 20 * 128);
}

TEST(DatabaseBackupTest, AStoppedCopyLeavesNothingBehind)
{
    testsupport::ScratchDir scratch;
    const QString path = largeFile(scratch, 4);
    struct Case {
        const char* when;
        bool stopWhileCopying;
    };
    for (const Case& stopCase : {Case {"while the pages are copied", true}, Case {"while the copy is checked", false}}) {
        SCOPED_TRACE(stopCase.when);
        std::atomic<bool> stop = false;
        BackupProgress progress;
        progress.stop = &stop;
        progress.copied = [&](int done, int) {
            if (stopCase.stopWhileCopying && done > 0)
                stop = true;
        };
        progress.checking = [&] {
            if (!stopCase.stopWhileCopying)
                stop = true;
        };
        BackupFailure failure = BackupFailure::None;
        EXPECT_TRUE(CopyDatabaseBackup(path, scratch.file("Backups"), &failure, progress).isEmpty());
        EXPECT_EQ(failure, BackupFailure::Stopped);
        EXPECT_EQ(filesIn(scratch.file("Backups")), QStringList());
    }
}

TEST(BackgroundFileCheckTest, ReadsEveryPageInMemoryThatDoesNotGrowWithTheFile)
{
    testsupport::ScratchDir scratch;
    const QString path = largeFile(scratch, 20);
    sqlite3_memory_highwater(1);
    std::optional<DatabaseFileState> answer;
    BackgroundFileCheck check;
    check.start(path, [&](DatabaseFileState state) { answer = state; });
    QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 20000);
    EXPECT_EQ(*answer, DatabaseFileState::Usable);
    // The program's own cache would fill with every page read.
    EXPECT_LT(sqlite3_memory_highwater(0), 8 << 20) << "bytes held by SQLite at the peak";
}

// The office may move the file, or put another in its place, while the
// page check started at the start still reads it: the check is of the file
// it opened, which is whole, not of whatever now stands at its old name.
TEST(DatabaseFileCheckTest, AFileMovedWhileItIsReadIsCheckedAsTheFileItIs)
{
    for (const bool anotherInItsPlace : {false, true}) {
        SCOPED_TRACE(anotherInItsPlace ? "a small file put in its place" : "nothing left at its name");
        testsupport::ScratchDir scratch;
        const QString path = largeFile(scratch, 1);
        SQLite::Database file;
        ASSERT_EQ(file.Open(path, SQLite::Database::OpenMode::ReadOnly), SQLITE_OK);
        ASSERT_TRUE(QFile::rename(path, scratch.file("moved.dat")));
        if (anotherInItsPlace) {
            QFile other(path);
            ASSERT_TRUE(other.open(QIODevice::WriteOnly));
            other.write("notes");
        }
        EXPECT_EQ(CheckDatabaseFile(file, FileCheckDepth::Outline), DatabaseFileState::Usable);
        EXPECT_EQ(CheckDatabaseFile(file, FileCheckDepth::EveryPage), DatabaseFileState::Usable);
    }
    // The file itself cut short, as a copy that stopped leaves it, is damaged.
    testsupport::ScratchDir scratch;
    const QString path = largeFile(scratch, 1);
    QFile cut(path);
    ASSERT_TRUE(cut.resize(cut.size() / 2));
    SQLite::Database file;
    ASSERT_EQ(file.Open(path, SQLite::Database::OpenMode::ReadOnly), SQLITE_OK);
    EXPECT_EQ(CheckDatabaseFile(file, FileCheckDepth::Outline), DatabaseFileState::Damaged);
}

// A copy cut off by a crash or a power cut leaves its partial file, a copy of
// the members' data; the next backup removes it, but not one a running copy
// is still writing, nor a file of the folder the program did not name.
TEST(DatabaseBackupTest, PartialCopiesLeftByACrashGoWithTheNextBackup)
{
    testsupport::ScratchDir scratch;
    const QString path = largeFile(scratch, 1);
    const QDir folder(scratch.file("Backups"));
    ASSERT_TRUE(folder.mkpath("."));
    const QStringList leftByACrash = {"2024_03_15_09_30_00.dat.part", "2024_03_15_09_30_01 Velmora2.dat.part",
        "Velmora2 damaged 2024-03-15 09-30-00.damaged.part"};
    const QString stillWritten = "2024_03_16_09_30_00.dat.part";
    const QString notOurs = "download.part";
    for (const QString& name : leftByACrash + QStringList {stillWritten, notOurs}) {
        QFile partial(folder.filePath(name));
        ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
        partial.write("SQLite format 3");
    }
    QLockFile writer(folder.filePath(stillWritten + ".lock"));
    writer.setStaleLockTime(0);
    ASSERT_TRUE(writer.tryLock(0));

    const QString made = CopyDatabaseBackup(path, folder.path());
    ASSERT_FALSE(made.isEmpty());
    QStringList expected = {QFileInfo(made).fileName(), stillWritten, stillWritten + ".lock", notOurs};
    QStringList found = filesIn(folder.path());
    expected.sort();
    found.sort();
    EXPECT_EQ(found, expected);

    writer.unlock();
    EXPECT_FALSE(KeepDamagedCopy(path, folder.path()).isEmpty());
    EXPECT_FALSE(filesIn(folder.path()).contains(stillWritten)) << "gone once its writer let it go";
}

// Another program holds the file past the wait: the backup gives up and says
// so. The next backup made from the same thread (a job without an event loop)
// waits for the file afresh and is made once the other program lets go.
TEST(DatabaseBackupTest, EachBackupWaitsAfreshForAFileAnotherProgramHolds)
{
    testsupport::ScratchDir scratch;
    const QString path = largeFile(scratch, 1);
    const QString folder = scratch.file("Backups");
    // So short that a wait carried over from an earlier lock has run out.
    const testsupport::ScopedSeam patience(SQLite::Database::BusyTimeoutMs, 0);
    SQLite::Database other;
    ASSERT_EQ(0, other.Open(path));
    ASSERT_EQ(0, other.Execute("BEGIN EXCLUSIVE"));
    BackupFailure failure = BackupFailure::None;
    EXPECT_TRUE(CopyDatabaseBackup(path, folder, &failure).isEmpty());
    EXPECT_EQ(failure, BackupFailure::SourceHeld);

    int waits = 0;
    const testsupport::ScopedSeam letGo(SQLite::LockWaitBegins, std::function<void()>([&] {
        ++waits;
        other.Execute("ROLLBACK");
    }));
    const QString made = CopyDatabaseBackup(path, folder, &failure);
    EXPECT_EQ(failure, BackupFailure::None);
    EXPECT_FALSE(made.isEmpty());
    EXPECT_EQ(waits, 1) << "the held file was waited for";
}

// A large file copied while another program saves now and then: each step
// that meets a save waits for it, however long the copy has run since the
// first save it met.
TEST(DatabaseBackupTest, ACopyWhoseEveryStepMeetsASaveGoesOnToTheEnd)
{
    testsupport::ScratchDir scratch;
    const QString path = largeFile(scratch, 3);
    const testsupport::ScopedSeam patience(SQLite::Database::BusyTimeoutMs, 0);
    SQLite::Database other;
    ASSERT_EQ(0, other.Open(path));
    int waits = 0;
    const testsupport::ScopedSeam letGo(SQLite::LockWaitBegins, std::function<void()>([&] {
        ++waits;
        other.Execute("ROLLBACK");
    }));
    BackupProgress progress;
    int steps = 0;
    progress.copied = [&](int done, int total) {
        ++steps;
        if (done < total)
            other.Execute("BEGIN EXCLUSIVE");
    };
    ASSERT_EQ(0, other.Execute("BEGIN EXCLUSIVE"));
    BackupFailure failure = BackupFailure::Stopped;
    const QString made = CopyDatabaseBackup(path, scratch.file("Backups"), &failure, progress);
    EXPECT_EQ(failure, BackupFailure::None);
    EXPECT_FALSE(made.isEmpty());
    EXPECT_GE(steps, 3);
    EXPECT_EQ(waits, steps) << "every step met a save and waited for it";
}

// A file that another program changes between every two steps of the copy,
// which starts the copy over each time: after a few starts the rest is taken
// in one step, and the copy ends whole.
TEST(DatabaseBackupTest, ACopyOfAFileChangedBetweenEveryTwoStepsEndsWhole)
{
    testsupport::ScratchDir scratch;
    const QString path = largeFile(scratch, 3);
    SQLite::Database other;
    ASSERT_EQ(0, other.Open(path));
    int steps = 0;
    QString lastSaved;
    BackupProgress progress;
    progress.copied = [&](int done, int total) {
        // A copy still going after many more steps would never end were
        // the other program to go on saving.
        if (++steps >= 20 || done == total)
            return;
        lastSaved = QStringLiteral("2024-05-%1").arg(steps, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(0, other.Execute(QStringLiteral("update receipts set date='%1' where id=1").arg(lastSaved)));
    };
    BackupFailure failure = BackupFailure::Stopped;
    const QString made = CopyDatabaseBackup(path, scratch.file("Backups"), &failure, progress);
    ASSERT_EQ(failure, BackupFailure::None);
    EXPECT_LE(steps, 5) << "one step, three starts over, then the rest at once";
    SQLite::Database copy;
    ASSERT_EQ(0, copy.Open(made, SQLite::Database::OpenMode::ReadOnly));
    EXPECT_TRUE(PassesIntegrityCheck(copy));
    std::optional<QString> date;
    copy.QueryScalar(QStringLiteral("select date from receipts where id=1"), date);
    EXPECT_EQ(date, lastSaved) << "the file as the last change before the end left it";
}

// On the thread of the windows a backup made in answer to a click is a part
// of the click: a file held past the click's wait is not waited for again,
// and what the click's reads missed is still told.
TEST(DatabaseBackupTest, ABackupMadeInAnswerToAClickSharesTheClicksWait)
{
    testsupport::ScratchDir scratch;
    const QString path = largeFile(scratch, 1);
    const CVelmo2App app; // watches the event loop of this thread
    const testsupport::ScopedSeam patience(SQLite::Database::BusyTimeoutMs, 0);
    SQLite::Database other;
    ASSERT_EQ(0, other.Open(path));
    ASSERT_EQ(0, other.Execute("BEGIN EXCLUSIVE"));
    int waits = 0;
    const testsupport::ScopedSeam counted(SQLite::LockWaitBegins, std::function<void()>([&] { ++waits; }));

    SQLite::RenewLockPatience(); // the click, as when the event loop waits again
    SQLite::Database window;
    ASSERT_EQ(0, window.Open(path));
    EXPECT_TRUE(SQLite::IsLockHeld(window.Execute("select count(*) from receipts")));
    BackupFailure failure = BackupFailure::None;
    EXPECT_TRUE(CopyDatabaseBackup(path, scratch.file("Backups"), &failure).isEmpty());
    EXPECT_EQ(failure, BackupFailure::SourceHeld);
    EXPECT_EQ(waits, 1) << "one wait for the whole click";
    EXPECT_TRUE(SQLite::LockOutlastedUntold());
}
