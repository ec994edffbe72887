// Where a window stands: centred on the window it was opened from and
// wholly on the free area of the screen (the desktop less its panels).
#pragma once

#include <QList>
#include <QRect>

class QWidget;

// A screen as Qt lays it out: its place and size in Qt's pixels, and how many
// of the display server's pixels make one of them.
struct ScaledScreen {
    QRect geometry;
    qreal pixelRatio = 1;
};

// A rectangle in the display server's pixels, in Qt's: each screen keeps its
// top-left corner where the server has it and scales what lies beyond it, so
// the screen that holds the rectangle's corner decides (the first one when
// none holds it).
QRect LogicalFromNative(const QRect& native, const QList<ScaledScreen>& screens);

// The frame of the given size centred on `over`.
QRect CentredOn(const QRect& over, QSize frame);

// The frame moved the least that brings it wholly into `area`; a frame
// larger than the area keeps its top-left corner in it.
QRect KeptWithin(const QRect& frame, const QRect& area);

// The free area of the screen the window opens on (that of its parent's;
// the main screen's without a window).
QRect FreeScreenArea(const QWidget* window);

// The window's frame where the display server shows it. Under X11 the
// server is asked (the window's place and size, the margins the window
// manager's frame adds), since Qt's record of them can be stale (see
// TakePlaceFromServer); elsewhere Qt's record is all there is.
QRect FrameOnScreen(const QWidget* window);

// Moves the window so that its frame's top-left corner is at the given point,
// by the frame margins the window manager reports.
void MoveFrameTo(QWidget* window, QPoint topLeft);

// Qt learns where a window stands when the X server reports a change of its
// geometry, by asking the server then. A reparenting window manager that has
// just put a newly mapped window into its frame, and not yet moved the frame
// to where the window asked to be, answers the frame's first place (the
// screen's corner); once the frame is moved the window manager sends no word,
// the window being where it asked to be. On a busy computer Qt asks at that
// moment, and keeps a wrong place: pop-ups (drop-down lists, menus, tips) then
// open where the control would stand if the window were at the corner, and
// the next resize moves the window there. Called once the window is mapped,
// this gives Qt the place the server shows; true when Qt's record was wrong.
bool TakePlaceFromServer(QWidget* window);

// Has every window of the program take its place from the server
// (TakePlaceFromServer) each time it is mapped; once is enough.
void TakePlacesFromServerOnEveryMap();
