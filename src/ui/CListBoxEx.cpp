/*
 * Draws the list itself and keeps its scroll position in topRow_ and firstColumn_; the scroll bars
 * only mirror these. Changes to rows, widths or position end in markDirty, which refits the bars
 * and asks for a repaint. Painting goes through render into an off-screen buffer. The header
 * reports sorting and dragged borders as window messages; OnWindowMessage applies them to the rows
 * or widths and then passes them to the parent. CountVisibleColumns has to run after a change of
 * widths or first column and before markDirty, because the bars and render use its result.
 */
#include "ui/CListBoxEx.h"

#include "core/RegisteredMessages.h"
#include "ui/DrawingHelpers.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

CListBoxEx::CListBoxEx(QWidget* parent) : QAbstractScrollArea(parent), header_(new CSortHeaderCtrl(this))
{
    setFrameShape(QFrame::Box);
    setFocusPolicy(Qt::StrongFocus);
    // Leaves a strip above the viewport, where resizeEvent places the header.
    setViewportMargins(0, CSortHeaderCtrl::kHeight, 0, 0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt need not erase the viewport first, since render fills the whole background itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    rowHeight_ = fontMetrics().height() + 5;
}

void CListBoxEx::SetRightToLeft(bool on)
{
    rightToLeft_ = on;
    header_->setRightToLeft(on);
    markDirty();
}

void CListBoxEx::SetColumnCount()
{
    // Integer division: a viewport of 605 pixels gives six columns of 100 and leaves 5 pixels
    // unused at the end.
    const int width = viewport()->width() / kColumnCount;
    widths_.assign(kColumnCount, width);
    while (header_->itemCount() < kColumnCount)
        header_->InsertItem(header_->itemCount());
    while (header_->itemCount() > kColumnCount)
        header_->DeleteItem(header_->itemCount() - 1);
    for (int i = 0; i < kColumnCount; ++i) {
        header_->item(i).width = width;
        header_->item(i).centred = false;
    }
    header_->CountVisibleItems();
    CountVisibleColumns();
    markDirty();
}

void CListBoxEx::SetColumnTitle(int column, const QString& text)
{
    if (column < 0 || column >= columnCount() || column >= header_->itemCount())
        return;
    header_->item(column).title = text;
    CountVisibleColumns();
    header_->CountVisibleItems();
    header_->update();
}

void CListBoxEx::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= columnCount())
        return;
    widths_[std::size_t(column)] = width;
    if (column < header_->itemCount())
        header_->item(column).width = width;
    header_->CountVisibleItems();
    CountVisibleColumns();
    markDirty();
}

QString CListBoxEx::GetLayout() const
{
    QStringList widths;
    for (int width : widths_)
        widths << QString::number(width);
    return widths.join(u',');
}

// All widths are parsed before the first one is applied, so a refused layout such as "60,80,x"
// changes nothing. Zero is accepted, a negative width is not.
bool CListBoxEx::SetLayout(const QString& layout)
{
    const QStringList texts = layout.split(u',');
    if (texts.size() != columnCount())
        return false;
    std::vector<int> widths;
    for (const QString& text : texts) {
        bool ok = false;
        widths.push_back(text.toInt(&ok));
        if (!ok || widths.back() < 0)
            return false;
    }
    for (int column = 0; column < columnCount(); ++column)
        SetColumnWidth(column, widths[std::size_t(column)]);
    return true;
}

// The row starts with one cell and grows in SetCellText. The returned index holds only until the
// rows are sorted or cleared.
int CListBoxEx::AddRow(const QString& firstCell)
{
    rows_.push_back(QStringList {firstCell});
    CountVisibleColumns();
    markDirty();
    return GetRowCount() - 1;
}

void CListBoxEx::SetCellText(int row, int column, const QString& text)
{
    if (row < 0 || row >= GetRowCount() || column < 0 || column >= columnCount())
        return;
    QStringList& cells = rows_[std::size_t(row)];
    // Fills the gap up to the column: setting column 3 in a row of one cell appends three empty
    // cells, and the last of them takes the text.
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    markDirty();
}

void CListBoxEx::DeleteAllRows()
{
    rows_.clear();
    markDirty();
}

const QStringList* CListBoxEx::FindRow(int row) const
{
    if (row < 0 || row >= GetRowCount())
        return nullptr;
    // Points into rows_, so it must not be kept across a call that adds, sorts or deletes rows.
    return &rows_[std::size_t(row)];
}

// Counts the whole columns that fit from firstColumn_ on and sets partial_ when a cut one follows.
// With a viewport of 250 and columns of 100, two fit and 50 pixels remain, so the count is 2 and
// partial_ is true. If even the first column is too wide the count is still 1, so there is always
// a column to draw.
int CListBoxEx::CountVisibleColumns()
{
    partial_ = false;
    if (widths_.empty())
        return visibleCount_ = 0;
    int left = viewport()->width();
    int count = 0;
    for (int i = firstColumn_; i < columnCount(); ++i) {
        if (widths_[std::size_t(i)] > left) {
            partial_ = left > 0;
            break;
        }
        left -= widths_[std::size_t(i)];
        ++count;
    }
    return visibleCount_ = std::max(1, count);
}

int CListBoxEx::visibleRows() const { return rowHeight_ > 0 ? viewport()->height() / rowHeight_ : 0; }

// Scrolls no further than needed: a row above the view becomes the top row, a row below it becomes
// the last whole one. With 10 rows shown from row 0, row 12 moves the top to 3. A negative row,
// meaning no selection, is ignored.
void CListBoxEx::EnsureVisible(int row)
{
    if (row < 0)
        return;
    if (row < topRow_)
        setTopRow(row);
    else if (row >= topRow_ + visibleRows())
        setTopRow(row - visibleRows() + 1);
}

void CListBoxEx::markDirty()
{
    updateScrollBars();
    viewport()->update();
}

void CListBoxEx::setTopRow(int row)
{
    // Of 30 rows with 10 shown, the top row can be 20 at most. When all the rows fit, the
    // difference is zero or negative and the outer max gives 0.
    topRow_ = std::max(0, std::min(row, GetRowCount() - visibleRows()));
    markDirty();
}

// firstColumn_ is set before counting, because CountVisibleColumns starts from it; markDirty comes
// last, because the bars use the new count.
void CListBoxEx::setFirstColumn(int column)
{
    firstColumn_ = std::clamp(column, 0, std::max(0, columnCount() - 1));
    header_->setFirstVisible(std::min(firstColumn_, header_->itemCount() - 1));
    CountVisibleColumns();
    markDirty();
}

void CListBoxEx::updateScrollBars()
{
    // Setting a range or value makes Qt call scrollContentsBy, which would scroll and come back
    // here; the flag makes it return at once.
    updatingBars_ = true;
    QScrollBar* v = verticalScrollBar();
    const int rowsShown = visibleRows();
    const bool needV = rowsShown < GetRowCount();
    setVerticalScrollBarPolicy(needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (needV) {
        v->setRange(0, GetRowCount() - rowsShown);
        v->setPageStep(rowsShown);
        v->setValue(topRow_);
    }
    QScrollBar* h = horizontalScrollBar();
    const bool needH = firstColumn_ != 0 || visibleCount_ < columnCount();
    setHorizontalScrollBarPolicy(needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (needH) {
        const int maximum = (partial_ ? 1 : 0) + visibleCount_ - 1;
        h->setRange(0, maximum);
        h->setPageStep(1);
        // In right-to-left mode column 0 lies at the right, so the bar is turned round to match.
        h->setInvertedAppearance(rightToLeft_);
        h->setValue(firstColumn_);
    }
    updatingBars_ = false;
}

// Takes over the position of a bar the user moved. The pixel offsets are ignored because scrolling
// goes by whole rows and columns and the view is repainted.
void CListBoxEx::scrollContentsBy(int, int)
{
    if (updatingBars_)
        return;
    if (verticalScrollBar()->value() != topRow_)
        setTopRow(verticalScrollBar()->value());
    // A hidden bar may hold an old value, since updateScrollBars sets it only while the bar is
    // needed.
    if (horizontalScrollBar()->isVisible() && horizontalScrollBar()->value() != firstColumn_)
        setFirstColumn(horizontalScrollBar()->value());
}

void CListBoxEx::render(CDC& dc)
{
    QPainter* p = dc.painter();
    const QPalette pal = palette();
    const int W = viewport()->width(), H = viewport()->height();
    p->fillRect(0, 0, W, H, pal.color(QPalette::Base));
    dc.SetBkMode(TRANSPARENT);
    dc.SelectFont(font());

    // One past the last column drawn, the cut one included: first column 1 with two whole columns
    // and a partial one gives 4, so columns 1 to 3 are drawn.
    const int lastColumn = std::min(columnCount(), firstColumn_ + visibleCount_ + (partial_ ? 1 : 0));
    p->setPen(QPen(pal.color(QPalette::Mid), 1));
    // Columns are laid from the left edge rightwards, or from the right edge leftwards when
    // mirrored; the text loop below walks the same way, so cells and lines meet.
    int x = rightToLeft_ ? W - 1 : 1;
    for (int c = firstColumn_; c < lastColumn; ++c) {
        x += rightToLeft_ ? -widths_[std::size_t(c)] : widths_[std::size_t(c)];
        p->drawLine(x, 0, x, H);
    }

    const COLORREF highlight = colorRefFrom(pal.color(QPalette::Highlight));
    // Goes on while any part of a row is inside the view, so a cut row at the bottom is drawn
    // although visibleRows does not count it.
    for (int row = topRow_, y = 0; row < GetRowCount() && y < H; ++row, y += rowHeight_) {
        const bool selected = row == selected_;
        if (selected) {
            const QRect band(0, y, W, rowHeight_ + 1);
            p->fillRect(band, qColorFrom(highlight));
            DrawGradientBands(&dc, band, highlight, AdjustColorHls(highlight, 40, 0), true);
        }
        dc.SetTextColor(colorRefFrom(pal.color(selected ? QPalette::HighlightedText : QPalette::Text)));
        const QStringList& cells = rows_[std::size_t(row)];
        int cx = rightToLeft_ ? W - 1 : 1;
        // Rows may hold fewer cells than there are columns; the missing ones stay blank.
        for (int c = firstColumn_; c < lastColumn && c < cells.size(); ++c) {
            const int w = widths_[std::size_t(c)];
            const int from = rightToLeft_ ? cx - w : cx;
            QRect text(from + 2, y + 2, w - 4, rowHeight_);
            UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
            if (rightToLeft_)
                format |= DT_RIGHT | DT_RTLREADING;
            dc.DrawText(cells[c], &text, format);
            cx += rightToLeft_ ? -w : w;
        }
        p->setPen(QPen(pal.color(QPalette::Text), 1));
        p->drawLine(0, y + rowHeight_ + 1, W, y + rowHeight_ + 1);
        // This is the line the row above drew as its lower edge. With a row height of 20 it lies
        // at 21, and a selected second row fills 20 to 40 over it, so it is drawn again. The first
        // row has no line above it.
        if (row > topRow_)
            p->drawLine(0, y + 1, W, y + 1);
    }
}

// The whole view is rendered off screen, then only the part asked for is copied, which avoids
// flicker.
void CListBoxEx::paintEvent(QPaintEvent* event)
{
    if (!buffer_.Create(viewport()))
        return;
    render(buffer_);
    QPainter painter(viewport());
    painter.drawImage(event->rect(), *buffer_.image(), event->rect());
}

void CListBoxEx::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    const QRect area = viewport()->geometry();
    // The header is a child of the list, not of the viewport, so its place is given in the list's
    // coordinates, just above the viewport.
    header_->setGeometry(area.left(), area.top() - CSortHeaderCtrl::kHeight, area.width(), CSortHeaderCtrl::kHeight);
    CountVisibleColumns();
    markDirty();
}

int CListBoxEx::rowAt(const QPoint& point) const
{
    if (point.y() < 0 || point.y() >= viewport()->height() || rowHeight_ <= 0)
        return -1;
    // With rows 20 high and row 3 at the top, y = 45 gives 2 + 3 = row 5.
    const int row = point.y() / rowHeight_ + topRow_;
    return row < GetRowCount() ? row : -1;
}

void CListBoxEx::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        setFocus();
        return;
    }
    // Left and right buttons both select. A press below the last row gives -1 and so clears the
    // selection; selChange is emitted in either case, even when the row is the same.
    selected_ = rowAt(event->position().toPoint()); // viewport coordinates
    markDirty();
    EnsureVisible(selected_);
    setFocus();
    emit selChange();
}

void CListBoxEx::mouseReleaseEvent(QMouseEvent* event)
{
    // The press has already selected the row, so the parent can read GetCurSel when this message
    // arrives.
    if (event->button() == Qt::RightButton)
        PostMessage(parentWidget(), WM_LISTBOXEX_RBUTTON, WPARAM(property("ctrlId").toInt()), 0);
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CListBoxEx::mouseDoubleClickEvent(QMouseEvent*) { emit dblClk(); }

void CListBoxEx::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // One row per wheel event, however large the delta; setTopRow keeps the result in range.
    if (delta != 0)
        setTopRow(topRow_ + (delta < 0 ? 1 : -1));
}

void CListBoxEx::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Home && key != Qt::Key_End)
        return QAbstractScrollArea::keyPressEvent(event);
    const int count = GetRowCount();
    if (count == 0)
        return;
    int row = selected_;
    // Up and Down wrap round: Up on the first row goes to the last, Down on the last to the first.
    // With nothing selected both go to row 0. Keys emit no selChange.
    if (key == Qt::Key_Up)
        row = selected_ < 0 ? 0 : (selected_ == 0 ? count - 1 : selected_ - 1);
    else if (key == Qt::Key_Down)
        row = selected_ < 0 ? 0 : (selected_ >= count - 1 ? 0 : selected_ + 1);
    else if (key == Qt::Key_Home)
        row = 0;
    else
        row = count - 1;
    if (row != selected_) {
        selected_ = row;
        markDirty();
    }
    EnsureVisible(row);
}

// Posted messages get the first look; what dispatchMessage does not handle goes on to Qt.
bool CListBoxEx::event(QEvent* event) { return dispatchMessage(event) || QAbstractScrollArea::event(event); }

void CListBoxEx::sortRows()
{
    sortColumn_ = header_->sortItem();
    ascending_ = header_->ascending();
    if (sortColumn_ < 0 || rows_.size() < 2)
        return;
    const int column = sortColumn_;
    // A row too short for the sort column counts as empty text, so it comes first when ascending.
    auto cell = [column](const QStringList& r) { return column < r.size() ? r[column] : QString(); };
    std::stable_sort(rows_.begin(), rows_.end(), [&](const QStringList& a, const QStringList& b) {
        // Code unit by code unit, as the stored texts are.
        return ascending_ ? cell(a).compare(cell(b)) < 0 : cell(b).compare(cell(a)) < 0;
    });
}

// After a drag the header holds the valid widths; they are copied back here so that the list's
// columns follow.
void CListBoxEx::takeHeaderWidths()
{
    for (int c = 0; c < columnCount(); ++c)
        widths_[std::size_t(c)] = c < header_->itemCount() ? header_->item(c).width : 0;
    CountVisibleColumns();
}

bool CListBoxEx::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_SORTHEADER_SORT)
        sortRows();
    else if (message == WM_SORTHEADER_RESIZED) {
        takeHeaderWidths();
        emit columnResized(int(wParam));
    } else
        return false;
    markDirty();
    // Forwarded only after the list has taken the change, so the parent finds the rows or widths
    // already up to date.
    PostMessage(parentWidget(), message, wParam, lParam);
    result = 0;
    return true;
}
