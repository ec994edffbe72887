// How a printed list falls into pages: rows per page from the page's height,
// the page count from the rows, and each column's share of the table's width.
#pragma once

#include <vector>

// The line rows that fit below the heading row; at least 1, so that a page
// too small for one row still prints one row a page.
int ListRowsPerPage(int usableHeight, int headingHeight, int lineHeight);
// gridRows counts the heading row; reserve is the pane's own extra rows (a
// sum line, or -1). At least one page, even without rows.
int ListPageCount(int gridRows, int reserve, int rowsPerPage);
// Each width's share of their sum; all 0 when the sum is not above 0.
std::vector<double> ColumnShares(const std::vector<int>& widths);
