/*
 * Builds one SQL text that adds up the money out of and into a single account. A date clause and
 * an account condition form one WHERE text, shared by six selects over expenses, credits and
 * transfers. Each select fills either the expense or the income column and leaves the other NULL,
 * so the outer query can sum both over their union.
 */
#include "bookkeeping/AccountBalanceQuery.h"

#include "platform/FormatC.h"

namespace {

QString dateClause(CivilDate from, CivilDate to)
{
    // Dates are compared as text, which agrees with calendar order because the parts are padded
    // with zeros: '2024-03-05' sorts before '2024-11-01'.
    const bool hasFrom = from.year != 0;
    const bool hasTo = to.year != 0;
    if (hasFrom && hasTo)
        return FormatC(" where (date>='%0.4d-%0.2d-%0.2d' and date<='%0.4d-%0.2d-%0.2d')", int(from.year),
            int(from.month), int(from.day), int(to.year), int(to.month), int(to.day));
    if (hasTo)
        return FormatC(" where (date<='%0.4d-%0.2d-%0.2d')", int(to.year), int(to.month), int(to.day));
    if (hasFrom)
        return FormatC(" where (date>='%0.4d-%0.2d-%0.2d')", int(from.year), int(from.month), int(from.day));
    return QString();
}

} // namespace

QString BuildAccountBalanceQuery(int accountId, CivilDate from, CivilDate to)
{
    // The account condition is added in every case, so the text always holds a "where" and the
    // selects below can go on with "and".
    QString where = dateClause(from, to);
    where += where.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ");
    where += accountId >= 1 ? FormatC(" bank_id=%d", accountId) : QStringLiteral(" (bank_id<1 OR bank_id IS NULL)");
    // A transfer leaves its source account and reaches its destination.
    QString outOf = where;
    outOf.replace(QStringLiteral("bank_id"), QStringLiteral("source_bank"));
    QString into = outOf;
    into.replace(QStringLiteral("source_bank"), QStringLiteral("dest_bank"));
    const QString parts[] = {
        QStringLiteral("select null as expense, -amount as income, date from expenses %1 and amount<0 and paid=1").arg(where),
        QStringLiteral("select amount as expense, null as income, date from expenses %1 and amount>=0 and paid=1").arg(where),
        QStringLiteral("select null as expense, amount as income, date from credits %1 and amount>=0").arg(where),
        QStringLiteral("select -amount as expense, null as income, date from credits %1 and amount<0").arg(where),
        QStringLiteral("select amount AS expense, null AS income, date from transfers %1").arg(outOf),
        QStringLiteral("select null AS expense, amount AS income, date from transfers %1").arg(into),
    };
    QString all = parts[0];
    // "union all" keeps equal rows; a plain union would count two payments of 50 on the same day
    // once.
    for (int i = 1; i < 6; ++i)
        all += QStringLiteral(" union all ") + parts[i];
    return QStringLiteral("select sum(expense) as expense, sum(income) as income from (%1)").arg(all);
}
