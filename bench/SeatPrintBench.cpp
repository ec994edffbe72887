// The all-seats list of a hall of 10,000 seats, each bound to a member: the
// records collected with one member lookup a seat, sorted by name and
// counted into pages.
#include "app/DatabaseSchema.h"
#include "core/SQLiteDatabase.h"
#include "seating/SeatMapHall.h"
#include "seating/SeatPrintRecords.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

constexpr int kSide = 100; // 100 rows of 100 seats

void fillMembers(SQLite::Database& db)
{
    db.BeginTransaction();
    for (int id = 1; id <= kSide * kSide; ++id)
        db.Execute(QStringLiteral("INSERT INTO members (id, fname, lname) VALUES (%1, 'First %2', 'Family %3')")
                       .arg(id)
                       .arg(id % 97)
                       .arg(id % 613));
    db.CommitTransaction();
}

void fillHall(SeatMapHall& hall)
{
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            SeatMapObject seat = NewSeatMapObject(SeatMapObject::Seat, column * 30, row * 30);
            seat.block = std::uint8_t(1 + row / 4);
            seat.seatNumber = std::int16_t(1 + (row % 4) * kSide + column);
            seat.memberId = 1 + row * kSide + column;
            hall.append(seat);
        }
    }
}

void BM_AllSeatsListOfBoundHall(benchmark::State& state)
{
    QTemporaryDir dir;
    SQLite::Database db;
    db.Open(dir.filePath(QStringLiteral("bench.dat")));
    CreateDatabaseTables(&db);
    fillMembers(db);
    SeatMapHall hall;
    fillHall(hall);
    for (auto _ : state) {
        SeatMemberNames names(&db);
        const auto records = CollectSeatPrintRecords(hall, SeatPrintMode::AllSeats, names);
        benchmark::DoNotOptimize(SeatListPageCount(int(records.size()), 52));
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_AllSeatsListOfBoundHall)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
