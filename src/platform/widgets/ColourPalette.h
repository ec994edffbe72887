// The 140 named colours of the web's colour keywords, as the colour popups
// offer them: black first, then the colours by hue, the greys, white last.
#pragma once

#include "platform/WinTypes.h"

#include <vector>

// The automatic colour (the text's or the page's own) of colour buttons.
constexpr COLORREF kAutomaticColour = 0xFF000000;

const std::vector<COLORREF>& NamedColourPalette();
