// Names printed whole in a box: a seat on the map or a place card. They
// take the largest face, from the context's own down to the legible size,
// at which they stand inside the box with their words whole, wrapping
// between words, each name on a line of its own; at that size a name too
// long for the box runs below it rather than being cut. A line with Hebrew
// letters reads right to left.
#pragma once

#include <QRect>
#include <QString>

class CDC;

// centred: the lines stand in the middle of the box, else from its top.
void DrawNamesWhole(CDC& dc, const QString& text, const QRect& box, bool centred);
