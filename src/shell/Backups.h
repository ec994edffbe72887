// Backup copies of the database file in use, and restoring one of them.
#pragma once

#include "app/BackgroundBackup.h"
#include "app/BackupFolder.h"
#include "app/DatabaseBackup.h"
#include "app/WorkBesideWindows.h"
#include "calendar/CalendarDate.h"

#include <QString>

// Copies the database file (with the current settings saved into it) into
// the backups folder under the name of this moment. The shared connection is
// closed for the copy and reopened afterwards unless `keepClosed`. The path
// of the new backup, or an empty text when the copy failed, with the reason
// in `failure`. The copy and its check run through `runCopy`.
QString DoBackup(bool keepClosed, BackupFailure* failure = nullptr, const FileStepRunner& runCopy = {});

// The same copy made beside the windows: the shared connection stays open
// and the program goes on saving while it is made. Only the settings are
// saved first, on this thread.
void StartBackup(BackgroundBackup& runner, BackgroundBackup::Progress progress, BackgroundBackup::Answer answer);

// What to tell the user of a backup that failed for the reason given.
QString BackupFailureText(BackupFailure failure);

// Whether the automatic backup is due today: mode 1 a day, 2 a week, 3 a
// month after the last one (`lastBackup`, year-month-day), at the first start
// on or after that day; always when none was made yet (`lastBackup` empty)
// or its date cannot be read or lies ahead; never twice a day and never with
// mode 0.
bool AutomaticBackupDue(int mode, const QString& lastBackup, CivilDate today);

enum class RestoreResult {
    Restored,
    HeldByAnotherCopy, // a copy that still runs has the file open: nothing changed
    NotDatabase, // the chosen file is no sound database of the program: nothing changed
    SafetyBackupFailed, // the current file could not be backed up first: nothing changed
    CurrentFileDamaged, // the current file is damaged, so no sound backup of it can be made: nothing changed
    CopyFailed, // the backup could not be copied over the file: it is unchanged
};
// What a restore did to the receipt numbering: the numbers the replaced file
// had issued past the restored one's keep their receipts.
struct ReceiptNumbers {
    qint64 first = 0; // the lowest number a receipt got after the backup; 0: none
    qint64 lastIssued = 0; // the highest number a receipt got
    qint64 last = 0; // the highest number used or reserved, as far as known
    qint64 next = 0; // the number the next receipt gets; 0: the restore left it alone
    bool unread = false; // the replaced file's numbers could not be read: `last` is the highest of any copy
    bool held = false; // unread as another program held the replaced file's copy past the wait, not as damaged
    bool notMovedOn = false; // the numbering should follow `last` and could not be written
    bool notTyped = false; // asked for the last number handed out, the user gave none
};

// Backs up the current file, copies the backup over it and runs the open
// sequence on the restored file. `safetyBackup` receives the fresh backup.
// A damaged current file is restored over only `overDamagedFile` (the user
// agreed), and then a byte copy of it takes the fresh backup's place.
// Receipts the replaced file issued after the backup was made keep their
// numbers: the next receipt follows the highest of them, and
// `issuedAfterBackup` says which they were. When the replaced file's numbers
// cannot be read, the numbering follows the highest number of any backup or
// kept copy and `issuedAfterBackup` says so, for the user to be asked.
// The checks and copies, which take seconds on a large file, run through
// `runFileSteps`; the shared connection stays closed meanwhile.
RestoreResult RestoreBackup(const QString& backupPath, QString* safetyBackup = nullptr, bool overDamagedFile = false,
    ReceiptNumbers* issuedAfterBackup = nullptr, const FileStepRunner& runFileSteps = {});

// Moves the numbering on after the last number the user says was handed out
// (never back); `next` is then the number the next receipt gets.
ReceiptNumbers ContinueReceiptNumberingAfter(qint64 lastHandedOut);

// What a restore says of the receipt numbering; empty when nothing was issued
// after the backup and nothing failed.
QString ReceiptsAfterBackupText(const ReceiptNumbers& numbers);
