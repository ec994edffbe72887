#include "DatabaseBackup.h"

#include "DatabaseFileCheck.h"
#include "core/SQLiteDatabase.h"
#include "core/UserFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <optional>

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

QByteArray SoundSnapshot(const QString& databasePath)
{
    SQLite::Database source;
    SQLite::Database copy;
    if (source.Open(databasePath, SQLite::Database::OpenMode::ReadOnly) != SQLITE_OK
        || copy.Open(QStringLiteral(":memory:")) != SQLITE_OK)
        return {};
    // An in-memory copy cannot change its page size on the way.
    std::optional<QString> pageSize;
    source.QueryScalar(QStringLiteral("PRAGMA page_size"), pageSize);
    copy.Execute(QStringLiteral("PRAGMA page_size=%1").arg(pageSize.value_or(QString()).toInt()));
    sqlite3_backup* backup = sqlite3_backup_init(copy.Handle(), "main", source.Handle(), "main");
    if (!backup)
        return {};
    // Another copy of the program may be writing: wait for its commit as any
    // statement would, then take every page under one read lock.
    const QDeadlineTimer patience(SQLite::Database::BusyTimeoutMs);
    int rc = sqlite3_backup_step(backup, -1);
    while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && !patience.hasExpired()) {
        sqlite3_sleep(20);
        rc = sqlite3_backup_step(backup, -1);
    }
    if (sqlite3_backup_finish(backup) != SQLITE_OK || rc != SQLITE_DONE || !PassesIntegrityCheck(copy))
        return {};
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(copy.Handle(), "main", &size, 0);
    if (!bytes)
        return {};
    QByteArray snapshot(reinterpret_cast<const char*>(bytes), qsizetype(size));
    sqlite3_free(bytes);
    return snapshot;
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
    const QByteArray snapshot = SoundSnapshot(databasePath);
    if (snapshot.isEmpty())
        return {};
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (!WriteUserFile(partial, snapshot))
        return {};
    // A backup holds the members' personal details: the owner's alone.
    QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return {};
    }
    return target;
}
