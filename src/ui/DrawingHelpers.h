// Shading and gradient helpers of the program's own controls: hover and
// pressed shades derived from one base colour, gradient fills of rectangles
// and regions, and a colour-keyed picture copy.
#pragma once

#include "platform/CDC.h"

constexpr COLORREF kNoColor = COLORREF(-1);

// The colour with its luminance and saturation moved by the given percentages
// (-100 to 100) in the hue-luminance-saturation model; the hue stays.
COLORREF AdjustColorHls(COLORREF color, int luminancePercent, int saturationPercent);
// The colour of a packed HLS triple: hue in bits 0-7 (0-255 for 0-360
// degrees), luminance in bits 8-15, saturation in bits 16-23.
COLORREF HlsToRgb(DWORD hls);
// The packed HLS triple of a colour, as AdjustColorHls computes it.
DWORD RgbToHls(COLORREF color);

// Gradient kinds: 0 (and 3, and above 5) horizontal, 1 vertical (first colour
// at the bottom), 2 radial from the centre, 4 and 5 the two diagonals.
void DrawGradientFill(CDC* dc, const QRect& rect, COLORREF first, COLORREF second, int kind);
// 255 solid bands from the first colour towards the second, across the height
// (vertical) or the width.
void DrawGradientBands(CDC* dc, const QRect& rect, COLORREF first, COLORREF second, bool vertical);
// Vertical bands through a list of colours, one equal step per pair.
void DrawGradientStops(CDC* dc, const QRect& rect, const COLORREF* colors, int count);
// A vertical band gradient over the region's bounding box, shown only inside the region.
void DrawGradientRegion(CDC* dc, const QRegion& region, COLORREF first, COLORREF second);
// Copies the picture to (0, 0), leaving the pixels of the key colour out.
void DrawTransparentBitmap(CDC* dc, const QImage& bitmap, int width, int height, COLORREF key);
