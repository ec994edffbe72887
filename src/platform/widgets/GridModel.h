// The table behind CGridCtrl: rows of CGridCell values, the first of them the
// heading row when the grid has a fixed row. Row numbers here are the grid's
// own (the heading is row 0); the view sees the rows below the heading.
#pragma once

#include "platform/widgets/GridCell.h"

#include <QAbstractTableModel>
#include <QHash>

#include <vector>

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    // The grid's view of the table.
    int gridRowCount() const { return int(rows_.size()); }
    int gridColumnCount() const { return columns_; }
    int fixedRowCount() const { return fixedRows_; }
    int fixedColumnCount() const { return fixedColumns_; }
    void setGridRowCount(int rows);
    void setGridColumnCount(int columns);
    void setFixedRowCount(int rows);
    void setFixedColumnCount(int columns) { fixedColumns_ = columns; }
    int insertGridRow(int row, const QString& firstText); // row -1 appends
    int insertGridColumn(int column, const QString& heading, Qt::Alignment format);
    void removeGridRow(int row);
    void removeRowsBelowFixed();

    bool isValidCell(int row, int column) const
    {
        return row >= 0 && row < gridRowCount() && column >= 0 && column < columns_;
    }
    const CGridCell* cell(int row, int column) const;
    // Changes a cell through a function and tells the view.
    template <class Change> bool changeCell(int row, int column, Change change)
    {
        if (!isValidCell(row, column))
            return false;
        change(rows_[size_t(row)][size_t(column)]);
        cellChanged(row, column);
        return true;
    }

    // The 64-bit data is not shown: no repaint.
    bool setCellData(int row, int column, qint64 data)
    {
        if (!isValidCell(row, column))
            return false;
        rows_[size_t(row)][size_t(column)].data = data;
        return true;
    }

    void setHeadingTip(int column, const QString& tip) { tips_[column] = tip; }

    // Rows filled in one go: between the two calls (which may nest) the view
    // hears of no row or cell, and at the end once of the whole table.
    void beginLoad();
    void endLoad();

    // Reorders the rows below the fixed ones: newOrder[i] is the old index of
    // the row that goes to place i (both counted from the first free row).
    void reorderFreeRows(const std::vector<int>& newOrder);

    // The view's row of a grid row and back.
    int viewRow(int gridRow) const { return gridRow - headingRows(); }
    int gridRow(int viewRow) const { return viewRow + headingRows(); }
    int headingRows() const { return fixedRows_ > 0 ? 1 : 0; }

    // A cell's index carries a number scattered from its row and column. Qt
    // keeps the persistent indexes (one for each cell a screen reader has
    // visited) in a hash of row * 16 + column: with 16 columns or more these
    // run on without a gap, and Qt's open hash then searches one run as long
    // as the table for each index removed, so that closing a long list
    // walked by a reader took many minutes. The scattered number breaks the run.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void cellChanged(int row, int column);
    // Tells the view of rows changing from first to last (view rows), or of a
    // whole new table; nothing while a load is open.
    void beginRowsChange(bool reset, bool insert, int first, int last);
    void endRowsChange(bool reset, bool insert);

    std::vector<std::vector<CGridCell>> rows_;
    int columns_ = 0;
    int fixedRows_ = 0;
    int fixedColumns_ = 0;
    QHash<int, QString> tips_;
    int loads_ = 0;
};
