// The records of the seat map printouts on a real database file: which seats
// each printout takes, the names it shows, its order and its pages.
#include "AppFixture.h"

#include "core/AutoOpenDatabase.h"
#include "seating/SeatMapHall.h"
#include "seating/SeatPrintRecords.h"

#include <limits>

namespace {

// A member of -1 binds the seat to nobody. The block defaults to 0, which is a block like the
// others and not the lack of one.
SeatMapObject seat(int x, int y, int member, std::uint8_t block = 0, int number = 1)
{
    SeatMapObject object = NewSeatMapObject(SeatMapObject::Seat, x, y);
    object.memberId = member;
    object.block = block;
    object.seatNumber = std::int16_t(number);
    return object;
}

// Works on its own copy and returns it, so it can wrap a seat inside an append; a null name leaves
// that field alone.
SeatMapObject named(SeatMapObject object, const char* last, const char* first)
{
    if (last)
        object.name = QString::fromUtf8(last);
    if (first)
        object.firstName = QString::fromUtf8(first);
    return object;
}

// One line for each record, its two texts and its number: "Levi|Sara|4", or "||1" for a seat
// without a name.
QStringList texts(const std::vector<SeatPrintRecord>& records)
{
    QStringList list;
    for (const SeatPrintRecord& record : records)
        list << QStringLiteral("%1|%2|%3").arg(record.text1, record.text2).arg(record.seatNumber);
    return list;
}

// Holds one hall with a seat for each way of being taken, empty or left out. The cases find
// objects by their index in it, so a new object belongs at the end of the list.
class SeatPrintRecordsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        execute("INSERT INTO members (id, fname, lname, deleted) VALUES (17, 'Sara', 'Levi', 0)");
        execute("INSERT INTO members (id, fname, lname, deleted) VALUES (18, 'Dan', 'Cohen', 0)");
        // The hall of the cases below, in list order.
        hall.append(seat(0, 0, 17, 1, 4));                               // Levi, bound
        hall.append(named(seat(20, 0, -1, 1, 2), nullptr, "Ruth"));     // a free first name only
        hall.append(seat(40, 0, 0, 1, 3));                               // member 0: neither
        hall.append(seat(60, 0, -1, 1, 1));                              // empty
        hall.append(seat(80, 0, -1, SeatMapObject::NoBlock, -1));        // no block: maps only
        hall.append(seat(100, 0, 18, 2, -1));                            // a block without a number: maps only
        hall.append(named(seat(120, 0, -1, 0, 9), "Mizrahi", nullptr)); // a free last name
        hall.append(seat(140, 0, 99, 0, 8));                             // a member without a row
        // The only object that is no seat, at index 8: the lists leave it out and the maps print
        // it.
        SeatMapObject ark = NewSeatMapObject(SeatMapObject::NamedObject, 0, 60);
        ark.name = QStringLiteral("Ark");
        hall.append(ark);
    }
    // Looks the members up anew on each call, so a case may change the hall between calls. The
    // bounds are asked for only where a case checks them.
    std::vector<SeatPrintRecord> collect(SeatPrintMode mode, SeatPrintBounds* bounds = nullptr)
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        SeatMemberNames names(app->database.GetDatabase());
        return CollectSeatPrintRecords(hall, mode, names, bounds);
    }
    SeatMapHall hall;
};

TEST_F(SeatPrintRecordsTest, EachListTakesItsSeatsInItsOrder)
{
    struct Case {
        SeatPrintMode mode;
        QStringList expected;
    };
    // The seat without a block, the one without a number and the ark are in none of the lists.
    // Member 0 is in the full list as number 3 but neither taken nor empty, while member 99 counts
    // as taken though no name is found.
    const Case cases[] = {
        // Seats without names (member 0, a member without a row) sort first.
        {SeatPrintMode::AllSeats, {"||1", "||3", "||8", "|Ruth|2", "Levi|Sara|4", "Mizrahi||9"}},
        {SeatPrintMode::TakenSeats, {"||8", "|Ruth|2", "Levi|Sara|4", "Mizrahi||9"}},
        {SeatPrintMode::EmptySeats, {"||1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, texts(collect(c.mode))) << int(c.mode);
}

TEST_F(SeatPrintRecordsTest, ListsSortByNameThenNumberAndTheEmptyListByNumber)
{
    hall.clear();
    hall.append(seat(40, 20, 17, 1, 5));
    hall.append(seat(20, 20, 17, 2, 5)); // same number in another block: by row, then column
    hall.append(seat(0, 0, 17, 1, 5));
    hall.append(seat(0, 40, 17, 1, 2));
    hall.append(seat(0, 60, -1, 1, 7));
    hall.append(seat(0, 80, -1, 2, 3));
    std::vector<std::pair<int, int>> places;
    // Packs the place into one number, y in thousands and x below: 20040 is y 20, x 40. This holds
    // while x stays under 1000.
    for (const SeatPrintRecord& record : collect(SeatPrintMode::TakenSeats))
        places.emplace_back(record.seatNumber, record.y * 1000 + record.x);
    // All four seats are Levi's, so the number decides, and among the three 5s the place. The
    // block plays no part: the seat of block 2 at x 20 stands between two of block 1.
    EXPECT_EQ((std::vector<std::pair<int, int>> {{2, 40000}, {5, 0}, {5, 20020}, {5, 20040}}), places);
    QList<int> empty;
    for (const SeatPrintRecord& record : collect(SeatPrintMode::EmptySeats))
        empty << record.seatNumber;
    // Number 3 of block 2 comes before 7 of block 1, so the empty list does not group by block.
    EXPECT_EQ(QList<int>({3, 7}), empty);
}

TEST_F(SeatPrintRecordsTest, MapsTakeEveryObjectInHallOrderWithTheirModesNames)
{
    // Appended last, so it is index 9 in the maps, whatever its place in the hall.
    hall.append(named(seat(80, 60, -1, 0, 5), "Peretz", "Noa")); // typed, both names
    SeatPrintBounds bounds;
    const auto full = collect(SeatPrintMode::MapFullNames, &bounds);
    // Stops the test on a short list, since the lines below index up to 9.
    ASSERT_EQ(hall.objects.size(), full.size());
    // A typed name prints as a member's does: both names, each on its line.
    EXPECT_EQ(QStringLiteral("Levi\nSara"), full[0].text1);
    EXPECT_EQ(QStringLiteral("Peretz\nNoa"), full[9].text1);
    EXPECT_EQ(QStringLiteral("Ruth"), full[1].text1);
    EXPECT_EQ(QStringLiteral("Mizrahi"), full[6].text1);
    EXPECT_EQ(QString(), full[6].text2);
    EXPECT_EQ(QStringLiteral("Ark"), full[8].text1);
    EXPECT_EQ(SeatMapObject::NamedObject, full[8].kind);
    const auto last = collect(SeatPrintMode::MapLastNames);
    EXPECT_EQ(QStringLiteral("Levi"), last[0].text1);
    EXPECT_EQ(QString(), last[0].text2);
    EXPECT_EQ(QStringLiteral("Cohen"), last[5].text1);
    EXPECT_EQ(QStringLiteral("Mizrahi"), last[6].text1);
    EXPECT_EQ(QStringLiteral("Peretz"), last[9].text1);
    EXPECT_EQ(QString(), last[1].text1) << "a first name alone is no last name";
    EXPECT_EQ(0, bounds.left);
    EXPECT_EQ(0, bounds.top);
    // The seat at x 140 is 20 wide and ends at 160; the ark starts at y 60 and reaches down to
    // 120.
    EXPECT_EQ(160, bounds.right);
    EXPECT_EQ(120, bounds.bottom);
}

TEST_F(SeatPrintRecordsTest, BoundsOfAnEmptyOrDamagedHallStayInRange)
{
    hall.clear();
    SeatPrintBounds bounds;
    EXPECT_TRUE(collect(SeatPrintMode::MapNumbers, &bounds).empty());
    EXPECT_TRUE(bounds.empty);
    // Its right edge is twice the largest 32-bit number, 4294967294, so the sum has to be made in
    // 64 bits. The seat at the smallest number then stretches the hall to the other side.
    SeatMapObject far = seat(std::numeric_limits<std::int32_t>::max(), 0, -1);
    far.width = std::numeric_limits<std::int32_t>::max();
    hall.append(far);
    hall.append(seat(std::numeric_limits<std::int32_t>::min(), 0, -1));
    collect(SeatPrintMode::MapNumbers, &bounds);
    // The cast comes before the multiplication, so that the expected value does not overflow
    // either.
    EXPECT_GT(bounds.width(), std::int64_t(std::numeric_limits<std::int32_t>::max()) * 2);
}

TEST(SeatListPages, CountAtLeastOneRowAndOnePage)
{
    struct Case {
        int records, rowsPerPage, pages;
    };
    // 45 records at 20 rows need a third page and 40 fill two exactly. No records still make one
    // page, and 0 or -5 rows count as one row a page.
    for (const Case& c : {Case {45, 20, 3}, Case {40, 20, 2}, Case {0, 20, 1}, Case {3, 0, 3}, Case {3, -5, 3}})
        EXPECT_EQ(c.pages, SeatListPageCount(c.records, c.rowsPerPage)) << c.records << " / " << c.rowsPerPage;
}

} // namespace
