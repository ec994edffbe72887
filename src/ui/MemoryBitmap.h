// One bitmap held ready for drawing: a frame part of a skin, a button face.
// Drawing copies it as it is, stretched, or with one colour left out.
#pragma once

#include "platform/CDC.h"

#include <QImage>
#include <QRegion>

class MemoryBitmap {
public:
    // Loads the bitmap of a resource id (":/skin/<id>.png", then ":/bitmaps/<id>.png"),
    // with its twice as large "<id>@2x.png" when there is one, which screens of
    // double pixel density are drawn from. False, and the part left empty,
    // when id is 0 or nothing loads.
    bool LoadResource(int id);
    bool LoadFile(const QString& path);
    // Takes an existing image; a null image leaves the part empty.
    bool Attach(const QImage& image);
    void Release();

    bool isEmpty() const { return image_.isNull(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    int bitsPerPixel() const { return image_.isNull() ? 0 : image_.depth(); }
    const QImage& image() const { return image_; }
    bool hasDoubleDensity() const { return !image2x_.isNull(); }

    bool transparent = false; // draw without the transparent colour
    COLORREF transparentColor = 0xFFFFFF;

    // Draws at (x, y); 0 as width or height means the part's own.
    void Draw(CDC& dc, int x, int y, int width = 0, int height = 0) const;
    // Draws at its own size leaving out the pixels of the key colour, whatever
    // the transparent flag says (the corners of a window outline).
    void DrawKeyed(CDC& dc, int x, int y, COLORREF key) const;
    // Every pixel of the given colour, as a region in the part's coordinates.
    QRegion ColorRegion(COLORREF color) const;

private:
    QImage keyed(COLORREF key) const;
    // The sharper image to draw on the painter's device, or null for image_.
    const QImage* doubleDensityFor(const CDC& dc) const;

    QImage image_;
    QImage image2x_;
    mutable QImage keyed2xCache_;
    mutable QImage keyedCache_;
    mutable COLORREF keyedFor_ = 0;
};
