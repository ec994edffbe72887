// Draws the cells of CGridCtrl: as Qt draws item-view cells, except that a
// centred check cell shows its box in the middle of the cell.
#pragma once

#include <QStyledItemDelegate>

class GridModel;

class GridCellDelegate : public QStyledItemDelegate {
public:
    GridCellDelegate(const GridModel* model, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const GridModel* model_;
};
