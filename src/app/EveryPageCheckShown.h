// Reading every page of the data file takes seconds on a large
// congregation's file. The open sequence does it before any window of the
// program stands (at a start) or while the main window waits (another file
// taken up): without a sign the program seems not to start, or to hang. A
// small window says what is being checked meanwhile, under the wait cursor,
// and goes on being drawn while the pages are read.
#pragma once

#include "app/DatabaseFileCheck.h"

namespace SQLite {
class Database;
}

// The object name of that window, by which it can be found among the
// program's windows.
inline constexpr const char* EveryPageCheckWindowName = "everyPageCheck";

// CheckDatabaseFile(database, FileCheckDepth::EveryPage) under that window.
// The check runs on a thread of its own while this one draws the window; the
// connection is the caller's, and nothing else may use it meanwhile.
DatabaseFileState CheckEveryPageShown(SQLite::Database& database);
