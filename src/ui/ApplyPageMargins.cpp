/*
 * Converts four millimetre margins to device pixels, horizontal and vertical each at its own
 * resolution, and moves the rectangle's edges inward in place.
 */
#include "ui/ApplyPageMargins.h"

#include "platform/CDC.h"

void ApplyPageMargins(CDC* dc, QRect& rect, float left, float top, float right, float bottom)
{
    // Without a context there is no resolution to convert with, so the rectangle keeps its full
    // size.
    if (!dc)
        return;
    rect.setLeft(rect.left() + dc->MillimetresToPixelsX(left));
    rect.setTop(rect.top() + dc->MillimetresToPixelsY(top));
    rect.setRight(rect.right() - dc->MillimetresToPixelsX(right));
    rect.setBottom(rect.bottom() - dc->MillimetresToPixelsY(bottom));
}
