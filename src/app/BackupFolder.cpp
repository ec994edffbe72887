/*
 * Finds the folder that holds the backups of the data file in use and picks out the ones that
 * belong to it. GetBackupFolder settles the folder, BackupFilesIn lists its .dat files, and
 * BackupFilesOf drops those that point to another data file. AnyBackupToRestore runs this whole
 * chain, so even that question can change the Backup_Folder_Path setting and remove the older
 * machine value.
 */
#include "app/BackupFolder.h"

#include "app/BackupOrigin.h"
#include "app/CVelmo2App.h"
#include "app/DatabaseBackup.h"
#include "app/RecordedBackups.h"
#include "core/FileUtils.h"
#include "platform/Profile.h"

#include <algorithm>

namespace {

const QString olderBackupFolderValue = QStringLiteral("Backup Folder");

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
    // A set folder that is not there now is passed over, but stays in the settings unless the
    // older value replaces it.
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
    // A file that cannot be read names no folder of its own, nor does one
    // made new in its place: the backups made for the path are where they were.
    if (folder.isEmpty() || !IsDirectoryPath(folder))
        folder = RecordedBackupsOf(CurrentDatabasePath()).folder;
    // A path of separators alone, such as "/", becomes empty here and so falls through to the
    // default folder.
    folder = withoutTrailingSeparators(folder);
    if (folder.isEmpty() || !IsDirectoryPath(folder))
        folder = DefaultBackupFolder(CurrentDatabasePath());
    return folder;
}

QStringList BackupFilesIn(const QString& folder)
{
    QStringList paths;
    FindFiles(paths, folder, QStringLiteral("*"), false, false);
    // Backup names begin with zero-padded year, month, day and time, so text order is time order
    // and the reversed list starts with the newest.
    std::sort(paths.begin(), paths.end());
    std::reverse(paths.begin(), paths.end());
    QStringList backups;
    for (const QString& path : paths) {
        if (GetFileNamePart(path).endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive))
            backups << path;
    }
    return backups;
}

QStringList BackupFilesOf(const QString& folder, const QString& databasePath)
{
    QStringList backups = BackupFilesIn(folder);
    // Read once for the whole list, since the marks come from the data file itself.
    const DataFileMarks file = DataFileMarksOf(databasePath);
    backups.removeIf([&file](const QString& backup) { return !ListedForDataFile(backup, file); });
    return backups;
}

bool AnyBackupToRestore() { return !BackupFilesOf(GetBackupFolder(), CurrentDatabasePath()).isEmpty(); }
