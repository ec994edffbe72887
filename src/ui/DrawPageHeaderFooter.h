// The frame of every report page: the synagogue's title, today's date in
// both calendars, the blessing mark, the logo and the report's title at the
// top; the product caption and "page n of m" at the bottom. Leaves the body
// area in the rectangle.
#pragma once

#include <QRect>
#include <QString>

class CDC;
struct CPrintInfo;

void DrawPageHeaderFooter(CDC* dc, QRect* rect, const QString& title, bool footer, const CPrintInfo* info);
