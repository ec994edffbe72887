/*
 * Keeps a picture as 32-bit RGB, with an optional twin of twice the size, and paints it through a
 * CDC. Both loaders end in Attach, which starts from Release, so no pixels or cached copies of an
 * earlier picture remain. The drawing methods choose between twin and base image by the density of
 * the painter's device, and keep the copies made with a colour left out for later draws.
 */
#include "ui/MemoryBitmap.h"

#include "platform/CDC.h"
#include "platform/Picture.h"

#include <QPainter>

bool MemoryBitmap::LoadResource(int id)
{
    Release();
    if (id == 0)
        return false;
    for (const char* folder : {":/skin/", ":/bitmaps/"}) {
        const QString name = QLatin1String(folder) + QString::number(id);
        if (LoadFile(name + QLatin1String(".png"))) {
            const QImage twice(name + QLatin1String("@2x.png"));
            // A 20x10 picture takes only a 40x20 twin. A missing twin loads as a null image of
            // size 0x0 and fails the same test.
            if (twice.size() == image_.size() * 2)
                image2x_ = twice.convertToFormat(QImage::Format_RGB32);
            return true;
        }
    }
    return false;
}

bool MemoryBitmap::LoadFile(const QString& path)
{
    Release();
    QImage image(path);
    return Attach(image);
}

bool MemoryBitmap::Attach(const QImage& image)
{
    Release();
    if (image.isNull())
        return false;
    image_ = image.convertToFormat(QImage::Format_RGB32);
    return true;
}

void MemoryBitmap::Release()
{
    image_ = QImage();
    image2x_ = QImage();
    keyedCache_ = QImage();
    keyed2xCache_ = QImage();
    // Every load passes through here, so a caller sets these two after loading, not before.
    transparent = false;
    transparentColor = 0xFFFFFF;
}

QImage MemoryBitmap::keyed(COLORREF keyColor) const
{
    // One copy is kept, for the last colour asked; another colour replaces it.
    if (!keyedCache_.isNull() && keyedFor_ == keyColor)
        return keyedCache_;
    const QImage out = keyOutColor(image_, keyColor);
    keyedCache_ = out;
    keyedFor_ = keyColor;
    return out;
}

const QImage* MemoryBitmap::doubleDensityFor(const CDC& dc) const
{
    QPainter* painter = dc.painter();
    // A ratio of 1.25 keeps the base image, 2 takes the twin.
    if (image2x_.isNull() || !painter || !painter->device() || painter->device()->devicePixelRatioF() < 1.5)
        return nullptr;
    return &image2x_;
}

void MemoryBitmap::DrawKeyed(CDC& dc, int x, int y, COLORREF key) const
{
    if (image_.isNull())
        return;
    if (doubleDensityFor(dc)) {
        if (keyed2xCache_.isNull())
            keyed2xCache_ = keyOutColor(image2x_, key);
        // The rectangle has the base size, so the twin's extra pixels add sharpness, not size.
        dc.painter()->drawImage(QRect(x, y, width(), height()), keyed2xCache_);
        return;
    }
    dc.DrawImage(x, y, keyed(key));
}

void MemoryBitmap::Draw(CDC& dc, int x, int y, int w, int h) const
{
    if (image_.isNull())
        return;
    const int width = w ? w : image_.width();
    const int height = h ? h : image_.height();
    // The twin still holds the transparent colour, so a transparent picture is drawn from the base
    // image's keyed copy.
    if (const QImage* sharp = doubleDensityFor(dc); sharp && !transparent) {
        dc.painter()->drawImage(QRect(x, y, width, height), *sharp);
        return;
    }
    const QImage source = transparent ? keyed(transparentColor) : image_;
    if (width == image_.width() && height == image_.height())
        dc.DrawImage(x, y, source);
    else
        dc.DrawImage(QRect(x, y, width, height), source, false);
}

QRegion MemoryBitmap::ColorRegion(COLORREF color) const
{
    QRegion region;
    if (image_.isNull())
        return region;
    // The top byte is masked off on both sides, leaving red, green and blue to compare.
    const QRgb key = qColorFrom(color).rgb() & 0xFFFFFF;
    for (int y = 0; y < image_.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
        int run = -1;
        // Runs one step past the last pixel so that a run touching the right edge is closed: with
        // width 5 and hits at 3 and 4, x = 5 adds a rectangle 2 wide at 3.
        for (int x = 0; x <= image_.width(); ++x) {
            const bool hit = x < image_.width() && (line[x] & 0xFFFFFF) == key;
            if (hit && run < 0)
                run = x;
            else if (!hit && run >= 0) {
                region += QRect(run, y, x - run, 1);
                run = -1;
            }
        }
    }
    return region;
}
