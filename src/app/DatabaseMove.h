// Moving the data file to another folder, in steps that a crash or a power
// cut can stop anywhere without leaving the office on an empty file: the move
// is written down in the profile before the file leaves its place, and the
// next start finishes or forgets it by what it finds on the disk.
#pragma once

#include <QString>

// Moves the file: a rename where the system can, else a copy under a
// temporary name, renamed when whole, and then the removal of the old file.
// On failure the old file is where it was and no other copy is left.
bool MoveDatabaseFile(const QString& from, const QString& to);

enum class FolderMove {
    Failed, // the file is where it was
    Moved, // the file and the profile name the new folder
    MovedUnrecorded, // the file moved, but the profile could not take the folder
};

// Moves the data file `from` into `folder` (as "Velmora2.dat") and records
// the folder as the database folder; the intent is recorded first, so that
// FinishInterruptedMove() knows what a stopped move left.
FolderMove MoveDatabaseToFolder(const QString& from, const QString& folder);

// At a start: a move that a crash stopped is finished when the file reached
// its new place whole (the folder is recorded, a leftover source identical
// to it removed), else forgotten, the file staying where it was.
void FinishInterruptedMove();
