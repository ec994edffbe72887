// Where the backups of the file in use are, and which backups are there: what
// the backups window lists, and what the notices of a damaged file ask about
// before they send the user to restore one.
#pragma once

#include <QString>
#include <QStringList>

// The database file of this pass: the path override when one is set, else
// the default location.
QString CurrentDatabasePath();

// The backups folder: the setting Backup_Folder_Path when it names a folder,
// else the older machine-wide "Backup Folder" value (copied into the setting
// and then removed), else the folder the profile records for the database
// file's path (RecordedBackupsOf), else "Backups" beside the database file.
QString GetBackupFolder();

// The backups of the folder ("*.dat", any letter case), newest name first.
QStringList BackupFilesIn(const QString& folder);

// Those of them that belong to the data file: its own, and older ones that
// name no file. Another data file's backups are left out.
QStringList BackupFilesOf(const QString& folder, const QString& databasePath);

// Whether the backups window has a backup of the file in use to offer for a
// restore.
bool AnyBackupToRestore();
