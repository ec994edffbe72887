// The expenses pane's queries: the list by its filters, and one expense by id
// for patching the grid after the entry writes it. Both carry the names of
// the expense's type, account and provider.
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

struct ExpensesFilter {
    bool byDate = true;
    CivilDate from;
    CivilDate to;
    bool byType = false;
    int typeId = -1; // below 1: expenses without a type
    bool byProvider = false;
    int providerId = -1; // below 1: expenses without a provider
    bool byAccount = false;
    qint64 accountId = -1; // below 1: the default account
};

QString ExpensesListQuery(const ExpensesFilter& filter);
QString ExpenseRowQuery(int expenseId);
