/*
 * Builds the debts list query in stages: a select list and joins, then the filter conditions, then
 * a grouping. The select list and the GROUP BY column are both chosen by the same grouping value
 * and must be changed together.
 */
#include "bookkeeping/DebtsQuery.h"

#include "platform/FormatC.h"

namespace {

// Every shape returns the same twelve column names in the same order, so a reader can treat sums
// and single debts alike. Columns that have no meaning for a sum are filled with NULL, an empty
// text or -999.
QString selectList(int grouping)
{
    switch (grouping) {
    case DebtsFilter::ByMember:
        return QStringLiteral(
            "SELECT NULL AS id, debts.member_id, SUM(debts.amount) AS amount, NULL AS comment, '' AS date, -999 AS "
            "type, NULL AS alia_id, NULL AS mark, members.fname AS fname, members.lname AS lname, -999 AS alia_type,  "
            "member_fees.desc AS fee_desc ");
    case DebtsFilter::ByType:
        return QStringLiteral(
            "SELECT NULL AS id, NULL AS member_id, SUM(debts.amount) AS amount, NULL AS comment, '' AS date, "
            "debts.type, NULL AS alia_id, NULL AS mark, '' AS fname, '' AS lname, -999 AS alia_type,  "
            "member_fees.desc AS fee_desc ");
    case DebtsFilter::ByAliyahKind:
        return QStringLiteral(
            "SELECT NULL AS id, NULL AS member_id, SUM(debts.amount) AS amount, NULL AS comment, '' AS date, -999 AS "
            "type, NULL AS alia_id, NULL AS mark, '' AS fname, '' AS lname, aliot.type as alia_type,  "
            "member_fees.desc AS fee_desc ");
    default:
        return QStringLiteral(
            "SELECT debts.id AS id, debts.member_id, debts.amount, debts.comment, debts.date, debts.type, "
            "debts.alia_id, debts.mark, members.fname AS fname, members.lname AS lname, aliot.type as alia_type,  "
            "member_fees.desc AS fee_desc ");
    }
}

QString groupColumn(int grouping)
{
    switch (grouping) {
    case DebtsFilter::ByMember:
        return QStringLiteral("debts.member_id");
    case DebtsFilter::ByType:
        return QStringLiteral("debts.type");
    case DebtsFilter::ByAliyahKind:
        return QStringLiteral("aliot.type");
    default:
        return QString();
    }
}

QString typeCondition(const QList<int>& types)
{
    QString condition;
    // Types 1 and 4 give "debts.type=1 or debts.type=4". An empty list gives an empty text, which
    // the caller must not put in brackets.
    for (int code : types)
        condition += condition.isEmpty() ? FormatC("debts.type=%d", code) : FormatC(" or debts.type=%d", code);
    return condition;
}

} // namespace

QString DebtsListQuery(const DebtsFilter& f)
{
    // Left joins keep debts that have no matching member, aliyah or fee.
    QString sql = selectList(f.grouping)
        + QStringLiteral(" FROM debts  LEFT JOIN members ON debts.member_id = members.id LEFT JOIN aliot ON "
                         "debts.alia_id = aliot.id LEFT JOIN member_fees ON debts.fee_id = member_fees.id");
    QString conditions;
    if (f.byDate)
        conditions += FormatC(" (debts.date>='%0.4d-%0.2d-%0.2d' AND debts.date<='%0.4d-%0.2d-%0.2d')",
            int(f.from.year), int(f.from.month), int(f.from.day), int(f.to.year), int(f.to.month), int(f.to.day));
    // The brackets are required because AND binds tighter than OR; without them the date range
    // would limit only the first type.
    if (!f.types.isEmpty())
        conditions += (conditions.isEmpty() ? QString() : QStringLiteral(" AND")) + QStringLiteral("(")
            + typeCondition(f.types) + QStringLiteral(")");
    // Any other value, such as the default -1, adds no condition.
    if (f.mark == 0 || f.mark == 1)
        conditions += (conditions.isEmpty() ? QString() : QStringLiteral(" AND"))
            + FormatC(" debts.mark = %d", f.mark);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE") + conditions;
    // An empty column name means no grouping, so each debt stays a row of its own.
    const QString group = groupColumn(f.grouping);
    if (!group.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + group;
    return sql;
}

QString DebtRowQuery(int debtId)
{
    // Returns all columns of debts but no alia_type, since aliot is not joined here.
    return FormatC("SELECT debts.*, member_fees.desc AS fee_desc, members.fname AS fname, members.lname AS lname FROM "
                   "debts  LEFT JOIN members ON debts.member_id = members.id  LEFT JOIN member_fees ON debts.fee_id = "
                   "member_fees.id WHERE debts.id=%d",
        debtId);
}
