// Pictures in BLOB columns.
//
// Member and presentation pictures are raw bitmap bits followed by the 24-byte
// bitmap description (type, width, height, bytes per row, planes, bits per
// pixel, a meaningless address), all little-endian. The receipt logo is the
// unchanged bytes of a picture file. A connection that is not open makes every
// operation fail; none of them shows a message.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

class CDC;
namespace SQLite {
class Database;
}

// The raw-bitmap BLOB of an image (32 bits per pixel) and back. The stored
// sizes are checked against the length before any pixel is read: a BLOB that
// does not add up gives a null image.
QByteArray MakeBitmapBlob(const QImage& bitmap);
QImage BitmapFromBlob(const QByteArray& blob);

// `sql` has one "?" parameter for the bytes ("UPDATE members SET picture=? WHERE id=%d").
bool SaveBitmapBlob(SQLite::Database* db, const QString& sql, const QImage& bitmap);
// Column 0 of the select; a null image when there is none or it does not add up.
QImage LoadBitmapBlob(SQLite::Database* db, const QString& sql);
// Either BLOB kind. No value when nothing was read; a null image when the
// bytes do not decode.
std::optional<QImage> LoadImageBlob(SQLite::Database* db, const QString& sql);
// The whole file's bytes as the BLOB; false when it cannot be read or written.
bool SaveFileBlob(SQLite::Database* db, const QString& sql, const QString& path);

// Decodes a picture file of any known format; false (a null image, sizes 0)
// when it cannot be decoded.
bool LoadImageFileAsBitmap(const QString& path, QImage& bitmap, int& width, int& height);
// Draws the image stretched, with smoothing, to width x height at (x, y).
void DrawImageAt(const QImage& image, CDC& dc, int x, int y, int width, int height);
// The size unchanged when it fits the box; else scaled to fit with its aspect.
QSize FitSizeKeepAspect(int width, int height, int boxWidth, int boxHeight);
