#include "shell/RestoreInPlace.h"

#include "core/SQLiteDatabase.h"
#include "core/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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
bool renameOver(const QString& from, const QString& to)
{
    std::error_code failed;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
        failed);
    return !failed;
}

} // namespace

bool PutBackupInPlace(
    const QString& backup, const QString& target, const std::function<bool(SQLite::Database& copy)>& prepare)
{
    const QString copy = RestoringCopyPath(target);
    removeCopy(copy);
    bool ready = CopyUserFile(backup, copy);
    PassRestoreStep("copied beside the file");
    if (ready) {
        SQLite::Database db;
        ready = db.Open(copy, SQLite::Database::OpenMode::ReadWrite) == 0 && prepare(db);
    }
    PassRestoreStep("copy made ready");
    // A drive without permissions (FAT, some shares) refuses the change and
    // keeps none to lose.
    if (ready && QFileInfo::exists(target))
        QFile::setPermissions(copy, QFile::permissions(target));
    if (!ready || !renameOver(copy, target)) {
        removeCopy(copy);
        return false;
    }
    PassRestoreStep("in the file's place");
    return true;
}

bool RemoveStoppedRestoreCopy(const QString& target) { return removeCopy(RestoringCopyPath(target)); }
