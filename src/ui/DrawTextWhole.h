// One line of text drawn whole in its rectangle, measured as it is drawn
// (a letter the face lacks taken from another installed font with its own
// width and height): a cut amount or date reads
// as another valid one ("1,000.00" cut to "0.00"), so a text too wide for its
// rectangle is drawn in a smaller copy of the context's font instead, down to
// the smallest size a printout stays legible at. A text too wide even then is
// cut at its end with an ellipsis, which shows it is not whole, rather than
// printed over its neighbours.
#pragma once

#include "platform/WinTypes.h"

#include <QString>

class CDC;
class QRect;

// The smallest text a printout holds: below it a photocopy or an older
// reader loses the digits of a date or an amount.
inline constexpr double kLegibleTextPoints = 6;

// The format's DT_SINGLELINE is implied; the context's font is given back.
void DrawTextWhole(CDC& dc, const QString& text, const QRect& rect, UINT format);
