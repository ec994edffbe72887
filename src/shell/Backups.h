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

// A text of the language file's "Backup" section.
QString BackupText(const char* key);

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
    RestoredWhereFileWasGone, // the data file was no longer in its place: the backup was put there
    HeldByAnotherCopy, // a copy that still runs has the file open: nothing changed
    BackupHeld, // another program holds the chosen backup: nothing changed
    NotDatabase, // the chosen file is no sound database of the program: nothing changed
    SafetyBackupFailed, // the current file could not be backed up first: nothing changed
    CurrentFileUnreadable, // the current file cannot be read, so no copy of it could be kept: nothing changed
    CurrentFileDamaged, // the current file is damaged, so no sound backup of it can be made: nothing changed
    CopyFailed, // the backup could not be copied over the file: it is unchanged
};
// Why a restore that ended SafetyBackupFailed or CopyFailed could not write:
// the failure and the folder it met (the backups folder or the data file's).
struct RestoreWriteFailure {
    WriteFailure why = WriteFailure::Unknown;
    QString folder;
};
// Why the receipt numbers the replaced file handed out are not known.
enum class NumbersUnknown {
    Damaged, // the places that keep them could not be read
    Held, // another program held the replaced file's copy past the wait
    Gone, // the data file was no longer in its place: there was no file to read
    NotSet, // the replaced file's own numbering waited to be set
    EarlierFile, // the backup is of the earlier file that went missing at this path: its later receipts are in no file
    NewFile, // a new file made in the stead of the missing one holds none of its receipts
};
// What a restore did to the receipt numbering: the numbers the replaced file
// had issued past the restored one's keep their receipts.
struct ReceiptNumbers {
    qint64 first = 0; // the lowest number a receipt got after the backup; 0: none
    qint64 lastIssued = 0; // the highest number a receipt got
    qint64 last = 0; // the highest number used or reserved, as far as known
    qint64 next = 0; // the number the next receipt gets; 0: the restore left it alone
    // The replaced file's numbers are not known: `last` is the highest of any
    // copy, and no receipt is numbered until the office sets the next number.
    bool unread = false;
    NumbersUnknown why = NumbersUnknown::Damaged; // when unread
    bool notMovedOn = false; // the numbering should follow `last` and could not be written
    bool notTyped = false; // asked for the last number handed out, the user gave none
};

// Backs up the current file, puts the backup in its place and runs the open
// sequence on the restored file. `safetyBackup` receives the fresh backup.
// A damaged current file is restored over only `overDamagedFile` (the user
// agreed), and then a byte copy of it takes the fresh backup's place; a file
// gone from its place leaves nothing to keep, and the backup is put there.
// Receipts the replaced file issued after the backup was made keep their
// numbers: the next receipt follows the highest of them, set in the copy
// before it takes the file's place, and `issuedAfterBackup` says which they
// were. When the replaced file's numbers cannot be read, or the backup is
// the earlier file's that went missing at this path, the numbering follows
// the highest number of any backup or kept copy and is left unset, for the
// user to be asked. The file in its place keeps its marks (GiveMarksOf).
// The checks and copies, which take seconds on a large file, run through
// `runFileSteps`; the shared connection stays closed meanwhile. A failure to
// write is told in `writeFailure`.
RestoreResult RestoreBackup(const QString& backupPath, QString* safetyBackup = nullptr, bool overDamagedFile = false,
    ReceiptNumbers* issuedAfterBackup = nullptr, const FileStepRunner& runFileSteps = {},
    RestoreWriteFailure* writeFailure = nullptr);

// The highest receipt number of the data file's backups and of the byte
// copies kept of it when it was found damaged, in the folder, as far as each
// can be read; 0 when none holds one.
qint64 HighestReceiptNumberKept(const QString& folder, const QString& databasePath);

// Moves the numbering on after the last number the user says was handed out
// (never back) and takes it as set; `next` is then the number the next
// receipt gets.
ReceiptNumbers ContinueReceiptNumberingAfter(qint64 lastHandedOut);

// Why the replaced file's receipt numbers are not known, in words.
QString NumbersUnknownText(NumbersUnknown why);

// What a restore says of the receipt numbering; empty when nothing was issued
// after the backup and nothing failed.
QString ReceiptsAfterBackupText(const ReceiptNumbers& numbers);
