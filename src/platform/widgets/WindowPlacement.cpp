#include "platform/widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

#include <algorithm>
#include <cmath>
#include <optional>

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

namespace {

// The top-left corner of the window's client area as the X server has it,
// in Qt's (device independent) pixels; nothing off X11 or before the window
// exists on the server.
std::optional<QPoint> serverPlace(const QWidget* window)
{
#if QT_CONFIG(xcb)
    if (!window || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created) || !window->windowHandle()
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    const auto id = xcb_window_t(window->windowHandle()->winId());
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    if (!geometry)
        return std::nullopt;
    const xcb_window_t root = geometry->root;
    std::free(geometry);
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr);
    if (!place)
        return std::nullopt;
    const qreal scale = window->windowHandle()->devicePixelRatio();
    const QPoint topLeft(int(std::lround(place->dst_x / scale)), int(std::lround(place->dst_y / scale)));
    std::free(place);
    return topLeft;
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}

} // namespace

QRect FrameOnScreen(const QWidget* window)
{
    if (!window)
        return QRect();
    const QRect recorded = window->frameGeometry();
    const std::optional<QPoint> client = serverPlace(window);
    if (!client)
        return recorded;
    // the frame's margins are the window manager's own report (its frame extents)
    const QRect frame = recorded.translated(*client - window->geometry().topLeft());
    return frame;
}

bool TakePlaceFromServer(QWidget* window)
{
    const std::optional<QPoint> client = serverPlace(window);
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!client || !handle || handle->position() == *client)
        return false;
    // A request for the place the window already has: Qt records it at once,
    // and the window manager leaves the window where it is.
    handle->setPosition(*client);
    return true;
}

namespace {

// Watches every window of the program: its first expose after it shows is
// its map. Pop-ups and tips are placed by the program alone (no window
// manager frames them), so they are left out.
class MapWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose && event->type() != QEvent::Hide)
            return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !window->isTopLevel() || window->type() == Qt::Popup || window->type() == Qt::ToolTip)
            return false;
        const char* const mapped = "velmoraMapped";
        if (event->type() == QEvent::Hide || !window->isExposed()) {
            window->setProperty(mapped, false);
            return false;
        }
        if (window->property(mapped).toBool())
            return false;
        window->setProperty(mapped, true);
        if (QWidget* widget = QWidget::find(window->winId()))
            TakePlaceFromServer(widget);
        return false;
    }
};

} // namespace

void TakePlacesFromServerOnEveryMap()
{
    static MapWatcher* watcher = nullptr;
    if (watcher || !qApp)
        return;
    watcher = new MapWatcher(qApp);
    qApp->installEventFilter(watcher);
}
