// A list whose items show two texts on two lines (bold, then normal) and
// carry one data value each. It paints itself, keeps its own scroll bar (on
// the left in right-to-left mode) and tells its parent of selection changes,
// double clicks and right-button releases.
#pragma once

#include "platform/WinTypes.h"

#include <QStringList>
#include <QWidget>

class QScrollBar;

class CDoubleListBox : public QWidget {
    Q_OBJECT
public:
    explicit CDoubleListBox(QWidget* parent = nullptr);

    void AddItem(const QString& first, const QString& second, std::intptr_t data);
    // Ignored for an index past the end.
    void SetItem(const QString& first, const QString& second, std::intptr_t data, int index);
    // Ignored for an index outside the items.
    void DeleteItem(int index);
    void DeleteAll();
    // Returns the previous selection; -1 means none.
    int SetCurSel(int index);
    void PlaceScrollBar();
    void SetRightToLeft(bool rightToLeft);

    int itemCount() const { return int(first_.size()); }
    int selectedItem() const { return selected_; }
    int topItem() const { return top_; }
    QString firstText(int index) const { return first_.value(index); }
    QString secondText(int index) const { return second_.value(index); }
    // An item's line (0 the first, 1 the second) as it is drawn: whole where
    // the list has room for it, else shortened in its middle, so that a
    // path keeps both its start and its file's name.
    QString shownText(int index, int line) const;
    // Room for the widest item whole.
    QSize sizeHint() const override;
    std::intptr_t data(int index) const { return data_.value(index); }
    int itemHeight() const;
    bool isScrollBarShown() const;
    QRect itemsArea() const;

signals:
    void selectionChanged(); // LBN_SELCHANGE
    void doubleClicked(); // LBN_DBLCLK
    void rightButtonClicked(); // "DoubleListBox RButton Clicked" also goes to the parent

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int visibleItems() const;
    int textRoom() const;
    int itemAt(QPoint point) const;
    void updateScrollBar();
    void setTop(int top);
    void scrollIntoView(int index);
    void selectAt(QPoint point);

    QStringList first_;
    QStringList second_;
    QList<std::intptr_t> data_;
    int top_ = 0;
    int selected_ = 0;
    bool rightToLeft_ = false;
    QScrollBar* scrollBar_;
};
