/*
 * Finds the way through a hall by comparing the centres and extents of its objects.
 * NeighbourToward measures every object with arrowWayTo and keeps the one of lowest rank, while
 * the other two functions go by top left corners alone. Each call scans the whole list and stores
 * nothing, so the answers follow any edit of the hall at once.
 */
#include "seating/SeatMapNavigation.h"

#include <cstdint>
#include <limits>
#include <set>
#include <tuple>

namespace {

// Centres in doubled units, so that no half unit is lost.
std::int64_t centreX2(const SeatMapObject& o) { return 2 * std::int64_t(o.x) + o.width; }
std::int64_t centreY2(const SeatMapObject& o) { return 2 * std::int64_t(o.y) + o.height; }

// Strict comparisons, so objects that merely touch do not share a line: one from y 0 to 20 and one
// from 20 to 40 are not side by side.
bool sideBySide(const SeatMapObject& a, const SeatMapObject& b) { return a.y < b.bottom() && b.y < a.bottom(); }
bool aboveOneAnother(const SeatMapObject& a, const SeatMapObject& b) { return a.x < b.right() && b.x < a.right(); }

struct ArrowWay {
    std::int64_t ahead; // how far the candidate lies in the arrow's direction; not ahead when <= 0
    std::int64_t aside;
    bool inLine;
};

ArrowWay arrowWayTo(const SeatMapObject& from, const SeatMapObject& to, SeatMapStep step)
{
    const std::int64_t dx = centreX2(to) - centreX2(from);
    const std::int64_t dy = centreY2(to) - centreY2(from);
    switch (step) {
    // The sign is turned for Left and Up so that ahead is positive in the arrow's direction
    // whichever it is.
    case SeatMapStep::Left:
        return {-dx, dy < 0 ? -dy : dy, sideBySide(from, to)};
    case SeatMapStep::Right:
        return {dx, dy < 0 ? -dy : dy, sideBySide(from, to)};
    case SeatMapStep::Up:
        return {-dy, dx < 0 ? -dx : dx, aboveOneAnother(from, to)};
    case SeatMapStep::Down:
        break;
    }
    return {dy, dx < 0 ? -dx : dx, aboveOneAnother(from, to)};
}

} // namespace

SeatMapObject* NeighbourToward(const SeatMapHall& hall, const SeatMapObject& from, SeatMapStep step)
{
    SeatMapObject* best = nullptr;
    // in line first, then the nearest, then the least aside; of equals the first drawn
    std::tuple<bool, std::int64_t, std::int64_t> bestRank {true, std::numeric_limits<std::int64_t>::max(), 0};
    for (const auto& object : hall.objects) {
        const ArrowWay way = arrowWayTo(from, *object, step);
        // An object with the same centre along the arrow's axis is not ahead either, so an arrow
        // cannot swap between stacked objects.
        if (object.get() == &from || way.ahead <= 0)
            continue;
        // Out of line a step aside counts double.
        const std::tuple<bool, std::int64_t, std::int64_t> rank {
            !way.inLine, way.inLine ? way.ahead : way.ahead + 2 * way.aside, way.aside};
        // Being in line outweighs any distance. From a 20 by 20 seat at (0, 0) going right, one at
        // (100, 0) ranks (false, 200, 0) and beats one at (30, 30) with (true, 180, 60). The
        // strict comparison leaves ties to the earlier object.
        if (rank < bestRank) {
            best = object.get();
            bestRank = rank;
        }
    }
    return best;
}

SeatMapObject* FirstObjectOnTop(const SeatMapHall& hall)
{
    SeatMapObject* first = nullptr;
    for (const auto& object : hall.objects) {
        if (!first || object->y < first->y || (object->y == first->y && object->x < first->x))
            first = object.get();
    }
    return first;
}

int SeatRow(const SeatMapHall& hall, const SeatMapObject& seat)
{
    std::set<std::int32_t> heightsAbove;
    for (const auto& object : hall.objects) {
        // The set holds distinct heights, so a row counts once however many seats it has: heights
        // 0, 0 and 30 above a seat at 60 make it row 3. Even one unit of difference makes a
        // separate row.
        if (object->isSeat() && object->block == seat.block && object->y < seat.y)
            heightsAbove.insert(object->y);
    }
    return int(heightsAbove.size()) + 1;
}
