/*
 * Assigns seats to blocks and numbers them by position. Both numbering functions gather pointers
 * to the hall's own objects, sort them with the shared comparison and write the numbers straight
 * into the objects; the order of the hall itself stays as it is. They also mark the hall as
 * modified, even when no number changes.
 */
#include "seating/SeatBlocks.h"

#include <algorithm>

namespace {

// Stable, so objects with equal block, y and x keep the order in which they were gathered.
void sortByPosition(std::vector<SeatMapObject*>& objects)
{
    std::stable_sort(objects.begin(), objects.end(),
        [](const SeatMapObject* a, const SeatMapObject* b) { return CompareSeatPosition(*a, *b); });
}

void takeOutOfBlocks(SeatMapHall& hall)
{
    for (SeatMapObject* object : hall.selection) {
        if (object->isSeat()) {
            object->block = SeatMapObject::NoBlock;
            object->seatNumber = SeatMapObject::NoNumber;
        }
    }
}

} // namespace

bool CompareSeatPosition(const SeatMapObject& a, const SeatMapObject& b)
{
    if (a.block != b.block)
        return a.block < b.block;
    if (a.y != b.y)
        return a.y < b.y;
    return a.x < b.x;
}

void AssignBlock(SeatMapHall& hall, std::uint8_t block)
{
    hall.modified = true;
    if (block == SeatMapObject::NoBlock) {
        takeOutOfBlocks(hall);
        return;
    }
    std::vector<SeatMapObject*> members;
    for (const auto& object : hall.objects) {
        if (object->block == block)
            members.push_back(object.get());
    }
    // Seats already in the block were gathered above and are skipped here, which keeps their
    // numbers and avoids listing them twice. Newcomers lose the number from their former block.
    for (SeatMapObject* object : hall.selection) {
        if (object->isSeat() && object->block != block) {
            object->block = block;
            object->seatNumber = SeatMapObject::NoNumber;
            members.push_back(object);
        }
    }
    sortByPosition(members);
    int highest = 0;
    for (const SeatMapObject* object : members)
        highest = std::max<int>(highest, object->seatNumber);
    // With 1, 2 and 5 taken, two new seats get 6 and 7 in position order, even if they stand
    // before seat 1.
    for (SeatMapObject* object : members) {
        if (object->seatNumber == SeatMapObject::NoNumber)
            object->seatNumber = std::int16_t(++highest);
    }
}

void RenumberBlocks(SeatMapHall& hall)
{
    std::vector<SeatMapObject*> all;
    all.reserve(hall.objects.size());
    for (const auto& object : hall.objects)
        all.push_back(object.get());
    sortByPosition(all);
    int counter = 0;
    // No block has the value -1, so the first numbered seat starts at 1.
    int previousBlock = -1;
    for (SeatMapObject* object : all) {
        if (object->block == SeatMapObject::NoBlock)
            continue;
        counter = object->block == previousBlock ? counter + 1 : 1;
        previousBlock = object->block;
        object->seatNumber = std::int16_t(counter);
    }
    hall.modified = true;
}
