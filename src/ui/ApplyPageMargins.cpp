#include "ui/ApplyPageMargins.h"

#include "platform/CDC.h"

void ApplyPageMargins(CDC* dc, QRect& rect, float left, float top, float right, float bottom)
{
    if (!dc)
        return;
    const double px = dc->GetDeviceCaps(LOGPIXELSX) / 25.4;
    const double py = dc->GetDeviceCaps(LOGPIXELSY) / 25.4;
    rect.setLeft(rect.left() + int(px * left));
    rect.setTop(rect.top() + int(py * top));
    rect.setRight(rect.right() - int(px * right));
    rect.setBottom(rect.bottom() - int(py * bottom));
}
