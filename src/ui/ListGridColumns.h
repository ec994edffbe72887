// The grid of a list window: a heading row of texts from the language file,
// columns that sort by their own kind, can be moved and hidden (the column
// chooser), sorting by heading clicks and whole-row selection.
#pragma once

#include <initializer_list>

class CGridCtrl;

struct ListGridColumn {
    const char* section; // the heading's text in the language file
    const char* key;
    int sortType; // 1 integers, 2 numbers, 3 the cell's data, 0 text
};

void SetUpListGrid(CGridCtrl* grid, bool rightToLeft, std::initializer_list<ListGridColumn> columns);
