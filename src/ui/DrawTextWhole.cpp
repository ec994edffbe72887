#include "ui/DrawTextWhole.h"

#include "platform/CDC.h"

#include <QFont>
#include <QRect>

#include <algorithm>

void DrawTextWhole(CDC& dc, const QString& text, const QRect& rect, UINT format)
{
    format |= DT_SINGLELINE;
    const QFont font = dc.GetFont();
    const int room = rect.width();
    int width = dc.GetTextExtent(text).width();
    if (width <= room || room <= 0 || font.pixelSize() <= 0) {
        dc.DrawText(text, rect, format);
        return;
    }
    const int smallest = std::min(font.pixelSize(), std::max(1, dc.PointsToPixels(kLegibleTextPoints)));
    QFont smaller = font;
    for (int size = std::max(smallest, int(qint64(font.pixelSize()) * room / width));; --size) {
        smaller.setPixelSize(size);
        dc.SelectFont(smaller);
        width = dc.GetTextExtent(text).width();
        if (width <= room || size <= smallest)
            break;
    }
    dc.DrawText(text, rect, width <= room ? format : format | DT_END_ELLIPSIS);
    dc.SelectFont(font);
}
