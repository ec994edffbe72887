// One cell of a CGridCtrl: its text, its 64-bit data and how it is shown.
// Cells are plain values kept row by row in the grid's model, so a list of
// 50,000 rows costs no widget and no allocation per cell beyond its text.
#pragma once

#include "platform/WinTypes.h"

#include <QString>
#include <Qt>

#include <functional>

// A colour that leaves the grid's own (default) colour in place.
constexpr COLORREF GRID_DEFAULT_COLOUR = 0xFF000000;

enum class GridCellType : std::uint8_t {
    Text,
    Check, // a check box, optionally with the cell's text beside it
};

struct CGridCell {
    QString text;
    qint64 data = 0;
    COLORREF bkColour = GRID_DEFAULT_COLOUR;
    COLORREF fgColour = GRID_DEFAULT_COLOUR;
    Qt::Alignment format; // empty: the grid's default alignment
    GridCellType type = GridCellType::Text;
    bool checked = false; // check cells only
    bool readOnly = false; // a check box that a click does not toggle
    bool centred = false; // the check box drawn in the middle of the cell
};

// A column's own sort comparison: negative, 0 or positive as first sorts
// before, with or after second. The third argument is the grid's sort
// parameter (unused by the program's comparisons).
using GridCompareFunc = std::function<int(const CGridCell* first, const CGridCell* second, LPARAM param)>;

// Column data types: they choose the sort comparison and the export format.
enum : int {
    GRID_TYPE_TEXT = 0,
    GRID_TYPE_INTEGER = 1, // the texts' leading integers
    GRID_TYPE_DECIMAL = 2, // the texts' leading decimal numbers
    GRID_TYPE_DATA = 3, // the cells' 64-bit data
    GRID_TYPE_CUSTOM = 99, // the column's own compare function
};
