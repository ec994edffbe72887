// The frame of every report page: the synagogue's title, today's date in
// both calendars, the blessing mark, the logo and the report's title at the
// top; the product caption and "page n of m" at the bottom. Leaves the body
// area in the rectangle. The titles wrap in the room the corners leave them;
// their lines past the first take room from the body.
#pragma once

#include <QRect>
#include <QString>

class CDC;
struct CPrintInfo;

void DrawPageHeaderFooter(CDC* dc, QRect* rect, const QString& title, bool footer, const CPrintInfo* info);
// The body area the frame leaves on the page for that title, measured
// without drawing: for a page handler that must know beforehand how much its
// pages hold.
QRect PageFrameBody(CDC* dc, const QRect& page, const QString& title, bool footer);
