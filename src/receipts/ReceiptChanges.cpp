/*
 * Writes changes to receipts as SQL statements built from ids and a date. CancelReceipt runs two
 * updates inside one savepoint, while the other two functions each send a single statement
 * narrowed by ReceiptIdsMatch. An empty id list means no receipts to FlagReceiptsPrinted, but no
 * narrowing at all to UpdateReceiptNamesFromMembers.
 */
#include "receipts/ReceiptChanges.h"

#include "core/SQLiteDatabase.h"
#include "members/Savepoint.h"
#include "platform/FormatC.h"

#include <QStringList>

CancelResult CancelReceipt(SQLite::Database* db, qint64 receiptId, CivilDate day)
{
    Savepoint savepoint(db, QStringLiteral("cancel_receipt"));
    if (savepoint.openResult() != 0)
        return CancelResult::Failed;
    if (db->Execute(FormatC("UPDATE receipts SET cancelled=1, cancel_date='%0.4d-%0.2d-%0.2d' WHERE id=%I64d AND "
                            "cancelled=0",
            int(day.year), int(day.month), int(day.day), receiptId))
        != 0)
        return CancelResult::Failed;
    // Read before the next UPDATE replaces the count. An id that matches no receipt also changes
    // no row and ends here.
    if (db->GetChanges() == 0)
        return CancelResult::AlreadyCancelled;
    if (db->Execute(FormatC("UPDATE credits SET receipt_id=NULL WHERE receipt_id=%I64d", receiptId)) != 0)
        return CancelResult::Failed;
    return savepoint.release() == 0 ? CancelResult::Cancelled : CancelResult::Failed;
}

QString ReceiptIdsMatch(const QList<qint64>& ids)
{
    QStringList each;
    for (qint64 id : ids)
        each << FormatC("receipts.id=%I64d", id);
    return each.join(QStringLiteral(" OR "));
}

int FlagReceiptsPrinted(SQLite::Database* db, const QList<qint64>& ids)
{
    if (ids.isEmpty())
        return 0;
    return db ? db->Execute(QStringLiteral("UPDATE receipts SET printed=1 WHERE ") + ReceiptIdsMatch(ids)) : 1;
}

int UpdateReceiptNamesFromMembers(SQLite::Database* db, const QList<qint64>& ids)
{
    // For a member that is gone each subselect would give NULL and wipe the name, hence the test
    // against members.
    QString sql = QStringLiteral(
        "update receipts set lname=(select lname from members where members.id=member_id), mname=(select mname from "
        "members where members.id=member_id), fname=(select fname from members where members.id=member_id), "
        "prefix=(select prefix from members where members.id=member_id), suffix=(select suffix from members where "
        "members.id=member_id) WHERE member_id<>0 AND member_id IN (SELECT id FROM members)");
    // AND binds tighter than OR, so without the brackets "... AND id=1 OR id=2" would take receipt
    // 2 even if it is the guest's.
    if (!ids.isEmpty())
        sql += QStringLiteral(" AND (") + ReceiptIdsMatch(ids) + u')';
    return db ? db->Execute(sql) : 1;
}
