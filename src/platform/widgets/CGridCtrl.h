// The grid of the list windows: rows of text cells with 64-bit data under one
// fixed heading row, check-box cells, whole-row selection, sorting by heading
// clicks over several columns by each column's data type, columns that the
// user drags into another order, resizes and hides (the column chooser on a
// right click in the heading), and the layout string that keeps all of that.
//
// Rows and columns are counted as the list windows count them: row 0 is the
// heading row (shown in the view's header), data rows are 1 and up; a column
// is its own number, whatever position the user dragged it to. Display
// positions are asked for explicitly (GetColumnOrder).
//
// The cells live in a model of plain values (GridModel), so filling 50,000
// rows costs no widget per cell.
#pragma once

#include "platform/widgets/CGridCellCheck.h"
#include "platform/widgets/GridCell.h"

#include <QTableView>

#include <functional>
#include <optional>
#include <vector>

class GridModel;

struct CCellID {
    int row = -1;
    int col = -1;
    bool IsValid() const { return row >= 0 && col >= 0; }
};

struct CCellRange {
    int minRow = -1;
    int minCol = -1;
    int maxRow = -1;
    int maxCol = -1;
    bool IsValid() const { return minRow >= 0 && minCol >= 0 && maxRow >= minRow && maxCol >= minCol; }
};

class CGridCtrl : public QTableView {
    Q_OBJECT
public:
    explicit CGridCtrl(QWidget* parent = nullptr);
    ~CGridCtrl() override;

    // Shape. Counts include the fixed rows and columns.
    bool SetRowCount(int rows);
    int GetRowCount() const;
    bool SetColumnCount(int columns);
    int GetColumnCount() const;
    bool SetFixedRowCount(int rows);
    int GetFixedRowCount() const;
    // A fixed first column is drawn like the heading and keeps its place.
    bool SetFixedColumnCount(int columns);
    int GetFixedColumnCount() const;
    // Inserts a column with its heading (before col, or at the end) and
    // returns its number.
    int InsertColumn(const QString& heading, Qt::Alignment format = {}, int col = -1);
    // Inserts a row whose first cell holds the text (before row, or at the
    // end) and returns its number.
    int InsertRow(const QString& firstCellText, int row = -1);
    bool DeleteRow(int row);
    void DeleteNonFixedRows();
    void DeleteAllItems();
    // Rows and cells filled between the two calls reach the view once, at
    // the end, instead of a signal for every row and cell.
    void BeginLoad();
    void EndLoad();

    // Cells.
    bool SetItemText(int row, int col, const QString& text);
    bool SetItemTextFmt(int row, int col, const char* format, ...);
    QString GetItemText(int row, int col) const;
    bool SetItemData(int row, int col, qint64 data);
    qint64 GetItemData(int row, int col) const;
    // Horizontal (and optionally vertical) alignment; Qt::AlignLeft and
    // AlignRight are sides of the screen, no alignment the reading side.
    bool SetItemFormat(int row, int col, Qt::Alignment format);
    Qt::Alignment GetItemFormat(int row, int col) const;
    bool SetItemBkColour(int row, int col, COLORREF colour = GRID_DEFAULT_COLOUR);
    bool SetItemFgColour(int row, int col, COLORREF colour = GRID_DEFAULT_COLOUR);
    // Making a cell a check cell starts it unchecked, editable and not centred.
    bool SetCellType(int row, int col, GridCellType type);
    bool IsCheckCell(int row, int col) const;
    // The check box of a cell (an empty handle when the cell is no check cell).
    CGridCellCheck GetCheckCell(int row, int col);
    const CGridCell* GetCell(int row, int col) const;
    void SetHeadingTip(int col, const QString& tip);

    // Columns. A width of 0 hides the column.
    bool SetColumnWidth(int col, int width);
    int GetColumnWidth(int col) const;
    // Set by the user, the column chooser or a layout string.
    bool IsColumnWidthExplicit(int col) const;
    void SetColumnWidthExplicit(int col, bool isExplicit);
    // Fits a column to its widest cell (heading included) and clears its
    // explicit-width flag.
    void AutoSizeColumn(int col);
    // Fits every shown column; with keepExplicit the user's widths stay.
    void AutoSizeColumns(bool keepExplicit = false);
    // The column shown at each display position; returns the column count.
    int GetColumnOrder(int* order) const; // order may be null
    std::vector<int> GetColumnOrder() const;
    int GetColumnAtPosition(int position) const;
    int GetColumnPosition(int col) const;
    // Shows column col at position (the others keep their relative order).
    void MoveColumn(int col, int position);
    void EnableColumnReorder(bool enable = true);
    void SetColumnType(int col, int type);
    int GetColumnType(int col) const;
    // A compare function takes precedence over the type when sorting.
    void SetColumnCompare(int col, GridCompareFunc compare);

    // Sorting. Level 0 is the primary key; at most GetMaxSortLevels levels.
    void SetHeaderSort(bool sortOnClick = true);
    bool GetHeaderSort() const { return headerSort_; }
    void SetMaxSortLevels(int levels);
    int GetMaxSortLevels() const { return maxSortLevels_; }
    // Sets level to col (-1 ends the list there); later levels are cleared.
    void SetSortLevel(int level, int col, bool ascending);
    int GetSortLevelCount() const { return int(sortLevels_.size()); }
    int GetSortColumn(int level = 0) const;
    bool GetSortAscending(int level = 0) const;
    // A heading click: col becomes the primary key (its direction reversed
    // when it already was), the former keys follow; then the rows are sorted.
    void SortByHeading(int col);
    // Sorts the rows below the fixed rows by the current levels again.
    void Resort();

    // Layouts (column order, widths, hidden columns, sort levels) as one text.
    QString GetLayout() const;
    // Applies a layout written for this grid; any other text changes nothing.
    bool SetLayout(const QString& layout);
    // The menu of columns that hides and shows them; at the cursor when no
    // point (client coordinates) is given.
    void ShowColumnChooser(std::optional<QPoint> clientPoint = std::nullopt);
    // A right click on the heading row opens the column chooser.
    bool m_bColumnChooser = false;

    // Behaviour.
    void SetSingleRowSelection(bool single = true);
    // Right-to-left layout: columns from the right, cells from the right.
    void SetRightToLeft(bool rightToLeft);
    bool IsRightToLeft() const { return rightToLeft_; }
    // The parent's answer to a right click (row, column, screen point): true
    // when it handled the click; the column chooser opens only otherwise.
    using RightClickHandler = std::function<bool(int row, int col, const QPoint& screenPoint)>;
    void SetRightClickHandler(RightClickHandler handler) { rightClick_ = std::move(handler); }

    // Selection and scrolling.
    CCellID GetFocusCell() const;
    void SetFocusCell(int row, int col);
    CCellRange GetSelectedCellRange() const;
    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol);
    std::vector<int> GetSelectedRows() const;
    bool IsRowSelected(int row) const;
    void ClearSelection();
    void EnsureVisible(int row, int col);
    // The cell under a point of the grid's client area (the heading counts as
    // row 0); an invalid id when the point is on no cell.
    CCellID GetCellFromPt(const QPoint& clientPoint) const;

signals:
    // The focus cell moved (row and column of the new one).
    void cellSelectionChanged(int row, int col);
    void cellDoubleClicked(int row, int col);
    // A click toggled a check box; the new state is in the cell.
    void checkToggled(int row, int col);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class CGridCellCheck;
    bool toggleCheck(int row, int col);
    bool updateSortIndicator();
    void onHeadingClicked(int section);
    void onHeadingContextMenu(const QPoint& pos);
    void onSectionResized(int section, int oldSize, int newSize);
    void onSectionMoved(int section, int oldVisual, int newVisual);
    void onCurrentChanged(const QModelIndex& current);
    bool offerRightClick(int row, int col, const QPoint& screenPoint);
    QModelIndex viewIndex(int row, int col) const;
    int widestText(int col) const;
    void ensureColumnState();

    struct SortLevel {
        int col = -1;
        bool ascending = true;
    };
    GridModel* model_;
    std::vector<int> columnTypes_;
    std::vector<GridCompareFunc> compares_;
    std::vector<bool> explicitWidth_;
    std::vector<SortLevel> sortLevels_;
    int maxSortLevels_ = 1;
    bool headerSort_ = false;
    bool rightToLeft_ = false;
    int resizingInCode_ = 0;
    bool movingInCode_ = false;
    RightClickHandler rightClick_;
};
