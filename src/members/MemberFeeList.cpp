/*
 * Reads the fee definitions into records and writes an edited list back by comparing ids.
 * SaveMemberFees first deletes the stored rows the list lacks, then updates or inserts each
 * record, all within one savepoint. Each step returns a nonzero result at once, so release is
 * reached only when every statement succeeded.
 */
#include "members/MemberFeeList.h"

#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "members/CheckedQuery.h"
#include "members/Savepoint.h"
#include "platform/FormatC.h"

#include <QSet>

namespace {

QByteArray debtTypeText(const MemberFee& fee)
{
    // Goes into the SQL without quotes, so that "null" is stored as NULL and LoadMemberFees reads
    // it back as an empty cell, which means no debt type.
    return fee.hasDebtType ? QByteArray::number(fee.debtType) : QByteArrayLiteral("null");
}

int updateFee(SQLite::Database* db, const MemberFee& fee)
{
    // The temporary byte arrays live until the whole statement ends, so their constData pointers
    // stay valid during FormatC.
    return db->Execute(FormatC("update member_fees set desc='%s', amount=%s, remind_month=%d, remind_day=%d, "
                               "remind_heb=%d, remind=%d, debt_type=%s where id=%d",
        SqlQuote(fee.desc).toUtf8().constData(), fee.amount.toString().toUtf8().constData(), fee.remindMonth,
        fee.remindDay, int(fee.remindHebrew), int(fee.remind), debtTypeText(fee).constData(), fee.id));
}

int insertFee(SQLite::Database* db, const MemberFee& fee)
{
    return db->Execute(FormatC("insert into member_fees (desc, amount, remind_month, remind_day, remind_heb, remind, "
                               "debt_type) values ('%s', %s, %d, %d, %d, %d, %s)",
        SqlQuote(fee.desc).toUtf8().constData(), fee.amount.toString().toUtf8().constData(), fee.remindMonth,
        fee.remindDay, int(fee.remindHebrew), int(fee.remind), debtTypeText(fee).constData()));
}

int deleteFee(SQLite::Database* db, const QString& id)
{
    const QByteArray row = id.toUtf8();
    const int rc = db->Execute(FormatC("delete from member_fees where id=%s", row.constData()));
    // The links go only after the fee itself was deleted; otherwise the first error is returned.
    return rc ? rc : db->Execute(FormatC("delete from fees_members where fee_id=%s", row.constData()));
}

} // namespace

int LoadMemberFees(SQLite::Database* db, std::vector<MemberFee>& fees)
{
    fees.clear();
    SQLite::Table rows;
    if (const int rc = CheckedQuery(db, QStringLiteral("select * from member_fees"), rows))
        return rc;
    for (bool more = rows.ResetRow(); more; more = rows.NextRow()) {
        auto value = [&rows](const char* column) { return rows.Value(QLatin1String(column)); };
        MemberFee fee;
        fee.id = value("id").toInt();
        fee.desc = value("desc");
        fee.amount = Money::fromColumn(value("amount"));
        fee.remindMonth = value("remind_month").toInt();
        fee.remindDay = value("remind_day").toInt();
        fee.remindHebrew = value("remind_heb").toInt() == 1;
        fee.remind = value("remind").toInt() == 1;
        // An empty cell is told apart from a stored 0, which is a debt type of its own.
        fee.hasDebtType = !value("debt_type").isEmpty();
        fee.debtType = value("debt_type").toLongLong();
        fees.push_back(fee);
    }
    return 0;
}

int SaveMemberFees(SQLite::Database* db, const std::vector<MemberFee>& fees)
{
    // Opened before the ids are read, so the comparison and the writes belong together.
    Savepoint together(db, QStringLiteral("save_member_fees"));
    if (const int rc = together.openResult())
        return rc;
    SQLite::Table rows;
    if (const int rc = CheckedQuery(db, QStringLiteral("select id from member_fees"), rows))
        return rc;
    // Filled with every stored id, the deleted ones too; those are not in the list, so the loop
    // over the records never asks for them.
    QSet<int> stored;
    for (bool more = rows.ResetRow(); more; more = rows.NextRow()) {
        const QString id = rows.Value(0);
        stored << id.toInt();
        // A new record with id -1 matches no row, so it never keeps one from being deleted.
        const bool listed = std::any_of(fees.begin(), fees.end(), [&id](const MemberFee& fee) {
            return fee.id >= 0 && QString::number(fee.id) == id;
        });
        if (!listed)
            if (const int rc = deleteFee(db, id))
                return rc;
    }
    // An id without a stored row is inserted as new, and the insert leaves the id to the table.
    // The list is not changed, so the new ids are known only after another LoadMemberFees.
    for (const MemberFee& fee : fees)
        if (const int rc = stored.contains(fee.id) ? updateFee(db, fee) : insertFee(db, fee))
            return rc;
    // A failure to release is a failure of the save, so its result is passed on.
    return together.release();
}
