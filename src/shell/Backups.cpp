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

QString DoBackup(bool keepClosed, BackupFailure* failure)
{
    CVelmo2App* app = AfxGetApp();
    const QString source = CurrentDatabasePath();
    const QString folder = MakeLongPath(GetBackupFolder());
    app->SaveSettings();
    const bool wasOpen = closeSharedConnection();
    // Every page is checked before a backup is written: a damaged file is
    // told as such, never taken for a sound copy nor blamed on the folder.
    const QString backup = CopyDatabaseBackup(source, folder, failure);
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
    if (ParseDashDate(lastBackup) == today)
        return false;
    switch (mode) {
    case 1:
        return true;
    case 2:
        return CivilWeekday(today) == 1;
    default:
        return today.day == 1;
    }
}

namespace {

// A number printed on a receipt and handed to a donor is never given again:
// the restored file's numbering continues after the replaced file's last.
ReceiptNumbers continueReceiptNumbering(const QString& replacedFile)
{
    const qint64 replacedLast = LastReceiptNumberOf(replacedFile);
    CVelmo2App* app = AfxGetApp();
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    SQLite::Database* db = app->database.GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return {};
    const qint64 restoredLast = NextReceiptNumber(db) - 1;
    if (replacedLast <= restoredLast || !SetNextReceiptNumber(db, replacedLast + 1))
        return {};
    return {restoredLast + 1, replacedLast};
}

} // namespace

QString ReceiptsAfterBackupText(const ReceiptNumbers& numbers)
{
    if (numbers.last == 0)
        return QString();
    if (numbers.first == numbers.last)
        return Translate(QStringLiteral("Backup"), QStringLiteral("RESTORE_RECEIPT_CONTINUES"))
            .arg(numbers.last)
            .arg(numbers.last + 1);
    return Translate(QStringLiteral("Backup"), QStringLiteral("RESTORE_RECEIPTS_CONTINUE"))
        .arg(numbers.first)
        .arg(numbers.last)
        .arg(numbers.last + 1);
}

RestoreResult RestoreBackup(
    const QString& backupPath, QString* safetyBackup, bool overDamagedFile, ReceiptNumbers* issuedAfterBackup)
{
    CVelmo2App* app = AfxGetApp();
    // The other copy would go on writing into the file put in its place.
    if (app->writeRefusal() == CVelmo2App::WriteRefusal::HeldByAnotherCopy)
        return RestoreResult::HeldByAnotherCopy;
    // A text file or a cut-off copy would replace good data with nothing.
    if (!IsRestorableDatabase(backupPath))
        return RestoreResult::NotDatabase;
    BackupFailure failure = BackupFailure::None;
    QString made = DoBackup(true, &failure);
    const bool damaged = made.isEmpty() && failure == BackupFailure::SourceDamaged;
    if (damaged && !overDamagedFile) {
        reopenSharedConnection();
        return RestoreResult::CurrentFileDamaged;
    }
    // What is left of the damaged data stays within reach, under a name the
    // backups list does not offer for a restore.
    if (damaged)
        made = KeepDamagedCopy(CurrentDatabasePath(), MakeLongPath(GetBackupFolder()));
    if (safetyBackup)
        *safetyBackup = made;
    if (made.isEmpty()) {
        reopenSharedConnection();
        return RestoreResult::SafetyBackupFailed;
    }
    closeSharedConnection();
    const QString target = CurrentDatabasePath();
    // Through a temporary name: a failed copy leaves the file as it was.
    const bool copied = CopyUserFile(backupPath, target);
    if (copied)
        app->FileRestored();
    delete app->OpenDatabase();
    reopenSharedConnection();
    if (!copied)
        return RestoreResult::CopyFailed;
    const ReceiptNumbers issued = continueReceiptNumbering(made);
    if (issuedAfterBackup)
        *issuedAfterBackup = issued;
    return RestoreResult::Restored;
}
