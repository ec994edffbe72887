#include "shell/RestoreInPlace.h"

#include "core/SQLiteDatabase.h"
#include "core/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

void PassRestoreStep(const char* step)
{
    if (RestoreStepPassed)
        RestoreStepPassed(step);
}

QString RestoringCopyPath(const QString& target) { return target + QStringLiteral(".restoring"); }

namespace {

// With its journal, and the unfinished temporary file of a copy that was
// being written: a journal left by a restore that was killed would otherwise
// be rolled back into the next copy of that name. Whether any part was there.
bool removeCopy(const QString& copy)
{
    const QFileInfo named(copy);
    const QRegularExpression part(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(named.fileName()) + QStringLiteral("(-journal|-wal|-shm|\\.[A-Za-z0-9]{6})?")));
    bool found = false;
    QDir folder = named.absoluteDir();
    for (const QString& name : folder.entryList({QStringLiteral("*.restoring*")}, QDir::Files | QDir::Hidden)) {
        if (!part.match(name).hasMatch())
            continue;
        found = true;
        folder.remove(name);
    }
    return found;
}

// One rename that replaces the file: there is no moment without it.
bool renameOver(const QString& from, const QString& to, WriteFailure& why)
{
    std::error_code failed;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
        failed);
    if (failed)
        why = WriteFailureOfSystemError(failed.value());
    return !failed;
}

// The file's own lock, held while the copy takes its place: a program that
// holds the file (a backup program, a copy on another computer writing)
// would otherwise go on writing into the replaced file and lose its work.
// Its lock is waited for as a statement waits. False only when it outlasted
// the wait; a file that cannot be locked for another reason (damaged, gone)
// is replaced as before, and so is one this program takes no change in
// (damaged, or kept by another copy), whose refusal is no lock.
bool lockForReplacing(SQLite::Database& file, const QString& target)
{
    if (!QFileInfo::exists(target) || QFileInfo(SQLite::Database::WritesRefusedTo()) == QFileInfo(target)
        || file.Open(target, SQLite::Database::OpenMode::ReadWrite) != 0)
        return true;
    return !SQLite::IsLockHeld(file.Execute(QStringLiteral("BEGIN EXCLUSIVE")));
}

WriteFailure failureOfPreparing(const SQLite::Database& copy)
{
    return WriteFailureOfSQLite(copy.GetLastError(), copy.IsOpen() ? sqlite3_system_errno(copy.Handle()) : 0);
}

} // namespace

bool PutBackupInPlace(const QString& backup, const QString& target,
    const std::function<bool(SQLite::Database& copy)>& prepare, WriteFailure* why)
{
    WriteFailure failure = WriteFailure::Unknown;
    const QString copy = RestoringCopyPath(target);
    removeCopy(copy);
    bool ready = CopyUserFile(backup, copy, &failure);
    PassRestoreStep("copied beside the file");
    if (ready) {
        SQLite::Database db;
        ready = db.Open(copy, SQLite::Database::OpenMode::ReadWrite) == 0 && prepare(db);
        if (!ready)
            failure = failureOfPreparing(db);
    }
    PassRestoreStep("copy made ready");
    // A drive without permissions (FAT, some shares) refuses the change and
    // keeps none to lose.
    if (ready && QFileInfo::exists(target))
        QFile::setPermissions(copy, QFile::permissions(target));
    SQLite::Database file;
    if (ready && !lockForReplacing(file, target)) {
        ready = false;
        failure = WriteFailure::Held;
    }
    if (!ready || !renameOver(copy, target, failure)) {
        removeCopy(copy);
        if (why)
            *why = failure;
        return false;
    }
    PassRestoreStep("in the file's place");
    return true;
}

bool RemoveStoppedRestoreCopy(const QString& target) { return removeCopy(RestoringCopyPath(target)); }
