#include "DatabaseBackup.h"

#include "BackgroundFileCheck.h"
#include "BackupOrigin.h"
#include "DatabaseFileCheck.h"
#include "core/LockPatience.h"
#include "core/SQLiteDatabase.h"
#include "core/UserFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cerrno>
#include <functional>
#include <utility>

QString DefaultBackupFolder(const QString& databasePath)
{
    return QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("Backups"));
}

namespace {

// The backup's failures that are failures to write, and what each is.
constexpr std::pair<BackupFailure, WriteFailure> kWriteFailures[] = {
    {BackupFailure::SourceHeld, WriteFailure::Held},
    {BackupFailure::FolderFull, WriteFailure::NoRoom},
    {BackupFailure::FolderNotWritable, WriteFailure::FolderNotWritable},
    {BackupFailure::NameTooLong, WriteFailure::NameTooLong},
};

} // namespace

WriteFailure WriteFailureOf(BackupFailure failure)
{
    for (const auto& [backup, write] : kWriteFailures)
        if (backup == failure)
            return write;
    return WriteFailure::Unknown;
}

namespace {

BackupFailure failureOfCode(int code)
{
    const int primary = code & 0xFF;
    if (SQLite::IsLockHeld(code))
        return BackupFailure::SourceHeld;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? BackupFailure::SourceDamaged
                                                                 : BackupFailure::SourceUnreadable;
}

// What kept the backups folder from taking the copy (a lock on the copy,
// which is this program's alone, is none).
BackupFailure folderFailure(WriteFailure why)
{
    for (const auto& [backup, write] : kWriteFailures)
        if (write == why && why != WriteFailure::Held)
            return backup;
    return BackupFailure::FolderFailed;
}

BackupFailure folderFailureOfSystemError(int error) { return folderFailure(WriteFailureOfSystemError(error)); }

QString partialName(const QString& target) { return target + QStringLiteral(".part"); }

// Held while a partial copy is written, so that another copy of the program
// (or this one) knows the partial file for one still on its way.
QString partialLockName(const QString& partial) { return partial + QStringLiteral(".lock"); }

class PartialCopyLock {
public:
    explicit PartialCopyLock(const QString& partial) : lock_(partialLockName(partial))
    {
        // Only a lock whose process has ended is stale, however long a copy takes.
        lock_.setStaleLockTime(0);
    }
    bool take() { return lock_.tryLock(0); }

private:
    QLockFile lock_;
};

// The partial copies the program names: a backup's (naming its data file or,
// from an older version, none), or a damaged file's.
bool isOwnPartialName(const QString& name)
{
    static const QRegularExpression own(
        QStringLiteral(R"(^(\d{4}_\d{2}_\d{2}_\d{2}_\d{2}_\d{2}( .+)?\.dat|.+ damaged .+\.damaged)\.part$)"));
    return own.match(name).hasMatch();
}

// A copy cut off by a crash or a power cut leaves its partial file behind,
// each a copy of the members' data, which nothing else would ever remove.
// One that a running copy of the program still writes is held by its lock.
void removeStalePartials(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.part"), QStringLiteral("*.part.lock")}, QDir::Files)) {
        const QString partial = dir.filePath(name.endsWith(QStringLiteral(".lock")) ? name.chopped(5) : name);
        if (!isOwnPartialName(QFileInfo(partial).fileName()))
            continue;
        PartialCopyLock lock(partial);
        if (lock.take())
            QFile::remove(partial); // the lock file goes with the lock
    }
}

// A name of the folder, made from the moment, that no file has yet (nor a
// copy on its way to it): two copies in the same second must not overwrite
// each other. Empty when a minute of names is taken.
QString unusedName(const QString& folder, const std::function<QString(const QDateTime&)>& nameAt)
{
    QDateTime when = QDateTime::currentDateTime();
    for (int tries = 0; tries <= 60; ++tries, when = when.addSecs(1)) {
        const QString target = QDir(folder).filePath(nameAt(when));
        if (!QFileInfo::exists(target) && !QFileInfo::exists(partialName(target)))
            return target;
    }
    return {};
}

// The partial copy takes the target's name only when whole, so that a failed
// copy leaves nothing a user could take for one. It holds the members'
// personal details: the owner's alone.
bool finishPrivately(const QString& partial, const QString& target, int* systemError = nullptr)
{
    QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    errno = 0;
    if (QFile::rename(partial, target))
        return true;
    if (systemError)
        *systemError = errno;
    QFile::remove(partial);
    return false;
}

// Pages per step of the copy: a few milliseconds under the file's read lock,
// after which a save of the program gets its turn.
constexpr int kPagesPerStep = 256;
// A file that keeps changing under the copy starts it over each time; after
// this many starts the rest is taken under one lock, as a save waits for.
constexpr int kRestartsBeforeOneStep = 3;

bool stopped(const BackupProgress& progress) { return progress.stop && progress.stop->load(); }

// Copies every page of the open source into the open copy, a step at a time.
// SQLite's result code; SQLITE_INTERRUPT when stopped.
int copyPages(SQLite::Database& source, SQLite::Database& copy, const BackupProgress& progress)
{
    sqlite3_backup* backup = sqlite3_backup_init(copy.Handle(), "main", source.Handle(), "main");
    if (!backup)
        return sqlite3_errcode(copy.Handle());
    int pages = kPagesPerStep;
    int restarts = 0;
    int remaining = -1;
    // Another copy of the program may be writing: wait for its commit as any
    // statement would.
    QDeadlineTimer patience(SQLite::Database::BusyTimeoutMs);
    int rc = SQLITE_OK;
    while (rc != SQLITE_DONE) {
        if (stopped(progress)) {
            rc = SQLITE_INTERRUPT;
            break;
        }
        rc = sqlite3_backup_step(backup, pages);
        SQLite::NoteLockResult(rc);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            // The source's connection has waited the action's while already.
            if (patience.hasExpired() || SQLite::LockOutlastedWait())
                break;
            sqlite3_sleep(20);
            continue;
        }
        if (rc != SQLITE_OK && rc != SQLITE_DONE)
            break;
        patience.setRemainingTime(SQLite::Database::BusyTimeoutMs);
        const int left = sqlite3_backup_remaining(backup);
        if (remaining >= 0 && left >= remaining && ++restarts >= kRestartsBeforeOneStep)
            pages = -1;
        remaining = left;
        if (progress.copied) {
            const int total = sqlite3_backup_pagecount(backup);
            progress.copied(total - left, total);
        }
    }
    const int finished = sqlite3_backup_finish(backup);
    return rc != SQLITE_DONE ? rc : finished;
}

// Whether every page, row and index of the copy on the disk agrees; the
// check ends early when the copy is stopped.
int checkCopy(const QString& partial, const BackupProgress& progress, bool& whole)
{
    SQLite::Database written;
    if (const int rc = written.Open(partial, SQLite::Database::OpenMode::ReadOnly); rc != SQLITE_OK)
        return rc;
    UseSmallPageCache(written);
    if (progress.stop) {
        sqlite3_progress_handler(
            written.Handle(), 1000, [](void* stop) { return int(static_cast<std::atomic<bool>*>(stop)->load()); },
            const_cast<std::atomic<bool>*>(progress.stop));
    }
    if (progress.checking)
        progress.checking();
    whole = PassesIntegrityCheck(written);
    return stopped(progress) ? SQLITE_INTERRUPT : SQLITE_OK;
}

// `systemError`: the system's error number the copy's connection kept.
BackupFailure failureOfCopy(int rc, int systemError = 0)
{
    switch (rc & 0xFF) {
    case SQLITE_INTERRUPT:
        return BackupFailure::Stopped;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return BackupFailure::SourceDamaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return BackupFailure::SourceHeld; // the copy is this program's alone
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return folderFailure(WriteFailureOfSQLite(rc, systemError));
    default:
        // A read of the file in use that failed, unless the system tells of the copy's disk.
        const WriteFailure why = WriteFailureOfSystemError(systemError);
        return why == WriteFailure::Unknown || why == WriteFailure::Held ? BackupFailure::SourceUnreadable
                                                                         : folderFailure(why);
    }
}

// Copies the source page by page into the partial file and checks it there.
BackupFailure copyInto(const QString& databasePath, const QString& partial, const BackupProgress& progress)
{
    SQLite::Database source;
    if (const int rc = source.Open(databasePath, SQLite::Database::OpenMode::ReadOnly); rc != SQLITE_OK)
        return failureOfCode(rc);
    UseSmallPageCache(source);
    {
        // A disk that fills up, as the program's other copies of users' files meet it.
        if (UserFile::WriteFails && UserFile::WriteFails())
            return BackupFailure::FolderFull;
        SQLite::Database copy;
        errno = 0;
        if (copy.Open(partial) != SQLITE_OK)
            return folderFailureOfSystemError(errno); // the library closed the copy, and kept no error of it
        UseSmallPageCache(copy);
        // A copy that fails is thrown away whole: it needs no journal.
        copy.Execute(QStringLiteral("PRAGMA journal_mode=OFF"));
        if (const int rc = copyPages(source, copy, progress); rc != SQLITE_OK)
            return failureOfCopy(rc, sqlite3_system_errno(copy.Handle()));
        // A file without the settings table (which no restore would take)
        // has no place for the note; a note that could not be written
        // otherwise leaves a copy that must not be trusted.
        if (const int rc = RecordDataFileIn(copy, databasePath); rc != SQLITE_OK && rc != SQLITE_ERROR)
            return failureOfCopy(rc, sqlite3_system_errno(copy.Handle()));
    }
    source.Close();
    bool whole = false;
    if (const int rc = checkCopy(partial, progress, whole); rc != SQLITE_OK)
        return failureOfCopy(rc);
    // Every page came from one moment of the file: a copy that is not whole
    // was taken from a damaged file.
    return whole ? BackupFailure::None : BackupFailure::SourceDamaged;
}

// The partial copy's lock, the first file the copy makes in the folder: 0
// when taken, else the system's error number that kept it from being made.
int takePlace(const QString& partial, PartialCopyLock& lock)
{
    if (const int refused = NewFileRefusedAt(partial))
        return refused;
    errno = 0;
    if (lock.take())
        return 0;
    return errno != 0 ? errno : EIO;
}

QString copyBackup(const QString& databasePath, const QString& folder, BackupFailure& why, const BackupProgress& progress)
{
    if (!QFileInfo(databasePath).isFile()) {
        why = BackupFailure::SourceUnreadable;
        return {};
    }
    errno = 0;
    if (QDir().mkpath(folder))
        removeStalePartials(folder);
    const int folderError = errno;
    const QString target = QFileInfo(folder).isDir()
        ? unusedName(folder, [&databasePath](const QDateTime& when) { return BackupFileName(when, databasePath); })
        : QString();
    const QString partial = partialName(target);
    PartialCopyLock lock(partial);
    int systemError = target.isEmpty() ? folderError : takePlace(partial, lock);
    if (target.isEmpty() || systemError != 0) {
        why = folderFailureOfSystemError(systemError);
        return {};
    }
    why = copyInto(databasePath, partial, progress);
    if (why == BackupFailure::None && !finishPrivately(partial, target, &systemError))
        why = folderFailureOfSystemError(systemError);
    if (why != BackupFailure::None) {
        QFile::remove(partial);
        return {};
    }
    return target;
}

} // namespace

QString CopyDatabaseBackup(
    const QString& databasePath, const QString& folder, BackupFailure* failure, const BackupProgress& progress)
{
    // A backup is one action wherever it is made: a caller without an event
    // loop (a job making one backup after another) waits for a held file
    // afresh each time; one made in answer to a click is a part of it.
    const SQLite::ActionPatience action;
    BackupFailure why = BackupFailure::None;
    const QString target = copyBackup(databasePath, folder, why, progress);
    if (failure)
        *failure = why;
    return target;
}

QString KeepDamagedCopy(const QString& databasePath, const QString& folder)
{
    if (!QDir().mkpath(folder) || !QFileInfo(databasePath).isFile())
        return {};
    removeStalePartials(folder);
    const QString name = DataFileShortName(databasePath);
    const QString target = unusedName(folder, [&name](const QDateTime& when) {
        return name + when.toString(QStringLiteral(" 'damaged' yyyy-MM-dd HH-mm-ss")) + QStringLiteral(".damaged");
    });
    // A chunk at a time: the damaged file may be as large as any.
    const QString partial = partialName(target);
    PartialCopyLock lock(partial);
    return !target.isEmpty() && lock.take() && CopyUserFile(databasePath, partial) && finishPrivately(partial, target)
        ? target
        : QString();
}
