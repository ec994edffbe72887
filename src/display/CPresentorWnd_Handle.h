// One of the eight blue squares around the selected item of the design
// surface; dragging it moves the edges that its kind names.
#pragma once

#include <QWidget>

class CPresentorWnd_Handle : public QWidget {
    Q_OBJECT
public:
    enum Kind { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };
    static constexpr int kSize = 5;

    CPresentorWnd_Handle(int kind, QWidget* surface);

    int kind() const { return kind_; }
    // Which edges a drag moves: -1 the left (top) edge, +1 the right (bottom)
    // edge, 0 neither.
    int horizontalMode() const;
    int verticalMode() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int kind_;
};
