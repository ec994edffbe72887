// A new data file made from the question about the office's missing file
// stands in for a file that handed out receipts, none of which is in it: its
// receipt numbering waits until the office says which receipt it handed out
// last, and one made in the missing file's own place lists the backups made
// there before as the earlier file's. The profile notes the file before it
// is made, so that a stop (a crash, a power cut) before the file took its
// marks leaves them to the next start, never a file that numbers from 1.
#pragma once

#include <QString>

#include <functional>

namespace SQLite {
class Database;
}

// Before the file is made at the path, in the missing file's own place or
// elsewhere. False when the profile could not take the note.
bool NoteNewFileForMissing(const QString& path, bool inItsPlace);

// No file was made: the note goes.
void ForgetNewFileForMissing();

// Marks the file just made, open on the connection, as the note says, and
// drops the note once it is marked. False when it could not be marked.
bool MarkNewFileForMissing(SQLite::Database& file);

// At a start: a file the note names that a stop left unmarked is marked now;
// a note of a file that was never made goes.
void FinishInterruptedNewFile();

// Test seam: told the name of each step of making the file as it is passed.
inline std::function<void(const char* step)> NewFileStepPassed;
void PassNewFileStep(const char* step);
