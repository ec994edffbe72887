// The check box of one grid cell, as the list windows handle it: checked or
// not, read-only (a click does not toggle it), centred or at the cell's
// leading edge with the cell's text beside it. A handle: it refers to a cell
// of its grid and holds no state of its own; an empty handle does nothing.
#pragma once

class CGridCtrl;

class CGridCellCheck {
public:
    CGridCellCheck() = default;
    CGridCellCheck(CGridCtrl* grid, int row, int col);

    bool IsValid() const;
    bool SetCheck(bool checked = true);
    bool GetCheck() const;
    void SetReadOnly(bool readOnly = true);
    bool IsReadOnly() const;
    void SetCentred(bool centred = true);
    bool IsCentred() const;

private:
    CGridCtrl* grid_ = nullptr;
    int row_ = -1;
    int col_ = -1;
};
