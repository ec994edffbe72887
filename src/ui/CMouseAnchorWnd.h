// Middle-button panning of a scrolled view: a small round anchor at the
// press point; while the pointer is away from it, the view scrolls towards
// the pointer by a tenth of its distance beyond the anchor, every 50 ms.
// Any key, another button or the wheel ends it; releasing the middle button
// ends it too, unless the pointer never left the press point (then panning
// goes on until the next click).
#pragma once

#include <QPoint>
#include <QWidget>

class QAbstractScrollArea;

class CMouseAnchorWnd : public QWidget {
public:
    // Starts panning the area from a press at the screen point.
    CMouseAnchorWnd(QAbstractScrollArea* area, const QPoint& screenPoint);

    // The scroll of one tick for a pointer at the screen point.
    QPoint scrollFor(const QPoint& screenPoint) const;
    void end();

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QAbstractScrollArea* area_;
    QPoint origin_;
    bool horizontal_;
    bool vertical_;
    int timer_ = 0;
    bool ending_ = false;
};
