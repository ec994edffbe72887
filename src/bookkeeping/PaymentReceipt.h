// Issuing the receipt of one payment group: a receipts row naming the
// group's rows, and every row of the group pointing back at it. The receipt
// number is the row's id, so a receipt that is not kept must not use one up:
// the whole issue stands or falls together, inside the caller's transaction
// when there is one.
#pragma once

#include "calendar/CalendarDate.h"
#include "core/Money.h"

#include <QString>

namespace SQLite {
class Database;
}

// The payer as the receipt prints them.
struct ReceiptNames {
    QString lname;
    QString fname;
    QString mname;
    QString prefix;
    QString suffix;
};

struct ReceiptRequest {
    int memberId = 0;
    Money amount;
    bool donation = false;
    int mainId = 0; // the payment group
    QString comment;
    CivilDate date;
    ReceiptNames names;
};

// The new receipt's id, or 0 when nothing was written: the statements failed,
// the amount is not above 0, the group has no rows, a row of it already has
// a receipt, or the file's receipt numbering waits to be set
// (ReceiptNumberingUnset).
qint64 IssuePaymentReceipt(SQLite::Database* db, const ReceiptRequest& request);
