// Where the member cards stand on a page: how many fit (columns and rows of
// card cells), how many pages a list of members takes, and the geometry of
// one page of cards: the scale that fits a card to the page's width, its
// size, the gaps and the cells of its three columns of fields. Lengths are in
// the points of a card (1/72 inch) and come out in the device's pixels.
// Pure functions: no device and no database.
#pragma once

#include <QPoint>
#include <QRect>

struct MemberCardPaging {
    int columns = 1;
    int perPage = 1;
};

// The top offset (centimetres) in device pixels, rounded.
int MemberCardTopOffset(double centimetres, int dpiY);
// The cards that fit the drawing rectangle once its top has moved down by
// the offset: at least one row of at least one column.
MemberCardPaging PageMemberCards(const QRect& drawRect, int dpiX, int dpiY, double topOffsetCm);
// At least one page, also for no member (a page of blank cards).
int MemberCardPageCount(int members, int perPage);

// Points to device pixels, across and down, optionally scaled (truncated).
struct CardUnits {
    int dpiX = 72;
    int dpiY = 72;
    double scale = 1.0;
    int x(double points) const { return int(points * dpiX / 72); }
    int y(double points) const { return int(points * dpiY / 72); }
    int sx(double points) const { return int(x(points) * scale); }
    int sy(double points) const { return int(y(points) * scale); }
};

// The cards of one page: their size, the gaps between them and the corner of
// the first; the next card of a row is width + gapX on, the next row height +
// gapY down.
struct MemberCardPageGeometry {
    CardUnits units;
    int width = 0;
    int height = 0;
    int gapX = 0;
    int gapY = 0;
    QPoint first;
    int columns = 1;
    int rows = 1;

    QPoint corner(int index) const
    {
        return first + QPoint(index % columns * (width + gapX), index / columns * (height + gapY));
    }
};

// The page's rectangle has its top moved down by the offset already.
MemberCardPageGeometry LayOutMemberCardPage(const QRect& drawRect, int dpiX, int dpiY, MemberCardPaging paging);

// The cells of one card: the text area below its title, the rows of fields
// and the label and value cells of its three columns, from the right in a
// right-to-left layout.
class MemberCardCells {
public:
    MemberCardCells(const MemberCardPageGeometry& page, QPoint corner, bool rightToLeft);

    QRect card() const { return card_; }
    // The card's inside where its texts go (the title on its top line).
    QRect textArea() const { return textArea_; }
    int rowHeight() const { return rowHeight_; }
    // The rows of fields start below the title; row 1 is the first.
    int rowTop(int row) const { return fieldsTop_ + (row - 1) * rowHeight_; }
    int rowBottom(int row) const { return rowTop(row) + rowHeight_; }
    int fieldsTop() const { return fieldsTop_; }
    // Column 1 and 2 have a label and a value cell in a row; column 3 is one cell.
    QRect labelCell(int column, int row) const;
    QRect valueCell(int column, int row) const;
    // The label and value cells of a column together.
    QRect wholeCell(int column, int row) const;
    QRect thirdColumn(int top, int bottom) const;
    QRect pictureFrame() const;

private:
    // The left edge of a cell at the offset from the leading edge.
    int cellLeft(int offset, int width) const;

    QRect card_;
    QRect textArea_;
    bool rightToLeft_;
    int rowHeight_;
    int fieldsTop_;
    int labelWidth_;
    int valueWidth_;
    int offsets_[3];
    int thirdWidth_;
    int pictureHeight_;
    int pictureInsetX_;
    int pictureInsetY_;
};
