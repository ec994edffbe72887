// Walking a hall by the arrows, and the rows a reader is told, on small halls
// drawn as offices draw them: rows of 20-unit seats 10 apart, rows 30 apart.
#include "seating/SeatMapNavigation.h"

#include <gtest/gtest.h>

namespace {

// Seats by their place; `at` finds one again.
struct Hall {
    SeatMapHall hall;

    SeatMapObject* seat(int x, int y, std::uint8_t block = SeatMapObject::NoBlock)
    {
        SeatMapObject* s = hall.append(NewSeatMapObject(SeatMapObject::Seat, x, y));
        s->block = block;
        return s;
    }
    std::string where(const SeatMapObject* o) const
    {
        return o ? std::to_string(o->x) + "," + std::to_string(o->y) : "none";
    }
};

TEST(SeatMapNavigation, ArrowsGoToTheNearestSeatOnTheLineOrInTheColumn)
{
    Hall h;
    // Row 1: four seats; row 2: three seats set off by half a seat, and a
    // seat further down at the far right.
    for (int x : {0, 30, 60, 90})
        h.seat(x, 0);
    for (int x : {15, 45, 75})
        h.seat(x, 30);
    h.seat(200, 90);
    struct Case {
        QPoint from;
        SeatMapStep step;
        const char* expected;
    };
    const Case cases[] = {
        {{30, 0}, SeatMapStep::Right, "60,0"},
        {{30, 0}, SeatMapStep::Left, "0,0"},
        {{0, 0}, SeatMapStep::Left, "none"}, // the edge of the hall
        {{30, 0}, SeatMapStep::Down, "15,30"}, // two below overlap it, as near: the first drawn
        {{45, 30}, SeatMapStep::Up, "30,0"},
        {{75, 30}, SeatMapStep::Right, "90,0"}, // nothing on its line: the nearest that way
        {{90, 0}, SeatMapStep::Right, "200,90"},
        {{200, 90}, SeatMapStep::Left, "75,30"}, // nothing on its line either
        {{0, 0}, SeatMapStep::Up, "none"},
    };
    for (const Case& c : cases) {
        const SeatMapObject* from = h.hall.hitTest(c.from.x() + 1, c.from.y() + 1);
        ASSERT_NE(from, nullptr);
        EXPECT_EQ(h.where(NeighbourToward(h.hall, *from, c.step)), c.expected)
            << "from " << h.where(from) << " step " << int(c.step);
    }
}

TEST(SeatMapNavigation, EverySeatOfARowIsReachedAndTheWalkStartsAtTheTopLeft)
{
    Hall h;
    EXPECT_EQ(FirstObjectOnTop(h.hall), nullptr);
    h.seat(60, 40);
    h.seat(30, 10);
    h.seat(0, 10);
    h.seat(90, 10);
    const SeatMapObject* at = FirstObjectOnTop(h.hall);
    std::string walked;
    for (; at; at = NeighbourToward(h.hall, *at, SeatMapStep::Right))
        walked += h.where(at) + " ";
    EXPECT_EQ(walked, "0,10 30,10 90,10 ") << "the row, then the edge";
}

TEST(SeatMapNavigation, RowsAreCountedFromTheTopWithinTheSeatsBlock)
{
    Hall h;
    SeatMapObject* a1 = h.seat(0, 100, 1);
    SeatMapObject* a2 = h.seat(30, 100, 1);
    SeatMapObject* a3 = h.seat(0, 130, 1);
    SeatMapObject* b1 = h.seat(200, 130, 2); // block B starts lower, at its own first row
    SeatMapObject* loose = h.seat(400, 160);
    SeatMapObject* ark = h.hall.append(NewSeatMapObject(SeatMapObject::NamedObject, 0, 0));
    ark->block = 1; // only a damaged hall has one: it makes no row
    EXPECT_EQ(SeatRow(h.hall, *a1), 1);
    EXPECT_EQ(SeatRow(h.hall, *a2), 1);
    EXPECT_EQ(SeatRow(h.hall, *a3), 2);
    EXPECT_EQ(SeatRow(h.hall, *b1), 1);
    EXPECT_EQ(SeatRow(h.hall, *loose), 1);
}

} // namespace
