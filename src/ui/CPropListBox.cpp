/*
 * Draws a list whose rows get a gradient tile when hot or selected. The list holds the shared
 * state (hot row, base colour, text height) and the delegate, its friend, reads it while painting.
 * Mouse moves and leaving the list change the hot row through setHot, which asks for a repaint,
 * and the delegate then picks the colour set for the row. The font has to be set up before rows
 * are measured, because the item height is derived from it.
 */
#include "ui/CPropListBox.h"

#include "platform/CDC.h"
#include "ui/CMemoryDC.h"
#include "ui/DrawingHelpers.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

class PropListDelegate : public QStyledItemDelegate {
public:
    explicit PropListDelegate(CPropListBox* list) : QStyledItemDelegate(list), list_(list) { }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), list_->itemHeight());
    }

    // Composes the row in buffer_, in coordinates starting at 0,0, and copies the finished image
    // to the item's place, so background, tile and text appear in one step. When the buffer cannot
    // be created the row is left undrawn.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect item = option.rect;
        if (!buffer_.Create(item.size()))
            return;
        CDC& dc = buffer_;
        dc.FillSolidRect(QRect(QPoint(0, 0), item.size()), colorRefFrom(list_->palette().color(QPalette::Base)));
        dc.SetBkMode(TRANSPARENT);
        dc.SelectFont(list_->font());

        const bool hot = index.row() == list_->hot_;
        const bool selected = option.state & QStyle::State_Selected;
        COLORREF text = colorRefFrom(list_->palette().color(QPalette::ButtonText));
        if (hot || selected) {
            // The combined state is tested first; otherwise a row both hot and selected would get
            // the plain hot colours.
            const CPropListBox::ColorSet set = hot && selected ? CPropListBox::hotSelectedSet(list_->base_)
                : hot                                          ? CPropListBox::hotSet(list_->base_)
                                                               : CPropListBox::selectedSet(list_->base_);
            drawTile(dc, QRect(QPoint(0, 0), item.size()), set);
            text = set.text;
        }
        dc.SetTextColor(text);
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
        if (list_->layoutDirection() == Qt::RightToLeft)
            format |= DT_RIGHT | DT_RTLREADING;
        QRect textRect(10, 0, item.width() - 20, item.height());
        dc.DrawText(index.data().toString(), textRect, format);
        painter->drawImage(item.topLeft(), *buffer_.image());
        // Drawn after the copy and straight on the painter, so it uses the item's own coordinates
        // rather than the buffer's.
        if (list_->hasFocus() && (option.state & QStyle::State_HasFocus))
            drawFocus(painter, item);
    }

private:
    // The keyboard's place: a dotted frame inside the item.
    static void drawFocus(QPainter* painter, const QRect& item)
    {
        painter->save();
        QPen dots(QColor(0x3d, 0x6c, 0xb0));
        dots.setStyle(Qt::DotLine);
        painter->setPen(dots);
        painter->setBrush(Qt::NoBrush);
        // The right and bottom are pulled in by one more because drawRect with a thin pen reaches
        // one pixel past the rectangle. In an item 100 wide the frame runs from x 5 to 94, leaving
        // 5 pixels on either side.
        painter->drawRect(item.adjusted(5, 4, -6, -5));
        painter->restore();
    }

    // Fills an upper band and two lower halves that meet at the glow centre colour, then outlines
    // them. For a 100 x 30 item, inner is 95 x 27 at (3, 2): the upper band is 13 high, the lower
    // one 14, and the halves are 47 and 48 wide, so odd sizes leave no gap.
    static void drawTile(CDC& dc, const QRect& item, const CPropListBox::ColorSet& set)
    {
        QRect inner = item.adjusted(3, 2, -3, -2).adjusted(0, 0, 1, 1);
        const int middle = inner.top() + inner.height() / 2;
        const COLORREF stops[] = {set.upper, set.lower};
        DrawGradientStops(&dc, QRect(inner.left(), inner.top(), inner.width(), middle - inner.top()), stops, 2);
        const int halfWidth = inner.width() / 2;
        const int lowerHeight = inner.bottom() + 1 - middle;
        DrawGradientFill(&dc, QRect(inner.left(), middle, halfWidth, lowerHeight), set.glowCentre, set.glowOuter, 5);
        DrawGradientFill(&dc, QRect(inner.left() + halfWidth, middle, inner.width() - halfWidth, lowerHeight),
            set.glowCentre, set.glowOuter, 4);
        // The outline lies one pixel outside inner on the left and top but covers its last column
        // and row, which keeps the margins to the item's edges equal on opposite sides.
        const QRect o = inner.adjusted(0, 0, -1, -1).adjusted(-1, -1, 1, 1);
        // The four corner pixels are skipped to round the frame. The first point is repeated at
        // the end because a polyline does not close itself.
        const QPoint corners[] = {
            {o.left() + 1, o.top()},
            {o.right() - 1, o.top()},
            {o.right(), o.top() + 1},
            {o.right(), o.bottom() - 1},
            {o.right() - 1, o.bottom()},
            {o.left() + 1, o.bottom()},
            {o.left(), o.bottom() - 1},
            {o.left(), o.top() + 1},
            {o.left() + 1, o.top()},
        };
        const QPen previous = dc.SelectPen(CDC::CreatePen(PS_SOLID, 1, set.outline));
        dc.Polyline(corners, 9);
        dc.SelectPen(previous);
    }

    CPropListBox* list_;
    // Mutable because paint is const yet recreates and draws into it.
    mutable CMemoryDC buffer_;
};

CPropListBox::CPropListBox(QWidget* parent) : QListWidget(parent)
{
    // Without tracking, Qt reports moves only while a button is held, and the hot tile would not
    // follow the pointer.
    setMouseTracking(true);
    // The view does not take ownership of a delegate; the list is passed as its parent and deletes
    // it.
    setItemDelegate(new PropListDelegate(this));
    setUniformItemSizes(true);
    setFrameShape(QFrame::StyledPanel);
    setUpFont();
    connect(this, &QListWidget::currentRowChanged, this, [this] { viewport()->update(); });
}

// The values follow the field order of ColorSet: outline, upper, lower, glowOuter, glowCentre,
// text. The same holds for the other two sets, so reordering the fields would silently swap
// colours.
CPropListBox::ColorSet CPropListBox::selectedSet(COLORREF b)
{
    const COLORREF text = colorRefFrom(QApplication::palette().color(QPalette::ButtonText));
    return {AdjustColorHls(b, -20, -80), AdjustColorHls(b, 50, -15), AdjustColorHls(b, 30, -15), b,
        AdjustColorHls(b, 40, -60), text};
}

CPropListBox::ColorSet CPropListBox::hotSet(COLORREF b)
{
    const COLORREF text = colorRefFrom(QApplication::palette().color(QPalette::ButtonText));
    return {AdjustColorHls(b, 50, -80), AdjustColorHls(b, 90, 25), AdjustColorHls(b, 70, 25), AdjustColorHls(b, 40, 25),
        AdjustColorHls(b, 80, -20), text};
}

CPropListBox::ColorSet CPropListBox::hotSelectedSet(COLORREF b)
{
    // This set takes its text from the background role, unlike the other two, which use the button
    // text colour.
    const COLORREF text = colorRefFrom(QApplication::palette().color(QPalette::Base));
    return {AdjustColorHls(b, -40, -80), AdjustColorHls(b, 0, -15), AdjustColorHls(b, -20, -15),
        AdjustColorHls(b, -50, 0), AdjustColorHls(b, -10, -60), text};
}

void CPropListBox::setUpFont()
{
    // The menu font of the desktop; a face that reads well at this size where
    // the desktop's font is a plain Western one.
    QFont font = QApplication::font("QMenu");
    const QStringList families = QFontDatabase::families();
    for (const char* face : {"Segoe UI", "Tahoma"}) {
        if (families.contains(QLatin1String(face))) {
            font.setFamilies({QLatin1String(face)});
            break;
        }
    }
    setFont(font);
    const int height = QFontMetrics(font).height();
    // Short fonts get less padding: a height of 14 gives 16 and an item of 28, a height of 15
    // gives 20 and an item of 32.
    textHeight_ = height < 15 ? height + 2 : height + 5;
}

int CPropListBox::itemHeight() const { return textHeight_ + 12; }

void CPropListBox::setHot(int row)
{
    // Moves within one row stop here, so they cause no repaint.
    if (row == hot_)
        return;
    hot_ = row;
    viewport()->update();
}

void CPropListBox::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Over empty space the row is -1, which equals no item's row and so clears the hot tile.
    setHot(index.isValid() ? index.row() : -1);
    QListWidget::mouseMoveEvent(event);
}

void CPropListBox::leaveEvent(QEvent* event)
{
    setHot(-1);
    QListWidget::leaveEvent(event);
}

void CPropListBox::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    // setFont inside setUpFont raises FontChange, which is not tested here, so the handler does
    // not trigger itself again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationFontChange)
        setUpFont();
}
