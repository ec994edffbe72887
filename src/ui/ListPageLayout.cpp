/*
 * Paging arithmetic for a printed table, with limits that keep every divisor above zero.
 */
#include "ui/ListPageLayout.h"

#include <algorithm>
#include <numeric>

int ListRowsPerPage(int usableHeight, int headingHeight, int lineHeight)
{
    if (lineHeight <= 0)
        return 1;
    // The cast drops a partly fitting row: (100 - 20) / 30 gives 2.
    return std::max(1, int(double(usableHeight - headingHeight) / double(lineHeight)));
}

int ListPageCount(int gridRows, int reserve, int rowsPerPage)
{
    rowsPerPage = std::max(1, rowsPerPage);
    const int rows = std::max(0, gridRows + reserve);
    // A remainder takes one more page: 21 rows at 10 a page make 3.
    return std::max(1, rows / rowsPerPage + (rows % rowsPerPage ? 1 : 0));
}

std::vector<double> ColumnShares(const std::vector<int>& widths)
{
    const long long total = std::accumulate(widths.begin(), widths.end(), 0LL);
    std::vector<double> shares;
    shares.reserve(widths.size());
    for (int width : widths)
        shares.push_back(total > 0 ? double(width) / double(total) : 0.0);
    return shares;
}
