// A one-line text drawn in a rectangle in a font made smaller, one pixel of
// height at a time, until the text fits; at the smallest height the text is
// cut with an ellipsis instead. The printed member card draws its dates so.
#pragma once

#include "platform/WinTypes.h"

#include <QString>

class CDC;
class QFont;
class QRect;

struct FittedText {
    int height = 0; // the cell height of the font drawn with
    bool cut = false; // ended with an ellipsis
};

// The font is one made with a positive (cell) height; the device context's
// font is given back at the end.
FittedText DrawTextFitted(CDC& dc, const QRect& rect, const QString& text, UINT format, const QFont& font,
    int smallestHeight);

// As DrawTextFitted, but a text that one line cannot hold even at the
// smallest height wraps instead, between words (inside a word only where the
// word alone is too wide), at the largest face no smaller than the legible
// size whose lines the rectangle holds; it is cut only where none does. The
// long names and e-mail addresses of a member card print so.
FittedText DrawTextFittedOrWrapped(CDC& dc, const QRect& rect, const QString& text, UINT format, const QFont& font,
    int smallestHeight);

// The text at the largest face from the font's own down to the legible size
// at which it stands in the rectangle, on one line or wrapped between words;
// as DrawTextFitted where none holds it. A field given the room of more than
// one line (a member card's address) prints so: larger in lines rather than
// smaller on one.
FittedText DrawTextWrapped(CDC& dc, const QRect& rect, const QString& text, UINT format, const QFont& font,
    int smallestHeight);
