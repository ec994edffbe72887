/*
 * Stores pictures in a database column and turns them back into images, and also decodes, draws
 * and sizes them. A raw bitmap is written as its pixel rows with a fixed-size record at the end,
 * so reading starts from the tail: the record is parsed, checked against the length, and only then
 * are rows copied. Loading goes through one shared read step, after which the bytes are taken as a
 * raw bitmap or handed to Qt's image decoders.
 */
#include "core/PictureBlob.h"

#include "core/SQLiteDatabase.h"
#include "platform/CDC.h"

#include <QFile>
#include <QPainter>
#include <QtEndian>

#include <cmath>

namespace {

constexpr int recordSize = 24;

struct BitmapRecord {
    qint32 type = 0;
    qint32 width = 0;
    qint32 height = 0;
    qint32 bytesPerRow = 0;
    quint16 planes = 1;
    quint16 bitsPerPixel = 0;
};

BitmapRecord readRecord(const QByteArray& blob)
{
    // The record is found by counting back from the end, so the caller must have made sure that
    // the blob holds at least recordSize bytes.
    const auto* p = reinterpret_cast<const uchar*>(blob.constData() + blob.size() - recordSize);
    BitmapRecord r;
    r.type = qFromLittleEndian<qint32>(p);
    r.width = qFromLittleEndian<qint32>(p + 4);
    r.height = qFromLittleEndian<qint32>(p + 8);
    r.bytesPerRow = qFromLittleEndian<qint32>(p + 12);
    r.planes = qFromLittleEndian<quint16>(p + 16);
    r.bitsPerPixel = qFromLittleEndian<quint16>(p + 18);
    return r;
}

QImage::Format formatOf(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 32:
        return QImage::Format_RGB32; // B, G, R, unused in memory order
    case 24:
        return QImage::Format_BGR888;
    case 16:
        return QImage::Format_RGB555;
    default:
        return QImage::Format_Invalid; // palette bitmaps have no palette stored
    }
}

} // namespace

QByteArray MakeBitmapBlob(const QImage& bitmap)
{
    const QImage image = bitmap.convertToFormat(QImage::Format_RGB32);
    const qint32 bytesPerRow = image.width() * 4;
    QByteArray blob;
    blob.reserve(qsizetype(bytesPerRow) * image.height() + recordSize);
    // Rows go in from top to bottom without padding, since four bytes per pixel already meet the
    // 32-bit alignment of a QImage line.
    for (int y = 0; y < image.height(); ++y)
        blob.append(reinterpret_cast<const char*>(image.constScanLine(y)), bytesPerRow);
    // Zero filling matters for bytes 20 to 23, which no line below sets.
    uchar record[recordSize] = {};
    qToLittleEndian<qint32>(0, record);
    qToLittleEndian<qint32>(image.width(), record + 4);
    qToLittleEndian<qint32>(image.height(), record + 8);
    qToLittleEndian<qint32>(bytesPerRow, record + 12);
    qToLittleEndian<quint16>(1, record + 16);
    qToLittleEndian<quint16>(32, record + 18);
    blob.append(reinterpret_cast<const char*>(record), recordSize);
    return blob;
}

QImage BitmapFromBlob(const QByteArray& blob)
{
    // A blob of exactly 24 bytes is a record without pixels and is refused too.
    if (blob.size() <= recordSize)
        return {};
    const BitmapRecord r = readRecord(blob);
    const QImage::Format format = formatOf(r.bitsPerPixel);
    if (format == QImage::Format_Invalid || r.width <= 0 || r.height <= 0 || r.bytesPerRow <= 0)
        return {};
    // Bits are rounded up to whole bytes: 3 pixels of 24 bits need (72 + 7) / 8 = 9 bytes, though
    // the stored row may be longer, say 12 with padding.
    const qint64 rowBytesNeeded = (qint64(r.width) * r.bitsPerPixel + 7) / 8;
    const qint64 pixelBytes = qint64(blob.size()) - recordSize;
    // The product is taken in 64 bits, because two large 32-bit sizes could overflow and slip past
    // the length check.
    if (r.bytesPerRow < rowBytesNeeded || qint64(r.bytesPerRow) * r.height > pixelBytes)
        return {};
    QImage image(r.width, r.height, format);
    if (image.isNull())
        return {};
    // Rows are copied one at a time because the stored row length and that of the QImage may
    // differ; only the bytes that hold pixels are taken.
    for (int y = 0; y < r.height; ++y)
        std::memcpy(image.scanLine(y), blob.constData() + qint64(y) * r.bytesPerRow, size_t(rowBytesNeeded));
    return image;
}

bool SaveBitmapBlob(SQLite::Database* db, const QString& sql, const QImage& bitmap)
{
    if (!SQLite::Database::IsOpen(db) || bitmap.isNull())
        return false;
    return db->WriteBlob(sql, MakeBitmapBlob(bitmap)) == 0;
}

namespace {

std::optional<QByteArray> readBlob(SQLite::Database* db, const QString& sql)
{
    if (!SQLite::Database::IsOpen(db))
        return std::nullopt;
    std::optional<QByteArray> blob;
    // A failed statement, no row and an empty blob all come out as no value, so callers may read
    // the first byte.
    if (db->ReadBlob(sql, blob) != 0 || !blob || blob->isEmpty())
        return std::nullopt;
    return blob;
}

} // namespace

QImage LoadBitmapBlob(SQLite::Database* db, const QString& sql)
{
    const auto blob = readBlob(db, sql);
    return blob ? BitmapFromBlob(*blob) : QImage();
}

std::optional<QImage> LoadImageBlob(SQLite::Database* db, const QString& sql)
{
    const auto blob = readBlob(db, sql);
    if (!blob)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(blob->constData());
    // Two leading 0xFF bytes mark a raw bitmap whose first pixel starts with full blue and green
    // at 24 or 32 bits. A JPEG starts with FF D8 and so goes to the decoder below.
    if (blob->size() > recordSize && bytes[0] == 0xFF && bytes[1] == 0xFF) {
        const QImage bitmap = BitmapFromBlob(*blob);
        if (bitmap.isNull())
            return std::nullopt;
        return bitmap;
    }
    return QImage::fromData(*blob);
}

bool SaveFileBlob(SQLite::Database* db, const QString& sql, const QString& path)
{
    if (!SQLite::Database::IsOpen(db))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return db->WriteBlob(sql, file.readAll()) == 0;
}

bool LoadImageFileAsBitmap(const QString& path, QImage& bitmap, int& width, int& height)
{
    bitmap = QImage(path);
    if (bitmap.isNull()) {
        width = height = 0;
        return false;
    }
    // The size is taken after conversion to the same 32-bit layout that MakeBitmapBlob writes.
    bitmap = bitmap.convertToFormat(QImage::Format_RGB32);
    width = bitmap.width();
    height = bitmap.height();
    return true;
}

void DrawImageAt(const QImage& image, CDC& dc, int x, int y, int width, int height)
{
    QPainter* painter = dc.painter();
    if (!painter || image.isNull() || width <= 0 || height <= 0)
        return;
    painter->drawImage(QPoint(x, y), image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QSize FitSizeKeepAspect(int width, int height, int boxWidth, int boxHeight)
{
    if ((width <= boxWidth && height <= boxHeight) || height == 0 || boxHeight == 0)
        return QSize(width, height);
    const double aspect = double(width) / height;
    const double boxAspect = double(boxWidth) / boxHeight;
    // A box wider in proportion than the picture is limited by its height: 200 x 400 in 100 x 100
    // gives 50 x 100. Otherwise the width limits, and 400 x 200 gives 100 x 50.
    if (boxAspect > aspect)
        return QSize(int(std::lround(boxHeight * aspect)), boxHeight);
    return QSize(boxWidth, boxAspect == aspect ? boxHeight : int(std::lround(boxWidth / aspect)));
}
