// A colour of the document's colour table.
#pragma once

#include <cstdint>

namespace RtfConversionTools {

struct RtfColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    // red + green x 256 + blue x 65536, as Windows keeps colours.
    int value() const { return red + green * 256 + blue * 65536; }

    // Equal by red, green and blue.
    friend bool operator==(const RtfColor&, const RtfColor&) = default;

    static const RtfColor Black;
    static const RtfColor White;
};

inline const RtfColor RtfColor::Black {0, 0, 0};
inline const RtfColor RtfColor::White {255, 255, 255};

} // namespace RtfConversionTools
