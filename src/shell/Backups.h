// Backup copies of the database file in use, and restoring one of them.
#pragma once

#include "app/BackgroundBackup.h"
#include "app/BackupFolder.h"
#include "app/DatabaseBackup.h"
#include "calendar/CalendarDate.h"

#include <QString>

// Copies the database file (with the current settings saved into it) into
// the backups folder under the name of this moment. The shared connection is
// closed for the copy and reopened afterwards unless `keepClosed`. The path
// of the new backup, or an empty text when the copy failed, with the reason
// in `failure`.
QString DoBackup(bool keepClosed, BackupFailure* failure = nullptr);

// The same copy made beside the windows: the shared connection stays open
// and the program goes on saving while it is made. Only the settings are
// saved first, on this thread.
void StartBackup(BackgroundBackup& runner, BackgroundBackup::Progress progress, BackgroundBackup::Answer answer);

// What to tell the user of a backup that failed for the reason given.
QString BackupFailureText(BackupFailure failure);

// Whether the automatic backup is due today: mode 1 daily, 2 on Sundays,
// 3 on the first of the month; always when none was made yet (`lastBackup`
// empty); never twice a day and never with mode 0.
bool AutomaticBackupDue(int mode, const QString& lastBackup, CivilDate today);

enum class RestoreResult {
    Restored,
    HeldByAnotherCopy, // a copy that still runs has the file open: nothing changed
    NotDatabase, // the chosen file is no sound database of the program: nothing changed
    SafetyBackupFailed, // the current file could not be backed up first: nothing changed
    CurrentFileDamaged, // the current file is damaged, so no sound backup of it can be made: nothing changed
    CopyFailed, // the backup could not be copied over the file: it is unchanged
};
// The receipt numbers the replaced file had issued past the restored one's.
struct ReceiptNumbers {
    qint64 first = 0;
    qint64 last = 0; // 0: none
};

// Backs up the current file, copies the backup over it and runs the open
// sequence on the restored file. `safetyBackup` receives the fresh backup.
// A damaged current file is restored over only `overDamagedFile` (the user
// agreed), and then a byte copy of it takes the fresh backup's place.
// Receipts the replaced file issued after the backup was made keep their
// numbers: the next receipt follows the highest of them, and
// `issuedAfterBackup` says which they were.
RestoreResult RestoreBackup(const QString& backupPath, QString* safetyBackup = nullptr, bool overDamagedFile = false,
    ReceiptNumbers* issuedAfterBackup = nullptr);

// What a restore says of the receipts issued after its backup; empty for none.
QString ReceiptsAfterBackupText(const ReceiptNumbers& numbers);
