// How a list's columns share the printed page. Headings stay on one line
// where the page has room for them. The whole table prints in one text
// size, the largest at which every cell fits on one line, but never
// below the legible floor; at the floor long cells wrap onto more lines
// (their words kept whole); when even that does not fit, the columns
// continue on following pages, every page across led by the key column so
// that a row is found again.
#pragma once

#include <vector>

// What a column needs, in pixels at the report's own text size.
struct PrintedColumnNeed {
    int line = 0;        // its widest cell on one line
    int lineWord = 0;    // the widest word of its cells
    int heading = 0;     // its heading on one line
    int headingWord = 0; // the widest word of its heading (headings wrap)
};

// The columns one page across holds: indexes into the needs, and their widths
// in pixels, filling the table's width.
struct PrintedBand {
    std::vector<int> columns;
    std::vector<double> widths;
};

struct PrintedGridLayout {
    double scale = 1; // of the report's text size
    std::vector<PrintedBand> bands; // one, unless the columns continue on following pages
};

// margins: the pixels of a cell besides its text (insets and rule), which do
// not shrink with the text. smallestScale: the legible floor over the
// report's size (1 or more: the report's size is kept). keyColumn: an index
// into the needs, or -1 for the first.
PrintedGridLayout LayOutPrintedGrid(
    const std::vector<PrintedColumnNeed>& needs, int margins, int totalWidth, double smallestScale, int keyColumn);

// The widths of a table printed on one page across, as a statement is read
// along its rows: when even the columns' widest words do not fit at the
// legible floor, the widest columns break their words. *scale gets the
// text's scale.
std::vector<double> OnePageAcrossWidths(
    const std::vector<PrintedColumnNeed>& needs, int margins, int width, double smallestScale, double* scale);
