// The list of every debt type: the three built-in ones (0 donation, 1 member
// fee, 2 other) and each row of debt_types, whose code is its id + 3.
#pragma once

#include <QList>
#include <QStringList>

namespace SQLite {
class Database;
}

// Empties and fills the two lists in step: names and codes. Without an open
// connection only the built-in types are listed.
void LoadDebtTypes(SQLite::Database* db, QStringList& names, QList<int>& codes);

// The code of a user-defined type's row, and back.
constexpr int kFirstUserDebtType = 3;
