#include "shell/Backups.h"

#include "calendar/CalendarArithmetic.h"
#include "app/CVelmo2App.h"
#include "app/DatabaseBackup.h"
#include "app/DatabaseFileCheck.h"
#include "core/FileUtils.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "core/UserFile.h"
#include "settings/Velmo2Settings.h"
#include "platform/Profile.h"
#include "ui/ListHelpers.h"

#include <QDir>

namespace {

const QString olderBackupFolderValue = QStringLiteral("Backup Folder");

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

QString withoutTrailingSeparators(QString path)
{
    while (path.endsWith(u'/') || path.endsWith(u'\\'))
        path.chop(1);
    return path;
}

} // namespace

QString CurrentDatabasePath()
{
    const CVelmo2App* app = AfxGetApp();
    return app->databasePathOverride.isEmpty() ? GetDatabasePath() : app->databasePathOverride;
}

QString GetBackupFolder()
{
    Velmo2Settings& settings = AfxGetApp()->settings;
    QString folder;
    if (!settings.Backup_Folder_Path.isEmpty() && IsDirectoryPath(settings.Backup_Folder_Path)) {
        folder = settings.Backup_Folder_Path;
    } else {
        const QString older = Profile::GetMachineString(olderBackupFolderValue);
        if (!older.isEmpty() && IsDirectoryPath(older)) {
            // The older value moves into the settings, so the choice is kept.
            folder = older;
            settings.Backup_Folder_Path = older;
            Profile::DeleteMachineValue(olderBackupFolderValue);
        }
    }
    folder = withoutTrailingSeparators(folder);
    if (folder.isEmpty() || !IsDirectoryPath(folder))
        folder = DefaultBackupFolder(CurrentDatabasePath());
    return folder;
}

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
    return Translate(QStringLiteral("Backup"),
        failure == BackupFailure::SourceDamaged ? QStringLiteral("BACKUP_SOURCE_DAMAGED")
                                                : QStringLiteral("BACKUP_ERROR"));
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

RestoreResult RestoreBackup(const QString& backupPath, QString* safetyBackup, bool overDamagedFile)
{
    CVelmo2App* app = AfxGetApp();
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
    delete app->OpenDatabase();
    reopenSharedConnection();
    return copied ? RestoreResult::Restored : RestoreResult::CopyFailed;
}
