// The payments pane's queries: the list by its filters, and one row by id
// for patching the grid after an entry writes it.
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

struct CreditsFilter {
    bool byDate = true;
    CivilDate from;
    CivilDate to;
    bool withReceipts = false;
    bool withoutReceipts = true;
    bool byAccount = false;
    qint64 accountId = -1; // 0 or below: the default account
};

QString CreditsListQuery(const CreditsFilter& filter);
QString CreditRowQuery(int creditId);
// The payment's id when the filter lists it, else no row.
QString CreditShownQuery(const CreditsFilter& filter, int creditId);
