#include "ui/DrawTextWhole.h"

#include "platform/CDC.h"

#include <QFont>
#include <QRect>

#include <algorithm>

namespace {

// The text as it is drawn: a letter the face lacks, even an invisible
// direction mark, comes from another installed font, whose line may be
// taller than the face's own.
QSize drawnSize(CDC& dc, const QString& text, UINT format)
{
    QRect measured(0, 0, 1, 1);
    dc.DrawText(text, measured, (format | DT_CALCRECT) & ~UINT(DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS));
    return measured.size();
}

// Wide enough, and no taller than its rectangle where another font makes it
// taller than the face's own line (a rectangle the face's line overfills
// is the caller's spacing, which the text keeps).
bool fits(CDC& dc, const QString& text, const QRect& rect, UINT format, int* width)
{
    const QSize drawn = drawnSize(dc, text, format);
    *width = drawn.width();
    const bool tooTall = drawn.height() > rect.height() && drawn.height() > dc.GetTextExtent(text).height();
    return drawn.width() <= rect.width() && !tooTall;
}

} // namespace

void DrawTextWhole(CDC& dc, const QString& text, const QRect& rect, UINT format)
{
    format |= DT_SINGLELINE;
    const QFont font = dc.GetFont();
    const int room = rect.width();
    int width = 0;
    if (fits(dc, text, rect, format, &width) || room <= 0 || font.pixelSize() <= 0) {
        dc.DrawText(text, rect, format);
        return;
    }
    const int smallest = std::min(font.pixelSize(), std::max(1, dc.PointsToPixels(kLegibleTextPoints)));
    QFont smaller = font;
    bool whole = false;
    for (int size = std::max(smallest, std::min(font.pixelSize() - 1, int(qint64(font.pixelSize()) * room / std::max(width, 1))));;
         --size) {
        smaller.setPixelSize(size);
        dc.SelectFont(smaller);
        whole = fits(dc, text, rect, format, &width);
        if (whole || size <= smallest)
            break;
    }
    dc.DrawText(text, rect, whole || width <= room ? format : format | DT_END_ELLIPSIS);
    dc.SelectFont(font);
}
