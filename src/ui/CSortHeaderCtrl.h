// The header strip of CListBoxEx: column titles that sort when clicked and
// borders that can be dragged to resize a column.
#pragma once

#include "platform/WinTypes.h"

#include <QWidget>

#include <vector>

class QRubberBand;

class CSortHeaderCtrl : public QWidget {
public:
    static constexpr int kHeight = 20;

    struct Item {
        int width = 0;
        QString title;
        bool centred = false;
    };

    explicit CSortHeaderCtrl(QWidget* parent = nullptr);

    void InsertItem(int position);
    void DeleteItem(int position);
    int CountVisibleItems();

    int itemCount() const { return int(items_.size()); }
    Item& item(int index) { return items_[std::size_t(index)]; }
    const Item& item(int index) const { return items_[std::size_t(index)]; }

    int firstVisible() const { return firstVisible_; }
    void setFirstVisible(int first);
    int visibleCount() const { return visibleCount_; }
    bool partial() const { return partial_; }

    int sortItem() const { return sortItem_; }
    bool ascending() const { return ascending_; }
    void setSortable(bool on) { sortable_ = on; }
    void setRightToLeft(bool on);

    // The item whose border grab zone holds x, or -1.
    int grabZoneAt(int x) const;
    // The item under x among the drawn ones, or -1.
    int itemAt(int x) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Span {
        int from;
        int to; // [from, to)
    };
    // Spans of the drawn items, in order from the first visible one.
    std::vector<std::pair<int, Span>> drawnSpans() const;
    void moveDragLine(int x);
    void notifyParent(UINT message, int column);

    std::vector<Item> items_;
    int firstVisible_ = 0;
    int visibleCount_ = 1;
    bool partial_ = false;
    int sortItem_ = -1;
    bool ascending_ = true;
    bool sortable_ = false;
    bool rightToLeft_ = false;
    int resizing_ = -1;
    int dragStartX_ = 0;
    QRubberBand* dragLine_ = nullptr;
};
