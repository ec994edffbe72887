// The desktop's colours under the names the drawing code of the program's own
// controls uses, taken from the application palette.
#pragma once

#include "platform/WinTypes.h"

enum : int {
    COLOR_MENUTEXT = 7,
    COLOR_HIGHLIGHT = 13,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_3DDKSHADOW = 21,
};

COLORREF GetSysColor(int index);
