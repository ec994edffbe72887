#include "bookkeeping/BalanceQueries.h"

#include "platform/FormatC.h"

namespace {

QByteArray day(CivilDate date)
{
    return FormatC("%0.4d-%0.2d-%0.2d", int(date.year), int(date.month), int(date.day)).toUtf8();
}

} // namespace

QString BalanceDebtsQuery(bool period, CivilDate from, CivilDate to)
{
    if (!period)
        return QStringLiteral("SELECT type, (CASE WHEN type=1 THEN fee_id ELSE NULL END) AS syn_fee_id, sum(amount) AS "
                              "sum, 0 AS opening FROM debts GROUP BY type, syn_fee_id");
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
    if (!period)
        return QStringLiteral(
            "select expense_types.id as type,expense_types.name as name, expenseTmp1.debit as debit, "
            "expenseTmp2.credit as credit, 0 as opening from expense_types left join (select type,sum(amount) as "
            "debit from expenses where amount>=0 and paid=1 group by type) as expenseTmp1 on "
            "expenseTmp1.type=expense_types.id left join (select type,sum(amount) as credit from expenses where "
            "amount<0 and paid=1 group by type) as expenseTmp2 on expenseTmp2.type=expense_types.id");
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
        day(to).constData());
}
