// What a file given as the database is, checked before anything is written
// to it: a file that is not ours, or is damaged, is never "brought up to
// date", backed up over good copies or restored over the data in use.
#pragma once

#include <QString>

namespace SQLite {
class Database;
}

enum class DatabaseFileState {
    // The settings object's row, or the schema's version with the core tables
    // of the program's files.
    Usable,
    Empty, // a database without any table (a file made just now, or a zero-byte file)
    // The core tables of the program's earliest files, but none of the rows
    // it keeps in the settings: a file of ours older than those rows, or
    // another program's with tables of the same names.
    Unsigned,
    NotDatabase, // not SQLite at all, or a database of some other program
    Damaged, // SQLite finds its pages inconsistent
    Unreadable, // the file could not be read now (locked by another program, I/O error)
};

enum class FileCheckDepth {
    // The header, the length it gives the file and the table of tables:
    // what an ordinary start can afford on a large file.
    Outline,
    // Every page as well (PRAGMA quick_check), which reads the whole file.
    EveryPage,
};

// Checks the open connection's file.
DatabaseFileState CheckDatabaseFile(SQLite::Database& database, FileCheckDepth depth = FileCheckDepth::EveryPage);

enum class WriteAccess {
    Writable,
    ReadOnly, // the file, its folder or its disk takes no change
    InUse, // another program holds the file for longer than a statement waits
};

// Whether a change could be saved in the open connection's file now, found by
// starting one (which needs a journal beside the file and every other program
// out of the way) and taking it back: the file is left as it was.
WriteAccess ProbeWriteAccess(SQLite::Database& database);

// Whether the file was left in the middle of a write (its rollback journal or
// write-ahead log is still there): the session before ended uncleanly.
bool WasLeftMidWrite(const QString& path);

// Whether every page, row and index of the open connection's file agrees
// (PRAGMA integrity_check). quick_check passes a copy whose indexes miss rows,
// which then vanish from the lists that search by date.
bool PassesIntegrityCheck(SQLite::Database& database);

enum class BackupToRestore {
    Restorable, // a usable database, whole by the integrity check, whose settings table holds a schema version
    Held, // another program (a backup or antivirus program) holds it locked past the wait
    NotRestorable, // anything else: not ours, damaged, cut short, unreadable
};

// How long a check of a backup waits, all told, for another program's lock.
inline int BackupCheckPatienceMs = 2000;

// Whether the file can replace the database in use. Opened read-only;
// changes nothing.
BackupToRestore CheckBackupToRestore(const QString& path);
inline bool IsRestorableDatabase(const QString& path)
{
    return CheckBackupToRestore(path) == BackupToRestore::Restorable;
}

// Whether another program holds the file locked past the wait: found by
// starting to read it, before anything longer is asked of it.
bool HeldByAnotherProgram(const QString& path);
