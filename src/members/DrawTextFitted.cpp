#include "members/DrawTextFitted.h"

#include "platform/CDC.h"
#include "ui/DrawTextWhole.h"
#include "ui/PrintedCellLines.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

int measuredWidth(CDC& dc, const QString& text)
{
    QRect measured(0, 0, 0, 0);
    dc.DrawText(text, measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return measured.width();
}

// The text in lines that fit the rectangle's width, at the largest face from
// the font's own down to the legible size whose lines its height holds;
// the height of its lines, or 0, drawing nothing, where none does.
int drawWrapped(CDC& dc, const QRect& rect, const QString& text, UINT format, const QFont& font)
{
    QFont face = font;
    for (int size = font.pixelSize(); size >= dc.PointsToPixels(kLegibleTextPoints); --size) {
        face.setPixelSize(size);
        const QFontMetrics metrics(face, dc.device());
        const QStringList lines = PrintedCellLines(text, metrics, rect.width());
        const int step = std::max(metrics.height(), 1);
        if (int(lines.size()) * step > rect.height())
            continue;
        const QFont previous = dc.SelectFont(face);
        int top = (format & DT_BOTTOM) ? rect.bottom() + 1 - int(lines.size()) * step : rect.top();
        for (const QString& line : lines) {
            dc.DrawText(line, QRect(rect.left(), top, rect.width(), step),
                (format & ~UINT(DT_BOTTOM | DT_VCENTER)) | DT_TOP | DT_SINGLELINE);
            top += step;
        }
        dc.SelectFont(previous);
        return step;
    }
    return 0;
}

} // namespace

FittedText DrawTextFitted(CDC& dc, const QRect& rect, const QString& text, UINT format, const QFont& font,
    int smallestHeight)
{
    const QFont previous = dc.SelectFont(font);
    FittedText fitted;
    fitted.height = QFontMetrics(font, dc.device()).height();
    QFont current = font;
    while (measuredWidth(dc, text) > rect.width()) {
        if (fitted.height <= smallestHeight) {
            fitted.cut = true;
            break;
        }
        current = dc.CreateFont(--fitted.height, current.weight(), current.italic(), current.underline(),
            current.strikeOut(), current.family());
        dc.SelectFont(current);
    }
    dc.DrawText(text, rect, format | DT_SINGLELINE | (fitted.cut ? UINT(DT_END_ELLIPSIS) : 0u));
    dc.SelectFont(previous);
    return fitted;
}

FittedText DrawTextFittedOrWrapped(CDC& dc, const QRect& rect, const QString& text, UINT format, const QFont& font,
    int smallestHeight)
{
    const QFont previous = dc.SelectFont(
        dc.CreateFont(smallestHeight, font.weight(), font.italic(), font.underline(), font.strikeOut(), font.family()));
    const bool oneLine = measuredWidth(dc, text) <= rect.width();
    dc.SelectFont(previous);
    FittedText wrapped;
    if (!oneLine)
        wrapped.height = drawWrapped(dc, rect, text, format, font);
    return wrapped.height > 0 ? wrapped : DrawTextFitted(dc, rect, text, format, font, smallestHeight);
}
