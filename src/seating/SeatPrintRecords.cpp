/*
 * Turns a hall into flat records for the seating printouts. CollectSeatPrintRecords filters the
 * objects by print mode, fills in names, either typed on the seat or looked up in the members
 * table, and then sorts the lists. Maps are left in drawing order and also yield the bounds of all
 * they contain. The hall is only read, and the records hold their own copies of the texts.
 */
#include "seating/SeatPrintRecords.h"

#include "core/SQLiteDatabase.h"
#include "core/SQLiteTable.h"
#include "seating/SeatMapHall.h"

#include <QStringList>

#include <algorithm>

namespace {

bool takenSeat(const SeatMapObject& seat)
{
    // An absent text and an empty one count the same here, so a seat with an empty name and no
    // member is not taken.
    return seat.memberId >= 1 || !seat.name.value_or(QString()).isEmpty()
        || !seat.firstName.value_or(QString()).isEmpty();
}

// Member 0 is neither taken nor empty: only seats never bound count as empty.
bool emptySeat(const SeatMapObject& seat)
{
    return seat.memberId == SeatMapObject::NoMember && seat.name.value_or(QString()).isEmpty()
        && seat.firstName.value_or(QString()).isEmpty();
}

bool takes(const SeatMapObject& object, SeatPrintMode mode)
{
    // A map shows everything, named objects included; the lists below take only seats with both a
    // block and a number.
    if (IsSeatMapPrintout(mode))
        return true;
    if (!object.isSeat() || object.block == SeatMapObject::NoBlock || object.seatNumber == SeatMapObject::NoNumber)
        return false;
    if (mode == SeatPrintMode::TakenSeats)
        return takenSeat(object);
    if (mode == SeatPrintMode::EmptySeats)
        return emptySeat(object);
    return true;
}

// A typed name and a member's name print alike: the full-names map shows
// both names of either, the last-names map the last name only.
void fillNames(SeatPrintRecord& record, const SeatMapObject& object, SeatPrintMode mode, SeatMemberNames& names)
{
    if (object.memberId < 1 && !object.hasText())
        return;
    QString last, first;
    // Typed text goes before the member's name, and the database is asked only when the object has
    // none.
    if (object.hasText()) {
        last = object.name.value_or(QString());
        first = object.firstName.value_or(QString());
    } else if (!names.lookUp(object.memberId, &last, &first)) {
        // The record is still printed, only without names.
        return;
    }
    if (mode == SeatPrintMode::MapFullNames) {
        QStringList lines;
        // Blank names are left out, so a person with a single name gets one line and no empty one.
        for (const QString& name : {last, first})
            if (!name.trimmed().isEmpty())
                lines << name;
        record.text1 = lines.join(u'\n');
    } else if (mode == SeatPrintMode::MapLastNames) {
        record.text1 = last;
    } else {
        record.text1 = last;
        record.text2 = first;
    }
}

int compareText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); }

} // namespace

void SeatPrintBounds::extend(const SeatPrintRecord& record)
{
    const std::int64_t r = std::int64_t(record.x) + record.width;
    const std::int64_t b = std::int64_t(record.y) + record.height;
    // The first record sets the edges outright. Merging it with the initial values could pull the
    // origin into the bounds: a lone seat at x 100 must give left 100, not 0.
    if (empty) {
        left = record.x;
        top = record.y;
        right = r;
        bottom = b;
        empty = false;
        return;
    }
    left = std::min<std::int64_t>(left, record.x);
    top = std::min<std::int64_t>(top, record.y);
    right = std::max(right, r);
    bottom = std::max(bottom, b);
}

bool SeatMemberNames::lookUp(std::int32_t memberId, QString* lastName, QString* firstName)
{
    if (!SQLite::Database::IsOpen(db_))
        return false;
    // The id is formatted as an integer, so the statement needs no quoting. Each call runs its own
    // query, and the outputs are written only once a row is found.
    SQLite::Table table = db_->QueryTable(QString::asprintf("SELECT lname, fname FROM members WHERE id=%d", memberId));
    if (!table.ResetRow())
        return false;
    *lastName = table.Value(0);
    *firstName = table.Value(1);
    return true;
}

std::vector<SeatPrintRecord> CollectSeatPrintRecords(
    const SeatMapHall& hall, SeatPrintMode mode, SeatMemberNames& names, SeatPrintBounds* bounds)
{
    std::vector<SeatPrintRecord> records;
    SeatPrintBounds extent;
    for (const auto& object : hall.objects) {
        if (!takes(*object, mode))
            continue;
        SeatPrintRecord record;
        record.x = object->x;
        record.y = object->y;
        record.width = object->width;
        record.height = object->height;
        record.kind = object->kind;
        record.block = object->block;
        record.seatNumber = object->seatNumber;
        fillNames(record, *object, mode, names);
        // Lists have no use for positions on paper, so their bounds stay marked empty.
        if (IsSeatMapPrintout(mode))
            extent.extend(record);
        records.push_back(std::move(record));
    }
    // Stable sorting keeps records that compare equal in hall order, so the same hall prints the
    // same way each time.
    if (mode == SeatPrintMode::AllSeats || mode == SeatPrintMode::TakenSeats)
        std::stable_sort(records.begin(), records.end(), CompareSeatsByName);
    else if (mode == SeatPrintMode::EmptySeats)
        std::stable_sort(records.begin(), records.end(), CompareSeatsByNumber);
    if (bounds)
        *bounds = extent;
    return records;
}

bool CompareSeatsByName(const SeatPrintRecord& a, const SeatPrintRecord& b)
{
    // Case is ignored. An empty text sorts before any other, so in the list of all seats the
    // nameless ones come first, ordered by number and then by place.
    if (const int c = compareText(a.text1, b.text1))
        return c < 0;
    if (const int c = compareText(a.text2, b.text2))
        return c < 0;
    if (a.seatNumber != b.seatNumber)
        return a.seatNumber < b.seatNumber;
    if (a.y != b.y)
        return a.y < b.y;
    return a.x < b.x;
}

bool CompareSeatsByNumber(const SeatPrintRecord& a, const SeatPrintRecord& b)
{
    // The block is not compared: seat 5 of one block stands next to seat 5 of another, and their
    // height in the hall decides between them. Empty seats have no texts, so the text comparisons
    // leave their order unchanged.
    if (a.seatNumber != b.seatNumber)
        return a.seatNumber < b.seatNumber;
    if (const int c = compareText(a.text1, b.text1))
        return c < 0;
    if (const int c = compareText(a.text2, b.text2))
        return c < 0;
    if (a.y != b.y)
        return a.y < b.y;
    return a.x < b.x;
}

int SeatListPageCount(int records, int rowsPerPage)
{
    // At least one row per page keeps the division below from dividing by zero.
    const int rows = std::max(rowsPerPage, 1);
    // Rounds up: 45 records at 20 rows give 64 / 20, so 3 pages. An empty list still gets one
    // page.
    return std::max((records + rows - 1) / rows, 1);
}
