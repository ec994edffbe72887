// A restore that could not learn the number of the last receipt handed out
// leaves the file's receipt numbering unset: no receipt is numbered until the
// office sets the next number (Settings, Database page, "Set next receipt
// number..."). The mark is a row of the file's settings table, so that it
// outlives a crash or a restart and goes with the file's backups.
#pragma once

#include <optional>

namespace SQLite {
class Database;
}

// Whether the numbering waits to be set; no value when it cannot be read.
std::optional<bool> ReceiptNumberingUnset(SQLite::Database* db);

// Marks the numbering unset, or set again; the SQLite result code.
int MarkReceiptNumberingUnset(SQLite::Database* db, bool unset);
