/*
 * Turns the seats of a hall into place cards and works out where the cards go on a page.
 * Collecting yields pairs of names, which are joined into text according to the name mode. The
 * layout converts millimetres to device units and counts the columns and rows that fit; the
 * position of a card and the number of pages then follow from those counts.
 */
#include "seating/SeatLabels.h"

#include "seating/SeatMapHall.h"
#include "seating/SeatPrintRecords.h"

#include <cmath>

namespace {

// How many labels of the size fit from the start, a step apart, before the end.
int fitting(int start, int size, int step, int end)
{
    // A step of 0 would divide by zero below. The last test is needed because a slightly negative
    // room would round to 0 in the division and count one label that does not fit.
    if (step <= 0 || size < 0 || start + size > end)
        return 0;
    // From 13 to 200 with size 40 and step 46 the room left is 147, so 1 + 147 / 46 = 4 labels
    // fit, the last ending at 191.
    return 1 + (end - start - size) / step;
}

} // namespace

std::vector<SeatLabel> CollectSeatLabels(const SeatMapHall& hall, SeatMemberNames& names)
{
    std::vector<SeatLabel> labels;
    for (const auto& object : hall.objects) {
        if (!object->isSeat())
            continue;
        const QString last = object->name.value_or(QString());
        const QString first = object->firstName.value_or(QString());
        // A free name, even half of one, takes precedence over the member bound to the seat.
        if (!last.isEmpty() || !first.isEmpty()) {
            labels.push_back({last, first});
            continue;
        }
        SeatLabel label;
        if (object->memberId >= 1 && names.lookUp(object->memberId, &label.lastName, &label.firstName))
            labels.push_back(label);
    }
    return labels;
}

QString SeatLabelText(const SeatLabel& label, int nameMode, bool oneLine)
{
    // Trimming the joined text below also removes the separator when one of the names is empty, so
    // no blank line remains.
    const QString separator = oneLine ? QStringLiteral(" ") : QStringLiteral("\n");
    switch (nameMode) {
    case LastFirst:
        return (label.lastName + separator + label.firstName).trimmed();
    case FirstLast:
        return (label.firstName + separator + label.lastName).trimmed();
    case LastOnly:
        return (label.lastName.trimmed().isEmpty() ? label.firstName : label.lastName).trimmed();
    default:
        // Also serves any mode outside the enum. As with LastOnly, a blank name gives way to the
        // other one.
        return (label.firstName.trimmed().isEmpty() ? label.lastName : label.firstName).trimmed();
    }
}

QRect SeatLabelGrid::label(int index) const
{
    if (columns <= 0)
        return {};
    // With 4 columns, index 5 is column 1 of row 1, both counted from 0. The index is not held
    // against the number of rows, so the caller must keep it below perPage.
    return firstLabel.translated((index % columns) * stepX, (index / columns) * stepY);
}

SeatLabelGrid LayOutSeatLabels(const QRect& drawRect, double dotsPerMmX, double dotsPerMmY, const SeatLabelSizes& s)
{
    auto x = [dotsPerMmX](float mm) { return int(std::trunc(dotsPerMmX * mm)); };
    auto y = [dotsPerMmY](float mm) { return int(std::trunc(dotsPerMmY * mm)); };
    SeatLabelGrid grid;
    grid.pageArea = QRect(QPoint(drawRect.left() + x(s.pageLeft), drawRect.top() + y(s.pageTop)),
        QPoint(drawRect.right() - x(s.pageRight), drawRect.bottom() - y(s.pageBottom)));
    const QRect& page = grid.pageArea;
    grid.firstLabel = QRect(page.left() + x(s.left), page.top() + y(s.top), x(s.width), y(s.height));
    // The parts are added before the fraction is cut, so the loss stays under one unit per step:
    // at 7.87 dots per mm, 3 + 40 + 3 mm give 362, while cutting each part would give 360.
    grid.stepX = int(std::trunc(dotsPerMmX * s.left + dotsPerMmX * s.width + dotsPerMmX * s.right));
    grid.stepY = int(std::trunc(dotsPerMmY * s.top + dotsPerMmY * s.height + dotsPerMmY * s.bottom));
    // Page edges as Windows rectangles count them: right and bottom exclusive.
    grid.columns = fitting(grid.firstLabel.left(), grid.firstLabel.width(), grid.stepX, page.left() + page.width());
    grid.rows = fitting(grid.firstLabel.top(), grid.firstLabel.height(), grid.stepY, page.top() + page.height());
    // If one direction has no room, both counts become 0, so perPage is 0 and label returns an
    // empty rectangle.
    if (grid.columns == 0 || grid.rows == 0)
        grid.columns = grid.rows = 0;
    return grid;
}

int SeatLabelPageCount(int labels, int perPage)
{
    if (perPage <= 0 || labels <= 0)
        return 1;
    // Rounds up: 9 labels at 4 a page give (9 + 3) / 4 = 3 pages.
    return (labels + perPage - 1) / perPage;
}
