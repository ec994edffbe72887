// Which way the arrow a button draws points, read from its pixels: the glyph
// on the screen, whatever its stored text says. "<" and "<<" point left,
// ">" and ">>" right.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace drawnarrow {

enum class Points { Left, Right, Unknown };

// The colour most of the face has.
inline QRgb faceColour(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })
        ->first;
}

inline bool isInk(QRgb pixel, QRgb face)
{
    const int distance = std::abs(qRed(pixel) - qRed(face)) + std::abs(qGreen(pixel) - qGreen(face))
        + std::abs(qBlue(pixel) - qBlue(face));
    return distance > 180;
}

// An arrow's point is one spot at its end, its tail's two strokes stand
// apart: the end whose ink spans fewer rows is the one it points at. The
// button is read from its window drawn whole, as the screen draws it: the
// painter of a button drawn alone reads text the button's way, the
// screen's painter the window's.
inline Points pointsOf(QWidget* button)
{
    QWidget* window = button->window();
    const QImage image = window->grab(QRect(button->mapTo(window, QPoint(0, 0)), button->size()))
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    const QRect inside = QRect(QPoint(0, 0), image.size()).adjusted(int(4 * ratio), int(4 * ratio),
        -int(4 * ratio), -int(4 * ratio));
    const QRgb face = faceColour(image, inside);
    int left = inside.right() + 1, right = inside.left() - 1;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (isInk(image.pixel(x, y), face)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    if (right - left < 3)
        return Points::Unknown;
    const int quarter = std::max(1, (right - left + 1) / 4);
    const auto rowsSpanned = [&](int from, int to) {
        int top = inside.bottom() + 1, bottom = inside.top() - 1;
        for (int x = from; x <= to; ++x)
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                if (isInk(image.pixel(x, y), face)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top;
    };
    const int atLeft = rowsSpanned(left, left + quarter - 1);
    const int atRight = rowsSpanned(right - quarter + 1, right);
    if (atLeft == atRight)
        return Points::Unknown;
    return atLeft < atRight ? Points::Left : Points::Right;
}

inline const char* name(Points points)
{
    return points == Points::Left ? "left" : points == Points::Right ? "right" : "nowhere";
}

} // namespace drawnarrow
