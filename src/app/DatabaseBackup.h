// Backup copies of the database file, named by the moment they were made and
// the data file they were made from ("2024_03_15_09_30_00 Velmora2.dat") so
// that the backups window lists them for that file.
#pragma once

#include "core/WriteFailure.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <functional>

// The folder "Backups" beside the database file.
QString DefaultBackupFolder(const QString& databasePath);

// Why no backup was made: the user is told what to do about each.
enum class BackupFailure {
    None,
    SourceDamaged, // the file in use fails the integrity check: only a restore helps
    SourceUnreadable, // the file in use could not be read (missing)
    SourceHeld, // another program held the file in use locked past the wait
    FolderFailed, // the backups folder could not be made or written, for no reason known
    FolderFull, // no room on the backups folder's disk
    FolderNotWritable, // the backups folder, or its disk, takes no new file
    NameTooLong, // the backup's path is longer than the folder's file system allows
    Stopped, // the program asked the copy to stop (it is closing): no partial copy is left
};

// The same failure in the terms every written file shares; Unknown for one
// that is no failure to write.
WriteFailure WriteFailureOf(BackupFailure failure);

// How far a copy has come, called on the thread that makes it: the pages
// copied of the pages in all, then `checking` while the copy is read back.
struct BackupProgress {
    std::function<void(int done, int total)> copied;
    std::function<void()> checking;
    // Set from another thread to end the copy at its next step.
    const std::atomic<bool>* stop = nullptr;
};

// Copies the file into the folder (created when missing) under the name of
// the current moment and the file, with the file's full path noted inside.
// The pages go a few at a time through SQLite's backup, so that the copy is
// one moment of the file in memory that does not grow with it while the
// program goes on saving; they are written under a temporary name beside the
// target and the copy is read back from the disk and checked whole before it
// takes the name: a failed or damaged copy leaves nothing a user could take
// for a backup. Returns the backup's path, or an
// empty text on failure, with the reason in `failure`.
QString CopyDatabaseBackup(const QString& databasePath, const QString& folder, BackupFailure* failure = nullptr,
    const BackupProgress& progress = {});

// Copies the damaged file byte for byte into the folder as "<name> damaged
// <date> <time>.damaged", a name the backups list does not take for a backup.
// The copy's path, or an empty text when it could not be made.
QString KeepDamagedCopy(const QString& databasePath, const QString& folder);
