/*
 * Paints a picture over the item's background colour, filling only what the picture leaves
 * uncovered, and fits the picture again whenever the client size changes.
 */
#include "display/CPresentorItem_Image.h"

#include "platform/CDC.h"

#include <QPainter>

void CPresentorItem_Image::clientSizeChanged()
{
    layoutPicture();
    update();
}

void CPresentorItem_Image::paintClient(QPainter& painter, const QRect& dirty)
{
    if (picture().isNull()) {
        painter.fillRect(dirty, qColorFrom(GetBackgroundColor()));
        return;
    }
    picture().Draw(painter);
    if (fillsBackground())
        fillOutside(painter, dirty, picture().rect());
}
