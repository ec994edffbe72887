/*
 * Works out what a drag on the map or a copy beside the selection would yield, and returns it as
 * values, leaving the hall as it was. HandleAt turns a point into a handle number by way of
 * HandleRects, and ResizedByHandle or DuplicatesToward then turns a further point into new
 * objects. Sums run in 64 bits and pass through ClampToInt32 only when stored in an object, so a
 * far drag stops at the limit of the range instead of wrapping round.
 */
#include "seating/SeatMapGeometry.h"

#include <algorithm>
#include <limits>

std::int32_t ClampToInt32(std::int64_t value)
{
    return std::int32_t(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::array<HallRect, 8> HandleRects(const SeatMapObject& o)
{
    const std::int64_t x = o.x;
    const std::int64_t y = o.y;
    const std::int64_t right = o.right();
    const std::int64_t bottom = o.bottom();
    // Integer division drops the half unit: a width of 25 at x 0 puts the middle at 12.
    const std::int64_t mx = x + o.width / 2;
    const std::int64_t my = y + o.height / 2;
    // The order is the handle numbering that HandleAt and ResizedByHandle rely on. Each handle
    // starts 5 units outside the object, so a point on the object never hits its own handles. For
    // a 20 by 20 seat at (0, 0) the left handle covers x -10 to -5 and y 7 to 13.
    return {{
        {x - 10, y - 10, x - 5, y - 5},
        {x - 10, bottom + 5, x - 5, bottom + 10},
        {right + 5, y - 10, right + 10, y - 5},
        {right + 5, bottom + 5, right + 10, bottom + 10},
        {x - 10, my - 3, x - 5, my + 3},
        {mx - 3, y - 10, mx + 3, y - 5},
        {right + 5, my - 3, right + 10, my + 3},
        {mx - 3, bottom + 5, mx + 3, bottom + 10},
    }};
}

int HandleAt(const SeatMapObject& object, std::int64_t hx, std::int64_t hy)
{
    const auto rects = HandleRects(object);
    // Numbers 1 to 4 are corners, which a seat lacks, so its search starts at 5. Handle numbers
    // count from 1, array indexes from 0.
    for (int handle = object.isSeat() ? 5 : 1; handle <= 8; ++handle) {
        if (rects[handle - 1].contains(hx, hy))
            return handle;
    }
    return 0;
}

std::vector<SeatMapObject> DuplicatesToward(
    const SeatMapObject& seat, int direction, std::int64_t hx, std::int64_t hy, bool magnet)
{
    const bool across = direction == DuplicateLeft || direction == DuplicateRight;
    const std::int64_t step = across ? seat.width : seat.height;
    // A step of zero would divide by zero under the magnet and keep the loop below from ending, so
    // such seats leave here.
    if (seat.width <= 0 || seat.height <= 0 || direction < DuplicateLeft || direction > DuplicateDown)
        return {};
    std::int64_t distance = 0;
    std::int64_t dx = 0;
    std::int64_t dy = 0;
    switch (direction) {
    case DuplicateLeft:
        // The distance is measured outward from the pulled edge, so a point still inside the seat
        // gives a negative one, which is raised to 0 below and makes no copy.
        distance = seat.x - hx;
        dx = -step;
        break;
    case DuplicateUp:
        distance = seat.y - hy;
        dy = -step;
        break;
    case DuplicateRight:
        distance = hx - seat.right();
        dx = step;
        break;
    default:
        distance = hy - seat.bottom();
        dy = step;
        break;
    }
    distance = std::max<std::int64_t>(0, distance);
    // Without the magnet a begun step also makes a copy. With a width of 20 and the point 50
    // beyond the edge, the distances 50, 30 and 10 give three copies; the magnet cuts 50 to 40,
    // which gives two.
    if (magnet)
        distance -= distance % step;
    std::vector<SeatMapObject> copies;
    std::int64_t x = seat.x;
    std::int64_t y = seat.y;
    for (; distance > 0; distance -= step) {
        x += dx;
        y += dy;
        // Place, size and kind only: a copy must not take over the occupant, block or number of
        // the seat it came from.
        SeatMapObject copy = seat.blankCopy();
        copy.x = ClampToInt32(x);
        copy.y = ClampToInt32(y);
        copies.push_back(copy);
    }
    return copies;
}

SeatMapObject ResizedByHandle(const SeatMapObject& object, int handle, std::int64_t hx, std::int64_t hy, bool magnet)
{
    std::int64_t width = object.width;
    std::int64_t height = object.height;
    // The left handles measure from the right edge, the right ones from the left edge. Handles 6
    // and 8 match neither branch and keep the width.
    if (handle == 1 || handle == 2 || handle == 5)
        width = object.right() - hx;
    else if (handle == 3 || handle == 4 || handle == 7)
        width = hx - object.x;
    if (handle == 1 || handle == 3 || handle == 6)
        height = object.bottom() - hy;
    else if (handle == 2 || handle == 4 || handle == 8)
        height = hy - object.y;
    if (magnet) {
        width = TruncToGrid(width);
        height = TruncToGrid(height);
    }
    // This follows the grid step because truncation can give 0, and a drag past the opposite edge
    // gives a negative size.
    width = std::max<std::int64_t>(width, 10);
    height = std::max<std::int64_t>(height, 10);

    SeatMapObject resized = object;
    resized.width = ClampToInt32(width);
    resized.height = ClampToInt32(height);
    // The position is derived from the final size, after grid and minimum, so that the opposite
    // edge holds. With x 100, width 60 and the left handle pulled to 87, the width is 73, the
    // magnet makes it 70, and x becomes 90: the right edge stays at 160.
    if (handle == 1 || handle == 3 || handle == 6)
        resized.y = ClampToInt32(std::int64_t(object.y) + object.height - resized.height);
    if (handle == 1 || handle == 2 || handle == 5)
        resized.x = ClampToInt32(std::int64_t(object.x) + object.width - resized.width);
    return resized;
}

namespace {

bool between(std::int64_t value, std::int64_t first, std::int64_t last) { return first <= value && value <= last; }

// Whether some object of the hall has a corner edge inside the place.
bool placeTaken(const SeatMapHall& hall, std::int64_t cx, std::int64_t cy, std::int64_t w, std::int64_t h)
{
    return std::any_of(hall.objects.begin(), hall.objects.end(), [&](const auto& o) {
        // The last unit inside an object is right() - 1, so neighbours may touch: an object at x 0
        // with width 20 ends at 19 and leaves a place starting at 20 free.
        const bool column = between(o->x, cx, cx + w - 1) || between(o->right() - 1, cx, cx + w - 1);
        const bool row = between(o->y, cy, cy + h - 1) || between(o->bottom() - 1, cy, cy + h - 1);
        return column && row;
    });
}

} // namespace

std::optional<std::pair<std::int64_t, std::int64_t>> ShiftToFreePlaceBeside(const SeatMapHall& hall)
{
    if (hall.selection.empty())
        return std::nullopt;
    std::int64_t minX = std::numeric_limits<std::int64_t>::max();
    std::int64_t minY = minX;
    std::int64_t maxX = std::numeric_limits<std::int64_t>::min();
    std::int64_t maxY = maxX;
    std::int64_t widest = maxX;
    std::int64_t tallest = maxX;
    for (const SeatMapObject* o : hall.selection) {
        minX = std::min<std::int64_t>(minX, o->x);
        minY = std::min<std::int64_t>(minY, o->y);
        // The maxima are of left and top edges, not right and bottom ones. Adding the widest and
        // tallest object afterwards gives a box that holds the whole selection, though it may be
        // larger than needed.
        maxX = std::max<std::int64_t>(maxX, o->x);
        maxY = std::max<std::int64_t>(maxY, o->y);
        widest = std::max<std::int64_t>(widest, o->width);
        tallest = std::max<std::int64_t>(tallest, o->height);
    }
    const std::int64_t w = maxX - minX + widest;
    const std::int64_t h = maxY - minY + tallest;

    using Place = std::pair<std::int64_t, std::int64_t>;
    const Place below {minX, minY + h}, above {minX, minY - h}, after {minX + w, minY}, before {minX - w, minY};
    std::array<Place, 8> places;
    // A wide selection is tried below and above first, a tall one to the sides, so the copy tends
    // to continue the shorter dimension. The four diagonal places come last.
    if (w > h)
        places = {below, above, after, before};
    else if (w < h)
        places = {after, before, below, above};
    else
        places = {after, below, before, above};
    places[4] = {minX + w, minY + h};
    places[5] = {minX + w, minY - h};
    places[6] = {minX - w, minY - h};
    places[7] = {minX - w, minY + h};
    for (const Place& place : places) {
        // The result is a shift, not a position, so adding it to each selected object keeps their
        // arrangement. A single 20 by 20 seat at (0, 0) with free space to its right gives (20,
        // 0).
        if (!placeTaken(hall, place.first, place.second, w, h))
            return Place {place.first - minX, place.second - minY};
    }
    return std::nullopt;
}
