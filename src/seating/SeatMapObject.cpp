/*
 * Makes new objects and copies of existing ones.
 */
#include "seating/SeatMapObject.h"

namespace {

std::optional<QString> presentOnly(const std::optional<QString>& text)
{
    if (text && !text->isEmpty())
        return text;
    return std::nullopt;
}

} // namespace

SeatMapObject SeatMapObject::blankCopy() const
{
    // Starting from a fresh object leaves member, texts, block and number at their defaults.
    SeatMapObject copy;
    copy.x = x;
    copy.y = y;
    copy.width = width;
    copy.height = height;
    copy.kind = kind;
    return copy;
}

SeatMapObject SeatMapObject::copy() const
{
    SeatMapObject copy = *this;
    // hasText() asks only whether a text is present, so an empty one has to become absent or the
    // copy would count as named.
    copy.name = presentOnly(name);
    copy.firstName = presentOnly(firstName);
    return copy;
}

SeatMapObject NewSeatMapObject(std::uint8_t kind, std::int32_t x, std::int32_t y)
{
    SeatMapObject object;
    object.kind = kind;
    object.x = x;
    object.y = y;
    object.width = object.height = kind == SeatMapObject::Seat ? 20 : 60;
    return object;
}
