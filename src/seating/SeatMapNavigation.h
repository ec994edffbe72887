// Walking a hall by keys: from one object to its nearest neighbour in the
// direction of an arrow, where the walk starts, and the row a seat stands
// in, as a screen reader tells it.
#pragma once

#include "seating/SeatMapHall.h"

enum class SeatMapStep { Left, Right, Up, Down };

// The object an arrow leads to from `from`: among those whose centre lies
// that way, the nearest one beside it (on its line for Left and Right, in
// its column for Up and Down), else the nearest one at all, a step aside
// counting double. Null at the edge of the hall.
SeatMapObject* NeighbourToward(const SeatMapHall& hall, const SeatMapObject& from, SeatMapStep step);

// Where the walk starts: the top object, the leftmost of several. Null in an empty hall.
SeatMapObject* FirstObjectOnTop(const SeatMapHall& hall);

// The seat's row, counted from 1 at the top among the seats of its block
// (or among the seats without a block), as its numbers run: seats at the
// same height make one row.
int SeatRow(const SeatMapHall& hall, const SeatMapObject& seat);
