#include "platform/widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QMargins>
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

QRect LogicalFromNative(const QRect& native, const QList<ScaledScreen>& screens)
{
    const auto spans = [](const ScaledScreen& screen) {
        // Qt rounds a screen's size up to whole pixels of its own: the
        // server's pixels beyond the true size belong to the next screen.
        const auto native = [&screen](int length) { return int(length * screen.pixelRatio); };
        return QRect(screen.geometry.topLeft(), QSize(native(screen.geometry.width()), native(screen.geometry.height())));
    };
    const auto holder = std::find_if(screens.begin(), screens.end(),
        [&](const ScaledScreen& screen) { return spans(screen).contains(native.topLeft()); });
    const ScaledScreen screen = holder != screens.end() ? *holder
        : screens.isEmpty()                             ? ScaledScreen()
                                                        : screens.first();
    const QPoint origin = screen.geometry.topLeft();
    const qreal ratio = screen.pixelRatio > 0 ? screen.pixelRatio : 1;
    const auto logical = [ratio](int length) { return int(std::lround(length / ratio)); };
    const QPoint beyond = native.topLeft() - origin;
    return QRect(origin + QPoint(logical(beyond.x()), logical(beyond.y())),
        QSize(logical(native.width()), logical(native.height())));
}

namespace {

QList<ScaledScreen> scaledScreens()
{
    QList<ScaledScreen> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append({screen->geometry(), screen->devicePixelRatio()});
    return screens;
}

#if QT_CONFIG(xcb)
xcb_connection_t* xConnection(const QWidget* window)
{
    if (!window || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created) || !window->windowHandle()
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
#endif

// The window's client area as the X server has it, in Qt's (device
// independent) pixels, mapped as Qt maps the screen it stands on; nothing off
// X11 or before the window exists there.
std::optional<QRect> serverClient(const QWidget* window)
{
#if QT_CONFIG(xcb)
    xcb_connection_t* connection = xConnection(window);
    if (!connection)
        return std::nullopt;
    const auto id = xcb_window_t(window->windowHandle()->winId());
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    if (!geometry)
        return std::nullopt;
    const xcb_window_t root = geometry->root;
    const QSize size(geometry->width, geometry->height);
    std::free(geometry);
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr);
    if (!place)
        return std::nullopt;
    const QRect native(QPoint(place->dst_x, place->dst_y), size);
    std::free(place);
    return LogicalFromNative(native, scaledScreens());
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}

// The margins the window manager says its frame adds around the window
// (_NET_FRAME_EXTENTS); none where it says nothing. Qt's own record of them
// can be taken, like its record of the place, from a frame not yet built.
QMargins serverFrameMargins(const QWidget* window)
{
#if QT_CONFIG(xcb)
    xcb_connection_t* connection = xConnection(window);
    if (!connection)
        return QMargins();
    static const char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* atom
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    if (!atom)
        return QMargins();
    const xcb_atom_t extents = atom->atom;
    std::free(atom);
    if (extents == XCB_ATOM_NONE)
        return QMargins();
    const auto id = xcb_window_t(window->windowHandle()->winId());
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    QMargins margins;
    if (property && property->format == 32 && xcb_get_property_value_length(property) == 16) {
        const auto* v = static_cast<const quint32*>(xcb_get_property_value(property));
        const qreal scale = window->windowHandle()->devicePixelRatio();
        const auto px = [scale](quint32 value) { return int(std::lround(value / scale)); };
        margins = QMargins(px(v[0]), px(v[2]), px(v[1]), px(v[3])); // left, right, top, bottom on the wire
    }
    std::free(property);
    return margins;
#else
    Q_UNUSED(window);
    return QMargins();
#endif
}

} // namespace

QRect FrameOnScreen(const QWidget* window)
{
    if (!window)
        return QRect();
    const std::optional<QRect> client = serverClient(window);
    if (!client)
        return window->frameGeometry();
    return client->marginsAdded(serverFrameMargins(window));
}

void MoveFrameTo(QWidget* window, QPoint topLeft)
{
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle || !serverClient(window)) {
        if (window)
            window->move(topLeft);
        return;
    }
    const QMargins margins = serverFrameMargins(window);
    handle->setPosition(topLeft + QPoint(margins.left(), margins.top()));
}

bool TakePlaceFromServer(QWidget* window)
{
    const std::optional<QRect> client = serverClient(window);
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!client || !handle || handle->position() == client->topLeft())
        return false;
    // A request for the place the window already has: Qt records it at once,
    // and the window manager leaves the window where it is.
    handle->setPosition(client->topLeft());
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
