// Where a window stands: centred on the window it was opened from and
// wholly on the free area of the screen (the desktop less its panels).
#pragma once

#include <QRect>

class QWidget;

// The frame of the given size centred on `over`.
QRect CentredOn(const QRect& over, QSize frame);

// The frame moved the least that brings it wholly into `area`; a frame
// larger than the area keeps its top-left corner in it.
QRect KeptWithin(const QRect& frame, const QRect& area);

// The free area of the screen the window opens on (that of its parent's;
// the main screen's without a window).
QRect FreeScreenArea(const QWidget* window);
