/*
 * Builds the SQL texts for the list of members with their sums and for one member's statement;
 * nothing is run here. Both queries take their dates through one formatter and bring debts and
 * payments together with UNION ALL. The list adds up each member's rows, over all dates and again
 * for a period, while the statement keeps single rows or folds them into one row of sums.
 */
#include "bookkeeping/MemberAccountsQuery.h"

#include <QStringList>

namespace {

// The zero padding makes text order the same as date order: 2024-03-05 sorts before 2024-11-01,
// while 2024-3-5 would sort after it.
QString dateSql(CivilDate date)
{
    return QString::asprintf("%04d-%02d-%02d", int(date.year), int(date.month), int(date.day));
}

// The sums of debts and of payments per member; a condition narrows both.
QString memberSums(const QString& condition)
{
    // Each table is summed by itself before the two are merged, as joining debts to payments
    // directly would repeat rows and inflate the sums. The text opens a parenthesis that it leaves
    // open: the caller closes it and adds the alias.
    return QStringLiteral("(  SELECT member_id, SUM(sum_debts) AS sum_debts, SUM(sum_credits) AS sum_credits "
                          "  FROM (    SELECT member_id,       SUM(amount) AS sum_debts,       null AS sum_credits "
                          "      FROM debts %1      GROUP BY member_id     UNION ALL     SELECT member_id, "
                          "      null AS sum_debts,       SUM(amount) AS sum_credits       FROM credits %1"
                          "      GROUP BY member_id   ) a GROUP BY member_id")
        .arg(condition);
}

// The members query's column for each column of the grid; the member id for the rest.
QString orderColumn(int gridColumn)
{
    static const char* const columns[] = {"member_id", "lname", "fname", "sum_debts", "sum_credits",
        "filtered_sum_debts", "filtered_sum_credits", "idnum"};
    // A number outside 1 to 7 must not index the array: 3 gives sum_debts, 9 gives member_id.
    return QString::fromLatin1(gridColumn >= 1 && gridColumn <= 7 ? columns[gridColumn] : columns[0]);
}

QString dateCondition(const char* table, int mode, const StatementFilter& filter)
{
    if (!filter.byDate)
        return QString();
    const QString column = QString::fromLatin1(table) + QStringLiteral(".date");
    // The modes share no day. For 1 to 31 March, 29 February is before, 1 and 31 March are in the
    // period, and 1 April is after.
    if (mode == StatementBefore)
        return QStringLiteral(" AND (%1<'%2')").arg(column, dateSql(filter.from));
    if (mode == StatementAfter)
        return QStringLiteral(" AND (%1>'%2')").arg(column, dateSql(filter.to));
    return QStringLiteral(" AND (%1>='%2' AND %1<='%3')").arg(column, dateSql(filter.from), dateSql(filter.to));
}

} // namespace

QString MembersRemaindersQuery(bool byDate, CivilDate from, CivilDate to, int orderGridColumn)
{
    QString sql = QStringLiteral("SELECT members.fname AS fname, members.lname AS lname, members.idnum AS idnum, "
                                 "temp_sums.sum_debts AS sum_debts, temp_sums.sum_credits AS sum_credits, "
                                 "temp_sums.member_id AS member_id, ");
    // Both forms give the same column names, so the ordering and the reader need not know whether
    // a period was asked for.
    sql += byDate ? QStringLiteral("date_based_sums_temp.sum_debts AS filtered_sum_debts, "
                                   "date_based_sums_temp.sum_credits AS filtered_sum_credits ")
                  : QStringLiteral("sum_debts AS filtered_sum_debts, sum_credits AS filtered_sum_credits ");
    sql += QStringLiteral("FROM ") + memberSums(QString())
        + QStringLiteral(") temp_sums LEFT JOIN members ON (members.id=temp_sums.member_id) ");
    if (byDate) {
        const QString period = QStringLiteral("      WHERE date >= '%1'       AND date <= '%2' ")
                                   .arg(dateSql(from), dateSql(to));
        // A left join, so that a member with no rows in the period stays listed, with null period
        // sums.
        sql += QStringLiteral("LEFT JOIN ") + memberSums(period)
            + QStringLiteral(" ) date_based_sums_temp ON (members.id=date_based_sums_temp.member_id) ");
    }
    return sql + QStringLiteral("WHERE members.deleted=0 ORDER BY ") + orderColumn(orderGridColumn);
}

QString BuildStatementQuery(qint64 memberId, int mode, const StatementFilter& filter)
{
    if (memberId < 0)
        return QString();
    QString debtsCondition = dateCondition("debts", mode, filter);
    // The mark narrows the debts only when exactly one box is ticked; both or neither read every
    // debt. Payments carry no mark and are not narrowed.
    if (filter.marked != filter.notMarked)
        debtsCondition += filter.marked ? QStringLiteral(" AND debts.mark = 1") : QStringLiteral(" AND debts.mark = 0");
    // UNION ALL matches columns by position, so this list and the debts list below must change
    // together.
    const QString payments
        = QStringLiteral("SELECT id, main_id, null AS debt, amount AS credit, comment, date, receipt_id, reference, "
                         "-1 AS alia_type, null AS mark, null as debt_type_id FROM credits WHERE member_id=%1 %2")
              .arg(memberId)
              .arg(dateCondition("credits", mode, filter));
    const QString debts
        = QStringLiteral("SELECT debts.id AS id, debts.id AS main_id, amount AS debt, null AS credit, "
                         "debts.comment AS comment, debts.date AS date, 0 AS receipt_id, null AS reference, "
                         "aliot.type AS alia_type, debts.mark AS mark, debts.type AS debt_type_id FROM debts "
                         "LEFT JOIN aliot ON debts.alia_id = aliot.id WHERE debts.member_id=%1 %2")
              .arg(memberId)
              .arg(debtsCondition);
    const QString statement = QStringLiteral("%1 UNION ALL %2 ORDER BY date, id").arg(payments, debts);
    if (mode == StatementPeriod)
        return statement;
    // Sums without GROUP BY give one row even when nothing matches, with nulls in it.
    return QStringLiteral("SELECT SUM(debt) AS debt, SUM(credit) AS credit FROM (%1) joinedTable").arg(statement);
}
