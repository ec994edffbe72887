/*
 * Shows a picture, a plain bitmap or a bitmap with one colour left out, in that order of
 * preference, and falls back to the label's own painting when there is none.
 */
#include "ui/CStaticBmp.h"

#include "platform/CDC.h"
#include "ui/DrawingHelpers.h"

#include <QPainter>

CStaticBmp::CStaticBmp(QWidget* parent) : QLabel(parent) { setAttribute(Qt::WA_TranslucentBackground); }

CStaticBmp::~CStaticBmp() = default;

void CStaticBmp::SetImage(std::unique_ptr<Picture> image, int width, int height)
{
    image_ = std::move(image);
    // Dropping the bitmap lets a null or invalid picture fall through to the label's painting.
    bitmap_ = QImage();
    width_ = width;
    height_ = height;
    update();
}

void CStaticBmp::SetBitmap(const QImage& bitmap)
{
    transparent_ = false;
    bitmap_ = bitmap;
    width_ = bitmap.width();
    height_ = bitmap.height();
    update();
}

void CStaticBmp::SetTransparentBitmap(const QImage& bitmap)
{
    transparent_ = true;
    bitmap_ = bitmap;
    width_ = bitmap.width();
    height_ = bitmap.height();
    key_ = 0xFFFFFF;
    detectKey_ = true;
    update();
}

void CStaticBmp::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    CDC dc(&painter);
    if (useBackgroundBrush)
        dc.FillSolidRect(rect(), backgroundColor);
    if (image_ && image_->IsValid()) {
        // A negative size means the picture's own. A picture 140 wide in a control of 100 starts
        // at -20, losing 20 on each side.
        const int w = width_ < 0 ? image_->GetWidth() : width_;
        const int h = height_ < 0 ? image_->GetHeight() : height_;
        image_->Draw(dc, QRect((width() - w) / 2, (height() - h) / 2, w, h));
    } else if (!bitmap_.isNull() && !transparent_) {
        dc.DrawImage(QRect(0, 0, width_, height_), bitmap_, false);
    } else if (!bitmap_.isNull()) {
        // The key is read once per bitmap, at its first painting; until then it stays white.
        if (detectKey_) {
            key_ = colorRefFrom(bitmap_.pixelColor(0, 0));
            detectKey_ = false;
        }
        DrawTransparentBitmap(&dc, bitmap_, width_, height_, key_);
    } else {
        // Two painters cannot be active on one widget, so this one ends before QLabel opens its
        // own.
        painter.end();
        QLabel::paintEvent(event);
    }
}
