// A query whose failure is told apart from an empty result: the rules that
// decide what to write must never take a failed read for "no row".
#pragma once

#include "core/SQLiteTable.h"

namespace SQLite {
class Database;
}

// Runs the query into `rows`; the SQLite result code (0 when it ran, however
// many rows it gave). The connection's kept last error is left as it was on success.
int CheckedQuery(SQLite::Database* database, const QString& sql, SQLite::Table& rows);
