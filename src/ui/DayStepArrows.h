// The buttons that step to the day before and the day after (the Shabbat or
// holiday before or after) show arrows that point the way their day lies as
// the window reads: the day before to the left in English and to the right
// in Hebrew, the day after the other way. Pictures, the same in every window
// that has such buttons: a "<" typed as a button's text is drawn mirrored or
// not as the painter of the moment reads the text, not as the window reads.
#pragma once

#include "platform/WinTypes.h"

class FooButton;

void ShowDayStepArrows(FooButton* before, FooButton* after, bool rightToLeft, COLORREF face);
