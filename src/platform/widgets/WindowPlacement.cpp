#include "platform/widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QRect CentredOn(const QRect& over, QSize frame)
{
    const QPoint topLeft(over.x() + (over.width() - frame.width()) / 2, over.y() + (over.height() - frame.height()) / 2);
    return QRect(topLeft, frame);
}

QRect KeptWithin(const QRect& frame, const QRect& area)
{
    QRect kept = frame;
    kept.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
    kept.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
    return kept;
}

QRect FreeScreenArea(const QWidget* window)
{
    const QWidget* anchor = window && window->parentWidget() ? window->parentWidget()->window() : window;
    if (QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect(0, 0, 1366, 728);
}
