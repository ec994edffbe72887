// Backups taken while another copy of the program commits: every copy is one
// moment of the file, whole by the integrity check, never a torn mix. A
// backup, like the page check beside it, reads a large file in memory that
// does not grow with it.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/BackgroundFileCheck.h"
#include "app/DatabaseBackup.h"
#include "app/DatabaseFileCheck.h"
#include "core/SQLiteDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QString>
#include <QTest>

#include <sqlite3.h>

#include <atomic>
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

} // namespace

TEST(DatabaseBackupTest, CopiesTakenWhileAnotherConnectionCommitsAreWhole)
{
    testsupport::ScratchDir scratch;
    const QString path = scratch.file("Velmora2.dat");
    {
        SQLite::Database db;
        ASSERT_EQ(0, db.Open(path));
        ASSERT_EQ(0, db.Execute("create table receipts (id integer primary key, date text, body blob);"
                                "create index receipts_date on receipts (date)"));
    }
    std::atomic<bool> stop = false;
    std::atomic<int> commits = 0;
    std::thread writer([&] {
        SQLite::Database db;
        if (db.Open(path) != 0)
            return;
        while (!stop) {
            // Each commit rewrites pages all over the file: table, index and overflow.
            if (db.Execute(QStringLiteral("BEGIN; insert into receipts (date, body) select "
                                          "printf('2024-%02d-%02d', abs(random()) % 12 + 1, abs(random()) % 28 + 1), "
                                          "randomblob(3000) from (with recursive n(i) as (select 1 union all select i+1 "
                                          "from n where i < %1) select i from n); "
                                          "delete from receipts where id % 7 = %2; COMMIT")
                               .arg(kRowsPerCommit)
                               .arg(commits % 7))
                == 0)
                ++commits;
        }
    });
    const QString folder = scratch.file("Backups");
    int copies = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        const QString made = CopyDatabaseBackup(path, folder);
        if (made.isEmpty())
            continue; // the same second twice over: named copies ran out
        ++copies;
        SQLite::Database copy;
        ASSERT_EQ(0, copy.Open(made, SQLite::Database::OpenMode::ReadOnly));
        EXPECT_TRUE(PassesIntegrityCheck(copy)) << made.toStdString();
        // The date index finds every receipt that the table holds.
        EXPECT_EQ(count(copy, "select count(*) from receipts"),
            count(copy, "select count(*) from receipts indexed by receipts_date where date > ''"));
    }
    stop = true;
    writer.join();
    EXPECT_GE(copies, 20);
    EXPECT_GT(commits, copies) << "the copies were taken while the other connection wrote";
}

namespace {

// A data file of about `megabytes` MB of receipts' pictures, each row on
// pages of its own.
QString largeFile(const testsupport::ScratchDir& scratch, int megabytes)
{
    const QString path = scratch.file("Velmora2.dat");
    SQLite::Database db;
    if (db.Open(path) != 0)
        return {};
    db.Execute(QStringLiteral("create table settings (name text, value text);"
                              "insert into settings values ('dbver', '52');"
                              "create table receipts (id integer primary key, date text, body blob);"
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
