/*
 * Places an image in a client area and keeps a copy scaled for drawing. Set stores the image,
 * Layout computes its rectangle and the scaled copy, and Draw paints that copy, so Layout has to
 * run again when the area or the stretch options change.
 */
#include "display/PresentorPicture.h"

#include <QPainter>

QRect LayoutPicture(const QSize& clientSize, const QSize& imageSize, bool stretch, bool constrain)
{
    const int W = clientSize.width(), H = clientSize.height();
    const int iw = imageSize.width(), ih = imageSize.height();
    if (stretch && !constrain)
        return QRect(0, 0, W, H);
    int width = iw, height = ih;
    if (stretch) {
        const double imageRatio = double(iw) / ih, clientRatio = double(W) / H;
        // An image of 400x200 in a 300x300 area has ratio 2 against 1, so it takes the full width
        // and becomes 300x150 at (0, 75).
        if (imageRatio > clientRatio) {
            width = W;
            height = int(float(ih) / float(iw) * float(W));
        } else if (imageRatio < clientRatio) {
            height = H;
            width = int(float(iw) / float(ih) * float(H));
        } else {
            width = W;
            height = H;
        }
    }
    // An unstretched image larger than the area gets a negative corner and stays centred.
    return QRect(W / 2 - width / 2, H / 2 - height / 2, width, height);
}

QImage PresentorPicture::Clear()
{
    QImage previous = source_;
    source_ = QImage();
    shown_ = QImage();
    rect_ = QRect();
    return previous;
}

QImage PresentorPicture::Set(const QImage& image)
{
    QImage previous = Clear();
    source_ = image;
    shown_ = image;
    // Until Layout runs, the image sits at the origin in its own size.
    rect_ = QRect(QPoint(0, 0), image.size());
    return previous;
}

bool PresentorPicture::Layout(const QSize& clientSize, bool stretch, bool constrain)
{
    if (source_.isNull())
        return true;
    rect_ = LayoutPicture(clientSize, source_.size(), stretch, constrain);
    if (!stretch || rect_.size() == source_.size())
        shown_ = source_;
    else if (rect_.isEmpty())
        shown_ = QImage();
    else
        shown_ = source_.scaled(rect_.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // True tells the caller that the picture leaves part of the client area uncovered.
    return shown_.isNull() || !rect_.contains(QRect(QPoint(0, 0), clientSize));
}

void PresentorPicture::Draw(QPainter& painter) const
{
    if (!shown_.isNull())
        painter.drawImage(rect_.topLeft(), shown_);
}
