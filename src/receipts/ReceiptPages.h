// Where printed receipts fall: the cells of a page, how many pages, and which
// receipt (and which of its two copies) a page starts with.
#pragma once

#include <QSize>

class CDC;

// The built-in layouts by Receipt_DesignMode.
enum ReceiptLayoutKind : int { StandardLayout = 0, FullPageLayout = 1, StripLayout = 2 };

// n points across (LOGPIXELSX) or down (LOGPIXELSY), in single precision and
// truncated, as every length of the receipts is measured.
int ReceiptPointsX(const CDC& dc, double points);
int ReceiptPointsY(const CDC& dc, double points);

// The cell a receipt takes when pages are counted: 540 x 360 points for the
// standard layout, 580 x 200 for the strip, the drawing area less 40 points
// each way for the full page.
QSize ReceiptCellSize(ReceiptLayoutKind kind, const CDC& dc, QSize drawing);

struct ReceiptPageGrid {
    int columns = 1;
    int rows = 1;
    int perPage() const { return columns * rows; }
};
// At least one cell each way, however small the area.
ReceiptPageGrid GetReceiptPageGrid(QSize drawing, QSize cell);

// Each receipt takes one cell, two with two copies; at least one page.
int ReceiptPageCount(int receipts, bool twoCopies, int perPage);

struct ReceiptSlot {
    int row = 0; // in the table of receipts being printed
    bool secondCopy = false;
};
ReceiptSlot FirstReceiptOnPage(int page, int perPage, bool twoCopies);
