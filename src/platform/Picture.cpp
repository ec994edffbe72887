/*
 * Decodes pictures from a file or from bytes through one shared reader function, which sets the
 * image and its format name together and only on success. Drawing passes the image on to the
 * device context; keyOutColor works on a copy of its own.
 */
#include "platform/Picture.h"

#include "platform/CDC.h"

#include <QBuffer>
#include <QImageReader>

namespace {

bool readImage(QImageReader& reader, QImage& image, QString& format)
{
    reader.setDecideFormatFromContent(true);
    // Applies the orientation stored in the file, such as a camera's rotation.
    reader.setAutoTransform(true);
    const QByteArray detected = reader.format(); // asked before reading, while the device is at its start
    QImage result = reader.read();
    // A failed read returns before the outputs are touched, so the former picture stays.
    if (result.isNull())
        return false;
    image = result;
    format = QString::fromLatin1(detected);
    return true;
}

} // namespace

bool Picture::Load(const QString& path)
{
    QImageReader reader(path);
    return readImage(reader, image_, format_);
}

bool Picture::Decode(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return false;
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return readImage(reader, image_, format_);
}

bool Picture::CreateFromImage(const QImage& image)
{
    if (image.isNull())
        return false;
    image_ = image;
    format_ = QStringLiteral("bmp");
    return true;
}

void Picture::Draw(CDC& dc, const QRect& target) const { dc.DrawImage(target, image_, true); }

void Picture::Draw(CDC& dc, int x, int y, int width, int height) const
{
    // Each negative side takes the picture's own size, without keeping proportions: 100 x 50 drawn
    // with width 200 becomes 200 x 50.
    Draw(dc, QRect(x, y, width < 0 ? image_.width() : width, height < 0 ? image_.height() : height));
}

QImage keyOutColor(const QImage& image, COLORREF key)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked out here and below, so only the colour decides.
    const QRgb k = qColorFrom(key).rgb() & 0xFFFFFF;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == k)
                line[x] = 0;
        }
    }
    return out;
}
