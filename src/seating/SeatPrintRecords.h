// What the seat map editor prints: one record per object taken into a map
// or a seat list, with the names of bound members looked up, the lists
// filtered and sorted, and the bounds of the map. The records are built
// anew for every printing run and drawn by SeatPrintout.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class SeatMapHall;
namespace SQLite {
class Database;
}

// The six printouts of the editor's Print menu.
enum class SeatPrintMode : int {
    MapNumbers = 0,
    MapFullNames = 1,
    MapLastNames = 2,
    AllSeats = 3,
    TakenSeats = 4,
    EmptySeats = 5,
};

inline bool IsSeatMapPrintout(SeatPrintMode mode) { return int(mode) <= int(SeatPrintMode::MapLastNames); }

struct SeatPrintRecord {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t kind = 0;
    std::uint8_t block = 0;
    std::int16_t seatNumber = 0;
    // Last name or caption (on the full-names map: last name, line break, first name).
    QString text1;
    QString text2; // first name
};

// The rectangle around the map records, in 64 bits so that no hall overflows it.
struct SeatPrintBounds {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    bool empty = true;

    void extend(const SeatPrintRecord& record);
    std::int64_t width() const { return right - left; }
    std::int64_t height() const { return bottom - top; }
};

// Looks up a member's last and first name; false when the member has no row.
class SeatMemberNames {
public:
    explicit SeatMemberNames(SQLite::Database* db) : db_(db) { }
    virtual ~SeatMemberNames() = default;
    virtual bool lookUp(std::int32_t memberId, QString* lastName, QString* firstName);

private:
    SQLite::Database* db_;
};

// The records of a printout in printing order, and the bounds of a map.
std::vector<SeatPrintRecord> CollectSeatPrintRecords(
    const SeatMapHall& hall, SeatPrintMode mode, SeatMemberNames& names, SeatPrintBounds* bounds = nullptr);

bool CompareSeatsByName(const SeatPrintRecord& a, const SeatPrintRecord& b);
bool CompareSeatsByNumber(const SeatPrintRecord& a, const SeatPrintRecord& b);

// Pages of a list: at least one row a page and one page.
int SeatListPageCount(int records, int rowsPerPage);
