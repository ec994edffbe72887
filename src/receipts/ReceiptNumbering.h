// The numbers of a data file's receipts. A receipt's number is its row id;
// SQLite's sequence of the table keeps the highest number ever given, so a
// number stays used after its row is gone.
#pragma once

#include <QString>

namespace SQLite {
class Database;
}

// The number the next receipt gets: one above the highest used or reserved.
qint64 NextReceiptNumber(SQLite::Database* db);

// What a file tells of its receipt numbers, read as far as a damaged file
// allows: the table's sequence, the receipts' rows (past their index, from
// both ends) and the receipt numbers kept with the payments, each on its own.
struct ReceiptNumbersRead {
    qint64 last = 0; // the highest number used or reserved of all that was read
    qint64 lastIssued = 0; // the highest number found on a receipt or a payment
    qint64 firstIssuedAbove = 0; // the lowest of those above the number asked about; 0: none
    bool whole = false; // at least one of the places was read to its end
    bool busy = false; // another program held the file past the wait; not whole then
};

// How long the reading waits, all told, for another program's lock on the file.
inline int ReceiptNumbersPatienceMs = 3000;

// Opened read-only; nothing read (and not whole) when it cannot be opened or
// another program holds it locked past the patience.
ReceiptNumbersRead ReadReceiptNumbers(const QString& path, qint64 above = 0);

// The highest receipt number the file at the path has used, as far as it
// can be read; 0 when it holds none or nothing could be read.
qint64 LastReceiptNumberOf(const QString& path);

// Makes the next receipt get the given number, in one transaction, and takes
// the numbering as set (ReceiptNumberingUnset). False (and nothing changed)
// when receipts have reached that number already (by the file's sequence and
// index, or by `lastKnown`, the last number read elsewhere), or the file
// could not be written.
bool SetNextReceiptNumber(SQLite::Database* db, qint64 next, qint64 lastKnown = 0);
