/*
 * Turns a resolution entry into a size and works out rectangles for new text items and for a
 * window beside an item. The parsing reads two runs of digits with digitRun. PlaceBesideItem gets
 * a candidate for each axis from besideOnAxis and then tests the combinations against the screen,
 * the item and the strip to keep clear. Nothing here keeps state apart from the constant list.
 */
#include "display/DesignResolutions.h"

#include <algorithm>

const QStringList& DesignResolutionList()
{
    static const QStringList entries = {QStringLiteral("800x600 (4:3)"), QStringLiteral("1024x768 (4:3)"),
        QStringLiteral("1152x864 (4:3)"), QStringLiteral("1280x720 (16:9)"), QStringLiteral("1280x768 (5:3)"),
        QStringLiteral("1280x800 (16:10)"), QStringLiteral("1280x854 (~3:2)"), QStringLiteral("1280x960 (4:3)"),
        QStringLiteral("1280x1080 (~5:4)"), QStringLiteral("1280x1024 (5:4)"), QStringLiteral("1366x768 (~16:9)"),
        QStringLiteral("1440x900 (16:10)"), QStringLiteral("1440x960 (3:2)"), QStringLiteral("1440x1080 (4:3)"),
        QStringLiteral("1600x900 (16:9)"), QStringLiteral("1600x1024 (16:10)"), QStringLiteral("1600x1200 (4:3)"),
        QStringLiteral("1680x1050 (16:10)"), QStringLiteral("1920x1200 (16:10)"), QStringLiteral("1920x1080 (16:9)"),
        QStringLiteral("2560x1600 (16:10)"), QStringLiteral("3840x2400 (16:10)")};
    return entries;
}

namespace {

// The run of ASCII digits starting at `at`, or -1 when there is none; `at`
// moves past it.
int digitRun(const QString& text, int& at)
{
    const int start = at;
    qint64 value = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
        // The cap keeps a long run of digits within int.
        value = std::min<qint64>(value * 10 + (text[at].unicode() - u'0'), 1 << 24);
        ++at;
    }
    return at == start ? -1 : int(value);
}

} // namespace

QSize ParseDesignResolution(const QString& entry)
{
    int at = 0;
    const int width = digitRun(entry, at);
    // In "800x600 (4:3)" this skips the "x"; the ratio after the second number is never read.
    while (at < entry.size() && !(entry[at] >= u'0' && entry[at] <= u'9'))
        ++at;
    const int height = digitRun(entry, at);
    if (width <= 0 || height <= 0)
        return QSize();
    return QSize(width, height);
}

QRect NewTextItemRect(const QRect& visible)
{
    const int w = std::min(visible.width(), 200);
    const int h = std::min(visible.height(), 200);
    // A visible part of 800x600 at the origin gives 200x200 at (300, 200). A part narrower than
    // 200 is filled across its whole width.
    return QRect(visible.left() + visible.width() / 2 - w / 2, visible.top() + visible.height() / 2 - h / 2, w, h);
}

namespace {

// One axis: the window's start given its length, the item's start and end
// (end exclusive) and the screen's start and end (exclusive).
int besideOnAxis(int length, int itemStart, int itemEnd, int screenStart, int screenEnd)
{
    // An item from 100 to 300 on a screen from 0 to 1920 has more room after it, so a window 400
    // long starts at 301. Equal room puts the window before the item. The limit at the screen's
    // edge can push it back over the item, which the caller checks.
    if (itemStart - screenStart < screenEnd - itemEnd)
        return std::min(itemEnd + 1, screenEnd - 1 - length);
    return std::max(itemStart - 1 - length, screenStart);
}

} // namespace

std::optional<QPoint> PlaceBesideItem(
    const QRect& window, const QRect& item, const QRect& screen, const QRect& keepClear)
{
    const int x = besideOnAxis(window.width(), item.left(), item.left() + item.width(), screen.left(),
        screen.left() + screen.width());
    const int y = besideOnAxis(window.height(), item.top(), item.top() + item.height(), screen.top(),
        screen.top() + screen.height());
    const auto onScreen = [&](int at, int length, int start, int size) {
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow, when the window is longer than the screen.
        return std::clamp(at, start, std::max(start, start + size - length));
    };
    const int keptX = onScreen(window.left(), window.width(), screen.left(), screen.width());
    const int keptY = onScreen(window.top(), window.height(), screen.top(), screen.height());
    // Moves along one axis come first, across and then down, so the window leaves its place as
    // little as needed; the diagonal move is the last resort.
    for (const QPoint at : {QPoint(x, keptY), QPoint(keptX, y), QPoint(x, y)}) {
        const QRect placed(at, window.size());
        if (screen.contains(placed) && !placed.intersects(item) && !placed.intersects(keepClear))
            return at;
    }
    return std::nullopt;
}
