// Whether a query gives any row, telling a failed read apart from an empty
// result: a record is never taken for unused because its check failed.
#pragma once

#include <QString>

#include <optional>

namespace SQLite {
class Database;
}

// No value when the query failed or the connection is not open.
std::optional<bool> RowExists(SQLite::Database* db, const QString& sql);
