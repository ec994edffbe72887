// Backups taken while another copy of the program commits: every copy is one
// moment of the file, whole by the integrity check, never a torn mix.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/DatabaseBackup.h"
#include "app/DatabaseFileCheck.h"
#include "core/SQLiteDatabase.h"

#include <QString>

#include <atomic>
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
