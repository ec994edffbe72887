// Shrinks a page's drawing rectangle by margins in millimetres, measured with
// the resolution of the context the page is drawn for.
#pragma once

#include <QRect>

class CDC;

void ApplyPageMargins(CDC* dc, QRect& rect, float left, float top, float right, float bottom);
