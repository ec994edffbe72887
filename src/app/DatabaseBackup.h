// Backup copies of the database file, named by the moment they were made
// ("2024_03_15_09_30_00.dat") so that the backups window lists them.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// "%0.4d_%0.2d_%0.2d_%0.2d_%0.2d_%0.2d.dat" of the local time.
QString BackupFileName(const QDateTime& when);

// The folder "Backups" beside the database file.
QString DefaultBackupFolder(const QString& databasePath);

// Why no backup was made: the user is told what to do about each.
enum class BackupFailure {
    None,
    SourceDamaged, // the file in use fails the integrity check: only a restore helps
    SourceUnreadable, // the file in use could not be read (missing, locked by another program)
    FolderFailed, // the backups folder could not be made or written
};

// The database file's bytes as SQLite reads them at one moment, whole by the
// integrity check; empty when they could not be read or are not whole. A copy
// of the file's bytes taken while another copy of the program commits can be
// torn.
QByteArray SoundSnapshot(const QString& databasePath, BackupFailure* failure = nullptr);

// Copies the file into the folder (created when missing) under the name of
// the current moment: a sound snapshot, through a temporary name so that a
// failed copy leaves no partial backup. Returns the backup's path, or an
// empty text on failure, with the reason in `failure`.
QString CopyDatabaseBackup(const QString& databasePath, const QString& folder, BackupFailure* failure = nullptr);

// Copies the damaged file byte for byte into the folder as "<name> damaged
// <date> <time>.damaged", a name the backups list does not take for a backup.
// The copy's path, or an empty text when it could not be made.
QString KeepDamagedCopy(const QString& databasePath, const QString& folder);
