// Which data file a backup was made from. Two data files may share one
// backups folder: each backup names its file, in its name and inside it, so
// that the backups window offers a file its own backups and a restore never
// puts another file's data in its place unasked.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace SQLite {
class Database;
}

// "2024_03_15_09_30_00 Velmora2.dat" for the data file ".../Velmora2.dat":
// the local time, then the data file's name without its extension.
QString BackupFileName(const QDateTime& when, const QString& databasePath);

// The data file's name without its extension, as the names of its backups
// and copies give it: a very long name is cut, so that their names stay
// within what a file system takes (the full path is recorded inside).
QString DataFileShortName(const QString& databasePath);

// The data file's name a backup's name gives (without the extension); empty
// for a name that gives none, as older backups ("2024_03_15_09_30_00.dat").
QString DataFileNamedBy(const QString& backupFileName);

// What tells a data file's backups from every other file's: its path, the
// identities it holds and held, and the paths the program moved it from.
struct DataFileMarks {
    QString path;
    QStringList identities; // its own first; empty when it cannot be read
    QStringList formerPaths;
    bool madeInMissingFilesPlace = false; // made new where the office's file had gone missing
    QStringList earlierIdentities; // those of that earlier file, where they were known
    QStringList recordedIdentities; // where it cannot be read: those the profile kept with its backups
};

// Notes in the open file, just made where the office's file had gone
// missing, that the backups made at its path before are the earlier file's,
// and so are those of the earlier file's identities (empty: not known),
// wherever that file made them.
int NoteMadeInMissingFilesPlace(SQLite::Database& file, const QStringList& earlierIdentities);
DataFileMarks DataFileMarksOf(const QString& databasePath);

// The file in its place stays the file it was, whichever backup fills it:
// the open copy that is to take its place takes its marks (its identities,
// the paths the program moved it from, the note of a missing file's place),
// so that every backup listed for it before stays listed. A file whose
// identity could not be read leaves the copy as it is. The SQLite result code.
int GiveMarksOf(const DataFileMarks& replaced, SQLite::Database& copy);

// Whether the backup belongs in the list of the data file's backups: one
// that holds an identity when it was made from this file, or at its very path
// from the file that stood there before (see OriginOfBackup);
// an older one, or any where the data file's identity is not known, when its
// name gives that file (or a path the program moved it from), or no file at
// all.
bool ListedForDataFile(const QString& backupPath, const DataFileMarks& file);

// Records in the data file that the program moves it away from its path, so
// that the backups made there stay its own: true when it was recorded.
bool RecordMoveFrom(const QString& databasePath);

// The paths the program moved the data file from, oldest first.
QStringList FormerPathsOf(const QString& databasePath);
// A file found to be a copy never stood at the paths the file it was copied
// from left: those, and the backups made there, stay that file's.
int ForgetFormerPaths(SQLite::Database& copy);

// Writes the data file's full path into the open copy of it, where a restore
// reads it back. The SQLite result code: SQLITE_ERROR for a copy without the
// settings table, which takes no note.
int RecordDataFileIn(SQLite::Database& copy, const QString& databasePath);

enum class BackupOrigin {
    ThisFile,
    OtherFile,
    EarlierFileHere, // made from the file that went missing at this very path, before this one was made in its place
    Unknown, // an older backup, which records no file
};

// Where the backup came from: the data file's identity, where both hold one
// (a backup of the same identity made at another file that still stands and
// holds it is that file's: one of the two was copied from the other; one of
// another identity made at this very path is the earlier file's); else
// (an older backup, a file gone or held) the path recorded inside it or the
// name its file name gives, compared with the data file and the paths the
// program moved it from. `madeFrom` receives that path or name.
BackupOrigin OriginOfBackup(const QString& backupPath, const QString& databasePath, QString* madeFrom = nullptr);
