// One line of text drawn whole in its rectangle: a cut amount or date reads
// as another valid one ("1,000.00" cut to "0.00"), so a text too wide for its
// rectangle is drawn in a smaller copy of the context's font instead; below
// the smallest readable size it runs past the rectangle, still whole.
#pragma once

#include "platform/WinTypes.h"

#include <QString>

class CDC;
class QRect;

inline constexpr double kSmallestTextPoints = 5;

// The format's DT_SINGLELINE is implied; the context's font is given back.
void DrawTextWhole(CDC& dc, const QString& text, const QRect& rect, UINT format);
