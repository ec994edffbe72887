// Draws the cells of CGridCtrl: as Qt draws item-view cells, except that a
// centred check cell shows its box in the middle of the cell, and that in a
// right-to-left grid a text without right-to-left letters (an amount, a
// date, a Latin name) reads left to right, so that "-20.00" keeps its minus
// in front and "Cohen Moshe Jr." its point at the end.
#pragma once

#include <QStyledItemDelegate>

class GridModel;

class GridCellDelegate : public QStyledItemDelegate {
public:
    GridCellDelegate(const GridModel* model, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const GridModel* model_;
};
