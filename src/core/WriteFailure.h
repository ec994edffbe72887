// Why a file could not be written, in the terms the user can act on: the
// system's or SQLite's error is read once here, so that a backup, a restore
// and a save each tell the same cause in the same words.
#pragma once

enum class WriteFailure {
    Unknown, // nothing the user could do about it is known: the caller's general words
    Held, // another program holds the file locked
    NoRoom, // the disk (or the user's share of it) is full
    FolderNotWritable, // the folder or its disk takes no new file (read-only, no rights, gone)
    NameTooLong, // a name of the path is longer than the file system allows
};

// The failure a system call's error number (errno) stands for.
WriteFailure WriteFailureOfSystemError(int error);

// The failure an SQLite result code stands for, with the system's error
// number the library kept for it (sqlite3_system_errno), 0 when none.
WriteFailure WriteFailureOfSQLite(int code, int systemError);
