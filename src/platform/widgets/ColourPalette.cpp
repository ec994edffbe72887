/*
 * Filters Qt's colour names, ranks them by hue and brightness and converts them, once, into one
 * list that callers share by reference.
 */
#include "platform/widgets/ColourPalette.h"

#include "platform/CDC.h"

#include <QColor>

#include <algorithm>

namespace {

std::vector<COLORREF> buildPalette()
{
    std::vector<QColor> colours;
    for (const QString& name : QColor::colorNames()) {
        // one spelling of each grey, and no transparent
        if (name.contains(QLatin1String("grey")) || name == QLatin1String("transparent"))
            continue;
        colours.push_back(QColor::fromString(name));
    }
    auto rank = [](const QColor& c) {
        const QColor hsv = c.toHsv();
        // Qt gives a pure grey the hue -1; a faint tint such as snow, saturation 5, counts as grey
        // too.
        const bool grey = hsv.hsvHue() < 0 || hsv.hsvSaturation() < 16;
        if (c == Qt::black)
            return std::tuple(0, 0, 0);
        if (c == Qt::white)
            return std::tuple(3, 0, 0);
        if (grey)
            return std::tuple(2, hsv.value(), 0);
        // Bands of 15 degrees of hue, each from dark to light; saturation, at most 255, decides
        // only between equal values.
        return std::tuple(1, hsv.hsvHue() / 15, hsv.value() * 256 + hsv.hsvSaturation());
    };
    // Twins such as aqua and cyan rank equal and keep the order of their names.
    std::stable_sort(colours.begin(), colours.end(), [&](const QColor& a, const QColor& b) { return rank(a) < rank(b); });
    std::vector<COLORREF> palette;
    for (const QColor& c : colours)
        palette.push_back(colorRefFrom(c));
    return palette;
}

} // namespace

const std::vector<COLORREF>& NamedColourPalette()
{
    static const std::vector<COLORREF> palette = buildPalette();
    return palette;
}
