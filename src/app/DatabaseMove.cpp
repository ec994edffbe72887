#include "app/DatabaseMove.h"

#include "app/BackupOrigin.h"
#include "app/RecordedBackups.h"

#include "core/UserFile.h"
#include "platform/Profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

const QString databaseFolderValue = QStringLiteral("Database Folder");
// The move on its way: the file it takes and the folder it goes to.
const QString moveFromValue = QStringLiteral("Database Move From");
const QString moveToValue = QStringLiteral("Database Move To");

QString fileIn(const QString& folder) { return QDir(folder).filePath(QStringLiteral("Velmora2.dat")); }

bool sameBytes(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kChunk = 1 << 20;
    while (!first.atEnd()) {
        if (first.read(kChunk) != second.read(kChunk))
            return false;
    }
    return true;
}

void forgetMove()
{
    Profile::DeleteMachineValue(moveFromValue);
    Profile::DeleteMachineValue(moveToValue);
}

} // namespace

bool MoveDatabaseFile(const QString& from, const QString& to)
{
    if (QFile::exists(to))
        return false;
    // std::rename, unlike QFile::rename and QDir::rename, never falls back to
    // copying straight into the new name: between two disks it just fails.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    // Another file system: copy under a temporary name, so that a failed copy
    // never looks like a database, and rename it when it is whole.
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part);
    if (!CopyUserFile(from, part) || !QFile::rename(part, to)) {
        QFile::remove(part);
        return false;
    }
    if (!QFile::remove(from)) {
        QFile::remove(to);
        return false;
    }
    return true;
}

FolderMove MoveDatabaseToFolder(const QString& from, const QString& folder)
{
    // The backups made at the old place stay the file's own; a file that
    // takes no note still moves, its newer backups being its own as ever.
    if (!RecordMoveFrom(from))
        qWarning("The move of %s could not be noted in it", qPrintable(from));
    RecordBackupsForMove(from, fileIn(folder));
    Profile::WriteMachineString(moveFromValue, QFileInfo(from).absoluteFilePath());
    Profile::WriteMachineString(moveToValue, folder);
    if (!MoveDatabaseFile(from, fileIn(folder))) {
        forgetMove();
        return FolderMove::Failed;
    }
    const bool recorded = Profile::WriteMachineString(databaseFolderValue, folder);
    forgetMove();
    return recorded ? FolderMove::Moved : FolderMove::MovedUnrecorded;
}

void FinishInterruptedMove()
{
    const QString from = Profile::GetMachineString(moveFromValue);
    const QString folder = Profile::GetMachineString(moveToValue);
    if (from.isEmpty() || folder.isEmpty()) {
        forgetMove();
        return;
    }
    const QString to = fileIn(folder);
    const bool arrived = QFileInfo(to).isFile() && (!QFileInfo::exists(from) || sameBytes(from, to));
    if (arrived) {
        // Stopped after the copy took its name: the source left is the same
        // file, and the office goes on with the one in the new folder.
        if (QFileInfo::exists(from))
            QFile::remove(from);
        Profile::WriteMachineString(databaseFolderValue, folder);
    } else {
        // Stopped before the file arrived: it is where it was.
        QFile::remove(to + QStringLiteral(".part"));
    }
    forgetMove();
}
