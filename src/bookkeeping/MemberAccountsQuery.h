// The queries of the member accounts tab: every member with a debt or a
// payment, with his remainder over all dates and his sums for a period, and
// the statement of one member before, within or after a period.
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

// What the members list reads: the period of its sums (or all dates) and
// the column it is ordered by, a column of the members grid.
QString MembersRemaindersQuery(bool byDate, CivilDate from, CivilDate to, int orderGridColumn);

// The statement's own filters, as its pane's boxes and radios set them.
struct StatementFilter {
    bool byDate = true;
    CivilDate from;
    CivilDate to;
    bool debts = true;
    bool credits = true;
    bool marked = true;
    bool notMarked = true;

    // A running balance is the member's own only over every one of his rows.
    // The paid mark's filter leaves debts out, and a balance of only some
    // debts against every payment would tell a member who owes that he is in
    // credit, or owes less: such a statement shows none. The Debts and
    // Payments boxes leave no row out.
    bool showsRunningBalance() const { return marked && notMarked; }
    // The opening and closing rows show only for a period and a statement
    // that leaves nothing out: both kinds ticked, and a running balance.
    bool showsBalanceRows() const { return showsRunningBalance() && debts && credits && byDate; }
};

enum StatementMode : int { StatementBefore = 0, StatementPeriod = 1, StatementAfter = 2 };

// The member's debts and payments of the mode's stretch of dates, in date
// order; before and after the period, one row of the sums (debt, credit).
// A member id below 0 gives an empty text.
QString BuildStatementQuery(qint64 memberId, int mode, const StatementFilter& filter);
