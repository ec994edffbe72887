// The framed boxes of a printed page, read from its drawing as a reader sees
// it: pdftoppm draws the page at 72 dots per inch without smoothing, where a
// frame line is a pixel wide and a pixel is a point. A box is two upright
// lines as far apart as the test expects, of one height, closed by a line
// across above and below them, straight or rounded at its corners (a
// receipt's boxes are rounded). Given as cells for PrintsLegibly: the words
// in a box stand inside its frame.
#pragma once

#include "PrintedWords.h"

#include <QImage>

#include <algorithm>
#include <vector>

namespace printed_frames {

struct Upright {
    int x, top, bottom;
};

inline std::vector<Upright> uprights(const QImage& image, int least, int most)
{
    auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    std::vector<Upright> found;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height();) {
            int end = y;
            while (end < image.height() && dark(x, end))
                ++end;
            if (end - y >= least && end - y <= most)
                found.push_back({x, y, end - 1});
            y = end + 1;
        }
    return found;
}

// The row of the line across the middle of [left, right] nearest to `from`
// going by `step`, within `reach` rows, that spans at least half of it.
inline int lineAcross(const QImage& image, int left, int right, int from, int step, int reach)
{
    auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    for (int y = from, n = 0; n <= reach && y >= 0 && y < image.height(); y += step, ++n) {
        int run = 0;
        for (int x = left; x <= right; ++x)
            run += dark(x, y);
        if (run >= (right - left + 1) / 2)
            return y;
    }
    return -1;
}

} // namespace printed_frames

// The page (counted from 0) as drawn at 72 dots per inch in grey, without
// smoothing; a null image when poppler cannot draw it.
inline QImage PageDrawing(const QString& pdf, int page)
{
    const QString stem = pdf + QStringLiteral("-drawn%1").arg(page);
    RunPdfTool(QStringLiteral("pdftoppm"),
        {"-r", "72", "-gray", "-aa", "no", "-aaVector", "no", "-png", "-f", QString::number(page + 1), "-l",
            QString::number(page + 1), "-singlefile", pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

// The boxes of the page (counted from 0) whose width and height lie from
// `least` to `most` points, as cells inside their frame lines. A rounded
// corner takes up to `corner` points of each side.
inline std::vector<PrintedCell> FramedBoxes(
    const QString& pdf, int page, int least, int most, int corner = 0)
{
    using namespace printed_frames;
    const QImage image = PageDrawing(pdf, page);
    if (image.isNull())
        return {};
    const std::vector<Upright> sides = uprights(image, std::max(1, least - 2 * corner), most);
    std::vector<PrintedCell> boxes;
    for (const Upright& left : sides)
        for (const Upright& right : sides) {
            const int width = right.x - left.x + 1;
            if (width < least || width > most || std::abs(right.top - left.top) > 1
                || std::abs(right.bottom - left.bottom) > 1)
                continue;
            const int top = lineAcross(image, left.x + 1, right.x - 1, left.top, -1, corner + 1);
            const int bottom = lineAcross(image, left.x + 1, right.x - 1, left.bottom, 1, corner + 1);
            if (top < 0 || bottom < 0 || bottom - top + 1 < least || bottom - top + 1 > most)
                continue;
            boxes.push_back({page, QRectF(QPointF(left.x + 1, top + 1), QPointF(right.x, bottom))});
        }
    return boxes;
}
