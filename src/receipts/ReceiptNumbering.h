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

// The highest receipt number the file at the path has used, read as far as a
// damaged file allows (its sequence and its rows each on their own); 0 when
// it holds none or nothing could be read. Opened read-only.
qint64 LastReceiptNumberOf(const QString& path);

// Makes the next receipt get the given number, in one transaction. False
// (and nothing changed) when receipts have reached that number already, or
// the file could not be written.
bool SetNextReceiptNumber(SQLite::Database* db, qint64 next);
