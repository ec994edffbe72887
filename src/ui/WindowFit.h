// How large a window opens: at the size its form was drawn at, never below
// the least that shows its contents, and within the free area of its screen
// (the desktop less its panels); a form whose contents need more room than
// that scrolls inside the window.
#pragma once

#include "platform/widgets/WindowPlacement.h"

#include <QSize>

class Dialog;
class QWidget;

// Sizes the dialog, whose frame margins are set, as above; the window never
// shrinks below `frameMinimum` either. A form that places its controls in
// whatever room the window has (`placesInAnyRoom`) never scrolls. True when
// the form scrolls.
bool FitOpeningSize(Dialog* dialog, QSize frameMinimum, bool placesInAnyRoom);

// At the window's first showing: grows it to what its form needs by then
// (texts its code set after it was sized), never past the screen's free area.
void GrowToContents(Dialog* dialog);

// Widens the dialog to the width its form would take (a list showing its
// longest item whole), never past the screen's free area nor narrower than
// it is.
void WidenToPreferredWidth(Dialog* dialog);

// Whether the form holds something that uses any room it is given both ways
// (a grid, a list, an editor, a tab strip): such a window is worth sizing.
bool FormGrowsBothWays(const QWidget* body);
