// The geometry of editing a hall that needs no window: the grid, the eight
// handles of a selected object, the copies pulled out of a seat's edge
// handle, and the free place beside the selection for its copy.
#pragma once

#include "seating/SeatMapHall.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The magnet's grid: toward zero to a multiple of 10.
constexpr std::int64_t TruncToGrid(std::int64_t value) { return value / 10 * 10; }

// A value brought into the range of a stored coordinate.
std::int32_t ClampToInt32(std::int64_t value);

// A rectangle in hall units by its edges, all of them inside it.
struct HallRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    bool contains(std::int64_t hx, std::int64_t hy) const
    {
        return left <= hx && hx <= right && top <= hy && hy <= bottom;
    }
};

// Handles 1-8 at indexes 0-7: the corners top-left, bottom-left, top-right,
// bottom-right, then the sides left, top, right, bottom. A seat has only the
// sides (they pull copies out of it); a named object all eight (they resize it).
std::array<HallRect, 8> HandleRects(const SeatMapObject& object);

// The handle (1-8) of the object at the point, looking only at the handles
// that its kind has; 0 for none.
int HandleAt(const SeatMapObject& object, std::int64_t hx, std::int64_t hy);

enum DuplicateDirection {
    DuplicateNone = 0,
    DuplicateLeft = 1,
    DuplicateUp = 2,
    DuplicateRight = 3,
    DuplicateDown = 4
};

// The places of the copies that a drag from the seat's edge handle to the
// point makes: one step of the seat's width or height at a time, as far as
// the point reaches (with the magnet only whole steps). None for a seat
// without a size.
std::vector<SeatMapObject> DuplicatesToward(
    const SeatMapObject& seat, int direction, std::int64_t hx, std::int64_t hy, bool magnet);

// The size of an object whose resize handle is dragged to the point, and its
// new top-left corner so that the opposite edges stay.
SeatMapObject ResizedByHandle(const SeatMapObject& object, int handle, std::int64_t hx, std::int64_t hy, bool magnet);

// How far a copy of the selection must move to stand beside it: the first
// of eight places around the selection where no object of the hall has an
// edge, or nothing when all are taken (or nothing is selected).
std::optional<std::pair<std::int64_t, std::int64_t>> ShiftToFreePlaceBeside(const SeatMapHall& hall);
