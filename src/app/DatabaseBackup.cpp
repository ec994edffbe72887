#include "DatabaseBackup.h"

#include "DatabaseFileCheck.h"
#include "core/SQLiteDatabase.h"
#include "core/UserFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <functional>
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

namespace {

BackupFailure failureOfCode(int code)
{
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? BackupFailure::SourceDamaged
                                                                 : BackupFailure::SourceUnreadable;
}

// A name of the folder, made from the moment, that no file has yet: two
// copies in the same second must not overwrite each other. Empty when a
// minute of names is taken.
QString unusedName(const QString& folder, const std::function<QString(const QDateTime&)>& nameAt)
{
    QDateTime when = QDateTime::currentDateTime();
    for (int tries = 0; tries <= 60; ++tries, when = when.addSecs(1)) {
        const QString target = QDir(folder).filePath(nameAt(when));
        if (!QFileInfo::exists(target))
            return target;
    }
    return {};
}

// Writes the bytes under a temporary name that takes the target's only when
// whole, so that a failed copy leaves nothing a user could take for one.
bool writePrivately(const QString& target, const QByteArray& bytes)
{
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (!WriteUserFile(partial, bytes))
        return false;
    // It holds the members' personal details: the owner's alone.
    QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (QFile::rename(partial, target))
        return true;
    QFile::remove(partial);
    return false;
}

} // namespace

QByteArray SoundSnapshot(const QString& databasePath, BackupFailure* failure)
{
    const auto failed = [failure](BackupFailure why) {
        if (failure)
            *failure = why;
        return QByteArray();
    };
    SQLite::Database source;
    SQLite::Database copy;
    if (source.Open(databasePath, SQLite::Database::OpenMode::ReadOnly) != SQLITE_OK)
        return failed(failureOfCode(source.GetLastError()));
    if (copy.Open(QStringLiteral(":memory:")) != SQLITE_OK)
        return failed(BackupFailure::SourceUnreadable);
    // An in-memory copy cannot change its page size on the way.
    std::optional<QString> pageSize;
    source.QueryScalar(QStringLiteral("PRAGMA page_size"), pageSize);
    copy.Execute(QStringLiteral("PRAGMA page_size=%1").arg(pageSize.value_or(QString()).toInt()));
    sqlite3_backup* backup = sqlite3_backup_init(copy.Handle(), "main", source.Handle(), "main");
    if (!backup)
        return failed(failureOfCode(sqlite3_errcode(copy.Handle())));
    // Another copy of the program may be writing: wait for its commit as any
    // statement would, then take every page under one read lock.
    const QDeadlineTimer patience(SQLite::Database::BusyTimeoutMs);
    int rc = sqlite3_backup_step(backup, -1);
    while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && !patience.hasExpired()) {
        sqlite3_sleep(20);
        rc = sqlite3_backup_step(backup, -1);
    }
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE || finished != SQLITE_OK)
        return failed(failureOfCode(rc != SQLITE_DONE ? rc : finished));
    // Every page was read under one lock: a copy that is not whole was taken
    // from a damaged file.
    if (!PassesIntegrityCheck(copy))
        return failed(BackupFailure::SourceDamaged);
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(copy.Handle(), "main", &size, 0);
    if (!bytes)
        return failed(BackupFailure::SourceUnreadable);
    QByteArray snapshot(reinterpret_cast<const char*>(bytes), qsizetype(size));
    sqlite3_free(bytes);
    return snapshot;
}

namespace {

QString copyBackup(const QString& databasePath, const QString& folder, BackupFailure& why)
{
    if (!QFileInfo(databasePath).isFile()) {
        why = BackupFailure::SourceUnreadable;
        return {};
    }
    const QString target = QDir().mkpath(folder) ? unusedName(folder, BackupFileName) : QString();
    if (target.isEmpty()) {
        why = BackupFailure::FolderFailed;
        return {};
    }
    const QByteArray snapshot = SoundSnapshot(databasePath, &why);
    if (snapshot.isEmpty())
        return {};
    if (!writePrivately(target, snapshot)) {
        why = BackupFailure::FolderFailed;
        return {};
    }
    return target;
}

} // namespace

QString CopyDatabaseBackup(const QString& databasePath, const QString& folder, BackupFailure* failure)
{
    BackupFailure why = BackupFailure::None;
    const QString target = copyBackup(databasePath, folder, why);
    if (failure)
        *failure = why;
    return target;
}

QString KeepDamagedCopy(const QString& databasePath, const QString& folder)
{
    QFile file(databasePath);
    if (!QDir().mkpath(folder) || !file.open(QIODevice::ReadOnly))
        return {};
    const QString name = QFileInfo(databasePath).completeBaseName();
    const QString target = unusedName(folder, [&name](const QDateTime& when) {
        return name + when.toString(QStringLiteral(" 'damaged' yyyy-MM-dd HH-mm-ss")) + QStringLiteral(".damaged");
    });
    return !target.isEmpty() && writePrivately(target, file.readAll()) ? target : QString();
}
