// The changes the receipts pane writes: cancelling one receipt, marking
// receipts printed and giving them their members' current names.
#pragma once

#include "calendar/CalendarDate.h"

#include <QList>
#include <QString>

namespace SQLite {
class Database;
}

enum class CancelResult {
    Cancelled,
    AlreadyCancelled, // nothing written: a receipt is cancelled once
    Failed, // nothing written
};

// Marks the receipt cancelled on the day and frees its payment rows for a new
// receipt, both or neither.
CancelResult CancelReceipt(SQLite::Database* db, qint64 receiptId, CivilDate day);

// "receipts.id=a OR receipts.id=b ..."; empty for no ids.
QString ReceiptIdsMatch(const QList<qint64>& ids);

// Marks the receipts printed (nothing for no ids). The SQLite result.
int FlagReceiptsPrinted(SQLite::Database* db, const QList<qint64>& ids);

// Copies the names of the receipts' members into them; all receipts when no
// ids are given. Receipts of the guest, whose names were typed, and of
// members that no longer exist keep the names they have. The SQLite result.
int UpdateReceiptNamesFromMembers(SQLite::Database* db, const QList<qint64>& ids);
