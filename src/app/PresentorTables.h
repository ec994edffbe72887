// The two tables of the presentation display's screens: one row per screen
// (name, background colour, design resolution) and one per item.
#pragma once

#include <QStringList>

namespace SQLite {
class Database;
}

const QStringList& PresentorTableStatements();
// Creates the tables that are missing; does nothing without a connection.
// SQLITE_OK, or the code of the first statement that failed.
int CreatePresentorTables(SQLite::Database* db);
