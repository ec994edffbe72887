/*
 * Shades colours and paints gradients in software. Colour changes go through one packed
 * hue-luminance-saturation word: RgbToHls builds it, AdjustColorHls moves two of its bytes, and
 * HlsToRgb turns it back with the help of channel. Gradients come in two ways: DrawGradientFill
 * computes an image pixel by pixel and draws it once, while the stop and region gradients are
 * built from the solid bands of DrawGradientBands. Nothing is kept between calls.
 */
#include "ui/DrawingHelpers.h"

#include "platform/CDC.h"
#include "platform/Picture.h"

#include <QPainter>

#include <cmath>

DWORD RgbToHls(COLORREF color)
{
    const int r = GetRValue(color);
    const int g = GetGValue(color);
    const int b = GetBValue(color);
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    const int s = mx + mn;
    // The mean of the largest and smallest channel, cut to a whole byte.
    const BYTE luminance = BYTE(float(s) / 510.0f * 255.0f);
    float saturation = 0;
    float hue = 0;
    // Equal channels leave hue and saturation at 0. Past this test the sum lies strictly between 0
    // and 510, so neither divisor below can be zero.
    if (mx != mn) {
        const float range = float(mx - mn);
        saturation = (float(s) / 510.0f <= 0.5f ? range / float(s) : range / float(510 - s)) * 255.0f;
        const float rc = float(mx - r) / range;
        const float gc = float(mx - g) / range;
        const float bc = float(mx - b) / range;
        if (b == mx)
            hue = (4.0f + gc - rc) * 60.0f;
        else if (g == mx)
            hue = (2.0f + rc - bc) * 60.0f;
        else
            hue = (6.0f + bc - gc) * 60.0f;
        // Only the red case can pass 360. Pure red gives exactly 360, which is kept and packs as
        // 255, while pure green gives 120 and packs as 85.
        if (hue > 360.0f)
            hue -= 360.0f;
    }
    const DWORD packedHue = DWORD(hue * 255.0f / 360.0f) & 0xFF;
    return packedHue | (DWORD(luminance) << 8) | (DWORD(BYTE(saturation)) << 16);
}

namespace {

// Moves a byte by a share of the room left in that direction: 100 at +50 gives 100 + 155 * 50 /
// 100 = 177, at -50 it gives 50. Within -100 to 100 the result stays in 0 to 255, which the
// packing in AdjustColorHls relies on.
int moved(int value, int percent)
{
    if (percent > 0)
        return value + (255 - value) * percent / 100;
    if (percent < 0)
        return value * (percent + 100) / 100;
    return value;
}

// One colour channel at a hue angle: it climbs from m1 to m2 over 60 degrees, holds m2 until 180,
// falls back by 240 and stays at m1. The loops bring in angles that the 120 degree shifts of
// HlsToRgb push out of the circle.
float channel(float m1, float m2, float h)
{
    while (h < 0)
        h += 360.0f;
    while (h > 360.0f)
        h -= 360.0f;
    if (h < 60.0f)
        return m1 + (m2 - m1) * h / 60.0f;
    if (h < 180.0f)
        return m2;
    if (h < 240.0f)
        return m1 + (m2 - m1) * (240.0f - h) / 60.0f;
    return m1;
}

COLORREF mix(COLORREF a, COLORREF b, double t)
{
    const auto c = [t](int x, int y) { return int((1.0 - t) * x + t * y); };
    return RGB(c(GetRValue(a), GetRValue(b)), c(GetGValue(a), GetGValue(b)), c(GetBValue(a), GetBValue(b)));
}

} // namespace

// Even with both percentages 0 the colour passes through truncated bytes, so it can change
// slightly: RGB(1, 0, 0) has luminance 0 and comes back black.
COLORREF AdjustColorHls(COLORREF color, int luminancePercent, int saturationPercent)
{
    const DWORD hls = RgbToHls(color);
    const int hue = int(hls & 0xFF);
    const int luminance = moved(int((hls >> 8) & 0xFF), luminancePercent);
    // A grey has no hue to saturate: it stays grey (a red tint would appear otherwise).
    const bool grey = GetRValue(color) == GetGValue(color) && GetGValue(color) == GetBValue(color);
    const int saturation = grey ? 0 : moved(int((hls >> 16) & 0xFF), saturationPercent);
    return HlsToRgb(DWORD(hue) | (DWORD(luminance) << 8) | (DWORD(saturation) << 16));
}

COLORREF HlsToRgb(DWORD hls)
{
    const int hueByte = int(hls & 0xFF);
    const int luminanceByte = int((hls >> 8) & 0xFF);
    const float S = float((hls >> 16) & 0xFF) / 255.0f;
    if (S == 0.0f)
        return RGB(luminanceByte, luminanceByte, luminanceByte);
    const float L = float(luminanceByte) / 255.0f;
    // m2 and m1 are the highest and lowest channel values, and L is their mean.
    const float m2 = L <= 0.5f ? L * (1.0f + S) : L + S - L * S;
    const float m1 = 2.0f * L - m2;
    const float H = float(hueByte) * 360.0f / 255.0f;
    const auto v = [&](float h) { return int(channel(m1, m2, h) * 255.0f); };
    // Red, green and blue read the same curve 120 degrees apart.
    return RGB(v(H + 120.0f), v(H), v(H - 120.0f));
}

void DrawGradientFill(CDC* dc, const QRect& rect, COLORREF first, COLORREF second, int kind)
{
    if (!dc || rect.width() <= 0 || rect.height() <= 0)
        return;
    const int W = rect.width();
    const int H = rect.height();
    QImage image(W, H, QImage::Format_RGB32);
    // i counts image rows from the bottom, as in a bottom-up bitmap
    const auto put = [&](int j, int i, COLORREF c) { image.setPixel(j, H - 1 - i, qColorFrom(c).rgb()); };
    switch (kind) {
    case 1:
        for (int i = 0; i < H; ++i) {
            // The share stays below 1, so the last row stops just short of the second colour: with
            // 4 rows it runs 0, 0.25, 0.5, 0.75.
            const COLORREF c = mix(first, second, double(i) / H);
            for (int j = 0; j < W; ++j)
                put(j, i, c);
        }
        break;
    case 2: {
        // One colour per pixel of distance from the centre. A 100 by 60 rectangle gets 42 entries,
        // and its corners, about 58 away, take the last one through the clamp below.
        const int L = ((W / 2 + H / 2) / 2) + 2;
        std::vector<COLORREF> table(static_cast<size_t>(L));
        for (int k = 0; k < L; ++k)
            table[size_t(k)] = mix(first, second, double(k) / L);
        for (int i = 0; i < H; ++i)
            for (int j = 0; j < W; ++j) {
                const float dx = float(j - W / 2);
                const float dy = float(i - H / 2);
                const int d = int(std::sqrt(dx * dx + dy * dy));
                put(j, i, table[size_t(std::min(L - 1, d))]);
            }
        break;
    }
    case 4:
    case 5: {
        // The extra entry makes the index valid when c is exactly 1, which kind 4 reaches at its
        // bottom left pixel.
        std::vector<COLORREF> table(static_cast<size_t>(W + 1));
        for (int k = 0; k <= W; ++k)
            table[size_t(k)]
                = kind == 4 ? mix(second, first, double(k) / (W + 1)) : mix(first, second, double(k) / (W + 1));
        for (int i = 0; i < H; ++i)
            for (int j = 0; j < W; ++j) {
                // Kind 4 runs from the first colour at the bottom left to the second at the top
                // right, kind 5 from the bottom right to the top left.
                double c = kind == 4 ? 1.0 - (0.5 * j / W + 0.5 * i / H) : 0.5 * (1.0 - double(j) / W) + 0.5 * i / H;
                c = std::clamp(c, 0.0, 1.0);
                put(j, i, table[size_t(int(c * W))]);
            }
        break;
    }
    default:
        for (int j = 0; j < W; ++j) {
            const COLORREF c = mix(first, second, double(j) / W);
            for (int i = 0; i < H; ++i)
                put(j, i, c);
        }
        break;
    }
    dc->DrawImage(rect.left(), rect.top(), image);
}

void DrawGradientBands(CDC* dc, const QRect& rect, COLORREF first, COLORREF second, bool vertical)
{
    if (!dc)
        return;
    const int extent = vertical ? rect.height() : rect.width();
    const float e = float(extent) / 255.0f;
    const auto c = [](int a, int b, int k) { return int(a + (b - a) * k / 255); };
    for (int k = 0; k < 255; ++k) {
        // Each band ends where the next begins, since both edges come from the same product, so
        // rounding leaves no gap or overlap. Below 255 pixels some bands are empty and skipped.
        const int from = int(float(k) * e);
        const int to = int(float(k + 1) * e);
        if (to <= from)
            continue;
        const COLORREF color = RGB(c(GetRValue(first), GetRValue(second), k), c(GetGValue(first), GetGValue(second), k),
            c(GetBValue(first), GetBValue(second), k));
        const QRect band = vertical ? QRect(rect.left(), rect.top() + from, rect.width(), to - from)
                                    : QRect(rect.left() + from, rect.top(), to - from, rect.height());
        dc->FillSolidRect(band, color);
    }
}

void DrawGradientStops(CDC* dc, const QRect& rect, const COLORREF* colors, int count)
{
    // Fewer than two colours make no pair, and a count of 1 would divide by zero below.
    if (!dc || !colors || count < 2)
        return;
    const int step = rect.height() / (count - 1);
    for (int i = 0; i + 1 < count; ++i)
        DrawGradientBands(
            dc, QRect(rect.left(), rect.top() + i * step, rect.width(), step), colors[i], colors[i + 1], true);
}

void DrawGradientRegion(CDC* dc, const QRegion& region, COLORREF first, COLORREF second)
{
    if (!dc || !dc->painter() || region.isEmpty())
        return;
    QPainter* p = dc->painter();
    p->save();
    // The clip goes straight to the painter, so the viewport origin is added here by hand, while
    // the bands go through the context with the unshifted box. Intersecting keeps a clip already
    // set, and the restore brings it back.
    p->setClipRegion(region.translated(dc->GetViewportOrg()), Qt::IntersectClip);
    DrawGradientBands(dc, region.boundingRect(), first, second, true);
    p->restore();
}

void DrawTransparentBitmap(CDC* dc, const QImage& bitmap, int width, int height, COLORREF key)
{
    if (!dc || bitmap.isNull())
        return;
    // The crop takes the top left part without scaling, and the keying works on that copy, not on
    // the caller's picture.
    const QImage keyed = keyOutColor(bitmap.copy(0, 0, width, height), key);
    dc->DrawImage(0, 0, keyed);
}
