/*
 * Reads and changes the check box state of one grid cell, addressed by row and column. Each call
 * first asks the grid whether that position still holds a check cell, so GetCell cannot return
 * null after the test. Writes go through the model's changeCell.
 */
#include "platform/widgets/CGridCellCheck.h"

#include "platform/widgets/CGridCtrl.h"
#include "platform/widgets/GridModel.h"

// The grid is not owned and must outlive this handle.
CGridCellCheck::CGridCellCheck(CGridCtrl* grid, int row, int col) : grid_(grid), row_(row), col_(col) { }

bool CGridCellCheck::IsValid() const { return grid_ && grid_->IsCheckCell(row_, col_); }

bool CGridCellCheck::SetCheck(bool checked)
{
    if (!IsValid())
        return false;
    return grid_->model_->changeCell(row_, col_, [checked](CGridCell& c) { c.checked = checked; });
}

bool CGridCellCheck::GetCheck() const { return IsValid() && grid_->GetCell(row_, col_)->checked; }

void CGridCellCheck::SetReadOnly(bool readOnly)
{
    if (IsValid())
        grid_->model_->changeCell(row_, col_, [readOnly](CGridCell& c) { c.readOnly = readOnly; });
}

bool CGridCellCheck::IsReadOnly() const { return IsValid() && grid_->GetCell(row_, col_)->readOnly; }

void CGridCellCheck::SetCentred(bool centred)
{
    if (IsValid())
        grid_->model_->changeCell(row_, col_, [centred](CGridCell& c) { c.centred = centred; });
}

bool CGridCellCheck::IsCentred() const { return IsValid() && grid_->GetCell(row_, col_)->centred; }
