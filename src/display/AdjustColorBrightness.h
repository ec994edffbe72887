// The lighter or darker shade of a colour that the display items use for the
// light edges of their frames.
#pragma once

#include "platform/WinTypes.h"

// Channel by channel: a factor above 1 lightens (a channel that overflows
// becomes 255), one below 1 darkens (one that would grow becomes 0), and 1
// leaves the colour as it is. The arithmetic, wrap-around included, is the
// one stored screens were designed with, so their frames keep their shade.
COLORREF AdjustColorBrightness(COLORREF color, double factor);
