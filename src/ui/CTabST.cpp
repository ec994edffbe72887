/*
 * Lays out, paints and hit-tests a row of slanted tabs and the frame of the page beside it. Cached
 * title widths feed tabSpan, and that feeds tabOutline, which drawing and hitTest share, so what
 * is seen and what is clicked agree. Clicks and shortcuts both go through SetCurSel, which stores
 * the index and then emits selectionChanged; the shortcuts afterwards move the focus into the page
 * shown in answer.
 */
#include "ui/CTabST.h"

#include "platform/widgets/RadioGroups.h"
#include "ui/DrawingHelpers.h"
#include "ui/TabStripAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QRadioButton>
#include <QShortcut>

namespace {

constexpr int kTitlePadding = 21;
// How far a tab's slanted edge reaches past its span; drawPageFrame starts its line at the same
// offset so that the two meet.
constexpr int kSlant = 8;

COLORREF highlightColor() { return colorRefFrom(QApplication::palette().color(QPalette::Highlight)); }

} // namespace

CTabST::CTabST(QWidget* parent)
    : QWidget(parent), backColor_(RGB(255, 255, 255)), tabColor_(AdjustColorHls(highlightColor(), 30, -50)),
      outlineColor_(highlightColor())
{
    // Qt no longer clears the background, so render has to fill the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    stripHeight_ = fontMetrics().height() + 5;
    buffer_.setBackgroundMode(TRANSPARENT);
    lower();
    InstallTabStripAccessibility();
    addKeys();
}

void CTabST::addKeys()
{
    const struct {
        QKeySequence keys;
        int step;
    } keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1}, // as X delivers Shift+Tab
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& key : keys) {
        auto* shortcut = new QShortcut(key.keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        // Copied by value, since the key table is gone when the shortcut fires.
        const int step = key.step;
        connect(shortcut, &QShortcut::activated, this, [this, step] { SelectNextTab(step); });
        // Qt may take Ctrl+Shift+Tab for both of its forms: one of the two is told.
        connect(shortcut, &QShortcut::activatedAmbiguously, this, [this, step] { SelectNextTab(step); });
    }
}

void CTabST::SelectNextTab(int step)
{
    const int count = GetItemCount();
    if (count < 2)
        return;
    // In C++ the remainder of a negative number is negative, hence the added count: with 3 tabs, a
    // step of -1 from tab 0 gives (-1 + 3) % 3 = 2. The return above also keeps count from being 0
    // here.
    SetCurSel(((selected_ + step) % count + count) % count);
    focusShownPage();
}

namespace {

// A choice among radio buttons is entered at the chosen one, as Tab enters it.
QWidget* entryOfChoice(QWidget* control)
{
    auto* radio = qobject_cast<QRadioButton*>(control);
    if (!radio || radio->isChecked())
        return control;
    for (QAbstractButton* choice : ChoicesBeside(radio))
        if (choice->isChecked() && choice->isVisible() && choice->isEnabled())
            return choice;
    return control;
}

} // namespace

// The first control of the page now shown takes the focus, as in a tab
// widget, so that Tab goes on from there and not from a hidden page.
void CTabST::focusShownPage()
{
    // The focus chain is a ring, so the walk ends when it is back at the window. The slots of
    // selectionChanged must have switched pages by now, as isVisible is what rules out the
    // controls of hidden pages.
    QWidget* start = window();
    for (QWidget* next = start->nextInFocusChain(); next && next != start; next = next->nextInFocusChain()) {
        if (isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled()) {
            entryOfChoice(next)->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void CTabST::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        stripHeight_ = fontMetrics().height() + 5;
        // -1 marks a width as not measured; tabWidth then measures it in the new font.
        for (const Item& item : items_)
            item.titleWidth = -1;
        update();
    }
    QWidget::changeEvent(event);
}

void CTabST::AddItem(const QString& title)
{
    items_.push_back(Item {title});
    if (isVisible())
        RedrawTabs();
}

void CTabST::SetItemText(int index, const QString& title)
{
    if (index < 0 || index >= GetItemCount())
        return;
    // A fresh Item also drops the cached width of the old title.
    items_[index] = Item {title};
}

QString CTabST::GetItemText(int index) const
{
    return index >= 0 && index < GetItemCount() ? items_[index].title : QString();
}

void CTabST::SetCurSel(int index)
{
    if (index == selected_)
        return;
    // Changed before the signal, so that a slot calling GetCurSel gets the new index. An index
    // outside the tabs is stored as given; render clamps it and no accessibility event is sent.
    selected_ = index;
    if (isVisible())
        RedrawTabs();
    emit selectionChanged(index);
    if (QAccessible::isActive() && index >= 0 && index < GetItemCount()) {
        QAccessibleEvent chosen(this, QAccessible::Selection);
        chosen.setChild(index);
        QAccessible::updateAccessibility(&chosen);
    }
}

COLORREF CTabST::GetPageColor() const { return AdjustColorHls(backColor_, 60, -60); }

void CTabST::SetBackColor(COLORREF color) { backColor_ = color; }

void CTabST::SetRegion(bool on)
{
    // The mask is built from the tabs as they stand now, so set titles, order and side first.
    useRegion_ = on;
    updateRegion();
}

QRect CTabST::GetPageRect() const
{
    const QRect client = bottom_ ? QRect(0, 0, width(), height() - stripHeight_)
                                 : QRect(0, stripHeight_, width(), height() - stripHeight_);
    // Inside the frame: one pixel in at the near sides, two at the far sides.
    return client.adjusted(1, 1, -2, -2);
}

void CTabST::RedrawTabs()
{
    // Two rows more than the strip, because the selected tab reaches one row into the page: height
    // 100 and strip 20 give rows 0 to 21 at the top, 78 to 99 at the bottom.
    const int top = bottom_ ? height() - stripHeight_ - 2 : 0;
    update(QRect(0, top, width() - 1, stripHeight_ + 2));
}

int CTabST::tabWidth(int index) const
{
    const Item& item = items_[std::size_t(index)];
    if (item.titleWidth < 0)
        item.titleWidth = fontMetrics().horizontalAdvance(item.title);
    return item.titleWidth + kTitlePadding;
}

CTabST::Span CTabST::tabSpan(int index) const
{
    // In a widget 200 wide, tabs of 50 and 60 put tab 1 at 50 to 110, or at 89 to 149 in
    // right-to-left order.
    int offset = 0;
    for (int i = 0; i < index; ++i)
        offset += tabWidth(i);
    const int w = tabWidth(index);
    if (rtlOrder_)
        return {width() - 1 - offset - w, width() - 1 - offset};
    return {offset, offset + w};
}

int CTabST::innerRow() const { return bottom_ ? height() - 1 - stripHeight_ : stripHeight_; }

int CTabST::outerRow() const { return bottom_ ? height() - 1 : 0; }

QPolygon CTabST::tabOutline(int index, bool selectedShape) const
{
    const Span span = tabSpan(index);
    const int L = span.left, R = span.right;
    const int inner = innerRow(), outer = outerRow(), d = towardsPage();
    // Drawn left to right; in right-to-left order every x is mirrored about the tab.
    auto x = [&](int value) { return rtlOrder_ ? L + R - value : value; };
    QPolygon outline;
    // A span of 0 to 50 and a 20-pixel strip on top give (0,20), (0,4), (4,0), (48,0), (58,20);
    // the last point lies over the next tab. These five must stay first, as drawTab strokes just
    // them for the selected tab.
    outline << QPoint(x(L), inner) << QPoint(x(L), outer + 4 * d) << QPoint(x(L + 4), outer) << QPoint(x(R - 2), outer)
            << QPoint(x(R + kSlant), inner);
    if (selectedShape)
        outline << QPoint(x(R + kSlant), inner + d) << QPoint(x(L), inner + d);
    outline << QPoint(x(L), inner);
    return outline;
}

QRect CTabST::stripRect() const
{
    const int top = bottom_ ? height() - stripHeight_ - 1 : 0;
    return QRect(0, top, width() - 1, stripHeight_);
}

QRect CTabST::frameRect() const
{
    return bottom_ ? QRect(0, 0, width(), height() - stripHeight_)
                   : QRect(0, stripHeight_, width(), height() - stripHeight_);
}

int CTabST::hitTest(const QPoint& point) const
{
    if (!stripRect().contains(point))
        return -1;
    // Where a slant overlaps its neighbour the lower index wins, just as render stacks the
    // unselected tabs.
    for (int i = 0; i < GetItemCount(); ++i)
        if (tabOutline(i, false).containsPoint(point, Qt::OddEvenFill))
            return i;
    return -1;
}

void CTabST::drawTab(CDC& dc, int index, bool selected) const
{
    QPainter* p = dc.painter();
    const QPolygon outline = tabOutline(index, selected);
    // The selected tab has the page colour on its page side, so that it runs into the page; the
    // others have the two colours the other way round.
    COLORREF top = selected ? tabColor_ : GetPageColor();
    COLORREF bottom = selected ? GetPageColor() : tabColor_;
    if (bottom_)
        std::swap(top, bottom);
    DrawGradientRegion(&dc, QRegion(outline), top, bottom);

    p->setPen(QPen(qColorFrom(outlineColor_), 1));
    p->setBrush(Qt::NoBrush);
    // Five points leave the selected tab open towards the page; the sixth closes the base of the
    // others.
    const int points = selected ? 5 : 6;
    p->drawPolyline(outline.constData(), points);

    const Span span = tabSpan(index);
    const QRect titleRect(span.left, stripRect().top(), span.right - span.left, stripHeight_);
    UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (rtlReading_)
        format |= DT_RTLREADING;
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    QRect rect = titleRect;
    dc.DrawText(items_[std::size_t(index)].title, &rect, format);
}

void CTabST::drawPageFrame(CDC& dc, int selected) const
{
    const Span sel = tabSpan(selected);
    const int W = width(), H = height();
    const int inner = innerRow();
    const int far = bottom_ ? 0 : H - 1;
    const int start = rtlOrder_ ? sel.left - kSlant : sel.right + kSlant;
    const int farSide = rtlOrder_ ? 0 : W - 1;
    const int nearSide = rtlOrder_ ? W - 1 : 0;
    // With width 200, height 100, strip 20 and a span of 50 to 110 this is (118,20), (199,20),
    // (199,99), (0,99), (0,20). The stretch from there to the selected tab is drawn by the closed
    // outlines of the tabs before it.
    const QPoint line[5] = {{start, inner}, {farSide, inner}, {farSide, far}, {nearSide, far}, {nearSide, inner}};
    dc.painter()->setPen(QPen(qColorFrom(outlineColor_), 1));
    dc.painter()->drawPolyline(line, 5);
}

void CTabST::render(CDC& dc) const
{
    QPainter* p = dc.painter();
    p->setFont(font());
    dc.SelectFont(font());
    p->fillRect(rect(), qColorFrom(backColor_));
    const QRect frame = frameRect();
    p->fillRect(frame.adjusted(0, 0, -1, -1), qColorFrom(GetPageColor()));
    if (items_.empty())
        return;
    // An index of 5 with 3 tabs becomes 2. std::clamp needs a lower bound not above the upper one,
    // hence the return for no tabs.
    const int selected = std::clamp(selected_, 0, GetItemCount() - 1);
    // Last to first, so that each slant lies over the following tab; the selected tab is drawn
    // after them, on top of both neighbours.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        if (i == selected)
            continue;
        drawTab(dc, i, false);
        drawPageFrame(dc, selected);
    }
    drawTab(dc, selected, true);
    drawPageFrame(dc, selected);
}

void CTabST::paintEvent(QPaintEvent* event)
{
    // Everything is rendered off screen and just the exposed part copied, which avoids flicker;
    // without a buffer nothing is painted.
    if (!buffer_.Create(this))
        return;
    render(buffer_);
    QPainter painter(this);
    painter.drawImage(event->rect(), *buffer_.image(), event->rect());
}

void CTabST::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int hit = hitTest(event->position().toPoint());
        if (hit >= 0 && hit != selected_)
            SetCurSel(hit);
    }
    QWidget::mousePressEvent(event);
}

void CTabST::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateRegion();
}

void CTabST::updateRegion()
{
    if (!useRegion_) {
        clearMask();
        return;
    }
    // Page area plus tabs: the rest of the strip is cut out, so what lies beneath shows through
    // there.
    QRegion region(frameRect());
    const int inner = innerRow(), outer = outerRow(), d = towardsPage();
    for (int i = 0; i < GetItemCount(); ++i) {
        const Span span = tabSpan(i);
        const int L = span.left, R = span.right;
        auto x = [&](int value) { return rtlOrder_ ? L + R - value : value; };
        QPolygon grown;
        // One pixel wider than tabOutline at both sides, which leaves room for the stroked edge.
        grown << QPoint(x(L - 1), inner) << QPoint(x(L - 1), outer + 4 * d) << QPoint(x(L + 3), outer)
              << QPoint(x(R - 1), outer) << QPoint(x(R + 9), inner);
        region += QRegion(grown);
    }
    setMask(region);
}
