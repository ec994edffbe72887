// Receipts handed out, each with the payment it was issued for, numbered
// from `from` to `to`: the payments take the numbers less 10000.
#pragma once

#include "bookkeeping/PaymentReceipt.h"
#include "core/SQLiteDatabase.h"

#include <QString>

#include <functional>

inline void IssueReceipts(const std::function<void(const QString&)>& execute, int from, int to)
{
    for (int id = from; id <= to; ++id) {
        execute(QStringLiteral("insert into credits (id, member_id, amount, receipt_id) values(%1, 0, 18, %2)")
                    .arg(id - 10000)
                    .arg(id));
        execute(QStringLiteral("insert into receipts (id, member_id, amount, date, credit_ids) "
                               "values(%1, 0, 18, '2024-03-15', '%2')")
                    .arg(id)
                    .arg(id - 10000));
    }
}

// The number the file's next receipt gets, issued as the payment entry
// issues it, for a new payment of 18 with the id given (none of the file's
// yet); 0 when the issue is refused or the payment could not be written.
inline qint64 IssueAReceiptFor(SQLite::Database* db, int payment)
{
    if (db->Execute(
            QStringLiteral("insert into credits (id, main_id, member_id, amount) values (%1, %1, 0, 18)").arg(payment))
        != 0)
        return 0;
    ReceiptRequest request;
    request.amount = Money::fromCents(1800);
    request.mainId = payment;
    request.date = CivilDate(5, 3, 2024);
    return IssuePaymentReceipt(db, request);
}
