// A backup takes the data file's place in one step: it is copied beside the
// file under a name of its own, made ready there (its receipt numbering moved
// on), and only then renamed over the file. A process killed at any moment
// leaves either the file as it was or the backup made ready, never a restored
// file whose numbering would hand out a number again.
#pragma once

#include "core/WriteFailure.h"

#include <QString>

#include <functional>

namespace SQLite {
class Database;
}

// Test seam: told the name of each step of a restore as it is passed, on the
// thread that passes it.
inline std::function<void(const char* step)> RestoreStepPassed;
void PassRestoreStep(const char* step);

// The name the copy has beside `target` while it is made ready.
QString RestoringCopyPath(const QString& target);

// Copies the backup beside `target`, lets `prepare` make it ready on an open
// connection (false stops) and renames it over `target`, which keeps its own
// permissions where the file system keeps any. True when it is in place; on
// failure `target` is as it was, no copy is left beside it, and `why` (when
// given) says what kept the copy from being written or put in place.
bool PutBackupInPlace(const QString& backup, const QString& target,
    const std::function<bool(SQLite::Database& copy)>& prepare, WriteFailure* why = nullptr);

// At a start: a copy left beside `target` by a restore that was stopped
// before the copy took the file's place is removed, never put over the file
// (the backup it came from is still in its folder). Whether one was there.
bool RemoveStoppedRestoreCopy(const QString& target);
