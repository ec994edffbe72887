// Draws list items whose texts hold tab characters as columns, as a list box
// with tab stops shows them: the part before the first tab at the leading
// edge, the part after the last tab in a column of its own at the trailing
// edge, lined up from item to item.
#pragma once

#include <QStyledItemDelegate>

#include <utility>

class TabColumnsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TabColumnsDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Where an item's leading text is drawn.
    QRect leadingTextRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    // The room between the columns and at each side.
    static constexpr int Gap = 16;
    static constexpr int Margin = 4;

private:
    // The widest last column among the model's items.
    int trailingColumnWidth(const QFontMetrics& metrics, const QModelIndex& index) const;
    // The leading text's room and the last column's (null where no item has one).
    std::pair<QRect, QRect> columnRects(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

// Makes the list wide and tall enough to show every item whole.
class QListWidget;
void FitListToItems(QListWidget* list);
