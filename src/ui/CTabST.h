// A painted tab strip above (or below) a page area: slanted, gradient-filled
// tabs whose outline joins the selected tab to the page frame. The host shows
// its page for the selected tab inside GetPageRect(). As a tab widget, it
// takes Ctrl+Tab and Ctrl+PageDown (and back with Shift or PageUp) anywhere
// in its window, and a screen reader lists and presses its tabs.
#pragma once

#include "platform/WinTypes.h"
#include "ui/CMemoryDC.h"

#include <QPolygon>
#include <QWidget>

class CTabST : public QWidget {
    Q_OBJECT
public:
    explicit CTabST(QWidget* parent = nullptr);

    void AddItem(const QString& title);
    // A new title for a tab; RedrawTabs shows it.
    void SetItemText(int index, const QString& title);
    QString GetItemText(int index) const;
    int GetItemCount() const { return int(items_.size()); }
    void SetCurSel(int index);
    int GetCurSel() const { return selected_; }
    QRect GetPageRect() const;
    void RedrawTabs();

    void SetBackColor(COLORREF color);
    void SetTabColor(COLORREF color) { tabColor_ = color; }
    void SetOutlineColor(COLORREF color) { outlineColor_ = color; }
    COLORREF GetPageColor() const;
    void SetRightToLeftReading(bool on) { rtlReading_ = on; }
    void SetRightToLeftOrder(bool on) { rtlOrder_ = on; }
    void SetBottom(bool on) { bottom_ = on; }
    void SetRegion(bool on);

    int stripHeight() const { return stripHeight_; }
    // The outline of a tab: 6 points, or 8 for the selected one that overlaps
    // the page frame's edge.
    QPolygon tabOutline(int index, bool selectedShape) const;
    // The tab under a point of the strip, or -1.
    int hitTest(const QPoint& point) const;
    // The next tab (or the one before, by -1), round the ends, as the keys
    // choose it; the focus goes into its page.
    void SelectNextTab(int step);

signals:
    // TCN_SELCHANGE: the user or the host chose another tab.
    void selectionChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Item {
        QString title;
        mutable int titleWidth = -1;
    };
    struct Span {
        int left;
        int right;
    };

    Span tabSpan(int index) const;
    int tabWidth(int index) const;
    int innerRow() const;
    int outerRow() const;
    int towardsPage() const { return bottom_ ? -1 : 1; }
    QRect stripRect() const;
    QRect frameRect() const;
    void render(CDC& dc) const;
    void drawTab(CDC& dc, int index, bool selected) const;
    void drawPageFrame(CDC& dc, int selected) const;
    void updateRegion();
    void addKeys();
    void focusShownPage();

    std::vector<Item> items_;
    int selected_ = 0;
    int stripHeight_ = 0;
    bool rtlReading_ = false;
    bool rtlOrder_ = false;
    bool bottom_ = false;
    bool useRegion_ = false;
    COLORREF backColor_;
    COLORREF tabColor_;
    COLORREF outlineColor_;
    CMemoryDC buffer_;
};
