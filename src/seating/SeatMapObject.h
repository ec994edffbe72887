// One rectangle of a hall: a seat, or a named object that the user draws to
// find their way about the map (a door, the ark, a window). Coordinates are
// hall units: one pixel of the canvas at zoom 1, negative values allowed.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

struct SeatMapObject {
    enum Kind : std::uint8_t { NamedObject = 0, Seat = 1 };
    static constexpr std::uint8_t NoBlock = 255;
    static constexpr std::int32_t NoMember = -1;
    static constexpr std::int16_t NoNumber = -1;

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t kind = Seat;
    std::int32_t memberId = NoMember;
    // A named object's caption, or a seat's free last name.
    std::optional<QString> name;
    // A seat's free first name.
    std::optional<QString> firstName;
    std::uint8_t block = NoBlock;
    std::int16_t seatNumber = NoNumber;

    bool isSeat() const { return kind == Seat; }
    bool hasText() const { return name || firstName; }
    // Right and bottom edges, wide enough for any stored values.
    std::int64_t right() const { return std::int64_t(x) + width; }
    std::int64_t bottom() const { return std::int64_t(y) + height; }

    // Edges included, as a click on a seat's outline still hits it.
    bool contains(std::int64_t hx, std::int64_t hy) const
    {
        return x <= hx && hx <= right() && y <= hy && hy <= bottom();
    }
    bool samePlaceAs(const SeatMapObject& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }

    // A new object: this one's place, size and kind, nothing else.
    SeatMapObject blankCopy() const;
    // A full copy in which empty texts are absent.
    SeatMapObject copy() const;

    friend bool operator==(const SeatMapObject&, const SeatMapObject&) = default;
};

// A new object of the kind at the place: 20 by 20 for a seat, 60 by 60 for a named object.
SeatMapObject NewSeatMapObject(std::uint8_t kind, std::int32_t x, std::int32_t y);
