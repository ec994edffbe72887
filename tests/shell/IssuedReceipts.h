// Receipts handed out, each with the payment it was issued for, numbered
// from `from` to `to`: the payments take the numbers less 10000.
#pragma once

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
