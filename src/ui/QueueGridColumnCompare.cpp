#include "ui/QueueGridColumnCompare.h"

#include "platform/widgets/CGridCtrl.h"

int SetQueueGridColumnCompare(CGridCtrl* grid, GridCompareFunc compare)
{
    constexpr int kDateColumn = 8;
    if (!grid || grid->GetColumnCount() <= kDateColumn)
        return 0;
    grid->SetColumnCompare(kDateColumn, std::move(compare));
    grid->SetColumnType(kDateColumn, GRID_TYPE_CUSTOM);
    return 1;
}
