/*
 * Turns a page's size and resolution into whole-pixel card positions in three steps. Paging
 * decides the columns and the cards per page, the page layout derives scale, card size and gaps
 * from that paging, and the cells object divides one card. Paging takes the full rectangle and
 * subtracts the top offset itself, while the page layout needs the rectangle already moved down.
 */
#include "members/MemberCardLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// A card cell on the page (the card and its share of the gaps).
constexpr double kCellWidth = 580;
constexpr double kCellHeight = 374;
// The card itself.
constexpr double kCardWidth = 540;
constexpr double kCardHeight = 334;
constexpr double kSideMargin = 20;
constexpr double kTextInset = 4;
constexpr double kTitleGap = 25;
constexpr double kRowHeight = 14;
constexpr double kColumnGap = 4;
constexpr double kWidthReserve = 8;
constexpr double kPictureHeight = 120;
constexpr double kPictureInset = 6;

} // namespace

int MemberCardTopOffset(double centimetres, int dpiY)
{
    // One centimetre at 600 dpi is 236.2 pixels and gives 236.
    return centimetres == 0 ? 0 : int(std::lround(centimetres * dpiY / 2.54));
}

MemberCardPaging PageMemberCards(const QRect& drawRect, int dpiX, int dpiY, double topOffsetCm)
{
    const CardUnits units {dpiX, dpiY};
    const int cellWidth = std::max(1, units.x(kCellWidth));
    const int cellHeight = std::max(1, units.y(kCellHeight));
    const int height = drawRect.height() - MemberCardTopOffset(topOffsetCm, dpiY);
    MemberCardPaging paging;
    paging.columns = std::max(1, drawRect.width() / cellWidth);
    // A page lower than one cell gives zero rows here, so the maximum keeps one row.
    paging.perPage = std::max(paging.columns, paging.columns * (height / cellHeight));
    return paging;
}

int MemberCardPageCount(int members, int perPage)
{
    perPage = std::max(1, perPage);
    // Rounds up: 9 members at 4 a page give (9 + 3) / 4 = 3 pages.
    return std::max(1, (members + perPage - 1) / perPage);
}

MemberCardPageGeometry LayOutMemberCardPage(const QRect& drawRect, int dpiX, int dpiY, MemberCardPaging paging)
{
    MemberCardPageGeometry page;
    page.units = {dpiX, dpiY};
    const double naturalWidth = page.units.x(kCardWidth);
    // A narrower page shrinks the card, one up to a fifth wider enlarges it.
    const double available = drawRect.width() - 2 * page.units.x(kSideMargin);
    // At 72 dpi a 500 pixel page leaves 460 for a 540 card, a scale of 0.85; a 1200 pixel page
    // leaves 1160, above 648, and keeps 1.
    if (available < 1.2 * naturalWidth && naturalWidth > 0)
        page.units.scale = available / naturalWidth;
    page.width = int(naturalWidth * page.units.scale);
    page.height = int(page.units.y(kCardHeight) * page.units.scale);
    page.columns = std::max(1, paging.columns);
    page.rows = std::max(1, paging.perPage / page.columns);
    // Each card owns one gap, half on either side: 1200 pixels with two cards of 540 give gaps of
    // 60, and the first card starts at 30.
    page.gapX = (drawRect.width() - page.columns * page.width) / page.columns;
    page.gapY = (drawRect.height() - page.rows * page.height) / page.rows;
    page.first = drawRect.topLeft() + QPoint(page.gapX / 2, page.gapY / 2);
    return page;
}

MemberCardCells::MemberCardCells(const MemberCardPageGeometry& page, QPoint corner, bool rightToLeft)
    : card_(corner, QSize(page.width, page.height)), rightToLeft_(rightToLeft)
{
    const CardUnits& u = page.units;
    textArea_ = card_.adjusted(u.sx(kTextInset), u.sy(kTextInset), -u.sx(kTextInset), -u.sy(kTextInset));
    rowHeight_ = u.sy(kRowHeight);
    fieldsTop_ = textArea_.top() + u.sy(kTitleGap);
    const double usable = textArea_.width() - u.sx(kWidthReserve);
    const int gap = u.sx(kColumnGap);
    labelWidth_ = int(usable * 0.137);
    valueWidth_ = int(usable * 0.242);
    offsets_[0] = 0;
    offsets_[1] = gap + valueWidth_ + labelWidth_;
    // The column shares add up to the usable width (twice 0.379 plus 0.242), and the two gaps of 4
    // points fill the 8 held in reserve.
    offsets_[2] = labelWidth_ + gap + valueWidth_ + offsets_[1];
    thirdWidth_ = int(usable * 0.104) + int(usable * 0.138);
    pictureHeight_ = u.sy(kPictureHeight);
    pictureInsetX_ = u.sx(kPictureInset);
    pictureInsetY_ = u.sy(kPictureInset);
}

int MemberCardCells::cellLeft(int offset, int width) const
{
    // Right to left, the offset counts from the right edge, so the cell's own width comes off too.
    return rightToLeft_ ? textArea_.left() + textArea_.width() - offset - width : textArea_.left() + offset;
}

QRect MemberCardCells::labelCell(int column, int row) const
{
    // Columns count from 1, the array from 0.
    const int offset = offsets_[column - 1];
    return QRect(cellLeft(offset, labelWidth_), rowTop(row), labelWidth_, rowHeight_);
}

QRect MemberCardCells::valueCell(int column, int row) const
{
    const int offset = offsets_[column - 1] + labelWidth_;
    return QRect(cellLeft(offset, valueWidth_), rowTop(row), valueWidth_, rowHeight_);
}

QRect MemberCardCells::wholeCell(int column, int row) const { return labelCell(column, row) | valueCell(column, row); }

QRect MemberCardCells::thirdColumn(int top, int bottom) const
{
    return QRect(cellLeft(offsets_[2], thirdWidth_), top, thirdWidth_, bottom - top);
}

QRect MemberCardCells::pictureFrame() const
{
    return thirdColumn(fieldsTop_, fieldsTop_ + pictureHeight_)
        .adjusted(pictureInsetX_, pictureInsetY_, -pictureInsetX_, -pictureInsetY_);
}
