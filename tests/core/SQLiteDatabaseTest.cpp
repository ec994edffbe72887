#include <gtest/gtest.h>

#include "ScopedSeam.h"
#include "TestSupport.h"
#include "core/LockPatience.h"
#include "core/SQLiteDatabase.h"

#include <sqlite3.h>

#include <functional>

namespace {

class SQLiteDatabaseTest : public testing::Test {
protected:
    void SetUp() override
    {
        SQLite::RenewLockPatience(); // each test is an action of its own
        ASSERT_EQ(SQLITE_OK, db.Open(scratch.file("test.dat")));
        ASSERT_EQ(0, db.Execute("create table t (id integer PRIMARY KEY AUTOINCREMENT, name text, b blob)"));
    }

    testsupport::ScratchDir scratch;
    SQLite::Database db;
};

} // namespace

TEST(SQLiteDatabaseClosed, EveryOperationAnswersOneWithoutReachingTheLibrary)
{
    SQLite::Database db;
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(SQLite::Database::IsOpen(nullptr));
    // A new object, opened or not, answers 0; so does a null one.
    EXPECT_EQ(0, db.GetLastError());
    EXPECT_EQ(0, SQLite::Database::LastErrorOf(nullptr));

    EXPECT_EQ(1, db.Execute("select 1"));
    EXPECT_EQ(1, db.GetLastError());

    db.SetLastError(0);
    EXPECT_FALSE(db.Query("select 1"));
    EXPECT_EQ(1, db.GetLastError());

    db.SetLastError(0);
    const SQLite::Table table = db.QueryTable("select 1");
    EXPECT_EQ(0, table.GetRowCount());
    EXPECT_EQ(0, table.GetColumnCount());
    EXPECT_EQ(-1, table.GetCurrentRow());
    EXPECT_EQ(1, db.GetLastError());

    std::optional<QString> scalar = QStringLiteral("stale");
    EXPECT_EQ(0, db.QueryScalar("select 1", scalar));
    EXPECT_FALSE(scalar);

    std::optional<QByteArray> blob = QByteArray("stale");
    EXPECT_EQ(1, db.ReadBlob("select b from t", blob));
    EXPECT_FALSE(blob);
    EXPECT_EQ(1, db.WriteBlob("insert into t (b) values(?)", QByteArray("x")));
    EXPECT_EQ(0, db.GetLastInsertRowId());
    EXPECT_EQ(0, db.GetChanges());
    EXPECT_FALSE(db.BeginTransaction());
    EXPECT_FALSE(db.CommitTransaction());
    EXPECT_EQ(1, db.GetLastError());
}

TEST(SQLiteDatabaseClosed, AFailedOpenKeepsItsCodeAndStaysClosed)
{
    testsupport::ScratchDir scratch;
    SQLite::Database db;
    EXPECT_EQ(SQLITE_CANTOPEN, db.Open(scratch.file("no/such/folder/x.dat")));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(SQLITE_CANTOPEN, db.GetLastError());
    EXPECT_EQ(nullptr, db.Handle());
}

TEST_F(SQLiteDatabaseTest, TheLastErrorIsKeptUntilAnotherFailureOrATransaction)
{
    EXPECT_EQ(SQLITE_ERROR, db.Execute("select * from missing"));
    EXPECT_EQ(SQLITE_ERROR, db.GetLastError());
    EXPECT_EQ(SQLITE_CONSTRAINT, db.Execute("insert into t (id) values(1); insert into t (id) values(1)"));
    EXPECT_EQ(SQLITE_CONSTRAINT, db.GetLastError());
    EXPECT_EQ(0, db.Execute("select 1"));
    EXPECT_TRUE(db.Query("select 1"));
    EXPECT_EQ(SQLITE_CONSTRAINT, db.GetLastError());
    EXPECT_TRUE(db.BeginTransaction());
    EXPECT_EQ(0, db.GetLastError());
    EXPECT_TRUE(db.CommitTransaction());

    // A failed query still gives a table, without rows.
    SQLite::TablePtr failed = db.Query("select nonsense from nowhere");
    ASSERT_TRUE(failed);
    EXPECT_EQ(0, failed->GetRowCount());
    EXPECT_EQ(SQLITE_ERROR, db.GetLastError());
}

TEST_F(SQLiteDatabaseTest, TextRoundTripsHebrewApostrophesAndNull)
{
    const QString name = QStringLiteral("בית הכנסת \"אוהל\" O'Brien — ₪");
    QString quoted = name;
    quoted.replace("'", "''");
    ASSERT_EQ(0, db.Execute("insert into t (name) values('" + quoted + "')"));
    const qint64 id = db.GetLastInsertRowId();
    EXPECT_EQ(1, db.GetChanges());
    ASSERT_EQ(0, db.Execute("insert into t (name) values(NULL)"));
    EXPECT_EQ(id + 1, db.GetLastInsertRowId());

    SQLite::TablePtr table = db.Query("select id, name as NaMe from t order by id");
    ASSERT_TRUE(table);
    ASSERT_EQ(2, table->GetRowCount());
    EXPECT_EQ(0, table->GetCurrentRow());
    EXPECT_EQ(name, *table->GetValue("name"));
    EXPECT_EQ(QString::number(id), *table->GetValue(0));
    ASSERT_TRUE(table->NextRow());
    ASSERT_NE(nullptr, table->GetValue("NAME"));
    EXPECT_EQ(QString(), *table->GetValue("NAME")); // NULL reads as the empty text
    EXPECT_FALSE(table->NextRow());
    EXPECT_EQ(1, table->GetCurrentRow());

    std::optional<QString> scalar;
    db.QueryScalar("select name from t where id=" + QString::number(id), scalar);
    EXPECT_EQ(name, scalar);
    db.QueryScalar("select name from t where id=-5", scalar);
    EXPECT_FALSE(scalar);
    db.QueryScalar("select NULL", scalar);
    EXPECT_EQ(QString(), scalar);
}

TEST_F(SQLiteDatabaseTest, BlobsAreBoundAndReadByteForByte)
{
    const QByteArray bytes("\0\1\2'\xff\0", 6);
    ASSERT_EQ(0, db.WriteBlob("insert into t (id, b) values(1, ?)", bytes));
    ASSERT_EQ(0, db.WriteBlob("insert into t (id, b) values(2, ?)", QByteArray()));
    ASSERT_EQ(0, db.Execute("insert into t (id, b) values(3, NULL)"));

    struct Case {
        const char* sql;
        std::optional<QByteArray> expected;
    } const cases[] = {
        {"select b from t where id=1", bytes},
        {"select b from t where id=2", QByteArray()}, // zero-length: a value, empty
        {"select b from t where id=3", QByteArray()}, {"select b from t where id=4", std::nullopt}, // no row: no value
    };
    for (const Case& c : cases) {
        std::optional<QByteArray> blob;
        EXPECT_EQ(0, db.ReadBlob(c.sql, blob)) << c.sql;
        EXPECT_EQ(c.expected, blob) << c.sql;
    }
    std::optional<QByteArray> blob;
    EXPECT_EQ(SQLITE_ERROR, db.ReadBlob("select b from nowhere", blob));
    EXPECT_EQ(SQLITE_ERROR, db.GetLastError());
    // A failed step reports its code through finalize (the legacy prepare).
    EXPECT_EQ(SQLITE_CONSTRAINT, db.WriteBlob("insert into t (id, b) values(1, ?)", bytes));
    // ... and that code is kept as the last error, as for any other failure.
    EXPECT_EQ(SQLITE_CONSTRAINT, db.GetLastError());
}

TEST_F(SQLiteDatabaseTest, ConcatIsAvailableWithSQLitesMeaning)
{
    struct Case {
        const char* expression;
        const char* expected;
    } const cases[] = {
        {"concat('a', NULL, 'b', 3, 1.5)", "ab31.5"},
        {"concat(NULL)", ""},
        {"typeof(concat(NULL, NULL))", "text"},
        {"typeof(concat(12))", "text"},
        {"concat('שלום', ' ', 'O''Brien')", "שלום O'Brien"},
    };
    for (const Case& c : cases) {
        std::optional<QString> value;
        db.QueryScalar(QStringLiteral("select ") + QString::fromUtf8(c.expression), value);
        EXPECT_EQ(QString::fromUtf8(c.expected), value) << c.expression;
    }
    EXPECT_NE(0, db.Execute("select concat()"));
}

// Amounts of older files carry fractions of a cent; a sum adds each as the
// lists show it, rounded to the cent, so that a report's total is the total of
// its list. Whole numbers add exactly and stay integers, none gives NULL.
TEST_F(SQLiteDatabaseTest, SumAddsEachAmountRoundedToTheCentAsTheListsShowIt)
{
    struct Case {
        const char* values;
        const char* sum;
        const char* type;
    } const cases[] = {
        {"(10.125), (10.125)", "20.26", "real"}, // 10.13 twice; not 20.25 rounded once
        {"(-10.125), (-10.125)", "-20.26", "real"},
        {"(0.004), (0.004), (0.004)", "0.0", "real"},
        {"(33.333333), (33.333333), (33.333334)", "99.99", "real"},
        {"(5), ('1.006'), (NULL)", "6.01", "real"},
        {"(2), (3), (NULL)", "5.0", "real"},
        {"(NULL)", "", "null"},
    };
    ASSERT_EQ(0, db.Execute("create table amounts (amount real)"));
    for (const Case& c : cases) {
        ASSERT_EQ(
            0, db.Execute(QStringLiteral("delete from amounts; insert into amounts (amount) values %1").arg(c.values)));
        std::optional<QString> sum;
        std::optional<QString> type;
        db.QueryScalar(QStringLiteral("select round(sum(amount), 2) from amounts"), sum);
        db.QueryScalar(QStringLiteral("select typeof(sum(amount)) from amounts"), type);
        EXPECT_EQ(sum.value_or(QString()), QString::fromUtf8(c.sum)) << c.values;
        EXPECT_EQ(type.value_or(QString()), QString::fromUtf8(c.type)) << c.values;
    }
    std::optional<QString> empty;
    db.QueryScalar(QStringLiteral("select sum(amount) from amounts where 0"), empty);
    EXPECT_FALSE(empty.has_value() && !empty->isEmpty());
    std::optional<QString> counted;
    db.QueryScalar(
        QStringLiteral("select sum(x) || ' ' || typeof(sum(x)) from (select 2 as x union all select 1 = 1)"), counted);
    EXPECT_EQ(counted.value_or(QString()), "3 integer");
}

// Another copy of the program holding a read open for longer than the busy
// timeout makes the commit fail. The connection must then be outside any
// transaction: otherwise the next save nests inside the failed one, reports
// success and vanishes when the connection closes.
TEST_F(SQLiteDatabaseTest, AFailedCommitRollsBackAndLeavesNoTransactionOpen)
{
    const int keptTimeout = SQLite::Database::BusyTimeoutMs;
    SQLite::Database::BusyTimeoutMs = 50;
    ASSERT_EQ(0, db.Open(scratch.file("test.dat"))); // with the short timeout
    SQLite::Database reader;
    ASSERT_EQ(0, reader.Open(scratch.file("test.dat")));

    struct Case {
        const char* begin;
        const char* commit;
    } const cases[] = {
        {"BEGIN TRANSACTION", nullptr}, // CommitTransaction()
        {"BEGIN", "COMMIT"},
        {"BEGIN", "END TRANSACTION"},
        {"SAVEPOINT save_payment", "RELEASE save_payment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.begin);
        ASSERT_EQ(0, reader.Execute("BEGIN; select count(*) from t"));
        ASSERT_EQ(0, db.Execute(c.begin));
        ASSERT_EQ(0, db.Execute("insert into t (name) values('lost')"));
        if (c.commit)
            EXPECT_EQ(SQLITE_BUSY, db.Execute(c.commit));
        else
            EXPECT_FALSE(db.CommitTransaction());
        EXPECT_EQ(SQLITE_BUSY, db.GetLastError());
        EXPECT_FALSE(db.InTransaction());
        ASSERT_EQ(0, reader.Execute("COMMIT"));

        // The next save stands on its own and lasts.
        ASSERT_EQ(0, db.Execute("SAVEPOINT next_save"));
        ASSERT_EQ(0, db.Execute("insert into t (name) values('kept')"));
        ASSERT_EQ(0, db.Execute("RELEASE next_save"));
        EXPECT_FALSE(db.InTransaction());
    }
    db.Close();
    ASSERT_EQ(0, db.Open(scratch.file("test.dat")));
    SQLite::Database::BusyTimeoutMs = keptTimeout;
    EXPECT_EQ(0, db.QueryTable("select * from t where name='lost'").GetRowCount());
    EXPECT_EQ(4, db.QueryTable("select * from t where name='kept'").GetRowCount());
}

// Another program holds the file: the statements of one action (a window
// reading its lists) wait for it once, together, and then give up at once
// with the lock as their reason, so that the action can tell it within
// seconds. The next action waits afresh, and a lock let go within the wait is
// simply waited for.
TEST_F(SQLiteDatabaseTest, TheStatementsOfOneActionShareOneWaitForAHeldFile)
{
    const testsupport::ScopedSeam patience(SQLite::Database::BusyTimeoutMs, 400);
    SQLite::Database other;
    ASSERT_EQ(0, other.Open(scratch.file("test.dat")));
    ASSERT_EQ(0, other.Execute("BEGIN EXCLUSIVE"));
    int waits = 0;
    bool letGo = false; // the other program lets go as soon as a statement waits
    const testsupport::ScopedSeam waiting(SQLite::LockWaitBegins, std::function<void()>([&] {
        ++waits;
        if (letGo)
            other.Execute("ROLLBACK");
    }));

    constexpr int kStatements = 20;
    for (int i = 0; i < kStatements; ++i) {
        db.SetLastError(0);
        EXPECT_EQ(0, db.QueryTable("select * from t").GetRowCount());
        EXPECT_TRUE(SQLite::IsLockHeld(db.GetLastError()));
    }
    EXPECT_TRUE(SQLite::IsLockHeld(db.Execute("insert into t (name) values('refused')")));
    EXPECT_EQ(waits, 1) << "one wait, not one a statement";
    EXPECT_TRUE(SQLite::LockOutlastedWait()) << "the action knows why it failed";

    SQLite::RenewLockPatience(); // the next click
    EXPECT_FALSE(SQLite::LockOutlastedWait());
    letGo = true;
    EXPECT_EQ(0, db.Execute("insert into t (name) values('kept')")) << "waited for, and written";
    EXPECT_EQ(waits, 2);
    EXPECT_FALSE(SQLite::LockOutlastedWait());
    EXPECT_EQ(1, db.QueryTable("select * from t where name='kept'").GetRowCount());
}

// Work without an event loop (a job on a thread of its own, a caller making
// one backup after another) marks its actions: each waits afresh for a held
// file, whatever the one before met, and an action begun inside another is a
// part of it. A patience of nothing shows a wait carried over: it has run out.
TEST_F(SQLiteDatabaseTest, EachActionOfAThreadWithoutAnEventLoopWaitsAfresh)
{
    const testsupport::ScopedSeam patience(SQLite::Database::BusyTimeoutMs, 0);
    SQLite::Database other;
    ASSERT_EQ(0, other.Open(scratch.file("test.dat")));
    ASSERT_EQ(0, other.Execute("BEGIN EXCLUSIVE"));
    int waits = 0;
    bool letGo = false;
    const testsupport::ScopedSeam waiting(SQLite::LockWaitBegins, std::function<void()>([&] {
        ++waits;
        if (letGo)
            other.Execute("ROLLBACK");
    }));
    {
        const SQLite::ActionPatience action;
        EXPECT_TRUE(SQLite::IsLockHeld(db.Execute("insert into t (name) values('refused')")));
        {
            const SQLite::ActionPatience part;
            EXPECT_TRUE(SQLite::IsLockHeld(db.Execute("insert into t (name) values('refused')")));
            EXPECT_EQ(waits, 1) << "a part of an action that gave up gives up at once";
        }
    }
    EXPECT_TRUE(SQLite::LockOutlastedWait()) << "known after the action, to tell why it failed";

    letGo = true;
    for (const char* name : {"first", "second"}) {
        SCOPED_TRACE(name);
        const SQLite::ActionPatience next;
        EXPECT_FALSE(SQLite::LockOutlastedWait());
        if (!other.InTransaction()) // let go to the action before
            ASSERT_EQ(0, other.Execute("BEGIN EXCLUSIVE"));
        EXPECT_EQ(0, db.Execute(QStringLiteral("insert into t (name) values('%1')").arg(name)));
    }
    EXPECT_EQ(waits, 3) << "each later action waited once, and was let in";
    EXPECT_EQ(0, db.QueryTable("select * from t where name='refused'").GetRowCount());
    EXPECT_EQ(2, db.QueryTable("select * from t where name in ('first', 'second')").GetRowCount());
}

// Results are read from the statement straight into the table; what a query
// of several statements, a failing one, numbers and cells with a NUL give
// stays as it was when the whole result was first copied out by the library.
TEST_F(SQLiteDatabaseTest, ResultTablesKeepTheirShapeWhateverTheStatements)
{
    ASSERT_EQ(0, db.Execute("insert into t (id, name, b) values(1, 'one', x'41004243'), (2, NULL, NULL)"));
    const struct {
        const char* sql;
        int error; // the last error afterwards
        QStringList columns;
        QStringList cells; // row after row
    } cases[] = {
        {"select id, name, 1.5, b from t order by id", 0, {"id", "name", "1.5", "b"},
            {"1", "one", "1.5", "A", "2", "", "1.5", ""}},
        {"select name from t where id=1; select 'x' as other", 0, {"name"}, {"one", "x"}},
        {"  -- the rows of both\n select id from t where id=2;  ;", 0, {"id"}, {"2"}},
        {"select id from t where id=7", 0, {}, {}},
        {"create table u (v); select v from u", 0, {}, {}},
        {"select id from t; select id, name from t", SQLITE_ERROR, {}, {}},
        {"select id from t; select nothing from t", SQLITE_ERROR, {}, {}},
        {"select id from nowhere", SQLITE_ERROR, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        db.SetLastError(0);
        const SQLite::Table table = db.QueryTable(QString::fromUtf8(c.sql));
        EXPECT_EQ(c.error, db.GetLastError());
        EXPECT_EQ(c.columns, table.GetColumnNames());
        QStringList cells;
        SQLite::Table rows = table;
        for (bool more = rows.ResetRow(); more; more = rows.NextRow())
            for (int column = 0; column < rows.GetColumnCount(); ++column)
                cells << rows.Value(column);
        EXPECT_EQ(c.cells, cells);
    }
}

// Every kind of value reads as the text SQLite itself makes of it.
TEST_F(SQLiteDatabaseTest, CellsReadAsTheTextSQLiteMakesOfThem)
{
    const char* values[] = {"0", "-5", "123456789012345", "-9223372036854775808", "9223372036854775807", "1.5", "-0.25",
        "1e300", "3.0", "'text'", "'05'", "x'414243'", "NULL", "2/3", "7/2"};
    for (const char* value : values) {
        const QString sql = QStringLiteral("select %1").arg(QString::fromLatin1(value));
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db.Handle(), sql.toUtf8().constData(), -1, &statement, nullptr));
        ASSERT_EQ(SQLITE_ROW, sqlite3_step(statement));
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const QString expected = text ? QString::fromUtf8(text) : QString();
        sqlite3_finalize(statement);
        const SQLite::Table table = db.QueryTable(sql);
        EXPECT_EQ(table.Value(0), expected) << value;
    }
}

// A file the process must not write (damaged, or kept by another copy):
// every connection to it refuses each change, whichever way it is made, and
// says so once per change; reading goes on, and other files are not touched.
TEST_F(SQLiteDatabaseTest, AFileWhoseWritesAreRefusedIsReadButNeverChanged)
{
    ASSERT_EQ(0, db.Execute("insert into t (name) values('kept')"));
    SQLite::Database other;
    ASSERT_EQ(SQLITE_OK, other.Open(scratch.file("other.dat")));
    int told = 0;
    SQLite::Database::WriteRefused = [&told] { ++told; };
    SQLite::Database::RefuseWritesTo(scratch.file("./test.dat"));
    SQLite::Database later;
    ASSERT_EQ(SQLITE_OK, later.Open(scratch.file("test.dat")));

    for (SQLite::Database* connection : {&db, &later}) {
        SCOPED_TRACE(connection == &db ? "opened before" : "opened after");
        told = 0;
        EXPECT_EQ(SQLITE_READONLY, connection->Execute("insert into t (name) values('lost')"));
        EXPECT_EQ(SQLITE_READONLY, connection->WriteBlob("update t set b=?", QByteArray("x")));
        EXPECT_EQ(told, 2);
        EXPECT_NE(SQLITE_OK, sqlite3_exec(connection->Handle(), "delete from t", nullptr, nullptr, nullptr))
            << "the library's own way";
        std::optional<QString> names;
        connection->QueryScalar("select group_concat(name) from t", names);
        EXPECT_EQ(names.value_or("<none>"), "kept");
    }
    EXPECT_EQ(0, other.Execute("create table u (id)")) << "another file is written as ever";

    SQLite::Database::RefuseWritesTo(QString());
    told = 0;
    EXPECT_EQ(0, db.Execute("insert into t (name) values('after')"));
    EXPECT_EQ(told, 0);
    SQLite::Database::WriteRefused = nullptr;
}
