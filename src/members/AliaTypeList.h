// The aliyah kinds as every list shows them. Codes 0-11 are the built-in
// kinds, named by the language file and never renamed or deleted; a
// user-defined kind has the code of its aliot_types row's id + 12.
#pragma once

#include "members/IdNameItem.h"

#include <vector>

namespace SQLite {
class Database;
}

namespace AliaKinds {
inline constexpr int BuiltInCount = 12;
// Codes 0-8 are the aliyot proper: 0 the Cohen's, 1 the Levi's.
inline constexpr int LastAliyahProper = 8;
// Only in lists, never stored: the entry that switches between the aliyot
// proper and the other kinds, and the "all kinds" entry of a filter.
inline constexpr qint64 SwitchEntry = -2;
inline constexpr qint64 AllKinds = -1;

constexpr qint64 CodeOfUserKind(qint64 rowId) { return rowId + BuiltInCount; }
constexpr qint64 RowIdOfUserKind(qint64 code) { return code - BuiltInCount; }
} // namespace AliaKinds

// Empties the list and fills it with the built-in kinds in code order, then,
// when the connection is open, the user kinds ordered by name (character
// codes, case-sensitive). Every flag is set.
void BuildAliaTypeList(std::vector<IdNameItem>& list, SQLite::Database* database);
