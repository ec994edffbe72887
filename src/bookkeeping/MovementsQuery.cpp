/*
 * Builds the text of the movements query as a UNION ALL of selects with the same columns in the
 * same order. One WHERE text, made from the dates and the account, is put into every part.
 * Expenses further require paid=1, and transfers join in only when one account is chosen.
 */
#include "bookkeeping/MovementsQuery.h"

#include "platform/FormatC.h"

namespace {

// A closing row reads every row: those before the period open the balance it
// closes, those after it make the overall sum.
QString dateClause(const MovementsFilter& f)
{
    // Tested before the opening, so a closing row lifts both date limits even when an opening is
    // asked for too.
    if (!f.byDate || f.closing)
        return QString();
    // Only the lower limit falls away; rows after the period stay out.
    if (f.opening)
        return FormatC(" WHERE (date<='%0.4d-%0.2d-%0.2d')", int(f.to.year), int(f.to.month), int(f.to.day));
    return FormatC(" WHERE (date>='%0.4d-%0.2d-%0.2d' AND date<='%0.4d-%0.2d-%0.2d')", int(f.from.year),
        int(f.from.month), int(f.from.day), int(f.to.year), int(f.to.month), int(f.to.day));
}

} // namespace

QString BuildMovementsQuery(const MovementsFilter& f)
{
    QString where = dateClause(f);
    if (f.byAccount) {
        where += where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        where += f.accountId >= 1 ? FormatC(" bank_id=%d", f.accountId)
                                  : QStringLiteral(" (bank_id<1 OR bank_id IS NULL)");
    }
    QString expenses = QStringLiteral("SELECT amount AS expense, null AS income, bank_id, date, comment, reference, "
                                      "expenses.id AS lineno, expenses.id AS lineno_main FROM expenses %1 AND paid=1")
                           .arg(where);
    // With no other condition there is no WHERE for the AND to follow, so paid=1 becomes the WHERE
    // itself.
    if (where.isEmpty())
        expenses.replace(QStringLiteral(" AND paid=1"), QStringLiteral(" WHERE paid=1"));
    const QString credits = QStringLiteral("SELECT null AS expense, amount AS income, bank_id, date, comment, "
                                           "reference, credits.id AS lineno, credits.main_id AS lineno_main FROM "
                                           "credits %1")
                                .arg(where);
    // Without an account, each transfer would come in twice, once as expense and once as income.
    if (!(f.byAccount && f.transfers))
        return QStringLiteral("%1 UNION ALL %2 ORDER BY date").arg(expenses, credits);
    // Each part names its own account bank_id, which the condition then selects by.
    const QString out = QStringLiteral("SELECT amount AS expense, null AS income, source_bank AS bank_id, date, "
                                       "comment, reference, transfers.id AS lineno, transfers.id AS lineno_main FROM "
                                       "transfers %1")
                            .arg(where);
    // With account 5 chosen, a transfer from 3 to 5 matches here as income and not in the part
    // above.
    const QString in = QStringLiteral("SELECT null AS expense, amount AS income, dest_bank AS bank_id, date, comment, "
                                      "reference, transfers.id AS lineno, transfers.id AS lineno_main FROM transfers %1")
                           .arg(where);
    return QStringLiteral("%1 UNION ALL %2 UNION ALL %3 UNION ALL %4 ORDER BY date").arg(expenses, credits, out, in);
}
