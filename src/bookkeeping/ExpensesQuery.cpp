/*
 * Builds the query for the filtered expenses list and the one for a single expense. Both start
 * from the same select, so a row fetched alone has the same columns as a listed one.
 */
#include "bookkeeping/ExpensesQuery.h"

#include "platform/FormatC.h"

#include <QStringList>

namespace {

// Left joins keep expenses whose type, account or provider has no matching row.
const char* const selectExpenses
    = "SELECT expenses.*, expense_types.name AS type_name, bank_accounts.name AS account_name, providers.name AS "
      "provider_name FROM expenses LEFT JOIN expense_types ON expenses.type=expense_types.id LEFT JOIN bank_accounts "
      "ON expenses.bank_id=bank_accounts.id LEFT JOIN providers ON expenses.provider_id=providers.id";

} // namespace

QString ExpensesListQuery(const ExpensesFilter& f)
{
    QStringList conditions;
    if (f.byDate)
        conditions << FormatC(" (date>='%0.4d-%0.2d-%0.2d' AND date<='%0.4d-%0.2d-%0.2d')", int(f.from.year),
            int(f.from.month), int(f.from.day), int(f.to.year), int(f.to.month), int(f.to.day));
    // An id below 1 asks for expenses without a type, stored either as NULL or as a number below
    // 1. The brackets keep that OR from spilling into the conditions joined by AND.
    if (f.byType)
        conditions << (f.typeId >= 1 ? FormatC(" expenses.type=%d", f.typeId)
                                     : QStringLiteral(" (expenses.type<1 OR expenses.type IS NULL)"));
    if (f.byProvider)
        conditions << (f.providerId >= 1 ? FormatC(" expenses.provider_id=%d", f.providerId)
                                         : QStringLiteral(" (expenses.provider_id<1 OR expenses.provider_id IS NULL)"));
    if (f.byAccount)
        conditions << (f.accountId >= 1 ? FormatC(" bank_id=%I64d", f.accountId)
                                        : QStringLiteral(" (bank_id<1 OR bank_id IS NULL)"));
    QString sql = QString::fromLatin1(selectExpenses);
    // No ordering: the grid keeps the order the user chose.
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql;
}

QString ExpenseRowQuery(int expenseId)
{
    // Must begin with a space, because the shared select ends without one.
    return QString::fromLatin1(selectExpenses) + FormatC(" WHERE expenses.id=%d", expenseId);
}
