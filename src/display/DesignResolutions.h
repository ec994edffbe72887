// The design resolutions the designer offers, and where a display item or
// the properties dialog goes on the design surface and on the screen.
#pragma once

#include <QRect>
#include <QSize>
#include <QStringList>

#include <optional>

// The entries of the resolution list, in their order ("800x600 (4:3)" first).
const QStringList& DesignResolutionList();

// The width is the number before the first non-digit, the height the next
// run of digits; an invalid size when either is missing.
QSize ParseDesignResolution(const QString& entry);

// A new text item: at most 200 x 200, centred in the visible part of the surface.
QRect NewTextItemRect(const QRect& visible);

// Where a window now at `window` goes so that it covers neither the item nor
// the strip to keep clear (the designer's title), all in screen coordinates:
// moved beside the item on one axis, on the side with more room and one
// pixel off it, else on both; always whole on the screen's rectangle. None
// when no such place exists.
std::optional<QPoint> PlaceBesideItem(
    const QRect& window, const QRect& item, const QRect& screen, const QRect& keepClear = QRect());
