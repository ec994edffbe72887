/*
 * Converts points to device pixels, dropping fractions, and works out how receipts spread over
 * pages: the cell size, the grid, the page count and the receipt a page starts with.
 */
#include "receipts/ReceiptPages.h"

#include "platform/CDC.h"

#include <algorithm>

int ReceiptPointsX(const CDC& dc, double points)
{
    return int(float(dc.GetDeviceCaps(LOGPIXELSX)) * float(points) / 72.f);
}

int ReceiptPointsY(const CDC& dc, double points)
{
    return int(float(dc.GetDeviceCaps(LOGPIXELSY)) * float(points) / 72.f);
}

QSize ReceiptCellSize(ReceiptLayoutKind kind, const CDC& dc, QSize drawing)
{
    switch (kind) {
    case StandardLayout:
        return QSize(ReceiptPointsX(dc, 540), ReceiptPointsY(dc, 360));
    case StripLayout:
        return QSize(ReceiptPointsX(dc, 580), ReceiptPointsY(dc, 200));
    case FullPageLayout:
        break;
    }
    return QSize(drawing.width() - ReceiptPointsX(dc, 40), drawing.height() - ReceiptPointsY(dc, 40));
}

ReceiptPageGrid GetReceiptPageGrid(QSize drawing, QSize cell)
{
    ReceiptPageGrid grid;
    // A drawing narrower than the cell still gets one column.
    grid.columns = cell.width() > 0 ? std::max(1, drawing.width() / cell.width()) : 1;
    grid.rows = cell.height() > 0 ? std::max(1, drawing.height() / cell.height()) : 1;
    return grid;
}

int ReceiptPageCount(int receipts, bool twoCopies, int perPage)
{
    const int cells = receipts * (twoCopies ? 2 : 1);
    const int per = std::max(1, perPage);
    // Rounds up: 3 receipts in two copies at 4 a page give (6 + 3) / 4 = 2. No receipts still make
    // one page.
    return std::max(1, (cells + per - 1) / per);
}

ReceiptSlot FirstReceiptOnPage(int page, int perPage, bool twoCopies)
{
    const int first = (page - 1) * perPage;
    if (!twoCopies)
        return {first, false};
    // Page 2 at 3 a page starts at cell 3: row 1, second copy.
    return {first / 2, first % 2 == 1};
}
