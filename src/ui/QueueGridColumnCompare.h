// The honours queue grid sorts its date column (column 8) by a comparison of
// its own, whatever text the column shows.
#pragma once

#include "platform/widgets/GridCell.h"

class CGridCtrl;

// Gives column 8 the compare function and the type GRID_TYPE_CUSTOM; 1 when
// the grid has at least 9 columns, else 0 and nothing changes. The queue
// window passes its own comparison (CQueueAliotDlg::CompareCellText).
int SetQueueGridColumnCompare(CGridCtrl* grid, GridCompareFunc compare);
