/*
 * Produces the fixed-size bitmaps for a member's picture. MemberPictureDrawSize works out the
 * largest size that fits the frame, and FitMemberPicture paints the picture at that size on white;
 * the placeholder is drawn from shapes.
 */
#include "members/MemberPicture.h"

#include <QPainter>
#include <QPainterPath>

using namespace MemberPicture;

QSize MemberPictureDrawSize(int width, int height)
{
    // A null image has size 0 x 0 and ends here, before the divisions.
    if (width <= 0 || height <= 0)
        return QSize(0, 0);
    // Compared as whole products so that exactly 105:151 fills the frame.
    if (qint64(width) * Height > qint64(height) * Width)
        return QSize(Width, int(double(height) / width * Width));
    // Fractions are cut off: 100 x 200 gives 75 x 151, and 200 x 100 gives 105 x 52 in the branch
    // above.
    return QSize(int(double(width) / height * Height), Height);
}

QImage FitMemberPicture(const QImage& picture)
{
    QImage bitmap(Width, Height, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    const QSize size = MemberPictureDrawSize(picture.width(), picture.height());
    // Also true for a very flat picture: 1000 x 5 gives a height of 0, and the bitmap stays white.
    if (size.isEmpty())
        return bitmap;
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Half the space left over goes to each side: a 105 x 52 picture starts at (0, 49).
    painter.drawImage(QRect(QPoint((Width - size.width()) / 2, (Height - size.height()) / 2), size), picture);
    return bitmap;
}

QImage MemberPlaceholderPicture()
{
    QImage bitmap(Width, Height, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xC8, 0xC8, 0xC8));
    painter.drawEllipse(QRectF(Width / 2.0 - 20, 30, 40, 46));
    QPainterPath shoulders;
    // The two curves mirror each other about the middle of the width, and closing the path draws
    // the straight lower edge.
    shoulders.moveTo(14, Height - 14);
    shoulders.cubicTo(14, 92, 38, 84, Width / 2.0, 84);
    shoulders.cubicTo(Width - 38, 84, Width - 14, 92, Width - 14, Height - 14);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    return bitmap;
}
