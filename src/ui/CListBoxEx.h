// A painted list of text rows in columns under a sorting, resizable header.
// Scrolls by rows vertically and by whole columns horizontally; mirrors in
// right-to-left mode.
#pragma once

#include "platform/WindowMessages.h"
#include "ui/CMemoryDC.h"
#include "ui/CSortHeaderCtrl.h"

#include <QAbstractScrollArea>

#include <vector>

class CListBoxEx : public QAbstractScrollArea, public MessageTarget {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 6;

    explicit CListBoxEx(QWidget* parent = nullptr);

    CSortHeaderCtrl* header() const { return header_; }

    void SetColumnCount();
    void SetColumnTitle(int column, const QString& text);
    // Sets one column's width in the list and the header alike.
    void SetColumnWidth(int column, int width);
    int columnWidth(int column) const { return widths_[std::size_t(column)]; }
    int columnCount() const { return int(widths_.size()); }
    // The column widths as "w0,w1,...", to be kept between openings; a layout
    // of another column count, or with a width that is no number, is refused.
    QString GetLayout() const;
    bool SetLayout(const QString& layout);

    int AddRow(const QString& firstCell);
    void SetCellText(int row, int column, const QString& text);
    void DeleteAllRows();
    // The cells of a row, or null for an index that names no row.
    const QStringList* FindRow(int row) const;
    int CountVisibleColumns();
    void EnsureVisible(int row);

    int GetRowCount() const { return int(rows_.size()); }
    int GetCurSel() const { return selected_; }
    void SetCurSel(int row)
    {
        selected_ = row;
        markDirty();
    }
    int topRow() const { return topRow_; }
    int firstVisibleColumn() const { return firstColumn_; }
    int visibleColumns() const { return visibleCount_; }
    bool partialColumn() const { return partial_; }
    int rowHeight() const { return rowHeight_; }
    int visibleRows() const;
    int sortColumn() const { return sortColumn_; }

    void SetRightToLeft(bool on);

signals:
    void selChange(); // LBN_SELCHANGE: a button was pressed in the list
    void dblClk(); // LBN_DBLCLK
    void columnResized(int column); // a border of the header was dragged

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* event) override;
    bool OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void markDirty();
    void updateScrollBars();
    void render(CDC& dc);
    void setTopRow(int row);
    void setFirstColumn(int column);
    void sortRows();
    void takeHeaderWidths();
    int rowAt(const QPoint& viewportPoint) const;

    CSortHeaderCtrl* header_;
    std::vector<QStringList> rows_;
    std::vector<int> widths_ {0};
    int firstColumn_ = 0;
    int visibleCount_ = 1;
    bool partial_ = false;
    int topRow_ = 0;
    int selected_ = 0;
    int rowHeight_ = 0;
    int sortColumn_ = -1;
    bool ascending_ = true;
    bool rightToLeft_ = false;
    bool updatingBars_ = false;
    CMemoryDC buffer_;
};
