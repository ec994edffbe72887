// The halls kept in the table seats_mapping, one row per hall: its name
// (the key, compared as stored), the stored form of its objects and the
// bounds that the editor fits the view to when it loads the hall.
#pragma once

#include "seating/HallBlob.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace SQLite {
class Database;
}

// A hall name as the user typed it, made fit to keep: blanks at both ends
// removed, at most 64 characters. Empty means there is no name.
QString CleanHallName(const QString& typed);

struct StoredHall {
    QByteArray blob;
    HallBounds bounds;
};

// Overwrites the stored hall of the name. A row deleted behind the editor's
// back is told apart from a write that failed: the one is stored anew, the
// other told by its cause.
enum class HallUpdate { Stored, NoSuchHall, Failed };
HallUpdate UpdateHallRow(SQLite::Database* db, const QString& name, const QByteArray& blob, const HallBounds& bounds);
// Each returns false when the database is not open or the statement fails.
// Adds a hall; fails for a name already stored.
bool InsertHallRow(SQLite::Database* db, const QString& name, const QByteArray& blob, const HallBounds& bounds);
bool RenameHallRow(SQLite::Database* db, const QString& oldName, const QString& newName);
bool DeleteHallRow(SQLite::Database* db, const QString& name);

// The hall stored under the name; nothing when there is no such row or its
// blob is NULL.
std::optional<StoredHall> ReadHallRow(SQLite::Database* db, const QString& name);
// The names of the stored halls, sorted.
QStringList StoredHallNames(SQLite::Database* db);
