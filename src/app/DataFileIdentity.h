// Which data file this is, wherever it stands: a path names a place, and a
// file moved away leaves its place to whatever file is made there later.
// The identity is made once inside the file, goes with it when it moves, and
// is copied into each of its backups with the rest of the file, so that its
// backups are told by it and not by the path they were made at.
// A copy of the file made outside the program (a file manager's, a second
// disk's) carries the same identity: the file also notes the path it holds
// its identity at, and a file opened elsewhere while a file of its identity
// still stands there is a copy, which takes an identity of its own.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace SQLite {
class Database;
}

// The identity the file holds; empty for a file that has none yet (one made
// by an older version, or one never opened for writing), or that is gone, held
// by another program or unreadable.
QString DataFileIdentityIn(SQLite::Database& db);
QString DataFileIdentityOf(const QString& path);

// The identity the file holds, then those it held before it was found to
// be a copy (its older backups carry those); empty as above.
QStringList DataFileIdentitiesOf(const QString& path);

// Rows of the settings table of the file at the path, read without waiting
// for another program's lock: read for every backup a list shows, a held
// file is told by its path and name instead. Missing rows are left out.
QHash<QString, QString> SettingsRowsOf(const QString& path, const QStringList& names);

// Gives the open file an identity of its own where it has none yet, or where
// it is found to be a copy of a file that still stands at the path its
// identity was noted at (the identity it carried is kept as a former one);
// a file moved outside the program keeps its identity and notes its new
// path; the file noted, reached by another path, is left as it is. True
// when the file has an identity of its own afterwards.
bool GiveDataFileIdentity(SQLite::Database& db);
// Whether GiveDataFileIdentity would write into the open file: it has no
// identity yet, or holds it noted at a path that reaches another file, or
// none.
bool DataFileIdentityDue(SQLite::Database& db);

// What a file's backups are told by: its identity and those it held before.
struct DataFileIdentityLine {
    QString identity;
    QStringList former;
};
DataFileIdentityLine DataFileIdentityLineOf(const QString& path);

// Writes the identity line into the open copy that is to stand at `path`
// (a restored backup keeps the one of the file it replaces). The SQLite
// result code.
int SetDataFileIdentity(SQLite::Database& copy, const DataFileIdentityLine& line, const QString& path);

// The full path as the file system knows it, so that a path reached through
// a link or with "." in it names the same file.
QString FullDataFilePath(const QString& path);
// Whether the two paths reach one file: the same full path, or the same file
// on its disk reached another way (a hard link, a second mount of the disk).
// A copy is another file, and so is one that stands at neither path now.
bool IsSameDataFile(const QString& a, const QString& b);
