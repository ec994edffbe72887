#include "DatabaseBackup.h"

#include "core/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString BackupFileName(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    return QString::asprintf(
        "%04d_%02d_%02d_%02d_%02d_%02d.dat", d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

QString DefaultBackupFolder(const QString& databasePath)
{
    return QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("Backups"));
}

QString CopyDatabaseBackup(const QString& databasePath, const QString& folder)
{
    if (!QFileInfo(databasePath).isFile() || !QDir().mkpath(folder))
        return {};
    // Two backups in the same second must not overwrite each other.
    QDateTime when = QDateTime::currentDateTime();
    QString target = QDir(folder).filePath(BackupFileName(when));
    for (int tries = 0; QFileInfo::exists(target) && tries < 60; ++tries) {
        when = when.addSecs(1);
        target = QDir(folder).filePath(BackupFileName(when));
    }
    if (QFileInfo::exists(target))
        return {};
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (!CopyUserFile(databasePath, partial))
        return {};
    // A backup holds the members' personal details: the owner's alone.
    QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (QFileInfo(partial).size() != QFileInfo(databasePath).size() || !QFile::rename(partial, target)) {
        QFile::remove(partial);
        return {};
    }
    return target;
}
