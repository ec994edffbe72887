#include "shell/Backups.h"

#include "calendar/CalendarArithmetic.h"
#include "app/BackupOrigin.h"
#include "app/CVelmo2App.h"
#include "app/DatabaseBackup.h"
#include "app/DatabaseFileCheck.h"
#include "app/RecordedBackups.h"
#include "bookkeeping/ReceiptNumberingUnset.h"
#include "core/DirectionalIsolate.h"
#include "core/FileUtils.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "core/UserFile.h"
#include "settings/Velmo2Settings.h"
#include "platform/Profile.h"
#include "receipts/ReceiptNumbering.h"
#include "shell/RestoreInPlace.h"
#include "shell/RestoreToTell.h"
#include "ui/ListHelpers.h"
#include "ui/SaveFailureNotice.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// Closes the shared connection without deleting its object: a guard that is
// still alive keeps a valid pointer and gets the connection back afterwards.
bool closeSharedConnection()
{
    SQLite::Database* db = AfxGetApp()->database.GetDatabase();
    if (!db || !db->IsOpen())
        return false;
    db->Close();
    return true;
}

void reopenSharedConnection()
{
    CVelmo2App* app = AfxGetApp();
    if (SQLite::Database* db = app->database.GetDatabase(); db && !db->IsOpen())
        app->OpenDatabaseConnection(db);
}

} // namespace

QString DoBackup(bool keepClosed, BackupFailure* failure, const FileStepRunner& runCopy)
{
    CVelmo2App* app = AfxGetApp();
    const QString source = CurrentDatabasePath();
    const QString folder = MakeLongPath(GetBackupFolder());
    app->SaveSettings();
    RecordBackupsOf(source, GetBackupFolder());
    const bool wasOpen = closeSharedConnection();
    // Every page is checked before a backup is written: a damaged file is
    // told as such, never taken for a sound copy nor blamed on the folder.
    QString backup;
    RunFileStep(runCopy,
        [&](const BackupProgress& progress) { backup = CopyDatabaseBackup(source, folder, failure, progress); });
    if (!keepClosed && wasOpen)
        reopenSharedConnection();
    return backup;
}

void StartBackup(BackgroundBackup& runner, BackgroundBackup::Progress progress, BackgroundBackup::Answer answer)
{
    const QString source = CurrentDatabasePath();
    const QString folder = MakeLongPath(GetBackupFolder());
    AfxGetApp()->SaveSettings();
    RecordBackupsOf(source, GetBackupFolder());
    runner.start(source, folder, std::move(progress), std::move(answer));
}

QString BackupText(const char* key) { return Translate(QStringLiteral("Backup"), QLatin1String(key)); }

QString BackupFailureText(BackupFailure failure)
{
    // Nothing to copy is no fault of the backups folder.
    // Nor is a file in its place that cannot be read.
    if (failure == BackupFailure::SourceUnreadable)
        return BackupText(QFileInfo::exists(CurrentDatabasePath()) ? "BACKUP_FILE_UNREADABLE" : "BACKUP_NO_FILE")
            .arg(IsolatedPath(QFileInfo(CurrentDatabasePath()).absoluteFilePath()));
    if (failure != BackupFailure::SourceDamaged) {
        const QString why = WriteFailureText("NOT_BACKED_UP", WriteFailureOf(failure), GetBackupFolder());
        return why.isEmpty() ? Translate(QStringLiteral("Backup"), QStringLiteral("BACKUP_ERROR")) : why;
    }
    // A new office has no backup yet: a Restore with an empty list helps
    // nobody, and the file to keep safe is named where it is.
    if (AnyBackupToRestore())
        return Translate(QStringLiteral("Backup"), QStringLiteral("BACKUP_SOURCE_DAMAGED"));
    return Translate(QStringLiteral("Backup"), QStringLiteral("BACKUP_SOURCE_DAMAGED_NO_BACKUP"))
        .arg(IsolatedPath(QFileInfo(CurrentDatabasePath()).canonicalFilePath()));
}

bool AutomaticBackupDue(int mode, const QString& lastBackup, CivilDate today)
{
    if (mode < 1 || mode > 3)
        return false;
    if (lastBackup.isEmpty())
        return true;
    const CivilDate stored = ParseDashDate(lastBackup);
    const QDate last(stored.year, stored.month, stored.day);
    const QDate day(today.year, today.month, today.day);
    // A date that cannot be read, or one ahead of the clock, would put every
    // later backup off.
    if (!last.isValid() || last > day)
        return true;
    // A day the program is not started on moves the backup to the next start,
    // never to the next week or month.
    const QDate due = mode == 1 ? last.addDays(1) : mode == 2 ? last.addDays(7) : last.addMonths(1);
    return day >= due;
}

namespace {

qint64 nextReceiptNumberOf(SQLite::Database* db) { return SQLite::Database::IsOpen(db) ? NextReceiptNumber(db) : 0; }

void moveNumberingOn(SQLite::Database* db, ReceiptNumbers& numbers)
{
    if (numbers.last == 0 || (SQLite::Database::IsOpen(db) && numbers.last < NextReceiptNumber(db)))
        return;
    if (SetNextReceiptNumber(db, numbers.last + 1))
        numbers.next = numbers.last + 1;
    else
        numbers.notMovedOn = true;
}

// Whether the file's own numbering waited to be set; a file that cannot be
// read says nothing of it (its numbers are then unread too).
bool numberingWasUnset(const QString& path)
{
    SQLite::Database file;
    return file.Open(path, SQLite::Database::OpenMode::ReadOnly) == 0 && ReceiptNumberingUnset(&file).value_or(false);
}

// What a restore knows of the receipts handed out before it.
struct NumbersKnown {
    QString replaced; // the replaced file's fresh backup; empty when the file was gone
    QString target; // the file it replaces, whose backups show the highest numbers
    QString folder;
    bool earlierFiles = false; // the backup is the earlier file's, which went missing at this path
};

// A number printed on a receipt and handed to a donor is never given again:
// the restored copy's numbering continues after the replaced file's last
// (read from its fresh backup), and stays unset while the last number
// handed out is not known, following meanwhile the highest number of the
// backups of the file it replaces. Not known are the numbers of a file that
// was gone, of one that could not be read, and of the earlier file at this
// path after its backup was made. False when the copy could not be marked,
// as it then must not take the file's place.
bool continueReceiptNumbering(
    SQLite::Database& copy, const NumbersKnown& known, const BackupProgress& progress, ReceiptNumbers& numbers)
{
    if (progress.checking)
        progress.checking();
    const QString& replaced = known.replaced;
    const qint64 restoredLast = std::max<qint64>(nextReceiptNumberOf(&copy) - 1, 0);
    const ReceiptNumbersRead read
        = replaced.isEmpty() ? ReceiptNumbersRead() : ReadReceiptNumbers(replaced, restoredLast);
    numbers.first = read.firstIssuedAbove;
    numbers.lastIssued = read.lastIssued;
    numbers.unread = known.earlierFiles || !read.whole || (!replaced.isEmpty() && numberingWasUnset(replaced));
    numbers.why = known.earlierFiles ? NumbersUnknown::EarlierFile
        : replaced.isEmpty()         ? NumbersUnknown::Gone
        : read.busy                  ? NumbersUnknown::Held
        : !read.whole                ? NumbersUnknown::Damaged
                                     : NumbersUnknown::NotSet;
    numbers.last
        = numbers.unread ? std::max(read.last, HighestReceiptNumberKept(known.folder, known.target)) : read.last;
    moveNumberingOn(&copy, numbers);
    return MarkReceiptNumberingUnset(&copy, numbers.unread || numbers.notMovedOn) == 0;
}

// The replaced data kept in the backups folder before the backup takes its
// place: a sound backup of it, or with `overDamagedFile` a byte copy of a
// damaged file. False, with the result to give, when none could be made.
bool keepReplacedData(bool overDamagedFile, QString& made, RestoreResult& refused, BackupFailure& failure,
    const FileStepRunner& runFileSteps)
{
    made = DoBackup(true, &failure, runFileSteps);
    const bool damaged = made.isEmpty() && failure == BackupFailure::SourceDamaged;
    if (damaged && !overDamagedFile) {
        refused = RestoreResult::CurrentFileDamaged;
        return false;
    }
    // What is left of the damaged data stays within reach, under a name the
    // backups list does not offer for a restore.
    if (damaged) {
        const QString source = CurrentDatabasePath();
        const QString folder = MakeLongPath(GetBackupFolder());
        RunFileStep(runFileSteps, [&](const BackupProgress&) { made = KeepDamagedCopy(source, folder); });
    }
    refused = failure == BackupFailure::SourceUnreadable ? RestoreResult::CurrentFileUnreadable
                                                         : RestoreResult::SafetyBackupFailed;
    return !made.isEmpty();
}

} // namespace

qint64 HighestReceiptNumberKept(const QString& folder, const QString& databasePath)
{
    // Another office's file may keep its backups in the same folder: its
    // numbers are none of this file's.
    QStringList copies = BackupFilesOf(folder, databasePath);
    const QString damagedOfFile = DataFileShortName(databasePath) + QStringLiteral(" damaged ");
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.damaged")}, QDir::Files))
        if (name.startsWith(damagedOfFile))
            copies << QDir(folder).filePath(name);
    qint64 highest = 0;
    for (const QString& copy : copies)
        highest = std::max(highest, LastReceiptNumberOf(copy));
    return highest;
}

ReceiptNumbers ContinueReceiptNumberingAfter(qint64 lastHandedOut)
{
    CVelmo2App* app = AfxGetApp();
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    SQLite::Database* db = app->database.GetDatabase();
    ReceiptNumbers numbers;
    numbers.last = lastHandedOut;
    // Below the number the restore set, the number typed still sets it.
    const qint64 next = std::max(lastHandedOut + 1, nextReceiptNumberOf(db));
    if (SetNextReceiptNumber(db, next))
        numbers.next = next;
    else
        numbers.notMovedOn = true;
    return numbers;
}

QString NumbersUnknownText(NumbersUnknown why)
{
    switch (why) {
    case NumbersUnknown::Held:
        return BackupText("RESTORE_RECEIPTS_HELD");
    case NumbersUnknown::Gone:
        return BackupText("RESTORE_RECEIPTS_FILE_GONE");
    case NumbersUnknown::NotSet:
        return BackupText("RESTORE_RECEIPTS_NOT_SET_BEFORE");
    case NumbersUnknown::EarlierFile:
        return BackupText("RESTORE_RECEIPTS_EARLIER_FILE");
    case NumbersUnknown::NewFile:
        return BackupText("RECEIPTS_NEW_FILE_UNKNOWN");
    case NumbersUnknown::Damaged:
        break;
    }
    return BackupText("RESTORE_RECEIPTS_UNREAD");
}

QString ReceiptsAfterBackupText(const ReceiptNumbers& numbers)
{
    if (numbers.notMovedOn)
        return BackupText("RESTORE_NUMBERING_NOT_MOVED_ON").arg(numbers.last).arg(numbers.last + 1);
    if (numbers.unread && numbers.notTyped)
        return BackupText("RESTORE_RECEIPTS_NOT_TYPED");
    if (numbers.unread)
        return BackupText("RESTORE_RECEIPTS_UNREAD_NEXT").arg(numbers.next);
    if (numbers.first == 0 || numbers.next == 0)
        return QString();
    if (numbers.first == numbers.lastIssued)
        return BackupText("RESTORE_RECEIPT_CONTINUES").arg(numbers.first).arg(numbers.next);
    return BackupText("RESTORE_RECEIPTS_CONTINUE").arg(numbers.first).arg(numbers.lastIssued).arg(numbers.next);
}

RestoreResult RestoreBackup(const QString& backupPath, QString* safetyBackup, bool overDamagedFile,
    ReceiptNumbers* issuedAfterBackup, const FileStepRunner& runFileSteps, RestoreWriteFailure* writeFailure)
{
    CVelmo2App* app = AfxGetApp();
    // The other copy would go on writing into the file put in its place.
    if (app->writeRefusal() == CVelmo2App::WriteRefusal::HeldByAnotherCopy)
        return RestoreResult::HeldByAnotherCopy;
    const QString target = CurrentDatabasePath();
    // A file gone from its place (deleted, moved away) leaves nothing to keep
    // a copy of, nothing to save the settings into, and no connection to hold.
    const bool gone = !QFileInfo::exists(target);
    // The file in its place stays the file it was, whichever backup fills
    // it: its own backups stay listed for it.
    const DataFileMarks marks = gone ? DataFileMarks {} : DataFileMarksOf(target);
    // The earlier file that went missing here handed out receipts its
    // backups do not know of.
    const bool earlierFiles = !gone && OriginOfBackup(backupPath, target) == BackupOrigin::EarlierFileHere;
    // Held while the file is copied and replaced beside the windows: whatever
    // asks for the shared connection meanwhile finds it closed, rather than
    // opening the file anew in the middle of the restore.
    std::optional<AutoOpenDatabase::AutoIncrement> guard;
    if (!gone)
        guard.emplace(&app->database);
    // A text file or a cut-off copy would replace good data with nothing.
    BackupToRestore backup = BackupToRestore::NotRestorable;
    RunFileStep(runFileSteps, [&](const BackupProgress& progress) {
        if (progress.checking)
            progress.checking();
        backup = CheckBackupToRestore(backupPath);
    });
    if (backup != BackupToRestore::Restorable)
        return backup == BackupToRestore::Held ? RestoreResult::BackupHeld : RestoreResult::NotDatabase;
    PassRestoreStep("backup checked");
    const QString folder = MakeLongPath(GetBackupFolder());
    QString made;
    BackupFailure keptFailure = BackupFailure::None;
    if (RestoreResult refused; !gone && !keepReplacedData(overDamagedFile, made, refused, keptFailure, runFileSteps)) {
        if (writeFailure)
            *writeFailure = {WriteFailureOf(keptFailure), GetBackupFolder()};
        reopenSharedConnection();
        return refused;
    }
    if (safetyBackup)
        *safetyBackup = made;
    closeSharedConnection();
    PassRestoreStep("replaced data kept");
    ReceiptNumbers numbers;
    bool placed = false;
    WriteFailure placing = WriteFailure::Unknown;
    RunFileStep(runFileSteps, [&](const BackupProgress& progress) {
        placed = PutBackupInPlace(
            backupPath, target,
            [&](SQLite::Database& copy) {
                // Marked before it takes the file's place: a crash after that is
                // told at the next start.
                return GiveMarksOf(marks, copy) == 0
                    && continueReceiptNumbering(copy, {made, target, folder, earlierFiles}, progress, numbers)
                    && MarkRestoreToTell(&copy, {backupPath, gone, overDamagedFile ? made : QString(), numbers}) == 0;
            },
            &placing);
    });
    if (!placed && writeFailure)
        *writeFailure = {placing, QFileInfo(target).absolutePath()};
    // A file left as it was needs no open sequence: run on a file another
    // program holds, it would refuse the session's saves for a passing lock.
    if (placed) {
        app->FileRestored();
        delete app->OpenDatabase();
    }
    reopenSharedConnection();
    if (!placed)
        return RestoreResult::CopyFailed;
    PassRestoreStep("opened");
    if (issuedAfterBackup)
        *issuedAfterBackup = numbers;
    return gone ? RestoreResult::RestoredWhereFileWasGone : RestoreResult::Restored;
}
