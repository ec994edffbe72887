// Database files as older versions of the program left them, built from the
// current schema by taking away what later versions added and putting back
// what they removed.
#pragma once

#include <QString>
#include <QStringList>

namespace SQLite {
class Database;
}

// Makes `db` (open, empty) a file of schema version `version` (0 .. 52); the
// version is stored in "dbver" unless it is 0 (older files had no row).
void BuildOlderSchema(SQLite::Database& db, int version);

// Every table's columns as "table: a, b, c" with the columns sorted, so that
// files whose columns were added in another order compare equal; `ignored`
// columns are left out.
QStringList ColumnSets(SQLite::Database& db, const QStringList& ignored = {});

// Every row of every table as
// text, for "nothing changed" comparisons.
QString DataDump(SQLite::Database& db);
