/*
 * Builds the SQL of the balance sections: accounts, debts and expenses. The accounts query tags
 * each row with its account and groups a union of expenses, credits and transfers by that tag. The
 * debts and expenses queries each have a plain form for all dates and a period form, which joins
 * separately grouped sums, the opening among them, onto a full list of the groups. Rows of
 * expenses without a known type are appended to the expenses query by a helper that has to keep
 * the same column order.
 */
#include "bookkeeping/BalanceQueries.h"

#include "platform/FormatC.h"

#include <QStringList>

namespace {

// Returns bytes, not a QString, so that constData() can feed the "%s" of FormatC; the temporary
// lives until the call's full expression ends.
QByteArray day(CivilDate date)
{
    return FormatC("%0.4d-%0.2d-%0.2d", int(date.year), int(date.month), int(date.day)).toUtf8();
}

// The account a row belongs to: its account column, or the default account.
QString accountOf(const char* column)
{
    // Folds 0, negative ids and NULL into -1, so that they form one group: accounts NULL, 0 and 3
    // become -1, -1 and 3.
    return QStringLiteral("(CASE WHEN %1<1 OR %1 IS NULL THEN -1 ELSE %1 END)").arg(QLatin1String(column));
}

// The paid expenses that no expense type names (none chosen, or a type since
// deleted), as one more row of the expenses query with type and name NULL;
// no row when there are none. Without it they would lower the accounts and
// be missing from the expenses' total.
QString untypedExpensesRow(bool period, CivilDate from, CivilDate to)
{
    // The NULL test is needed beside NOT IN: NULL compared with a list of ids gives NULL, not
    // true, and the row would drop out.
    const QString untyped = QStringLiteral(
        "paid=1 AND (type IS NULL OR type NOT IN (SELECT id FROM expense_types))");
    // A union matches columns by position, so the order here (debit, credit, opening) follows the
    // all-dates query and the order below (opening, debit, credit) follows the period query. A sum
    // without GROUP BY yields a row even over nothing; the count of untyped expenses is what
    // removes it.
    if (!period)
        return QStringLiteral(
            " union all select null as type, null as name, debit, credit, 0 as opening from (select sum(CASE WHEN "
            "amount>=0 THEN amount END) as debit, sum(CASE WHEN amount<0 THEN amount END) as credit, count(*) as "
            "untyped from expenses where %1) where untyped>0")
            .arg(untyped);
    const QString f = QString::fromUtf8(day(from));
    const QString t = QString::fromUtf8(day(to));
    const QString inPeriod = QStringLiteral("date>='%1' AND date<='%2'").arg(f, t);
    // The count takes untyped expenses of any date, so the row can appear with NULL sums when none
    // falls before or in the period, as a type without expenses does.
    return QStringLiteral(
        " union all select null as type, null as name, opening, debit, credit from (select sum(CASE WHEN "
        "date<'%1' THEN amount END) as opening, sum(CASE WHEN %2 AND amount>=0 THEN amount END) as debit, "
        "sum(CASE WHEN %2 AND amount<0 THEN amount END) as credit, count(*) as untyped from expenses where %3) "
        "where untyped>0")
        .arg(f, inPeriod, untyped);
}

} // namespace

QString BalanceAccountsQuery(CivilDate from, CivilDate to)
{
    // "where 1" holds for every row and lets each bound, and each amount condition after it, begin
    // with "and" whether or not a date is given.
    QString dates = QStringLiteral(" where 1");
    if (from.year != 0)
        dates += QStringLiteral(" and date>='%1'").arg(QString::fromUtf8(day(from)));
    if (to.year != 0)
        dates += QStringLiteral(" and date<='%1'").arg(QString::fromUtf8(day(to)));
    const QString bank = accountOf("bank_id");
    const QString parts[] = {
        QStringLiteral("select %1 as account, null as expense, -amount as income from expenses%2 and amount<0 and paid=1"),
        QStringLiteral("select %1 as account, amount as expense, null as income from expenses%2 and amount>=0 and paid=1"),
        QStringLiteral("select %1 as account, null as expense, amount as income from credits%2 and amount>=0"),
        QStringLiteral("select %1 as account, -amount as expense, null as income from credits%2 and amount<0"),
    };
    QStringList all;
    for (const QString& part : parts)
        all << part.arg(bank, dates);
    // A transfer is counted twice, once on each side: 100 moved from account 2 to account 3 is an
    // expense of 100 for account 2 and an income of 100 for account 3.
    all << QStringLiteral("select %1 as account, amount as expense, null as income from transfers%2").arg(accountOf("source_bank"), dates);
    all << QStringLiteral("select %1 as account, null as expense, amount as income from transfers%2").arg(accountOf("dest_bank"), dates);
    return QStringLiteral("select account, sum(expense) as expense, sum(income) as income from (%1) group by account")
        .arg(all.join(QStringLiteral(" union all ")));
}

QString BalanceDebtsQuery(bool period, CivilDate from, CivilDate to)
{
    // Only debts of type 1 are split by fee; the other types get NULL as their fee and so fall
    // into one row per type.
    if (!period)
        return QStringLiteral("SELECT type, (CASE WHEN type=1 THEN fee_id ELSE NULL END) AS syn_fee_id, sum(amount) AS "
                              "sum, 0 AS opening FROM debts GROUP BY type, syn_fee_id");
    // The first subquery lists every pair of type and fee in the table, so a pair without debts
    // before or in the period still has its row, with NULL for the missing sum. The joins test IS
    // beside "=", because NULL = NULL is not true and the types without a fee would find no sums.
    // Both dates are written in as they stand: a year of 0 is no open bound here.
    return FormatC(
        "SELECT   debtsTmp.type AS type,   debtsTmp.syn_fee_id AS syn_fee_id,   debtsTmp1.sum AS opening,   "
        "debtsTmp2.sum AS sum from   (SELECT distinct type, (CASE WHEN type=1 THEN fee_id ELSE NULL END) AS "
        "syn_fee_id FROM debts ORDER BY type, syn_fee_id)   as debtsTmp LEFT JOIN     (SELECT type, (CASE WHEN "
        "type=1 THEN fee_id ELSE NULL END) AS syn_fee_id, sum(amount) AS sum FROM      debts WHERE date<'%s' GROUP "
        "BY type, syn_fee_id)   AS debtsTmp1   ON debtsTmp1.type = debtsTmp.type      AND (debtsTmp1.syn_fee_id = "
        "debtsTmp.syn_fee_id OR debtsTmp1.syn_fee_id IS debtsTmp.syn_fee_id) LEFT JOIN     (SELECT type, (CASE WHEN "
        "type=1 THEN fee_id ELSE NULL END) AS syn_fee_id, sum(amount) AS sum FROM      debts WHERE date>='%s' AND "
        "date<='%s' GROUP BY type, syn_fee_id)   AS debtsTmp2   ON debtsTmp2.type = debtsTmp.type      AND "
        "(debtsTmp2.syn_fee_id = debtsTmp.syn_fee_id OR debtsTmp2.syn_fee_id IS debtsTmp.syn_fee_id)",
        day(from).constData(), day(from).constData(), day(to).constData());
}

QString BalanceExpensesQuery(bool period, CivilDate from, CivilDate to)
{
    // Debit and credit are summed in subqueries grouped by type, so each join adds at most one row
    // per type and multiplies nothing. Starting from expense_types keeps the types without
    // expenses, with NULL sums.
    if (!period)
        return QStringLiteral(
            "select expense_types.id as type,expense_types.name as name, expenseTmp1.debit as debit, "
            "expenseTmp2.credit as credit, 0 as opening from expense_types left join (select type,sum(amount) as "
            "debit from expenses where amount>=0 and paid=1 group by type) as expenseTmp1 on "
            "expenseTmp1.type=expense_types.id left join (select type,sum(amount) as credit from expenses where "
            "amount<0 and paid=1 group by type) as expenseTmp2 on expenseTmp2.type=expense_types.id")
            + untypedExpensesRow(period, from, to);
    // The opening nets refunds against expenses: 300 and -50 paid before the first day give 250.
    // The first day itself belongs to the period. The five dates below fill the "%s" marks in
    // order: opening, then from and to for debit, then from and to for credit.
    return FormatC(
        "select expense_types.id as type, expense_types.name as name, expenseTmpOpening.sum as opening, "
        "expenseTmp1.debit as debit, expenseTmp2.credit as credit from expense_types left join (select "
        "type,sum(amount) as sum from expenses where date<'%s' and paid=1 group by type) as expenseTmpOpening on "
        "expenseTmpOpening.type=expense_types.id left join (select type,sum(amount) as debit from expenses where "
        "date>='%s' and paid=1 and date<='%s' and amount>=0 group by type) as expenseTmp1 on "
        "expenseTmp1.type=expense_types.id left join (select type,sum(amount) as credit from expenses where "
        "date>='%s' and paid=1 and date<='%s' and amount<0 group by type) as expenseTmp2 on "
        "expenseTmp2.type=expense_types.id ",
        day(from).constData(), day(from).constData(), day(to).constData(), day(from).constData(),
        day(to).constData())
        + untypedExpensesRow(period, from, to);
}
