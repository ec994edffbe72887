/*
 * Builds SQL text for payments and runs none of it. The left joins keep payments that have no
 * matching member or account.
 */
#include "bookkeeping/CreditsQuery.h"

#include "platform/FormatC.h"

#include <QStringList>

QString CreditsListQuery(const CreditsFilter& f)
{
    QString sql = QStringLiteral(
        "SELECT credits.*, members.fname AS fname, members.lname AS lname, bank_accounts.name AS account_name FROM "
        "credits LEFT JOIN members ON credits.member_id = members.id LEFT JOIN bank_accounts ON "
        "credits.bank_id=bank_accounts.id ");
    QStringList parts;
    // Zero-padded dates sort as text in calendar order, and both ends count: 7 March 2024 is
    // written '2024-03-07'.
    if (f.byDate)
        parts << FormatC(" (credits.date>='%0.4d-%0.2d-%0.2d' AND credits.date<='%0.4d-%0.2d-%0.2d')", int(f.from.year),
            int(f.from.month), int(f.from.day), int(f.to.year), int(f.to.month), int(f.to.day));
    if (f.byAccount)
        parts << (f.accountId > 0 ? FormatC(" bank_id=%I64d", f.accountId)
                                  : QStringLiteral(" (bank_id<1 OR bank_id IS NULL)"));
    // With both flags set no condition is needed; otherwise withReceipts alone decides.
    if (!(f.withReceipts && f.withoutReceipts))
        parts << (f.withReceipts ? QStringLiteral(" credits.receipt_id IS NOT NULL")
                                 : QStringLiteral(" credits.receipt_id IS NULL"));
    // Each part starts with its own space, so the separators need none after them.
    if (!parts.isEmpty())
        sql += QStringLiteral(" WHERE") + parts.join(QStringLiteral(" AND"));
    return sql + QStringLiteral(" ORDER BY credits.main_id ");
}

QString CreditShownQuery(const CreditsFilter& filter, int creditId)
{
    // Wrapping the list's own query keeps this test in step with its filters. Only credits.*
    // brings a column named id, so it is the payment's.
    return QStringLiteral("SELECT id FROM (%1) WHERE id=%2").arg(CreditsListQuery(filter), QString::number(creditId));
}

QString CreditRowQuery(int creditId)
{
    return FormatC("SELECT credits.*, members.fname AS fname, members.lname AS lname ,bank_accounts.name AS "
                   "account_name FROM credits LEFT JOIN members ON credits.member_id = members.id LEFT JOIN "
                   "bank_accounts ON credits.bank_id=bank_accounts.id WHERE credits.id=%d",
        creditId);
}
