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

bool CopyUserFile(const QString& from, const QString& to)
{
    QFile source(from);
    UserFile target(to);
    const bool replacing = QFile::exists(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return false;
    // A new copy is readable by no more people than its source (a data file
    // or a backup is its owner's only); a file it replaces keeps its own mode.
    if (!replacing && !target.setPermissions(source.permissions()))
        return false;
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
