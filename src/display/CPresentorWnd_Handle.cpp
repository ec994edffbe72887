/*
 * Draws a selection handle and translates its kind into a cursor and into the edges a drag moves.
 * The surface creates the handles, places them around the selection and reads both modes when a
 * drag begins.
 */
#include "display/CPresentorWnd_Handle.h"

#include "platform/CDC.h"

#include <QPainter>

namespace {

// A COLORREF holds blue in its high byte, so this is blue, not red.
constexpr COLORREF kHandleColor = 0xFF0000;

Qt::CursorShape cursorOf(int kind)
{
    switch (kind) {
    case CPresentorWnd_Handle::TopLeft:
    case CPresentorWnd_Handle::BottomRight:
        return Qt::SizeFDiagCursor;
    case CPresentorWnd_Handle::Top:
    case CPresentorWnd_Handle::Bottom:
        return Qt::SizeVerCursor;
    case CPresentorWnd_Handle::TopRight:
    case CPresentorWnd_Handle::BottomLeft:
        return Qt::SizeBDiagCursor;
    // Left and Right.
    default:
        return Qt::SizeHorCursor;
    }
}

} // namespace

CPresentorWnd_Handle::CPresentorWnd_Handle(int kind, QWidget* surface) : QWidget(surface), kind_(kind)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(cursorOf(kind));
    // Stays hidden until the surface places it beside a selected item.
    setGeometry(0, 0, 1, 1);
    hide();
}

// Corner kinds are non-zero here and in verticalMode: BottomLeft gives -1 and +1, moving two edges
// at once.
int CPresentorWnd_Handle::horizontalMode() const
{
    switch (kind_) {
    case TopLeft:
    case BottomLeft:
    case Left:
        return -1;
    case TopRight:
    case Right:
    case BottomRight:
        return +1;
    default:
        return 0;
    }
}

int CPresentorWnd_Handle::verticalMode() const
{
    switch (kind_) {
    case TopLeft:
    case Top:
    case TopRight:
        return -1;
    case BottomRight:
    case Bottom:
    case BottomLeft:
        return +1;
    default:
        return 0;
    }
}

void CPresentorWnd_Handle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), qColorFrom(kHandleColor));
}
