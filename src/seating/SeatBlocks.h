// Blocks of seats and their numbers. Seats are numbered row by row from the
// top and within a row from the left, whatever the reading direction; only
// seats of the same y form a row.
#pragma once

#include "seating/SeatMapHall.h"

// True when a sorts before b: by block, then y, then x.
bool CompareSeatPosition(const SeatMapObject& a, const SeatMapObject& b);

// Puts the selected seats into block 0-26 and gives the unnumbered seats of
// that block the numbers after its highest; numbers already given (and
// their gaps) stay. NoBlock takes the selected seats out of their block.
// Named objects never get a block.
void AssignBlock(SeatMapHall& hall, std::uint8_t block);

// Numbers every block again from 1, in position order.
void RenumberBlocks(SeatMapHall& hall);
