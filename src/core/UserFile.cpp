#include "UserFile.h"

#include <QFile>

#include <cerrno>

UserFile::UserFile(const QString& path) : QSaveFile(path) { }

int NewFileRefusedAt(const QString& path) { return UserFile::NewFileRefused ? UserFile::NewFileRefused(path) : 0; }

bool UserFile::open(OpenMode mode)
{
    if (const int refused = NewFileRefusedAt(fileName())) {
        systemError_ = refused;
        return false;
    }
    errno = 0;
    if (QSaveFile::open(mode))
        return true;
    systemError_ = errno;
    return false;
}

qint64 UserFile::writeData(const char* data, qint64 size)
{
    if (WriteFails && WriteFails()) {
        // As a real write error does: commit() then drops the temporary file.
        cancelWriting();
        setErrorString(QStringLiteral("No space left on device"));
        systemError_ = ENOSPC;
        return -1;
    }
    errno = 0;
    const qint64 written = QSaveFile::writeData(data, size);
    if (written < 0)
        systemError_ = errno;
    return written;
}

namespace {

bool setModeOf(UserFile& target, QFileDevice::Permissions mode)
{
    if (UserFile::ModeChangeRefused && UserFile::ModeChangeRefused())
        return false;
    return target.setPermissions(mode);
}

} // namespace

bool CopyUserFile(const QString& from, const QString& to, WriteFailure* why)
{
    QFile source(from);
    UserFile target(to);
    const auto failed = [&target, why](int error) {
        if (why)
            *why = WriteFailureOfSystemError(target.systemError() != 0 ? target.systemError() : error);
        return false;
    };
    const bool replacing = QFile::exists(to);
    if (!source.open(QIODevice::ReadOnly))
        return failed(0); // nothing was written: no want of room nor of rights
    if (!target.open(QIODevice::WriteOnly))
        return failed(errno);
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
            return failed(errno); // the unfinished temporary file goes with `target`
    }
    errno = 0;
    return target.commit() || failed(errno);
}

bool WriteUserFile(const QString& to, const QByteArray& bytes)
{
    UserFile target(to);
    return target.open(QIODevice::WriteOnly) && target.write(bytes) == bytes.size() && target.commit();
}
