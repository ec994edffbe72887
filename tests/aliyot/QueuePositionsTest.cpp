/*
 * Checks how aliyot set each member's last date in queue_positions, using a real SQLite database.
 * A test writes aliyot and positions by SQL, calls one of the three functions that apply one
 * aliyah, recompute one member or recalculate everybody, and compares the table as a map before
 * and after. The bindings written in SetUp decide which queue types an aliyah reaches. Failures
 * are brought about by triggers, an authorizer or a read-only connection, and after each of them
 * the positions must be exactly what they were.
 */
#include "AppFixture.h"

#include "aliyot/QueuePositions.h"
#include "core/AutoOpenDatabase.h"

#include <sqlite3.h>

#include <QMap>

#include <algorithm>

namespace {

// Kind 0 moves queue types 1 and 2, kind 9 moves queue type 3, kind 8 none.
class QueuePositionsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The guard is set up before the database is asked for, and the assertion below makes sure
        // that it is open by then.
        guard_.emplace(&app->database);
        db = app->database.GetDatabase();
        ASSERT_TRUE(SQLite::Database::IsOpen(db));
        run("delete from aliot_types_to_queue_type");
        run("delete from queue_positions");
        run("insert into aliot_types_to_queue_type values(0, 1), (0, 2), (9, 3)");
    }
    void TearDown() override
    {
        // The authorizer holds a pointer to a local variable of the test. Should a test end early,
        // it has to be removed here before another statement is prepared. The null check covers a
        // SetUp that stopped before db was set.
        if (db && db->Handle())
            sqlite3_set_authorizer(db->Handle(), nullptr, nullptr);
        guard_.reset();
        AppFixture::TearDown();
    }

    // A failed assertion leaves only this helper, not the test that called it.
    void run(const QString& sql) { ASSERT_EQ(db->Execute(sql), 0) << sql.toStdString(); }
    // "member/queue type" -> last date
    QMap<QString, QString> positions()
    {
        QMap<QString, QString> map;
        SQLite::Table rows = db->QueryTable("select member_id, queue_type_id, last_date from queue_positions");
        // An empty table ends the loop at once and gives an empty map. A missing key reads as an
        // empty string, so value() on a row that is not there fails a comparison with a date.
        for (bool more = rows.ResetRow(); more; more = rows.NextRow())
            map[rows.Value(0) + "/" + rows.Value(1)] = rows.Value(2);
        return map;
    }
    void addAliyah(int member, int kind, const QString& date)
    {
        run(QStringLiteral("insert into aliot (member_id, type, date) values(%1, %2, '%3')").arg(member).arg(kind).arg(date));
    }
    // A savepoint or transaction statement reaches the database.
    bool transactionOpened()
    {
        // Compares the beginning of the recorded text with case taken into account, so the
        // keywords count only in capitals.
        return std::any_of(statements.begin(), statements.end(), [](const QString& s) {
            return s.startsWith("SAVEPOINT") || s.startsWith("BEGIN");
        });
    }
    void traceStatements()
    {
        // SQLite calls back as each statement starts to run. The lambda captures nothing, as it
        // has to serve as a C function pointer, and reaches the test through the context pointer.
        // Tracing must therefore be switched off before the fixture goes.
        sqlite3_trace_v2(
            db->Handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* self, void* statement, void*) {
                const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
                static_cast<QueuePositionsTest*>(self)->statements << QString::fromUtf8(sql ? sql : "");
                return 0;
            },
            this);
    }

    SQLite::Database* db = nullptr;
    QStringList statements;

private:
    // Optional because it needs app->database, which is there only after the base SetUp. TearDown
    // empties it before the base is torn down.
    std::optional<AutoOpenDatabase::AutoIncrement> guard_;
};

TEST_F(QueuePositionsTest, AnAliyahMovesItsQueuesForwardOnly)
{
    run("insert into queue_positions values(7, 1, '2024-05-11'), (7, 2, '2024-05-11'), (7, 3, '2024-01-01')");
    // Kind 0 reaches queue types 1 and 2, both at 11 May: 4 May is earlier and changes nothing, 18
    // May is later and moves both.
    EXPECT_EQ(ApplyAliyahToQueuePositions(db, 7, 0, CivilDate(4, 5, 2024)), 0);
    EXPECT_EQ(positions().value("7/1"), "2024-05-11") << "an earlier date keeps the position";
    EXPECT_EQ(ApplyAliyahToQueuePositions(db, 7, 0, CivilDate(18, 5, 2024)), 0);
    EXPECT_EQ(positions().value("7/1"), "2024-05-18") << "a later date replaces it";
    EXPECT_EQ(positions().value("7/2"), "2024-05-18");
    EXPECT_EQ(positions().value("7/3"), "2024-01-01") << "a queue type the kind is not bound to";
    EXPECT_EQ(ApplyAliyahToQueuePositions(db, 8, 9, CivilDate(1, 2, 2024)), 0);
    EXPECT_EQ(positions().value("8/3"), "2024-02-01") << "a first aliyah in a queue writes a row";
}

TEST_F(QueuePositionsTest, AnUnboundKindWritesNothingAndOpensNoTransaction)
{
    traceStatements();
    // Having nothing to do counts as success, so the result is 0.
    EXPECT_EQ(ApplyAliyahToQueuePositions(db, 7, 8, CivilDate(4, 5, 2024)), 0);
    EXPECT_TRUE(positions().isEmpty());
    EXPECT_FALSE(transactionOpened()) << statements.join("\n").toStdString();
    sqlite3_trace_v2(db->Handle(), 0, nullptr, nullptr);
}

TEST_F(QueuePositionsTest, TheRuleJoinsTheCallersTransaction)
{
    // SQLite refuses a BEGIN inside a transaction, so the function has to work within this one.
    // Had it committed on its own, the rollback below could no longer undo the position.
    run("BEGIN TRANSACTION");
    run("insert into aliot (member_id, type, date) values(7, 0, '2024-05-18')");
    EXPECT_EQ(ApplyAliyahToQueuePositions(db, 7, 0, CivilDate(18, 5, 2024)), 0);
    run("ROLLBACK TRANSACTION");
    EXPECT_TRUE(positions().isEmpty()) << "rolled back with the aliyah";
}

// Denies reading queue_positions.last_date from the n-th read on.
int denyLastDateRead(void* countdown, int action, const char* table, const char* column, const char*, const char*)
{
    // Only reads of this one column count down, since the decrement comes last in the condition.
    // Starting at 2, the first read brings it to 1 and passes, the second brings it to 0 and is
    // denied, as are those after it. SQLite asks while preparing a statement, not once for each
    // row.
    if (action == SQLITE_READ && table && column && QByteArray(table) == "queue_positions"
        && QByteArray(column) == "last_date" && --*static_cast<int*>(countdown) <= 0)
        return SQLITE_DENY;
    return SQLITE_OK;
}

TEST_F(QueuePositionsTest, AFailedReadOrWriteLeavesEveryPositionAsItWas)
{
    run("insert into queue_positions values(7, 1, '2024-05-11'), (7, 2, '2024-05-11')");
    const QMap<QString, QString> kept = positions();

    // The stored date of the second queue type cannot be read: the first,
    // already moved, moves back, and the caller hears of it.
    int countdown = 2;
    sqlite3_set_authorizer(db->Handle(), denyLastDateRead, &countdown);
    EXPECT_NE(ApplyAliyahToQueuePositions(db, 7, 0, CivilDate(18, 5, 2024)), 0);
    // Taken away before positions() is called, which reads last_date itself and would be denied as
    // well.
    sqlite3_set_authorizer(db->Handle(), nullptr, nullptr);
    EXPECT_EQ(positions(), kept);

    // A write refused by a trigger, then by a read-only connection.
    run("create trigger refuse before insert on queue_positions when new.queue_type_id=2 begin select "
        "raise(abort, 'refused'); end");
    // The trigger refuses queue type 2 only, so a move already made in queue type 1 has to be
    // undone.
    EXPECT_NE(ApplyAliyahToQueuePositions(db, 7, 0, CivilDate(18, 5, 2024)), 0);
    EXPECT_EQ(positions(), kept);
    run("drop trigger refuse");
    // SQLite now refuses changes on this connection but still reads, so the function can find the
    // bindings and fails when it writes.
    run("PRAGMA query_only=1");
    EXPECT_NE(ApplyAliyahToQueuePositions(db, 7, 0, CivilDate(18, 5, 2024)), 0);
    run("PRAGMA query_only=0");
    EXPECT_EQ(positions(), kept);
}

TEST_F(QueuePositionsTest, DeletingRecomputesOnlyThatMembersPositions)
{
    addAliyah(7, 0, "2024-03-02");
    addAliyah(7, 0, "2024-04-06");
    addAliyah(8, 0, "2024-04-13");
    // Member 7 is at 1 June, later than both remaining aliyot. Recomputing has to move the date
    // back to 6 April, which applying an aliyah would not do, and has to add the missing row for
    // queue type 2.
    run("insert into queue_positions values(7, 1, '2024-06-01'), (7, 3, '2024-02-02'), (8, 1, '2023-01-01')");
    EXPECT_EQ(RecomputeMemberQueuePositions(db, 7), 0);
    const QMap<QString, QString> after = positions();
    EXPECT_EQ(after.value("7/1"), "2024-04-06") << "from the aliyot that remain";
    EXPECT_EQ(after.value("7/2"), "2024-04-06");
    EXPECT_EQ(after.value("7/3"), "2024-02-02") << "no aliyah left in queue 3: the row stays";
    // Member 8 has an aliyah on 13 April 2024 that would move this row, so the old date shows that
    // the member was not touched.
    EXPECT_EQ(after.value("8/1"), "2023-01-01") << "another member's rows are left alone";

    run("create trigger refuse before insert on queue_positions begin select raise(abort, 'refused'); end");
    EXPECT_NE(RecomputeMemberQueuePositions(db, 8), 0);
    EXPECT_EQ(positions(), after);
}

TEST_F(QueuePositionsTest, RecalculatingReplacesEveryPositionOrNone)
{
    addAliyah(7, 0, "2024-03-02");
    addAliyah(7, 9, "2024-04-06");
    addAliyah(8, 8, "2024-04-13"); // a kind bound to no queue
    // Member 9 has a position but no aliyah, so a full recalculation drops the row, whereas
    // recomputing one member would leave it.
    run("insert into queue_positions values(9, 1, '2020-01-01')");
    const QMap<QString, QString> before = positions();

    run("create trigger refuse before insert on queue_positions when new.member_id=7 and new.queue_type_id=3 begin "
        "select raise(abort, 'refused'); end");
    // Only the row for member 7 in queue type 3 is refused, so the old rows removed and the new
    // ones written up to then have to be put back.
    EXPECT_NE(RecalculateAllQueuePositions(db), 0);
    EXPECT_EQ(positions(), before) << "a failing insert wipes nothing";
    run("drop trigger refuse");

    EXPECT_EQ(RecalculateAllQueuePositions(db), 0);
    // The aliyah of 2 March reaches queue types 1 and 2 through kind 0, and that of 6 April
    // reaches 3 through kind 9. Member 8 gets no row, as kind 8 is bound to no queue type.
    EXPECT_EQ(positions(),
        (QMap<QString, QString> {{"7/1", "2024-03-02"}, {"7/2", "2024-03-02"}, {"7/3", "2024-04-06"}}));

    // A database never opened has to give an error result, not pass for one with nothing to do.
    SQLite::Database closed;
    EXPECT_NE(RecalculateAllQueuePositions(&closed), 0);
    EXPECT_NE(ApplyAliyahToQueuePositions(&closed, 7, 0, CivilDate(1, 1, 2024)), 0);
}

} // namespace
