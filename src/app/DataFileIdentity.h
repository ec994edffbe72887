// Which data file this is, wherever it stands: a path names a place, and a
// file moved away leaves its place to whatever file is made there later.
// The identity is made once inside the file, goes with it when it moves, and
// is copied into each of its backups with the rest of the file, so that its
// backups are told by it and not by the path they were made at.
#pragma once

#include <QString>

namespace SQLite {
class Database;
}

// The identity the file holds; empty for a file that has none yet (one made
// by an older version, or one never opened for writing), or that is gone, held
// by another program or unreadable.
QString DataFileIdentityIn(SQLite::Database& db);
QString DataFileIdentityOf(const QString& path);

// Gives the open file an identity of its own where it has none yet: true
// when the file has one afterwards.
bool GiveDataFileIdentity(SQLite::Database& db);

// Writes the identity into the open file (a restored backup keeps the one of
// the file it replaces). The SQLite result code.
int SetDataFileIdentity(SQLite::Database& db, const QString& identity);
