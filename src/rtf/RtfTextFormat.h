// The format of a run of text. Formats are values: every change gives a new
// value, and the document keeps each distinct value once (interning), so that
// two runs in the same format share one object.
#pragma once

#include "rtf/RtfColor.h"
#include "rtf/RtfEnums.h"
#include "rtf/RtfFont.h"

#include <cstddef>

namespace RtfConversionTools {

class RtfTextFormat {
public:
    // Raises RtfException when no font is given.
    RtfTextFormat(const RtfFont* font, RtfTextDirection direction);

    const RtfFont* font; // borrowed from the document's fonts
    int fontSize = 24; // half points
    int verticalOffset = 0; // positive up, negative down
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeThrough = false;
    bool hidden = false;
    RtfColor backgroundColor = RtfColor::White;
    RtfColor foregroundColor = RtfColor::Black;
    RtfTextAlignment alignment = RtfTextAlignment::Left;
    RtfTextDirection direction;

    bool IsNormal() const;
    // This format when it is normal; otherwise the font and alignment kept and
    // every other field at its first value, left to right.
    RtfTextFormat DeriveNormal() const;

    bool IsEqual(const RtfTextFormat& other) const;
    friend bool operator==(const RtfTextFormat& a, const RtfTextFormat& b) { return a.IsEqual(b); }
    std::size_t Hash() const;
};

} // namespace RtfConversionTools
