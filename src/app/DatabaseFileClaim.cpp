#include "app/DatabaseFileClaim.h"

#include "core/UserFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>

#include <signal.h>
#include <unistd.h>

namespace {

// A copy writes its lock within moments of making the file; an empty one
// older than this was cut short.
constexpr qint64 unfinishedLockSeconds = 10;
// A copy on another computer cannot be asked whether it still runs; after a
// day its lock is taken for one left behind.
constexpr qint64 otherComputerLockSeconds = 24 * 60 * 60;

qint64 ageInSeconds(const QString& path)
{
    return QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime());
}

// Whether the owner of the lock that QLockFile would not take is surely gone.
// QLockFile itself takes over the lock of a process of this computer that
// has ended.
bool ownerIsGone(const QLockFile& lock, const QString& path)
{
    qint64 pid = 0;
    QString hostName;
    QString application;
    if (!lock.getLockInfo(&pid, &hostName, &application))
        return ageInSeconds(path) > unfinishedLockSeconds;
    // A lock of this process that this process does not hold; one it does
    // hold stays locked at the file and cannot be removed below.
    if (pid == QCoreApplication::applicationPid())
        return true;
    const bool otherComputer = !hostName.isEmpty() && hostName != QSysInfo::machineHostName();
    return otherComputer && ageInSeconds(path) > otherComputerLockSeconds;
}

// A folder that takes no change (a read-only share or stick, a folder the
// user may not write in) takes no lock of this copy, and keeps the lock a
// copy left there whether that copy still runs or not.
bool folderTakesNoFile(const QString& lockPath)
{
    if (NewFileRefusedAt(lockPath) != 0)
        return true;
    const QByteArray folder = QFile::encodeName(QFileInfo(lockPath).absolutePath());
    return ::access(folder.constData(), W_OK) != 0 && (errno == EROFS || errno == EACCES || errno == EPERM);
}

// Whether the copy that made a lock that cannot be removed may still run: one
// of this computer runs while its process does; another computer's is taken
// as running for a day, as its lock is anywhere else. An empty or unreadable
// lock was cut short unless it is being written now.
bool ownerMayRun(const QLockFile& lock, const QString& path)
{
    qint64 pid = 0;
    QString hostName;
    QString application;
    if (!lock.getLockInfo(&pid, &hostName, &application))
        return ageInSeconds(path) <= unfinishedLockSeconds;
    if (!hostName.isEmpty() && hostName != QSysInfo::machineHostName())
        return ageInSeconds(path) <= otherComputerLockSeconds;
    return pid != QCoreApplication::applicationPid() && !(::kill(pid_t(pid), 0) != 0 && errno == ESRCH);
}

DatabaseFileClaim::Holder holderOf(const QLockFile& lock, const QString& path)
{
    qint64 pid = 0;
    DatabaseFileClaim::Holder holder;
    QString application;
    lock.getLockInfo(&pid, &holder.computer, &application);
    holder.otherComputer = !holder.computer.isEmpty() && holder.computer != QSysInfo::machineHostName();
    holder.since = QFileInfo(path).lastModified();
    return holder;
}

} // namespace

DatabaseFileClaim::DatabaseFileClaim() = default;

DatabaseFileClaim::~DatabaseFileClaim() = default;

QString DatabaseFileClaim::lockPath(const QString& databasePath) { return databasePath + QStringLiteral(".lock"); }

bool DatabaseFileClaim::claim(const QString& databasePath)
{
    release();
    holder_ = Holder();
    const QString path = lockPath(databasePath);
    lock_ = std::make_unique<QLockFile>(path);
    // A copy may keep the file open for days: its age alone frees nothing.
    lock_->setStaleLockTime(0);
    // Where no lock can be made nor one left behind removed, only a copy
    // that may still run keeps the file; a lock its gone copy left there
    // keeps nobody from it. This copy then claims nothing: it cannot write
    // in such a folder either, and the open tells why.
    if (folderTakesNoFile(path)) {
        const bool held = QFileInfo::exists(path) && ownerMayRun(*lock_, path);
        if (held)
            holder_ = holderOf(*lock_, path);
        lock_.reset();
        return !held;
    }
    if (lock_->tryLock(0))
        return true;
    bool heldByAnother = lock_->error() == QLockFile::LockFailedError;
    // The removal fails while a live copy of this computer keeps its lock.
    if (heldByAnother && ownerIsGone(*lock_, path) && lock_->removeStaleLockFile() && lock_->tryLock(0))
        return true;
    heldByAnother = lock_->error() == QLockFile::LockFailedError;
    if (heldByAnother)
        holder_ = holderOf(*lock_, path);
    lock_.reset();
    return !heldByAnother;
}

bool DatabaseFileClaim::takeOver(const QString& databasePath)
{
    if (claim(databasePath))
        return true;
    if (!holder_.otherComputer)
        return false;
    QFile::remove(lockPath(databasePath));
    return claim(databasePath);
}

void DatabaseFileClaim::release() { lock_.reset(); }
