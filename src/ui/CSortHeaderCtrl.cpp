/*
 * Draws a strip of column titles and turns mouse presses into sort and resize messages posted to
 * the parent. Painting, hit testing and the grab zones all take their positions from drawnSpans,
 * so what is seen and what is hit agree in both reading directions. drawnSpans relies on the
 * counts CountVisibleItems leaves in visibleCount_ and partial_, which must be refreshed after a
 * change of width, items or first visible item.
 */
#include "ui/CSortHeaderCtrl.h"

#include "core/RegisteredMessages.h"
#include "platform/CDC.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

CSortHeaderCtrl::CSortHeaderCtrl(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFixedHeight(kHeight);
}

void CSortHeaderCtrl::InsertItem(int position)
{
    // Positions outside the list are pulled to its ends, so -1 inserts first. The new item has
    // width 0 until the owner sets one through item(), which does not recount.
    const std::size_t at = std::min<std::size_t>(std::size_t(std::max(position, 0)), items_.size());
    items_.insert(items_.begin() + std::ptrdiff_t(at), Item {});
    CountVisibleItems();
    update();
}

void CSortHeaderCtrl::DeleteItem(int position)
{
    if (position < 0 || position >= itemCount())
        return;
    items_.erase(items_.begin() + position);
    // Deleting one of three items while firstVisible_ is 2 moves it back to 1; an emptied list
    // gives 0.
    if (firstVisible_ > itemCount() - 1)
        firstVisible_ = std::max(0, itemCount() - 1);
    CountVisibleItems();
    update();
}

// Counts the items that fit whole from firstVisible_ on: in a width of 100, three of 40 give 2
// with partial_ set, as 20 pixels remain for the third. With items present the result is at least
// 1, even when the first is too wide.
int CSortHeaderCtrl::CountVisibleItems()
{
    partial_ = false;
    if (items_.empty())
        return visibleCount_ = 0;
    int left = width();
    int count = 0;
    for (int i = firstVisible_; i < itemCount(); ++i) {
        if (items_[std::size_t(i)].width > left) {
            partial_ = left > 0;
            break;
        }
        left -= items_[std::size_t(i)].width;
        ++count;
    }
    return visibleCount_ = std::max(1, count);
}

void CSortHeaderCtrl::setFirstVisible(int first)
{
    firstVisible_ = std::clamp(first, 0, std::max(0, itemCount() - 1));
    CountVisibleItems();
    update();
}

void CSortHeaderCtrl::setRightToLeft(bool on)
{
    rightToLeft_ = on;
    update();
}

std::vector<std::pair<int, CSortHeaderCtrl::Span>> CSortHeaderCtrl::drawnSpans() const
{
    std::vector<std::pair<int, Span>> spans;
    const int last = std::min(itemCount(), firstVisible_ + visibleCount_ + (partial_ ? 1 : 0));
    // Right to left, items are laid from the right edge: in a width of 200, widths 80 and 50 give
    // [120, 200) and [70, 120).
    int x = rightToLeft_ ? width() : 0;
    for (int i = firstVisible_; i < last; ++i) {
        const int w = items_[std::size_t(i)].width;
        spans.push_back({i, rightToLeft_ ? Span {x - w, x} : Span {x, x + w}});
        x += rightToLeft_ ? -w : w;
    }
    return spans;
}

int CSortHeaderCtrl::grabZoneAt(int x) const
{
    const auto spans = drawnSpans();
    // An item cut off at the edge is left out, since its border is out of view. The zone reaches
    // further beyond the item than into it: [0, 80) is grabbed from 79 to 84, a mirrored [120,
    // 200) from 116 to 121. Where zones overlap, the earlier item wins.
    for (std::size_t k = 0; k < spans.size() && int(k) < visibleCount_; ++k) {
        const Span s = spans[k].second;
        const bool inZone = rightToLeft_ ? (x >= s.from - 4 && x <= s.from + 1) : (x >= s.to - 1 && x <= s.to + 4);
        if (inZone)
            return spans[k].first;
    }
    return -1;
}

int CSortHeaderCtrl::itemAt(int x) const
{
    for (const auto& [index, span] : drawnSpans())
        if (x >= span.from && x < span.to)
            return index;
    return -1;
}

void CSortHeaderCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CDC dc(&painter);
    const QPalette pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Button));
    painter.setFont(QApplication::font());
    dc.SelectFont(QApplication::font());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colorRefFrom(pal.color(QPalette::ButtonText)));
    const QColor shadow = pal.color(QPalette::Dark);
    const QColor light = pal.color(QPalette::Light);
    const int bottom = height() - 1;

    for (const auto& [index, span] : drawnSpans()) {
        const Item& it = items_[std::size_t(index)];
        // The border lines fall inside the next item's span, so titles keep a wider margin on
        // their leading side.
        const int edge = rightToLeft_ ? span.from - 1 : span.to + 1;
        const int next = rightToLeft_ ? span.from - 2 : span.to + 2;
        const int start = rightToLeft_ ? span.to + 1 : span.from - 1;
        painter.setPen(shadow);
        painter.drawLine(edge, -1, edge, bottom);
        painter.drawLine(edge, bottom, start, bottom);
        painter.setPen(light);
        painter.drawLine(next, bottom, next, -1);

        QRect title = rightToLeft_ ? QRect(QPoint(span.from + 2, 0), QPoint(span.to - 5, bottom))
                                   : QRect(QPoint(span.from + 4, 0), QPoint(span.to - 3, bottom));
        const bool sorted = index == sortItem_;
        if (sorted) {
            // The arrow takes 16 pixels at the leading side, never beyond the item.
            if (rightToLeft_)
                title.setRight(std::max(title.left(), title.right() - 16));
            else
                title.setLeft(std::min(title.right(), title.left() + 16));
        }
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
        if (it.centred)
            format |= DT_CENTER;
        else if (rightToLeft_)
            format |= DT_RIGHT | DT_RTLREADING;
        dc.DrawText(it.title, &title, format);

        if (sorted) {
            // At height 20 the arrow runs from y 3 to 15; left to right it ends at from + 18,
            // short of the title moved to from + 20. It points down for ascending and up for
            // descending.
            const int c = height() / 2;
            const int L = rightToLeft_ ? span.to - 18 : span.from + 6;
            const int R = L + 12;
            if (ascending_) {
                painter.setPen(light);
                painter.drawLine(R, c - 7, R - 6, c + 5);
                painter.setPen(shadow);
                painter.drawLine(R - 7, c + 5, L, c - 7);
                painter.drawLine(L, c - 7, R, c - 7);
            } else {
                painter.setPen(light);
                painter.drawLine(R - 6, c - 7, R, c + 5);
                painter.drawLine(R, c + 5, L, c + 5);
                painter.setPen(shadow);
                painter.drawLine(L, c + 5, R - 7, c - 7);
            }
        }
    }
}

void CSortHeaderCtrl::moveDragLine(int x)
{
    // The line is a child of the parent so that it can cover the parent's full height, not just
    // this strip.
    QWidget* host = parentWidget() ? parentWidget() : this;
    if (!dragLine_)
        dragLine_ = new QRubberBand(QRubberBand::Line, host);
    const QPoint at = mapTo(host, QPoint(x, 0));
    dragLine_->setGeometry(at.x(), 0, 1, host->height());
    dragLine_->show();
}

void CSortHeaderCtrl::notifyParent(UINT message, int column)
{
    PostMessage(parentWidget(), message, WPARAM(column), 0);
}

void CSortHeaderCtrl::mousePressEvent(QMouseEvent* event)
{
    const int x = event->position().toPoint().x();
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The border is tested before sorting, so a press meant to resize does not also sort.
    const int zone = grabZoneAt(x);
    if (zone >= 0) {
        resizing_ = zone;
        dragStartX_ = x;
        setCursor(Qt::SizeHorCursor);
        moveDragLine(x);
        return;
    }
    if (!sortable_)
        return;
    const int hit = itemAt(x);
    if (hit < 0)
        return;
    // Clicking the sorted item again flips the direction; a different item keeps the direction in
    // use.
    if (hit == sortItem_)
        ascending_ = !ascending_;
    else
        sortItem_ = hit;
    update();
    notifyParent(WM_SORTHEADER_SORT, sortItem_);
}

void CSortHeaderCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const int x = event->position().toPoint().x();
    if (resizing_ >= 0) {
        moveDragLine(x);
        return;
    }
    if (grabZoneAt(x) >= 0)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
}

void CSortHeaderCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (resizing_ < 0 || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    if (dragLine_)
        dragLine_->hide();
    const int moved = event->position().toPoint().x() - dragStartX_;
    Item& it = items_[std::size_t(resizing_)];
    // Mirrored, dragging left widens: a width of 80 moved by -20 becomes 100. Dragging past the
    // item's start stops at 0.
    it.width = std::max(0, it.width + (rightToLeft_ ? -moved : moved));
    const int resized = resizing_;
    resizing_ = -1;
    unsetCursor();
    CountVisibleItems();
    update();
    notifyParent(WM_SORTHEADER_RESIZED, resized);
}

void CSortHeaderCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    CountVisibleItems();
}
