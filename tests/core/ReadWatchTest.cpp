/*
 * Checks that a ReadWatch over a connection tells a failed read from one that merely found no
 * rows. Each table case plants an earlier error, runs its queries under a watch in an inner scope,
 * and looks at the connection's error once that scope has closed. The other test covers a null
 * connection and one that could not be opened.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/LockPatience.h"
#include "core/ReadWatch.h"
#include "core/SQLiteDatabase.h"

#include <sqlite3.h>

#include <functional>

namespace {

class ReadWatchTest : public testing::Test {
protected:
    void SetUp() override
    {
        SQLite::RenewLockPatience();
        ASSERT_EQ(SQLITE_OK, db.Open(scratch.file("watched.dat")));
        ASSERT_EQ(0, db.Execute("create table t (id integer PRIMARY KEY, name text)"));
    }

    testsupport::ScratchDir scratch;
    SQLite::Database db;
};

} // namespace

// A read is failed by any statement under it that failed, whatever rows the
// others gave; a query that gives no row is a read that went through.
TEST_F(ReadWatchTest, ARowlessQueryIsReadAndAFailedStatementIsNot)
{
    const struct {
        const char* what;
        std::function<void(SQLite::Database&)> read;
        bool failed;
    } reads[] = {
        {"no row", [](SQLite::Database& d) { d.QueryTable("select * from t"); }, false},
        {"a scalar of no row",
            [](SQLite::Database& d) {
                std::optional<QString> value;
                d.QueryScalar("select name from t", value);
            },
            false},
        {"a failed query among good ones",
            [](SQLite::Database& d) {
                // The failing query stands between two good ones, so a watch that looked only at
                // the last result would miss it.
                d.QueryTable("select * from t");
                d.QueryTable("select * from gone");
                d.QueryTable("select * from t");
            },
            true},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.what);
        // Set before the watch begins, and different from the SQLITE_ERROR a missing table gives,
        // so the final check can tell which error remained.
        db.SetLastError(SQLITE_CONSTRAINT); // an earlier failure the connection keeps
        {
            const ReadWatch read(&db);
            r.read(db);
            EXPECT_EQ(read.Failed(), r.failed);
            // The planted error must not show up in Code when the read itself went through.
            EXPECT_EQ(read.Code() != 0, r.failed);
        }
        EXPECT_EQ(db.GetLastError(), r.failed ? SQLITE_ERROR : SQLITE_CONSTRAINT)
            << "a read that went through gives the earlier failure back";
    }
}

TEST(ReadWatch, WithoutAConnectionNothingIsRead)
{
    EXPECT_TRUE(ReadWatch(nullptr).Failed());
    SQLite::Database closed;
    EXPECT_NE(closed.Open(QStringLiteral("/nonexistent folder/none.dat"), SQLite::Database::OpenMode::ReadWrite), 0);
    const ReadWatch read(&closed);
    EXPECT_TRUE(read.Failed());
    // The low byte of an extended SQLite result code is the primary code, so the mask accepts any
    // variant of SQLITE_CANTOPEN.
    EXPECT_EQ(read.Code() & 0xFF, SQLITE_CANTOPEN) << "why it did not open";
}
