/*
 * Draws and runs a list whose items show a bold line above a plain one. The two texts and the data
 * lie in three parallel lists that share one index and must change together. top_ is the first
 * item shown and selected_ the chosen one, -1 for none. The scroll bar and the wheel go through
 * setTop, which clamps top_; keys and clicks set selected_ and then scroll it into view. What fits
 * follows from itemsArea, which depends on whether and where the scroll bar stands.
 */
#include "ui/CDoubleListBox.h"

#include "core/RegisteredMessages.h"
#include "ui/DoubleListAccessible.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

namespace {

QFont boldOf(QFont font)
{
    font.setBold(true);
    return font;
}

// The highlight colour lightened by `percent` of the way to white.
QColor lighter(QColor color, int percent)
{
    float h, s, l;
    color.getHslF(&h, &s, &l);
    // A lightness of 0.5 with 40 percent becomes 0.7; white stays white.
    l = std::min(1.0f, l + (1.0f - l) * percent / 100.0f);
    return QColor::fromHslF(h, s, l);
}

} // namespace

CDoubleListBox::CDoubleListBox(QWidget* parent) : QWidget(parent), scrollBar_(new QScrollBar(Qt::Vertical, this))
{
    InstallDoubleListAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    // This promises Qt that paintEvent covers every pixel, which its first fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    scrollBar_->hide();
    // setTop sets the bar's value in turn; the loop ends there because setTop returns at once when
    // nothing changes.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) { setTop(value); });
}

int CDoubleListBox::itemHeight() const
{
    return QFontMetrics(boldOf(font())).height() + QFontMetrics(font()).height() + 5;
}

// isHidden tells whether the bar itself was hidden, while isVisible would also be false as long as
// the list's window is not shown.
bool CDoubleListBox::isScrollBarShown() const { return !scrollBar_->isHidden(); }

// At a width of 100 with a bar 16 wide on the right, the bar takes x 83 to 98 and the items 1 to
// 82, which leaves 78 for text. The bar's geometry must be up to date before this is called.
QRect CDoubleListBox::itemsArea() const
{
    QRect area = rect().adjusted(1, 1, -1, -1); // inside the border
    if (isScrollBarShown()) {
        if (rightToLeft_)
            area.setLeft(scrollBar_->geometry().right() + 1);
        else
            area.setRight(scrollBar_->geometry().left() - 1);
    }
    return area;
}

// The width the items' texts are drawn in.
int CDoubleListBox::textRoom() const { return itemsArea().width() - 4; }

QString CDoubleListBox::shownText(int index, int line) const
{
    const QString text = line == 0 ? firstText(index) : secondText(index);
    const QFontMetrics metrics(line == 0 ? boldOf(font()) : font());
    // Cutting out the middle keeps both the start and the end of a long text readable.
    return metrics.horizontalAdvance(text) <= textRoom() ? text : metrics.elidedText(text, Qt::ElideMiddle, textRoom());
}

QSize CDoubleListBox::sizeHint() const
{
    const QFontMetrics bold(boldOf(font())), normal(font());
    int widest = 0;
    for (int i = 0; i < itemCount(); ++i)
        widest = std::max({widest, bold.horizontalAdvance(first_[i]), normal.horizontalAdvance(second_[i])});
    // the border, the text's inset and the scroll bar that many items bring
    const int frame = 2 + 4 + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return QWidget::sizeHint().expandedTo(minimumSize()).expandedTo(QSize(widest + frame, 0));
}

// At least one, so that a list too low for a whole item can still scroll from item to item.
int CDoubleListBox::visibleItems() const { return std::max(1, itemsArea().height() / itemHeight()); }

void CDoubleListBox::SetRightToLeft(bool rightToLeft)
{
    rightToLeft_ = rightToLeft;
    // Moved at once, as itemsArea takes its edge from where the bar stands.
    PlaceScrollBar();
    update();
}

void CDoubleListBox::AddItem(const QString& first, const QString& second, std::intptr_t data)
{
    first_ << first;
    second_ << second;
    data_ << data;
    updateScrollBar();
    updateGeometry();
    update();
}

void CDoubleListBox::SetItem(const QString& first, const QString& second, std::intptr_t data, int index)
{
    // An index outside the list is ignored. The number of items does not change here, so the
    // scroll bar needs no update.
    if (index < 0 || index >= itemCount())
        return;
    first_[index] = first;
    second_[index] = second;
    data_[index] = data;
    updateGeometry();
    update();
}

void CDoubleListBox::DeleteItem(int index)
{
    if (index < 0 || index >= itemCount())
        return;
    first_.removeAt(index);
    second_.removeAt(index);
    data_.removeAt(index);
    // A selection left past the end moves to the new last item: with three items and the last
    // selected, 2 becomes 1. When the only item goes, 0 becomes -1, which is no selection.
    if (selected_ >= itemCount() && selected_ >= 0) {
        --selected_;
        emit selectionChanged();
    }
    // Clamps the top to the shorter list: with 10 items, 4 visible and top 6, a deletion brings it
    // to 5.
    setTop(top_);
    updateScrollBar();
    update();
}

void CDoubleListBox::DeleteAll()
{
    // Noted before the lists are cleared, since afterwards nothing tells whether listeners need to
    // hear of a lost selection.
    const bool hadSelection = selected_ >= 0 && itemCount() > 0;
    first_.clear();
    second_.clear();
    data_.clear();
    top_ = 0;
    selected_ = -1;
    if (hadSelection)
        emit selectionChanged();
    updateScrollBar();
    update();
}

// The index is stored unchecked, so callers pass an existing item or -1. Selecting the same item
// again sends no signal, and bringing the item into view is left to the caller.
int CDoubleListBox::SetCurSel(int index)
{
    const int previous = selected_;
    if (index == selected_)
        return previous;
    selected_ = index;
    update();
    emit selectionChanged();
    return previous;
}

void CDoubleListBox::PlaceScrollBar()
{
    const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    scrollBar_->setGeometry(
        rightToLeft_ ? QRect(1, 1, width, height() - 2) : QRect(this->width() - width - 1, 1, width, height() - 2));
}

void CDoubleListBox::updateScrollBar()
{
    // Unlike visibleItems this may be 0, so even a single item that does not fit whole brings up
    // the bar.
    const int visible = itemsArea().height() / itemHeight();
    if (visible < itemCount()) {
        // 10 items with 4 visible give the range 0 to 6. If the bar's value lies beyond a shrunken
        // range, Qt lowers it and valueChanged corrects top_ through setTop, so the setValue below
        // already gets a fitting value.
        scrollBar_->setRange(0, itemCount() - visible);
        scrollBar_->setPageStep(visible);
        scrollBar_->setValue(top_);
        scrollBar_->show();
    } else {
        scrollBar_->hide();
        // Without a bar the items all fit, and a top left from before would hide the first ones.
        top_ = 0;
    }
}

void CDoubleListBox::setTop(int top)
{
    // The outer max wins when the list is shorter than the view: 3 items with room for 5 give -2,
    // which becomes 0.
    top = std::max(0, std::min(top, itemCount() - visibleItems()));
    if (top == top_)
        return;
    top_ = top;
    scrollBar_->setValue(top_);
    update();
}

// Scrolls no further than needed: with 4 visible from top 0, item 6 sets the top to 3 and becomes
// the last one shown. An index of -1 moves nothing.
void CDoubleListBox::scrollIntoView(int index)
{
    if (index < 0)
        return;
    if (index < top_)
        setTop(index);
    else if (index >= top_ + visibleItems())
        setTop(index - visibleItems() + 1);
}

void CDoubleListBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect area = itemsArea();
    painter.setClipRect(area);
    const QFont bold = boldOf(font());
    const int h = itemHeight();
    // AlignAbsolute keeps left and right as stated; otherwise Qt would swap them for right-to-left
    // text.
    const Qt::Alignment align = (rightToLeft_ ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignTop;
    // Each text reads in its own direction: a path or a date stays
    // left-to-right even in a right-aligned Hebrew list.
    painter.setLayoutDirection(Qt::LayoutDirectionAuto);
    // Stops at the area's lower edge, so the last item drawn may be a partial one, cut off by the
    // clip.
    for (int i = top_, y = area.top(); i < itemCount() && y < area.bottom(); ++i, y += h) {
        const bool selected = i == selected_;
        if (selected) {
            const QColor highlight = palette().color(QPalette::Highlight);
            QLinearGradient gradient(0, y, 0, y + h + 1);
            gradient.setColorAt(0, highlight);
            gradient.setColorAt(1, lighter(highlight, 40));
            painter.fillRect(QRect(area.left(), y, area.width(), h + 1), gradient);
        }
        painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect textArea(area.left() + 2, y + 2, area.width() - 4, h - 4);
        painter.setFont(bold);
        const int firstHeight = QFontMetrics(bold).height();
        painter.drawText(textArea, align | Qt::TextSingleLine, shownText(i, 0));
        painter.setFont(font());
        painter.drawText(textArea.adjusted(0, firstHeight + (rightToLeft_ ? 1 : 0), 0, 0), align | Qt::TextSingleLine,
            shownText(i, 1));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawLine(area.left(), y + h + 1, area.right(), y + h + 1);
        if (hasFocus() && i == std::max(selected_, top_)) {
            // the keyboard's place: the selected item, or the first shown
            QPen dots(palette().color(selected ? QPalette::HighlightedText : QPalette::Highlight));
            dots.setStyle(Qt::DotLine);
            painter.setPen(dots);
            painter.drawRect(QRect(area.left() + 1, y + 1, area.width() - 3, h - 2));
        }
    }
    if (hasFocus()) {
        // The border lies outside the items' area, so the clip must go before it is redrawn in the
        // highlight colour.
        painter.setClipping(false);
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// An item drawn shortened is told whole where the mouse rests on it.
bool CDoubleListBox::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const int index = itemAt(help->pos());
    // Text that differs from its stored form was shortened; one such line is enough to show both
    // in full.
    if (index >= 0 && (shownText(index, 0) != first_[index] || shownText(index, 1) != second_[index]))
        QToolTip::showText(help->globalPos(), first_[index] + u'\n' + second_[index], this);
    else
        QToolTip::hideText();
    return true;
}

void CDoubleListBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The border colour and the dotted frame depend on the focus, so gaining or losing it
    // repaints.
    update();
}

void CDoubleListBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void CDoubleListBox::resizeEvent(QResizeEvent*)
{
    // The bar is placed first, because updateScrollBar measures the items' area, which reads the
    // bar's position when it is shown.
    PlaceScrollBar();
    updateScrollBar();
}

int CDoubleListBox::itemAt(QPoint point) const
{
    const QRect area = itemsArea();
    if (!area.contains(point))
        return -1;
    // With items 35 high and top 3, a point 80 below the area's top gives 80 / 35 = 2, plus 3, so
    // item 5. The empty space below the last item gives -1.
    const int index = (point.y() - area.top()) / itemHeight() + top_;
    return index < itemCount() ? index : -1;
}

// A click below the last item clears the selection. The signal comes last, so listeners find the
// new selection and scroll position in place.
void CDoubleListBox::selectAt(QPoint point)
{
    const int index = itemAt(point);
    selected_ = index; // set even when unchanged, as a click always tells the parent
    update();
    scrollIntoView(index);
    setFocus();
    emit selectionChanged();
}

void CDoubleListBox::mousePressEvent(QMouseEvent* event)
{
    // The right button selects as it is pressed, so the item under the mouse is already chosen
    // when the release is announced.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        selectAt(event->position().toPoint());
    else if (event->button() == Qt::MiddleButton)
        setFocus();
}

void CDoubleListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        return;
    emit rightButtonClicked();
    // The message carries the control id and this list's address, which is of use to the receiver
    // only while the list exists.
    PostMessage(parentWidget(), WM_DOUBLELISTBOX_RBUTTON, WPARAM(property("ctrlId").toInt()),
        LPARAM(reinterpret_cast<std::intptr_t>(this)));
}

void CDoubleListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers an ordinary press before the double click, so the item is already selected here.
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

// One item per wheel event, whatever the angle; setTop stops at both ends.
void CDoubleListBox::wheelEvent(QWheelEvent* event) { setTop(top_ + (event->angleDelta().y() < 0 ? 1 : -1)); }

void CDoubleListBox::keyPressEvent(QKeyEvent* event)
{
    const int count = itemCount();
    int next;
    switch (event->key()) {
    case Qt::Key_Up:
        // Up and Down wrap around: among 5 items Up from 0 gives (0 + 4) % 5 = 4, and Down from 4
        // gives 0. Without a selection both start at the first item, and the max keeps an empty
        // list from dividing by zero.
        next = selected_ < 0 ? 0 : (selected_ + count - 1) % std::max(count, 1);
        break;
    case Qt::Key_Down:
        next = selected_ < 0 ? 0 : (selected_ + 1) % std::max(count, 1);
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = count - 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // An empty list has nothing to select, and the 0 that Home gives would be no valid index.
    if (count == 0)
        return;
    SetCurSel(next);
    scrollIntoView(next);
}
