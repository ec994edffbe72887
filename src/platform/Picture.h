// The image kit: a picture loaded from a file or from memory (its type told
// by its content, not its name), made from a bitmap, and drawn stretched with
// smoothing.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "platform/WinTypes.h"

class CDC;

// The picture with the pixels of the key colour made transparent.
QImage keyOutColor(const QImage& image, COLORREF key);

class Picture {
public:
    Picture() = default;
    explicit Picture(const QImage& image) : image_(image) { }

    bool Load(const QString& path);
    bool Decode(const QByteArray& bytes);
    bool CreateFromImage(const QImage& image);
    void Clear()
    {
        image_ = QImage();
        format_.clear();
    }

    bool IsValid() const { return !image_.isNull(); }
    int GetWidth() const { return image_.width(); }
    int GetHeight() const { return image_.height(); }
    // The detected type ("png", "jpeg", "gif", "bmp", ...), empty when none loaded.
    QString format() const { return format_; }
    const QImage& image() const { return image_; }

    // Draws the picture into the rectangle, stretched, smoothed.
    void Draw(CDC& dc, const QRect& target) const;
    void Draw(CDC& dc, int x, int y, int width = -1, int height = -1) const;

private:
    QImage image_;
    QString format_;
};
