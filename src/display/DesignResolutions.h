// The design resolutions the designer offers, and where a display item or
// the properties dialog goes on the design surface and on the screen.
#pragma once

#include <QRect>
#include <QSize>
#include <QStringList>

// The entries of the resolution list, in their order ("800x600 (4:3)" first).
const QStringList& DesignResolutionList();

// The width is the number before the first non-digit, the height the next
// run of digits; an invalid size when either is missing.
QSize ParseDesignResolution(const QString& entry);

// A new text item: at most 200 x 200, centred in the visible part of the surface.
QRect NewTextItemRect(const QRect& visible);

// Where a window of the size goes so that it does not cover the item, both
// given in screen coordinates: on the side of the item with more room, one
// pixel off it, kept on the screen.
QPoint PlaceBesideItem(const QRect& window, const QRect& item, const QSize& screen);
