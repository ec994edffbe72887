#include "UserFile.h"

#include <QFile>

UserFile::UserFile(const QString& path) : QSaveFile(path) { }

qint64 UserFile::writeData(const char* data, qint64 size)
{
    if (WriteFails && WriteFails()) {
        // As a real write error does: commit() then drops the temporary file.
        cancelWriting();
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
    return QSaveFile::writeData(data, size);
}

namespace {

bool setModeOf(UserFile& target, QFileDevice::Permissions mode)
{
    if (UserFile::ModeChangeRefused && UserFile::ModeChangeRefused())
        return false;
    return target.setPermissions(mode);
}

} // namespace

bool CopyUserFile(const QString& from, const QString& to)
{
    QFile source(from);
    UserFile target(to);
    const bool replacing = QFile::exists(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return false;
    // A new copy is readable by no more people than its source (a data file
    // or a backup is its owner's only); a file it replaces keeps its own mode.
    // The copy is ours, made just now: a refusal comes from a file system
    // that keeps no modes (a FAT or exFAT stick, many shares), where the
    // medium decides who reads it, and the copy goes on.
    if (!replacing && !setModeOf(target, source.permissions()))
        qInfo("%s keeps no file modes; the copy has the medium's own", qPrintable(to));
    constexpr qint64 kChunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kChunk);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size())
            return false; // the unfinished temporary file goes with `target`
    }
    return target.commit();
}

bool WriteUserFile(const QString& to, const QByteArray& bytes)
{
    UserFile target(to);
    return target.open(QIODevice::WriteOnly) && target.write(bytes) == bytes.size() && target.commit();
}
