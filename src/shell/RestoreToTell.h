// What the box that ends a restore tells, kept in the restored file from
// before it takes the file's place until the box has been shown: a restore
// that a crash or a power cut stops after the file was replaced is told at
// the next start, with the payments to enter again and the receipt number to
// set, rather than never.
#pragma once

#include "shell/Backups.h"

#include <QString>

#include <optional>

namespace SQLite {
class Database;
}

struct RestoreToTell {
    QString backup; // the backup restored; its name carries its moment
    bool fileWasGone = false; // there was no file to keep a copy of
    QString damagedKept; // the byte copy kept of a damaged file replaced; empty: none
    ReceiptNumbers numbers;
};

// Writes the mark into the file on the connection; the SQLite result code.
int MarkRestoreToTell(SQLite::Database* db, const RestoreToTell& told);

// The restore that waits to be told; none when none waits or the mark
// cannot be read.
std::optional<RestoreToTell> RestoreLeftToTell(SQLite::Database* db);

// Once the box was shown; the SQLite result code.
int ForgetRestoreToTell(SQLite::Database* db);
