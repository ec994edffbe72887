// The balance tab's two sections beside the accounts: the debts and donations
// per debt type (and member fee), and the paid expenses per expense type,
// each for all dates or for a period with its opening before the period.
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

// The money in and out of every account at once, as BuildAccountBalanceQuery
// totals it for one: columns account (-1 for the default account), expense
// and income, one row per account that has any. A date whose year is 0
// leaves that bound open.
QString BalanceAccountsQuery(CivilDate from, CivilDate to);
// Columns type, syn_fee_id (the fee of a member-fee debt, else NULL), opening
// and sum: one row per pair of debt type and fee.
QString BalanceDebtsQuery(bool period, CivilDate from, CivilDate to);
// Columns type, name, opening, debit (paid amounts of zero or more) and
// credit (paid amounts below zero): one row per expense type, then, when any
// paid expense has no type or one since deleted, a row of those with type and
// name NULL.
QString BalanceExpensesQuery(bool period, CivilDate from, CivilDate to);
