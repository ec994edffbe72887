// The money that reached and left one account, as one SQL query. Money in is
// a payment of zero or more, a paid expense below zero (a refund, counted as
// its absolute value) and a transfer into the account; money out is a paid
// expense of zero or more, a payment below zero (counted as its absolute
// value) and a transfer out of it. An unpaid expense moves no money. Rows
// whose account is empty or below 1 belong to the default account.
//
// The open-format export totals an account with it; the balance tab totals
// every account at once by the same rules (BalanceAccountsQuery).
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

// The query's one row has the columns "expense" and "income", each the sum of
// the money out and in dated between the two dates (both included, compared
// as text), NULL when no row counts. A date whose year is 0 leaves that bound
// open. An account id below 1 is the default account.
QString BuildAccountBalanceQuery(int accountId, CivilDate from, CivilDate to);
