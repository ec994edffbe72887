/*
 * Replaces the queue rows of the matching members inside one savepoint. Members already in a queue
 * are listed first if they are to be left alone; then the old rows are deleted and the chosen
 * queue types inserted. Both statements take their members from memberConditions, so they agree on
 * whom they touch. An early return leaves the savepoint unreleased, and its destructor then rolls
 * everything back.
 */
#include "members/QueueAssignment.h"

#include "core/SQLiteDatabase.h"
#include "members/CheckedQuery.h"
#include "members/HebrewAgeCutoff.h"
#include "members/Savepoint.h"

#include <QStringList>

namespace {

QString idList(const QList<qint64>& ids)
{
    QStringList texts;
    for (qint64 id : ids)
        texts << QString::number(id);
    return texts.join(u',');
}

// The conditions on members that both statements share.
QString memberConditions(const QueueAssignment& a)
{
    // The text starts with AND, so each statement must put a condition before it: "WHERE 1" in the
    // delete, the queue type list in the insert.
    QString sql = QStringLiteral(" AND members.id>0 AND members.deleted=0 ");
    if (a.minimumAge)
        sql += QStringLiteral(" AND ") + HebrewAgeCondition(HebrewAgeCutoffFor(*a.minimumAge));
    if (a.males != a.females)
        sql += a.males ? QStringLiteral(" AND members.sex=0 ") : QStringLiteral(" AND members.sex=1 ");
    if (a.ignoreDeceased)
        sql += QStringLiteral(" AND members.dead=0 ");
    return sql;
}

// Members who take part in some queue now, before anything is deleted.
int listQueuedMembers(SQLite::Database* db, QList<qint64>& ids)
{
    SQLite::Table rows;
    const int rc = CheckedQuery(db,
        QStringLiteral("SELECT id FROM members WHERE (SELECT member_id FROM members_queue_type WHERE "
                       "members_queue_type.member_id = members.id LIMIT 1) IS NOT NULL "),
        rows);
    for (bool more = rc == 0 && rows.ResetRow(); more; more = rows.NextRow())
        ids << rows.Value(0).toLongLong();
    return rc;
}

} // namespace

int AssignQueues(SQLite::Database* db, const QueueAssignment& assignment)
{
    Savepoint together(db, QStringLiteral("assign_queues"));
    if (const int rc = together.openResult())
        return rc;
    QList<qint64> queued;
    if (assignment.ignoreQueued)
        if (const int rc = listQueuedMembers(db, queued))
            return rc;
    const QString members = memberConditions(assignment);
    QString sql = QStringLiteral("DELETE FROM members_queue_type WHERE members_queue_type.member_id IN (SELECT "
                                 "members.id FROM members WHERE 1 %1) ")
                      .arg(members);
    // The same ids are left out of both statements. When nobody is queued the list is empty, and
    // SQLite reads NOT IN () as true for every row.
    if (assignment.ignoreQueued)
        sql += QStringLiteral(" AND members_queue_type.member_id NOT IN (%1)").arg(idList(queued));
    if (const int rc = db->Execute(sql))
        return rc;
    if (!assignment.queueTypes.isEmpty()) {
        // The join has no ON clause, so every matching member is paired with every chosen type: 3
        // members and 2 types give 6 rows.
        sql = QStringLiteral("INSERT INTO members_queue_type (member_id, queue_type_id) SELECT members.id, "
                             "queue_type.id FROM members INNER JOIN queue_type  WHERE queue_type.id IN (%1) %2")
                  .arg(idList(assignment.queueTypes), members);
        if (assignment.ignoreQueued)
            sql += QStringLiteral(" AND members.id NOT IN (%1)").arg(idList(queued));
        if (const int rc = db->Execute(sql))
            return rc;
    }
    return together.release();
}
