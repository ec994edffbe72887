/*
 * Packs one file into a new zip archive, streaming it through minizip into a ".part" file that is
 * renamed once both the entry and the archive have closed without error. A failure on the way
 * removes the partial file and returns false.
 */
#include "receipts/ZipDataFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <minizip/zip.h>

namespace {

zip_fileinfo entryInfo(const QDateTime& modified)
{
    // Zeroing leaves dosDate at 0, which makes minizip use tmz_date. Its months count from 0, so
    // December is 11.
    zip_fileinfo info {};
    info.tmz_date.tm_year = uInt(modified.date().year());
    info.tmz_date.tm_mon = uInt(modified.date().month() - 1);
    info.tmz_date.tm_mday = uInt(modified.date().day());
    info.tmz_date.tm_hour = uInt(modified.time().hour());
    info.tmz_date.tm_min = uInt(modified.time().minute());
    info.tmz_date.tm_sec = uInt(modified.time().second());
    return info;
}

bool writeArchive(const QString& filePath, const QString& archivePath)
{
    QFile source(filePath);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    zipFile archive = zipOpen64(QFile::encodeName(archivePath).constData(), APPEND_STATUS_CREATE);
    if (!archive)
        return false;
    const zip_fileinfo info = entryInfo(QFileInfo(source).lastModified());
    const QByteArray entryName = QFileInfo(filePath).fileName().toUtf8();
    bool ok = zipOpenNewFileInZip3_64(archive, entryName.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                  Z_DEFLATED, 9, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0)
        == ZIP_OK;
    // Reads 1 MiB at a time, so a 2.5 MiB file takes three rounds; an empty file takes none and
    // still succeeds. An empty chunk before the end means a read error and stops the loop.
    while (ok && !source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        ok = chunk.size() > 0 && zipWriteInFileInZip(archive, chunk.constData(), unsigned(chunk.size())) == ZIP_OK;
    }
    // The close calls stand before `&& ok` so that they run even after a failure.
    ok = zipCloseFileInZip(archive) == ZIP_OK && ok;
    return zipClose(archive, nullptr) == ZIP_OK && ok;
}

} // namespace

bool ZipDataFile(const QString& filePath, const QString& zipPath)
{
    const QString partPath = zipPath + QStringLiteral(".part");
    QFile::remove(partPath);
    if (!writeArchive(filePath, partPath)) {
        QFile::remove(partPath);
        return false;
    }
    // QFile::rename does not overwrite, so the old archive has to go first.
    QFile::remove(zipPath);
    if (!QFile::rename(partPath, zipPath)) {
        QFile::remove(partPath);
        return false;
    }
    return true;
}
