#pragma once

#include "calendar/VekLocation.h"

class AutoOpenDatabase;
namespace SQLite {
class Database;
}

// The user locations of vek_locations and the list in memory that mirrors them.
// Each writer opens the database through a guard on the holder, runs one
// statement and, only when it succeeded, changes the list; so the list always
// holds what the table holds.

// Every row of the table, in row order; empty without an open connection.
QList<VekLocation> LoadVekLocations(SQLite::Database* database);

// 1 when the row and its list entry were changed; 0 when the id is not in the
// list or the statement failed (the list is then unchanged).
int UpdateVekLocation(AutoOpenDatabase* holder, QList<VekLocation>& locations, const VekLocation& location, int id);
// 1 when the row was written and the location, with its new row id, appended.
int InsertVekLocation(AutoOpenDatabase* holder, QList<VekLocation>& locations, const VekLocation& location);
// 1 when the row and its list entry were removed; 0 otherwise.
int DeleteVekLocation(AutoOpenDatabase* holder, QList<VekLocation>& locations, int id);
