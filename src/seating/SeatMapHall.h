// A hall in memory: its objects in drawing order (later ones are drawn over
// earlier ones and win hit tests), the selection, the modified flag and the
// block letters in use. The canvas edits it; the printouts read it.
#pragma once

#include "seating/SeatBlockLetters.h"
#include "seating/SeatMapObject.h"

#include <memory>
#include <vector>

class SeatMapHall {
public:
    // Objects live behind pointers so that the selection can refer to them.
    std::vector<std::unique_ptr<SeatMapObject>> objects;
    // Each selected object at most once, in the order of selecting.
    std::vector<SeatMapObject*> selection;
    bool modified = false;
    SeatLetterSet letters = SeatLetterSet::Latin;

    void clear();
    SeatMapObject* append(const SeatMapObject& object);
    // Whether an object of the same place and size exists already.
    bool hasObjectAt(const SeatMapObject& place) const;
    // The last object in list order that contains the point, edges included.
    SeatMapObject* hitTest(std::int64_t hx, std::int64_t hy) const;

    bool isSelected(const SeatMapObject* object) const;
    void deselect(const SeatMapObject* object);
    void removeSelected();
    // The selected object that snaps to the grid when the selection moves:
    // the first selected, replaced in turn by any selected object that lies
    // both left of it and above it.
    SeatMapObject* anchor() const;
};
