/*
 * Shades a colour by adding half of each scaled channel to half of the original.
 */
#include "display/AdjustColorBrightness.h"

namespace {

int adjustChannel(int c, double factor)
{
    if (factor > 1) {
        const int base = c == 0 ? 1 : c;
        // 200 at factor 2 makes 300, which wraps to 44; being below 200, it becomes 255.
        const int v = (int(base * factor * 0.5) + base / 2) & 0xFF;
        return v < base ? 255 : v;
    }
    const int v = (int(c * factor * 0.5) + c / 2) & 0xFF;
    return v > c ? 0 : v;
}

} // namespace

COLORREF AdjustColorBrightness(COLORREF color, double factor)
{
    if (factor == 1)
        return color;
    return RGB(adjustChannel(GetRValue(color), factor), adjustChannel(GetGValue(color), factor),
        adjustChannel(GetBValue(color), factor));
}
