// A text printed whole in a box of a printed page: a seat on the map, a place
// card, a line of a greeting card, a cell of a fixed row. The text takes the
// largest face, from the context's own down to the legible size, at which it
// stands inside the box on its own lines, or wrapped between whole words
// where that lets it print much larger. At the legible size the lines the box
// cannot hold are left out and the last one it holds ends in an ellipsis, so
// that a text never runs over its neighbours and shows where it was cut. A
// line reads in the direction of its first letter, as a paragraph of it
// would: "Mazal tov to <a Hebrew name> (40)" left to right.
#pragma once

#include "platform/WinTypes.h"

#include <QString>

class CDC;
class QRect;

// format: DT_LEFT, DT_CENTER or DT_RIGHT, and DT_TOP or DT_VCENTER. The
// context's font is given back.
void DrawTextInBox(CDC& dc, const QString& text, const QRect& box, UINT format);

// Whether the text stands whole in the box, on its own lines or wrapped,
// at some size from the context's font down to the legible one: where not,
// DrawTextInBox leaves lines out.
bool TextFitsInBox(CDC& dc, const QString& text, const QRect& box);
