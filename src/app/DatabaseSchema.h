// The tables and indexes of the database file. Creation only adds what is
// missing ("IF NOT EXISTS"): an older file keeps its tables as they are and
// gets its missing columns from the schema upgrade, which runs right after.
#pragma once

#include <QStringList>

namespace SQLite {
class Database;
}

// The statements, in the order they run: 33 tables and 24 indexes.
const QStringList& DatabaseSchemaStatements();

// Runs every statement on the connection; a failing statement does not stop
// the others. Does nothing without an open connection.
void CreateDatabaseTables(SQLite::Database* database);

// The tables of the schema that the file lacks (lower case); an empty list
// also when the file cannot be read.
QStringList MissingSchemaTables(SQLite::Database* database);

// Whether every table of the file that the schema knows already has all its
// current columns (a file of the current version, whatever its "dbver" says).
bool HasCurrentColumns(SQLite::Database* database);
