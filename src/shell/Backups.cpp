#include "shell/Backups.h"

#include "calendar/CalendarArithmetic.h"
#include "app/CVelmo2App.h"
#include "app/DatabaseBackup.h"
#include "app/DatabaseFileCheck.h"
#include "core/DirectionalIsolate.h"
#include "core/FileUtils.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "core/UserFile.h"
#include "settings/Velmo2Settings.h"
#include "platform/Profile.h"
#include "receipts/ReceiptNumbering.h"
#include "ui/ListHelpers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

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
    runner.start(source, folder, std::move(progress), std::move(answer));
}

QString BackupFailureText(BackupFailure failure)
{
    if (failure != BackupFailure::SourceDamaged)
        return Translate(QStringLiteral("Backup"), QStringLiteral("BACKUP_ERROR"));
    // A new office has no backup yet: a Restore with an empty list helps
    // nobody, and the file to keep safe is named where it is.
    if (AnyBackupToRestore())
        return Translate(QStringLiteral("Backup"), QStringLiteral("BACKUP_SOURCE_DAMAGED"));
    return Translate(QStringLiteral("Backup"), QStringLiteral("BACKUP_SOURCE_DAMAGED_NO_BACKUP"))
        .arg(IsolateLeftToRight(QDir::toNativeSeparators(QFileInfo(CurrentDatabasePath()).canonicalFilePath())));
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

QString backupText(const char* key) { return Translate(QStringLiteral("Backup"), QLatin1String(key)); }

// The highest receipt number of the backups and kept damaged copies of the
// folder, as far as each can be read.
qint64 highestReceiptNumberKept(const QString& folder)
{
    QStringList copies = BackupFilesIn(folder);
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.damaged")}, QDir::Files))
        copies << QDir(folder).filePath(name);
    qint64 highest = 0;
    for (const QString& copy : copies)
        highest = std::max(highest, LastReceiptNumberOf(copy));
    return highest;
}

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

// A number printed on a receipt and handed to a donor is never given again:
// the restored file's numbering continues after the replaced file's last.
ReceiptNumbers continueReceiptNumbering(const QString& replacedFile, const FileStepRunner& runFileSteps)
{
    CVelmo2App* app = AfxGetApp();
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    SQLite::Database* db = app->database.GetDatabase();
    const qint64 restoredLast = std::max<qint64>(nextReceiptNumberOf(db) - 1, 0);
    const QString folder = MakeLongPath(GetBackupFolder());
    ReceiptNumbersRead read;
    qint64 kept = 0;
    RunFileStep(runFileSteps, [&](const BackupProgress& progress) {
        if (progress.checking)
            progress.checking();
        read = ReadReceiptNumbers(replacedFile, restoredLast);
        if (!read.whole)
            kept = highestReceiptNumberKept(folder);
    });
    ReceiptNumbers numbers;
    numbers.first = read.firstIssuedAbove;
    numbers.lastIssued = read.lastIssued;
    numbers.unread = !read.whole;
    numbers.held = read.busy;
    numbers.last = numbers.unread ? std::max(read.last, kept) : read.last;
    moveNumberingOn(db, numbers);
    return numbers;
}

} // namespace

ReceiptNumbers ContinueReceiptNumberingAfter(qint64 lastHandedOut)
{
    CVelmo2App* app = AfxGetApp();
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    SQLite::Database* db = app->database.GetDatabase();
    ReceiptNumbers numbers;
    numbers.last = lastHandedOut;
    moveNumberingOn(db, numbers);
    if (!numbers.notMovedOn)
        numbers.next = nextReceiptNumberOf(db);
    return numbers;
}

QString ReceiptsAfterBackupText(const ReceiptNumbers& numbers)
{
    if (numbers.notMovedOn)
        return backupText("RESTORE_NUMBERING_NOT_MOVED_ON").arg(numbers.last).arg(numbers.last + 1);
    if (numbers.unread && numbers.notTyped)
        return backupText("RESTORE_RECEIPTS_NOT_TYPED").arg(numbers.next);
    if (numbers.unread)
        return backupText("RESTORE_RECEIPTS_UNREAD_NEXT").arg(numbers.next);
    if (numbers.first == 0 || numbers.next == 0)
        return QString();
    if (numbers.first == numbers.lastIssued)
        return backupText("RESTORE_RECEIPT_CONTINUES").arg(numbers.first).arg(numbers.next);
    return backupText("RESTORE_RECEIPTS_CONTINUE").arg(numbers.first).arg(numbers.lastIssued).arg(numbers.next);
}

RestoreResult RestoreBackup(const QString& backupPath, QString* safetyBackup, bool overDamagedFile,
    ReceiptNumbers* issuedAfterBackup, const FileStepRunner& runFileSteps)
{
    CVelmo2App* app = AfxGetApp();
    // The other copy would go on writing into the file put in its place.
    if (app->writeRefusal() == CVelmo2App::WriteRefusal::HeldByAnotherCopy)
        return RestoreResult::HeldByAnotherCopy;
    // Held while the file is copied and replaced beside the windows: whatever
    // asks for the shared connection meanwhile finds it closed, rather than
    // opening the file anew in the middle of the restore.
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    // A text file or a cut-off copy would replace good data with nothing.
    bool restorable = false;
    RunFileStep(runFileSteps, [&](const BackupProgress& progress) {
        if (progress.checking)
            progress.checking();
        restorable = IsRestorableDatabase(backupPath);
    });
    if (!restorable)
        return RestoreResult::NotDatabase;
    BackupFailure failure = BackupFailure::None;
    QString made = DoBackup(true, &failure, runFileSteps);
    const bool damaged = made.isEmpty() && failure == BackupFailure::SourceDamaged;
    if (damaged && !overDamagedFile) {
        reopenSharedConnection();
        return RestoreResult::CurrentFileDamaged;
    }
    // What is left of the damaged data stays within reach, under a name the
    // backups list does not offer for a restore.
    if (damaged) {
        const QString source = CurrentDatabasePath();
        const QString folder = MakeLongPath(GetBackupFolder());
        RunFileStep(runFileSteps, [&](const BackupProgress&) { made = KeepDamagedCopy(source, folder); });
    }
    if (safetyBackup)
        *safetyBackup = made;
    if (made.isEmpty()) {
        reopenSharedConnection();
        return RestoreResult::SafetyBackupFailed;
    }
    closeSharedConnection();
    const QString target = CurrentDatabasePath();
    // Through a temporary name: a failed copy leaves the file as it was.
    bool copied = false;
    RunFileStep(runFileSteps, [&](const BackupProgress&) { copied = CopyUserFile(backupPath, target); });
    if (copied)
        app->FileRestored();
    delete app->OpenDatabase();
    reopenSharedConnection();
    if (!copied)
        return RestoreResult::CopyFailed;
    const ReceiptNumbers issued = continueReceiptNumbering(made, runFileSteps);
    if (issuedAfterBackup)
        *issuedAfterBackup = issued;
    return RestoreResult::Restored;
}
