/*
 * Keeps the hall's object list and its selection in step. The list owns the objects and the
 * selection holds bare pointers to them, so whatever frees an object must drop its pointer as
 * well, as clear and removeSelected do. Adding and removing here leave the modified flag to the
 * caller.
 */
#include "seating/SeatMapHall.h"

#include <algorithm>
#include <unordered_set>

void SeatMapHall::clear()
{
    selection.clear();
    objects.clear();
    modified = false;
}

SeatMapObject* SeatMapHall::append(const SeatMapObject& object)
{
    // The object has its own allocation, so the returned pointer stays valid when the vector
    // grows.
    objects.push_back(std::make_unique<SeatMapObject>(object.copy()));
    return objects.back().get();
}

bool SeatMapHall::hasObjectAt(const SeatMapObject& place) const
{
    return std::any_of(objects.begin(), objects.end(), [&](const auto& o) { return o->samePlaceAs(place); });
}

SeatMapObject* SeatMapHall::hitTest(std::int64_t hx, std::int64_t hy) const
{
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if ((*it)->contains(hx, hy))
            return it->get();
    }
    return nullptr;
}

bool SeatMapHall::isSelected(const SeatMapObject* object) const
{
    return std::find(selection.begin(), selection.end(), object) != selection.end();
}

void SeatMapHall::deselect(const SeatMapObject* object) { std::erase(selection, object); }

void SeatMapHall::removeSelected()
{
    // A set makes each lookup quick when many objects are selected. The selection's pointers
    // dangle after the erase and are only dropped, not followed.
    const std::unordered_set<const SeatMapObject*> doomed(selection.begin(), selection.end());
    std::erase_if(objects, [&](const auto& o) { return doomed.contains(o.get()); });
    selection.clear();
}

SeatMapObject* SeatMapHall::anchor() const
{
    SeatMapObject* anchor = selection.empty() ? nullptr : selection.front();
    for (SeatMapObject* object : selection) {
        // Both comparisons are strict: after (10, 10), an object at (0, 20) changes nothing, while
        // one at (5, 5) takes over.
        if (object->x < anchor->x && object->y < anchor->y)
            anchor = object;
    }
    return anchor;
}
