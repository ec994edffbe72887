// A hall of 10,000 seats: written to its stored form and read back, drawn
// into the canvas's buffer whole, and hit-tested at every seat.
#include "seating/CSeatsMappingWnd.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

constexpr int kSide = 100; // 100 rows of 100 seats

void fillHall(SeatMapHall& hall)
{
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            SeatMapObject seat = NewSeatMapObject(SeatMapObject::Seat, column * 30, row * 30);
            seat.block = std::uint8_t(1 + row / 4);
            seat.seatNumber = std::int16_t(1 + (row % 4) * kSide + column);
            if (column % 3 == 0)
                seat.memberId = row * kSide + column;
            else if (column % 3 == 1)
                seat.name = QStringLiteral("Family %1").arg(column);
            hall.append(seat);
        }
    }
}

void BM_WriteAndReadHall(benchmark::State& state)
{
    SeatMapHall hall;
    fillHall(hall);
    for (auto _ : state) {
        const QByteArray blob = WriteHallBlob(hall.objects);
        auto objects = ReadHallBlob(blob);
        benchmark::DoNotOptimize(objects);
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_WriteAndReadHall)->Unit(benchmark::kMillisecond);

void BM_DrawWholeHall(benchmark::State& state)
{
    CSeatsMappingWnd canvas;
    canvas.resize(1600, 1200);
    fillHall(canvas.hall());
    canvas.FitToRect(0, 0, kSide * 30, kSide * 30);
    CMemoryDC buffer;
    buffer.Create(canvas.size());
    for (auto _ : state)
        canvas.DrawHall(buffer, canvas.rect());
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_DrawWholeHall)->Unit(benchmark::kMillisecond);

void BM_HitTestEverySeat(benchmark::State& state)
{
    SeatMapHall hall;
    fillHall(hall);
    for (auto _ : state) {
        for (int row = 0; row < kSide; ++row)
            for (int column = 0; column < kSide; ++column)
                benchmark::DoNotOptimize(hall.hitTest(column * 30 + 10, row * 30 + 10));
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_HitTestEverySeat)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
