#include "members/DrawTextFitted.h"

#include "core/DirectionalIsolate.h"
#include "platform/CDC.h"
#include "ui/DrawTextWhole.h"
#include "ui/PrintedCellLines.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The font at another cell height, its fallback faces kept: a name of
// Hebrew letters printed in a face that lacks them takes them from the
// next face the font names, not from whatever the machine offers.
QFont atCellHeight(CDC& dc, const QFont& font, int height)
{
    QFont sized = dc.CreateFont(height, font.weight(), font.italic(), font.underline(), font.strikeOut(),
        font.family());
    sized.setFamilies(font.families());
    sized.setStyleStrategy(font.styleStrategy());
    return sized;
}

int measuredWidth(CDC& dc, const QString& text)
{
    QRect measured(0, 0, 0, 0);
    dc.DrawText(text, measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return measured.width();
}

// Wider than the rectangle, or taller where another font makes the drawn
// line taller than the face's own (a rectangle the face's own line
// overfills is the caller's spacing, which the text keeps).
bool overflows(CDC& dc, const QString& text, const QRect& rect)
{
    QRect measured(0, 0, 0, 0);
    dc.DrawText(text, measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    const bool tooTall = measured.height() > rect.height() && measured.height() > dc.GetTextExtent(text).height();
    return measured.width() > rect.width() || tooTall;
}

// A line's height as it is drawn: a letter the face lacks, even an
// invisible direction mark, comes from another installed font, whose line
// may be taller than the face's own.
int drawnHeight(CDC& dc, const QString& line)
{
    QRect measured(0, 0, 0, 0);
    dc.DrawText(line, measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return std::max(measured.height(), dc.GetTextExtent(line).height());
}

const QRegularExpression& isolateMarks()
{
    static const QRegularExpression marks(QStringLiteral("[\\x{2066}-\\x{2069}]"));
    return marks;
}

// A line read in the direction of its own first letter, as an isolate
// would have it, but without the invisible marks: a face lacks them, and
// the installed font that lends them may have a much taller line, which
// would push the letters down out of their box.
UINT ownDirection(const QString& line, UINT format)
{
    // An isolate without a letter (a phone number) reads left to right.
    return FirstStrongIsRightToLeft(line) ? format | DT_RTLREADING : format & ~UINT(DT_RTLREADING);
}

// A text that is one isolate whole (a name, an address) drawn in its own
// direction without the marks; any other text as it is.
QString withoutWholeIsolate(const QString& text, UINT* format)
{
    if (text.size() < 2 || text.front() != QChar(0x2068) || text.back() != QChar(0x2069))
        return text;
    QString inner = text.mid(1, text.size() - 2);
    if (inner.contains(isolateMarks()))
        return text;
    *format = ownDirection(inner, *format);
    return inner;
}

// The text in lines that fit the rectangle's width, at the largest face from
// the font's own down to the legible size whose lines, measured as drawn,
// its height holds; the height of its lines, or 0, drawing nothing, where
// none does.
int drawWrapped(CDC& dc, const QRect& rect, const QString& text, UINT format, const QFont& font)
{
    QFont face = font;
    const QFont previous = dc.GetFont();
    for (int size = font.pixelSize(); size >= dc.PointsToPixels(kLegibleTextPoints); --size) {
        face.setPixelSize(size);
        dc.SelectFont(face);
        QString plain = text;
        const QStringList lines = PrintedCellLines(plain.remove(isolateMarks()), QFontMetrics(face, dc.device()), rect.width());
        int step = 1;
        for (const QString& line : lines)
            step = std::max(step, drawnHeight(dc, line));
        if (int(lines.size()) * step > rect.height())
            continue;
        int top = (format & DT_BOTTOM) ? rect.bottom() + 1 - int(lines.size()) * step : rect.top();
        for (const QString& line : lines) {
            dc.DrawText(line, QRect(rect.left(), top, rect.width(), step),
                ownDirection(line, (format & ~UINT(DT_BOTTOM | DT_VCENTER)) | DT_TOP | DT_SINGLELINE));
            top += step;
        }
        dc.SelectFont(previous);
        return step;
    }
    dc.SelectFont(previous);
    return 0;
}

} // namespace

FittedText DrawTextFitted(CDC& dc, const QRect& rect, const QString& given, UINT format, const QFont& font,
    int smallestHeight)
{
    const QString text = withoutWholeIsolate(given, &format);
    // In its own direction, as its wrapped lines read: an English comment on a
    // Hebrew card cut short keeps its ellipsis at the end where it is cut,
    // not at the far side of its first word.
    format = ownDirection(text, format);
    const QFont previous = dc.SelectFont(font);
    FittedText fitted;
    fitted.height = QFontMetrics(font, dc.device()).height();
    QFont current = font;
    while (overflows(dc, text, rect)) {
        if (fitted.height <= smallestHeight) {
            fitted.cut = true;
            break;
        }
        current = atCellHeight(dc, current, --fitted.height);
        dc.SelectFont(current);
    }
    dc.DrawText(text, rect, format | DT_SINGLELINE | (fitted.cut ? UINT(DT_END_ELLIPSIS) : 0u));
    dc.SelectFont(previous);
    return fitted;
}

FittedText DrawTextFittedOrWrapped(CDC& dc, const QRect& rect, const QString& text, UINT format, const QFont& font,
    int smallestHeight)
{
    const QFont previous = dc.SelectFont(atCellHeight(dc, font, smallestHeight));
    const bool oneLine = measuredWidth(dc, text) <= rect.width();
    dc.SelectFont(previous);
    FittedText wrapped;
    if (!oneLine)
        wrapped.height = drawWrapped(dc, rect, text, format, font);
    return wrapped.height > 0 ? wrapped : DrawTextFitted(dc, rect, text, format, font, smallestHeight);
}

FittedText DrawTextWrapped(CDC& dc, const QRect& rect, const QString& text, UINT format, const QFont& font,
    int smallestHeight)
{
    FittedText wrapped;
    wrapped.height = drawWrapped(dc, rect, text, format, font);
    return wrapped.height > 0 ? wrapped : DrawTextFitted(dc, rect, text, format, font, smallestHeight);
}
