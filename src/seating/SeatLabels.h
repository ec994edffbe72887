// Name labels (place cards) for the seats of a hall: who gets one, the text
// on it, and the grid of equal labels on the page.
#pragma once

#include <QRect>
#include <QString>

#include <vector>

class SeatMapHall;
class SeatMemberNames;

struct SeatLabel {
    QString lastName;
    QString firstName;
};

// One label for every seat bound to a member with a row, or carrying a free
// name, in hall order.
std::vector<SeatLabel> CollectSeatLabels(const SeatMapHall& hall, SeatMemberNames& names);

enum SeatLabelNameMode : int { LastFirst = 0, FirstLast = 1, LastOnly = 2, FirstOnly = 3 };
QString SeatLabelText(const SeatLabel& label, int nameMode, bool oneLine);

// Lengths in millimetres.
struct SeatLabelSizes {
    float pageLeft = 10, pageTop = 10, pageRight = 10, pageBottom = 10;
    float width = 40, height = 20;
    float left = 3, top = 3, right = 3, bottom = 3;
};

// The labels of a page, in device units. Columns and rows are counted as the
// labels are laid: the first inside its margins, each next one a step on, and
// only those that end inside the page area, so every counted label is printed.
struct SeatLabelGrid {
    QRect pageArea;
    QRect firstLabel;
    int stepX = 0;
    int stepY = 0;
    int columns = 0;
    int rows = 0;

    int perPage() const { return columns * rows; }
    // The index-th label of a page, row by row.
    QRect label(int index) const;
};

SeatLabelGrid LayOutSeatLabels(const QRect& drawRect, double dotsPerMmX, double dotsPerMmY, const SeatLabelSizes& sizes);
// At least one page, blank when no label fits.
int SeatLabelPageCount(int labels, int perPage);
