// Backup copies of the database file, named by the moment they were made
// ("2024_03_15_09_30_00.dat") so that the backups window lists them.
#pragma once

#include <QDateTime>
#include <QString>

// "%0.4d_%0.2d_%0.2d_%0.2d_%0.2d_%0.2d.dat" of the local time.
QString BackupFileName(const QDateTime& when);

// The folder "Backups" beside the database file.
QString DefaultBackupFolder(const QString& databasePath);

// Copies the file into the folder (created when missing) under the name of
// the current moment, through a temporary name so that a failed copy leaves
// no partial backup. Returns the backup's path, or an empty text on failure.
QString CopyDatabaseBackup(const QString& databasePath, const QString& folder);
