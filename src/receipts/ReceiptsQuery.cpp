/*
 * Builds the statement that lists receipts and works out where each receipt stands in tax
 * reporting. The two functions are independent and keep no state: one turns a filter into SQL
 * text, the other turns stored facts into a state.
 */
#include "receipts/ReceiptsQuery.h"

#include "platform/FormatC.h"

#include <QStringList>

ReceiptReporting GetReceiptReporting(const ReceiptTaxFacts& r)
{
    // Dates are compared as text, which works because yyyy-mm-dd sorts in date order. An empty
    // date sorts first and so has nothing to report.
    if (!r.donation || r.date < QStringLiteral("2015-01-01"))
        return NothingToReport;
    if (!r.cancelled)
        return r.taxReported ? ReportedToTax : WaitsForReporting;
    if (!r.taxReported)
        return NothingToReport;
    return r.cancelTaxReported ? ReportedToTax : WaitsForReporting;
}

QString BuildReceiptsQuery(const ReceiptsFilter& f, bool withAddress)
{
    // A subquery rather than a join, so a receipt with several payments is still listed once.
    QString sql = FormatC(
        "SELECT receipts.*, %s AS means", "(SELECT means FROM credits WHERE credits.receipt_id = receipts.id)");
    // The left join keeps receipts that have no matching member.
    if (withAddress)
        sql += QStringLiteral(", members.address, members.city, members.zip FROM receipts LEFT JOIN members ON "
                              "members.id=receipts.member_id");
    else
        sql += QStringLiteral(" FROM receipts");
    QStringList conditions;
    // Both end days are included. The precision pads with zeros, as text comparison needs: 5 March
    // 2024 becomes 2024-03-05.
    if (f.byDate)
        conditions << FormatC(" (date>='%0.4d-%0.2d-%0.2d' AND date<='%0.4d-%0.2d-%0.2d')", int(f.from.year),
            int(f.from.month), int(f.from.day), int(f.to.year), int(f.to.month), int(f.to.day));
    // Both boxes ticked, or neither, sets no condition.
    if (f.valid != f.cancelled)
        conditions << (f.valid ? QStringLiteral(" cancelled=0") : QStringLiteral(" cancelled=1"));
    if (f.notPrinted != f.printed)
        conditions << (f.notPrinted ? QStringLiteral(" printed=0") : QStringLiteral(" printed=1"));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE") + conditions.join(QStringLiteral(" AND"));
    return sql;
}
