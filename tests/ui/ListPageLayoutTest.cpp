#include "ui/ListPageLayout.h"
#include "ui/PrintedColumns.h"

#include <gtest/gtest.h>

namespace {

TEST(ListPageLayout, PagesHoldTheRowsAndNeverLessThanOne)
{
    struct Case {
        int gridRows; // the heading row included
        int reserve;
        int rowsPerPage;
        int pages;
    } cases[] = {
        {1, +1, 40, 1}, // no data rows: one page with the heading (and the sum)
        {1, -1, 40, 1},
        {39, +1, 40, 1}, // an exact multiple adds no empty page
        {40, +1, 40, 2}, // one more row does
        {81, -1, 40, 2},
        {82, -1, 40, 3},
        {5, 0, 0, 5}, // a page too small for one row still prints one a page
        {5, 0, -3, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListPageCount(c.gridRows, c.reserve, c.rowsPerPage), c.pages)
            << c.gridRows << " rows, reserve " << c.reserve << ", " << c.rowsPerPage << " a page";
}

TEST(ListPageLayout, RowsPerPageFitBelowTheHeading)
{
    EXPECT_EQ(ListRowsPerPage(1000, 40, 20), 48);
    EXPECT_EQ(ListRowsPerPage(1000, 40, 21), 45); // truncated
    EXPECT_EQ(ListRowsPerPage(30, 40, 20), 1);
    EXPECT_EQ(ListRowsPerPage(1000, 40, 0), 1);
}

TEST(ListPageLayout, AHiddenColumnTakesNoRoom)
{
    EXPECT_EQ(ColumnShares({100, 0, 300}), (std::vector<double> {0.25, 0.0, 0.75}));
    EXPECT_EQ(ColumnShares({0, 0}), (std::vector<double> {0.0, 0.0}));
}

} // namespace

TEST(PrintedColumns, ColumnsAreAsWideAsTheirTextsAndFillTheTable)
{
    struct Case {
        std::vector<int> needed;
        int total;
        std::vector<double> widths;
    } cases[] = {
        {{100, 300}, 800, {200, 600}}, // room to spare goes by the needs
        {{100, 300}, 300, {100, 200}}, // too wide: the widest column gives up room
        {{60, 80, 400, 500}, 440, {60, 80, 150, 150}}, // amounts and dates keep theirs, texts share the rest
        {{300, 300}, 200, {100, 100}},
        {{100, 100, 100}, 100, {33, 33, 34}}, // the last column takes what rounding leaves
        {{0, 0}, 100, {0, 0}},
        {{50}, 0, {0}},
        {{}, 100, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintedColumnWidths(c.needed, c.total), c.widths) << c.total;
}
