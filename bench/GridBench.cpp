// Filling, sorting and fitting a list of 50,000 rows, as the list windows do
// after every refresh.
#include "platform/widgets/CGridCtrl.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

// Times a grid being filled, and a filled grid being sorted and fitted to its contents. Both
// benchmarks get a visible grid from makeGrid and process the pending events in every iteration,
// so the work those events cause is counted too.
constexpr int kRows = 50000;
constexpr int kColumns = 8;

void fill(CGridCtrl& grid)
{
    // Clears the previous iteration's rows; without this the grid would grow by 50,000 rows each
    // time.
    grid.DeleteNonFixedRows();
    for (int i = 0; i < kRows; ++i) {
        const int row = grid.InsertRow(QString::number(i));
        grid.SetItemData(row, 0, i);
        // 7919 shares no factor with 50,000, so every member number occurs once but out of order:
        // row 1 gets 7919 and row 7 gets 5433.
        grid.SetItemText(row, 1, QStringLiteral("Member %1").arg(i * 7919 % kRows));
        grid.SetItemText(row, 2, QString::asprintf("%.2f", (i % 1000) * 1.25));
        grid.SetItemText(row, 3, QStringLiteral("2024-%1-%2").arg(i % 12 + 1).arg(i % 28 + 1));
        for (int col = 4; col < kColumns; ++col)
            grid.SetItemText(row, col, QStringLiteral("text %1").arg(col));
    }
}

// The grid has no parent, so the caller owns it; both callers put it in a unique_ptr.
CGridCtrl* makeGrid()
{
    auto* grid = new CGridCtrl;
    grid->SetFixedRowCount(1);
    grid->SetRowCount(1);
    for (int col = 0; col < kColumns; ++col)
        grid->InsertColumn(QStringLiteral("Column %1").arg(col));
    grid->SetColumnType(0, GRID_TYPE_INTEGER);
    grid->SetColumnType(2, GRID_TYPE_DECIMAL);
    grid->resize(800, 600);
    grid->show();
    return grid;
}

void BM_FillGrid(benchmark::State& state)
{
    std::unique_ptr<CGridCtrl> grid(makeGrid());
    for (auto _ : state) {
        fill(*grid);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond);

void BM_SortAndFitGrid(benchmark::State& state)
{
    std::unique_ptr<CGridCtrl> grid(makeGrid());
    fill(*grid);
    grid->SetMaxSortLevels(2);
    int turn = 0;
    for (auto _ : state) {
        // Alternates between column 2 (even turns) and column 1 (odd turns), so no sort repeats
        // the column of the one before.
        grid->SortByHeading(turn++ % 2 ? 1 : 2);
        grid->AutoSizeColumns();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SortAndFitGrid)->Unit(benchmark::kMillisecond);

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
