/*
 * Writes the SQL that reads recorded honours with their member and donation total, and deletes an
 * honour with what hangs on it. The list query and the single-row query share kColumns, so a row
 * read again after an edit has the same columns as the rows of the list.
 */
#include "aliyot/AliyotList.h"

#include "aliyot/QueuePositions.h"
#include "core/SQLiteDatabase.h"
#include "members/MemberRecord.h"
#include "members/Savepoint.h"
#include "platform/FormatC.h"

#include <algorithm>

namespace {

// The order, after the id that each query puts in front, must match AliyotListResult. The left
// joins keep honours that have no member row or no debts. An honour with three debts joins to
// three rows, which GROUP BY aliot.id folds into one with their sum.
const char* const kColumns
    = "aliot.member_id AS member_id, aliot.MinyanId AS MinyanId, aliot.type AS type, aliot.date AS date, "
      "aliot.comment AS comment, members.fname AS fname, members.lname AS lname, members.status AS status, "
      "SUM(debts.amount) AS amount FROM aliot LEFT JOIN members ON aliot.member_id = members.id LEFT JOIN debts ON "
      "debts.alia_id = aliot.id";

QByteArray storedDate(CivilDate date) { return MemberRecord::StoredDate(date).toUtf8(); }

} // namespace

QString AliyotListQuery(const AliyotListFilter& filter)
{
    QStringList conditions;
    if (filter.datesOn)
        conditions << FormatC(" (aliot.date>='%s' AND aliot.date<='%s') ", storedDate(filter.from).constData(),
            storedDate(filter.to).constData());
    if (filter.memberId != -1)
        conditions << FormatC("(members.id=%d)", filter.memberId);
    if (!filter.kinds.isEmpty()) {
        QString kinds;
        // Kinds 3 and 5 give "(aliot.type=3 or aliot.type=5)"; without the brackets the AND before
        // them would bind to the first kind alone.
        for (qint64 kind : filter.kinds)
            kinds += FormatC(kinds.isEmpty() ? "aliot.type=%I64d" : " or aliot.type=%I64d", kind);
        conditions << QStringLiteral("(") + kinds + QStringLiteral(")");
    }
    QString where;
    for (const QString& condition : conditions)
        where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + condition;
    return QStringLiteral("SELECT aliot.id AS id, %1 %2 GROUP BY aliot.id").arg(QLatin1String(kColumns), where);
}

QString AliyahRowQuery(qint64 aliyahId)
{
    return QStringLiteral("SELECT aliot.id AS id, %1 WHERE aliot.id=%2 GROUP BY aliot.id")
        .arg(QLatin1String(kColumns))
        .arg(aliyahId);
}

QList<qint64> KindsToFilter(const std::vector<IdNameItem>& kinds, bool allTicked)
{
    const bool every = std::all_of(kinds.begin(), kinds.end(), [](const IdNameItem& kind) { return kind.flag; });
    QList<qint64> ticked;
    // An empty result means no restriction, so a list with nothing ticked shows the honours of
    // every kind, not none.
    if (allTicked || kinds.size() < 2 || every)
        return ticked;
    for (const IdNameItem& kind : kinds)
        if (kind.flag)
            ticked << kind.id;
    return ticked;
}

int DeleteAliyah(SQLite::Database* db, qint64 aliyahId, qint64 memberId)
{
    Savepoint savepoint(db, QStringLiteral("delete_aliyah"));
    int rc = savepoint.openResult();
    if (rc == 0)
        rc = db->Execute(FormatC("DELETE FROM aliot WHERE id=%I64d", aliyahId));
    if (rc == 0)
        rc = db->Execute(FormatC("DELETE FROM debts WHERE alia_id=%I64d", aliyahId));
    // Has to follow the deletion of the aliot row, since the positions are worked out from the
    // honours that are left.
    if (rc == 0)
        rc = RecomputeMemberQueuePositions(db, memberId);
    if (rc == 0)
        rc = savepoint.release();
    return rc;
}

Money SumOfDonations(const QStringList& cells)
{
    Money total;
    for (const QString& cell : cells)
        total += Money::fromColumn(cell);
    return total;
}
