/*
 * Keeps queue_positions in step with the recorded aliyot. A saved aliyah moves single positions
 * forward, while the two recomputations let SQL take the latest date for each member and queue
 * type. Dates are compared as text in both ways, so everything here depends on a stored form that
 * sorts in date order.
 */
#include "aliyot/QueuePositions.h"

#include "core/SQLiteDatabase.h"
#include "members/CheckedQuery.h"
#include "members/MemberRecord.h"
#include "members/Savepoint.h"
#include "platform/FormatC.h"

namespace {

// Moves one queue type's position forward; the SQLite result.
int moveForward(SQLite::Database* database, int memberId, qint64 queueType, const QString& dateText)
{
    SQLite::Table stored;
    const int rc = CheckedQuery(database,
        FormatC("SELECT last_date FROM queue_positions WHERE member_id = %d AND queue_type_id = %I64d", memberId,
            queueType),
        stored);
    if (rc != 0)
        return rc;
    // An equal date counts as already applied, so saving the same aliyah again writes nothing.
    if (stored.ResetRow() && dateText <= stored.Value(0))
        return 0;
    return database->Execute(FormatC("REPLACE INTO queue_positions (member_id, queue_type_id, last_date) "
                                     "VALUES(%d, %I64d, '%s')",
        memberId, queueType, dateText.toUtf8().constData()));
}

} // namespace

int ApplyAliyahToQueuePositions(SQLite::Database* database, int memberId, qint64 kind, CivilDate date)
{
    SQLite::Table queueTypes;
    int rc = CheckedQuery(database,
        FormatC("SELECT queue_type_id FROM aliot_types_to_queue_type where aliot_types_id=%I64d", kind), queueTypes);
    if (rc != 0 || !queueTypes.ResetRow())
        return rc;
    Savepoint savepoint(database, QStringLiteral("queue_positions"));
    if (savepoint.openResult() != 0)
        return savepoint.openResult();
    const QString dateText = MemberRecord::StoredDate(date);
    do {
        rc = moveForward(database, memberId, queueTypes.Value(0).toLongLong(), dateText);
        // Returning without release() gives up the savepoint, and with it the positions already
        // moved for earlier queue types.
        if (rc != 0)
            return rc;
    } while (queueTypes.NextRow());
    return savepoint.release();
}

int RecomputeMemberQueuePositions(SQLite::Database* database, qint64 memberId)
{
    // Any nonzero result means failure to the caller; 1 is SQLite's general error.
    if (!SQLite::Database::IsOpen(database))
        return 1;
    // A kind bound to two queue types yields a row for each. REPLACE touches just the rows the
    // SELECT produces.
    return database->Execute(
        FormatC("REPLACE INTO queue_positions(member_id, queue_type_id, last_date) SELECT aliot.member_id, "
                "aliot_types_to_queue_type.queue_type_id, MAX(aliot.date) FROM aliot INNER JOIN "
                "aliot_types_to_queue_type ON aliot_types_to_queue_type.aliot_types_id = aliot.type WHERE "
                "aliot.member_id=%I64d GROUP BY aliot.member_id, aliot_types_to_queue_type.queue_type_id",
            memberId));
}

int RecalculateAllQueuePositions(SQLite::Database* database)
{
    Savepoint savepoint(database, QStringLiteral("queue_positions"));
    if (savepoint.openResult() != 0)
        return savepoint.openResult();
    // Clearing the table first also removes positions that no remaining aliyah supports, which a
    // REPLACE alone would leave behind.
    int rc = database->Execute(QStringLiteral("DELETE FROM queue_positions"));
    if (rc != 0)
        return rc;
    rc = database->Execute(QStringLiteral(
        "INSERT INTO queue_positions(member_id, queue_type_id, last_date) SELECT aliot.member_id, "
        "aliot_types_to_queue_type.queue_type_id, MAX(aliot.date) FROM aliot INNER JOIN aliot_types_to_queue_type ON "
        "aliot_types_to_queue_type.aliot_types_id = aliot.type GROUP BY aliot.member_id, "
        "aliot_types_to_queue_type.queue_type_id"));
    if (rc != 0)
        return rc;
    return savepoint.release();
}
