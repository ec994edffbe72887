/*
 * Writes the receipts row first and then puts its id into the credits rows of the group, all
 * inside one savepoint. The checks run after the savepoint opens, and a return before release()
 * counts on the savepoint to undo what was written.
 */
#include "bookkeeping/PaymentReceipt.h"

#include "bookkeeping/ReceiptNumberingUnset.h"

#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "members/MemberRecord.h"
#include "members/Savepoint.h"
#include "platform/FormatC.h"

#include <optional>

namespace {

// Whether the group can take a receipt: it has rows and none has one yet.
bool groupIsOpen(SQLite::Database* db, int mainId)
{
    std::optional<QString> taken;
    // COUNT(receipt_id) skips NULLs, so three rows without a receipt give "3,0" and pass, while
    // "3,1" and "0,0" are refused.
    const QString sql = FormatC(
        "SELECT COUNT(*) || ',' || COUNT(receipt_id) FROM credits WHERE id=%d OR main_id=%d", mainId, mainId);
    if (db->QueryScalar(sql, taken) != 0 || !taken)
        return false;
    const QStringList counts = taken->split(u',');
    return counts.size() == 2 && counts[0].toInt() > 0 && counts[1].toInt() == 0;
}

} // namespace

qint64 IssuePaymentReceipt(SQLite::Database* db, const ReceiptRequest& r)
{
    if (r.amount <= Money() || r.mainId < 1)
        return 0;
    Savepoint savepoint(db, QStringLiteral("issue_receipt"));
    if (savepoint.openResult() != 0 || !groupIsOpen(db, r.mainId))
        return 0;
    // Read inside the transaction: a number set meanwhile counts, an unset
    // one (or a mark that cannot be read) numbers nothing.
    if (ReceiptNumberingUnset(db).value_or(true))
        return 0;
    // The subquery picks rows by the same condition as the UPDATE below. The two must stay alike,
    // or credit_ids would name other rows than those pointing back at the receipt.
    const QString insert = FormatC(
        "INSERT INTO receipts (member_id, amount, is_donation, credit_ids, comment, date, lname, fname, mname, prefix, "
        "suffix) VALUES(%d, %s, %d, (SELECT GROUP_CONCAT(credits.id,',') FROM credits WHERE id=%d OR main_id=%d), "
        "'%s', '%s', '%s', '%s', '%s', '%s', '%s')",
        r.memberId, r.amount.toString().toUtf8().constData(), r.donation ? 1 : 0, r.mainId, r.mainId,
        SqlQuoteUtf8(r.comment).constData(), MemberRecord::StoredDate(r.date).toUtf8().constData(), SqlQuoteUtf8(r.names.lname).constData(),
        SqlQuoteUtf8(r.names.fname).constData(), SqlQuoteUtf8(r.names.mname).constData(), SqlQuoteUtf8(r.names.prefix).constData(),
        SqlQuoteUtf8(r.names.suffix).constData());
    if (db->Execute(insert) != 0)
        return 0;
    // Read right after the insert, since another insert on this connection would replace it.
    const qint64 receiptId = db->GetLastInsertRowId();
    if (db->Execute(FormatC("UPDATE credits SET receipt_id=%I64d WHERE id=%d OR main_id=%d", receiptId, r.mainId,
            r.mainId))
        != 0)
        return 0;
    // A failed release also gives 0, so callers never get the id of a receipt that was not kept.
    return savepoint.release() == 0 ? receiptId : 0;
}
