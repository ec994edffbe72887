#include "seating/DrawNamesWhole.h"

#include "core/DirectionalIsolate.h"
#include "platform/CDC.h"
#include "ui/DrawTextWhole.h"
#include "ui/PrintedCellLines.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

struct FittedNames {
    QFont face;
    QStringList lines;
    int step = 1; // one line's height
};

// The largest face, down to the smallest, at which the text fits the box on
// its own lines, or wrapped between words; the smallest when none does.
FittedNames fitAtLargest(CDC& dc, const QString& text, const QRect& box, bool wrap, int smallest, bool* fits)
{
    const int room = std::max(1, box.width() - 2 * dc.PointsToPixels(1)); // clear of the box's sides
    FittedNames fitted {dc.GetFont(), text.split(u'\n'), std::max(QFontMetrics(dc.GetFont(), dc.device()).height(), 1)};
    for (int size = fitted.face.pixelSize(); size > 0 && size >= smallest; --size) {
        fitted.face.setPixelSize(size);
        const QFontMetrics metrics(fitted.face, dc.device());
        fitted.lines = wrap ? PrintedCellLines(text, metrics, room) : text.split(u'\n');
        fitted.step = std::max(metrics.height(), 1);
        const int widest = wrap ? WidestPrintedWord(text, metrics) : WidestPrintedLine(text, metrics);
        *fits = widest <= room && int(fitted.lines.size()) * fitted.step <= box.height();
        if (*fits)
            break;
    }
    return fitted;
}

// The names keep their own lines where a legible face lets them; else they
// wrap between words, and at the smallest face whatever they need.
FittedNames fitNames(CDC& dc, const QString& text, const QRect& box)
{
    const int smallest = std::min(dc.GetFont().pixelSize(), dc.PointsToPixels(kLegibleTextPoints));
    bool fits = false;
    FittedNames fitted = fitAtLargest(dc, text, box, false, smallest, &fits);
    if (!fits)
        fitted = fitAtLargest(dc, text, box, true, smallest, &fits);
    return fitted;
}

} // namespace

void DrawNamesWhole(CDC& dc, const QString& text, const QRect& box, bool centred)
{
    if (text.isEmpty())
        return;
    const FittedNames fitted = fitNames(dc, text, box);
    const QFont previous = dc.SelectFont(fitted.face);
    const int height = int(fitted.lines.size()) * fitted.step;
    int top = centred ? box.top() + (box.height() - height) / 2 : box.top();
    for (const QString& line : fitted.lines) {
        const UINT reading = HasRightToLeftLetters(line) ? UINT(DT_RTLREADING) : 0u;
        dc.DrawText(line, QRect(box.left(), top, box.width(), fitted.step),
            DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | reading);
        top += fitted.step;
    }
    dc.SelectFont(previous);
}
