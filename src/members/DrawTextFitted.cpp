#include "members/DrawTextFitted.h"

#include "platform/CDC.h"

#include <QFontMetrics>

namespace {

int measuredWidth(CDC& dc, const QString& text)
{
    QRect measured(0, 0, 0, 0);
    dc.DrawText(text, measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return measured.width();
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
