#include "ui/DrawTextInBox.h"

#include "core/DirectionalIsolate.h"
#include "platform/CDC.h"
#include "platform/EllipsisAtCut.h"
#include "ui/DrawTextWhole.h"
#include "ui/DrawnLineStep.h"
#include "ui/PrintedCellLines.h"

#include <QFontMetrics>
#include <QRect>

#include <algorithm>

namespace {

struct FittedLines {
    QFont face;
    QStringList lines;
    int step = 1; // one line's height
    bool fits = false;
};

// The largest face, down to the smallest, at which the text fits the box on
// its own lines, or wrapped between words; the smallest when none does.
FittedLines fitAtLargest(CDC& dc, const QString& text, const QRect& box, bool wrap, int smallest)
{
    const QFont own = dc.GetFont();
    FittedLines fitted {own, text.split(u'\n'), 1, false};
    fitted.step = DrawnLineStep(dc, fitted.lines);
    for (int size = fitted.face.pixelSize(); size > 0 && size >= smallest; --size) {
        fitted.face.setPixelSize(size);
        const QFontMetrics metrics(fitted.face, dc.device());
        fitted.lines = wrap ? PrintedCellLines(text, metrics, box.width()) : text.split(u'\n');
        dc.SelectFont(fitted.face);
        fitted.step = DrawnLineStep(dc, fitted.lines);
        dc.SelectFont(own);
        const int widest = wrap ? WidestPrintedWord(text, metrics) : WidestPrintedLine(text, metrics);
        fitted.fits = widest <= box.width() && int(fitted.lines.size()) * fitted.step <= box.height();
        if (fitted.fits)
            break;
    }
    return fitted;
}

// At the legible size: the lines the box holds, at least one, the last cut
// with an ellipsis when more were left or it is too wide.
void cutToBox(FittedLines& fitted, const QFontMetrics& metrics, int width, int height)
{
    const qsizetype held = std::max<qsizetype>(1, height / fitted.step);
    const bool dropped = fitted.lines.size() > held;
    fitted.lines = fitted.lines.mid(0, held);
    QString& last = fitted.lines.last();
    if (dropped || metrics.horizontalAdvance(last) > width)
        last = ElidedAtEnd(
            metrics, last + (dropped ? QStringLiteral(" \u2026") : QString()), width, FirstStrongIsRightToLeft(last));
}

} // namespace

namespace {

int smallestSize(CDC& dc) { return std::min(dc.GetFont().pixelSize(), dc.PointsToPixels(kLegibleTextPoints)); }

} // namespace

bool TextFitsInBox(CDC& dc, const QString& text, const QRect& box)
{
    if (text.isEmpty())
        return true;
    if (box.width() <= 0)
        return false;
    const int smallest = smallestSize(dc);
    return fitAtLargest(dc, text, box, false, smallest).fits || fitAtLargest(dc, text, box, true, smallest).fits;
}

void DrawTextInBox(CDC& dc, const QString& text, const QRect& box, UINT format)
{
    if (text.isEmpty() || box.width() <= 0)
        return;
    const int smallest = smallestSize(dc);
    // The text's own lines are kept unless wrapping lets it print much larger.
    constexpr double kOwnLinesShare = 0.8;
    const FittedLines own = fitAtLargest(dc, text, box, false, smallest);
    const FittedLines wrapped = fitAtLargest(dc, text, box, true, smallest);
    FittedLines fitted = own.fits && own.face.pixelSize() >= kOwnLinesShare * wrapped.face.pixelSize() ? own : wrapped;
    if (!fitted.fits)
        cutToBox(fitted, QFontMetrics(fitted.face, dc.device()), box.width(), box.height());
    const QFont previous = dc.SelectFont(fitted.face);
    const int height = int(fitted.lines.size()) * fitted.step;
    int top = (format & DT_VCENTER) ? box.top() + (box.height() - height) / 2 : box.top();
    for (const QString& line : fitted.lines) {
        const UINT reading = FirstStrongIsRightToLeft(line) ? UINT(DT_RTLREADING) : 0u;
        dc.DrawText(line, QRect(box.left(), top, box.width(), fitted.step),
            (format & (DT_CENTER | DT_RIGHT)) | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | reading);
        top += fitted.step;
    }
    dc.SelectFont(previous);
}
