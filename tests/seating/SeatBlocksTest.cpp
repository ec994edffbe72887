/*
 * Checks how selected seats are given a block and a number, how blocks are renumbered, in what
 * order seats sort, and which letter stands for a block. Each hall is built from short rows of x,
 * y, block and number, and seats are then selected by their index in that list. After the call
 * under test, numbers and blocks are read back in the same list order, so an expected vector lines
 * up with the rows that built the hall, whatever order the numbering took.
 */
#include "seating/SeatBlocks.h"

#include <gtest/gtest.h>

namespace {

struct Place {
    int x;
    int y;
    int block;
    int number;
};

// A hall of seats at the places, selected as the flags say.
SeatMapHall hallOf(std::initializer_list<Place> places)
{
    SeatMapHall hall;
    for (const Place& p : places) {
        SeatMapObject seat = NewSeatMapObject(SeatMapObject::Seat, p.x, p.y);
        // 255 is what a seat without a block holds, and -1 is the number of one not yet numbered.
        seat.block = std::uint8_t(p.block);
        seat.seatNumber = std::int16_t(p.number);
        hall.append(seat);
    }
    return hall;
}

void select(SeatMapHall& hall, std::initializer_list<int> indexes)
{
    // The index must name an object already in the hall, so select comes after the last append.
    for (int i : indexes)
        hall.selection.push_back(hall.objects[i].get());
}

std::vector<int> numbers(const SeatMapHall& hall)
{
    std::vector<int> result;
    for (const auto& o : hall.objects)
        result.push_back(o->seatNumber);
    return result;
}

std::vector<int> blocks(const SeatMapHall& hall)
{
    std::vector<int> result;
    for (const auto& o : hall.objects)
        result.push_back(o->block);
    return result;
}

} // namespace

TEST(SeatBlocks, NewBlockIsNumberedRowByRowFromTheTopLeft)
{
    SeatMapHall hall = hallOf({{100, 50, 255, -1}, {40, 50, 255, -1}, {70, 20, 255, -1}});
    select(hall, {0, 1, 2});
    AssignBlock(hall, 2);
    // The seat at y 20 comes first and gets 1; in the row at y 50, x 40 gets 2 and x 100 gets 3.
    EXPECT_EQ((std::vector {3, 2, 1}), numbers(hall));
    EXPECT_EQ((std::vector {2, 2, 2}), blocks(hall));
    EXPECT_TRUE(hall.modified);
}

TEST(SeatBlocks, AddingToANumberedBlockContinuesAfterItsHighest)
{
    SeatMapHall hall = hallOf({{0, 0, 2, 1}, {30, 0, 2, 2}, {60, 0, 2, 5}, {0, -100, 255, -1}, {90, 0, 1, 4}});
    select(hall, {0, 3, 4}); // a seat of the block keeps its number; one from another block moves over
    AssignBlock(hall, 2);
    // The highest number is 5, so the seat at y -100 gets 6 and the one from block 1 gets 7; the
    // gap at 3 and 4 stays open.
    EXPECT_EQ((std::vector {1, 2, 5, 6, 7}), numbers(hall));
    EXPECT_EQ((std::vector {2, 2, 2, 2, 2}), blocks(hall));
}

TEST(SeatBlocks, BlockZeroIsNumberedToo)
{
    SeatMapHall hall = hallOf({{50, 0, 255, -1}, {0, 0, 255, -1}});
    select(hall, {0, 1});
    AssignBlock(hall, 0);
    EXPECT_EQ((std::vector {2, 1}), numbers(hall));
}

TEST(SeatBlocks, NamedObjectsNeverGetABlock)
{
    SeatMapHall hall = hallOf({{0, 0, 255, -1}});
    hall.append(NewSeatMapObject(SeatMapObject::NamedObject, 100, 100));
    select(hall, {0, 1});
    AssignBlock(hall, 3);
    EXPECT_EQ((std::vector {3, 255}), blocks(hall));
    EXPECT_EQ((std::vector {1, -1}), numbers(hall));
    // The selection still holds both objects, so the same seat now loses its block.
    AssignBlock(hall, SeatMapObject::NoBlock);
    EXPECT_EQ((std::vector {255, 255}), blocks(hall));
}

TEST(SeatBlocks, TakingASeatOutLeavesTheOthersAndTheGap)
{
    SeatMapHall hall = hallOf({{0, 0, 4, 1}, {30, 0, 4, 2}, {60, 0, 4, 3}});
    select(hall, {1});
    AssignBlock(hall, SeatMapObject::NoBlock);
    EXPECT_EQ((std::vector {4, 255, 4}), blocks(hall));
    EXPECT_EQ((std::vector {1, -1, 3}), numbers(hall));
    EXPECT_TRUE(hall.modified);
}

TEST(SeatBlocks, RenumberingClosesGapsPerBlockAndLeavesUnblockedSeats)
{
    // Block 1: 1, 2, 5 out of row order; block 3: 9; a seat without a block keeps 7.
    SeatMapHall hall = hallOf({{60, 0, 1, 1}, {0, 30, 1, 5}, {0, 0, 1, 2}, {0, 0, 255, 7}, {500, 500, 3, 9}});
    RenumberBlocks(hall);
    // Block 1 runs (0,0), (60,0), (0,30) as 1, 2, 3; the only seat of block 3 drops from 9 to 1.
    EXPECT_EQ((std::vector {2, 3, 1, 7, 1}), numbers(hall));
    EXPECT_TRUE(hall.modified);
}

TEST(SeatBlocks, PositionOrderIsBlockThenRowThenColumn)
{
    struct Case {
        Place a;
        Place b;
        bool aFirst;
    };
    // A lower block wins over place, a lower y over x. Two equal seats give false, as a sort's
    // comparison must.
    const Case cases[] = {
        {{500, 500, 1, 0}, {0, 0, 2, 0}, true},
        {{500, 10, 1, 0}, {0, 11, 1, 0}, true},
        {{10, 10, 1, 0}, {11, 10, 1, 0}, true},
        {{11, 10, 1, 0}, {10, 10, 1, 0}, false},
        {{10, 10, 1, 0}, {10, 10, 1, 0}, false},
    };
    for (const Case& c : cases) {
        const SeatMapHall hall = hallOf({c.a, c.b});
        EXPECT_EQ(c.aFirst, CompareSeatPosition(*hall.objects[0], *hall.objects[1])) << c.a.x << "," << c.a.y;
    }
}

TEST(SeatBlockLetters, LettersInUse)
{
    struct Case {
        int block;
        SeatLetterSet set;
        const char* letter;
    };
    const Case cases[] = {
        {1, SeatLetterSet::Latin, "A"},
        {26, SeatLetterSet::Latin, "Z"},
        {1, SeatLetterSet::Hebrew, "א"},
        {11, SeatLetterSet::Hebrew, "כ"},
        {22, SeatLetterSet::Hebrew, "ת"},
        {23, SeatLetterSet::Hebrew, "*"},
        {26, SeatLetterSet::Hebrew, "@"},
        {0, SeatLetterSet::Latin, ""},
        {27, SeatLetterSet::Latin, ""},
        {27, SeatLetterSet::Hebrew, ""},
        {254, SeatLetterSet::Hebrew, ""},
    };
    // Blocks 1 to 26 have a letter in each of the two sets: 2 times 26.
    EXPECT_EQ(52, SeatBlockLetters.size());
    for (const Case& c : cases)
        EXPECT_EQ(QString::fromUtf8(c.letter), SeatBlockLetter(std::uint8_t(c.block), c.set)) << c.block;
}
