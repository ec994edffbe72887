// The account movements tab's query: payments and paid expenses in date
// order, and, when one account is chosen, the transfers out of it and into it.
// With an opening balance the rows before the period are read too (they make
// the opening), and with a closing row every row (those before the period
// make the balance it closes, those after it the overall sum); the tab sorts
// them out.
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

struct MovementsFilter {
    bool byDate = true;
    CivilDate from;
    CivilDate to;
    bool byAccount = false;
    int accountId = -1; // below 1: the default account
    bool opening = false;
    bool closing = false;
    bool transfers = true; // only with an account
};

// Columns expense, income, bank_id, date, comment, reference, lineno and
// lineno_main (the payment group of a payment row).
QString BuildMovementsQuery(const MovementsFilter& filter);
