#include "display/CPresentorItem_Base.h"

#include "display/AdjustColorBrightness.h"
#include "platform/CDC.h"
#include "ui/SystemColors.h"

#include <QPainter>
#include <QPaintEvent>

namespace {

constexpr double kLightEdgeFactor = 200;

int frameWidthOf(int style) { return style == CPresentorItem_Base::BorderNone ? 0 : 1; }

} // namespace

CPresentorItem_Base::CPresentorItem_Base(QWidget* parent)
    : QWidget(parent)
    , borderColor_(GetSysColor(COLOR_BTNSHADOW))
    , lightColor_(AdjustColorBrightness(borderColor_, kLightEdgeFactor))
{
    // Every pixel is painted by the item itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setContentsMargins(1, 1, 1, 1);
}

QImage CPresentorItem_Base::ClearBackgroundImage(bool redraw)
{
    QImage previous = picture_.Clear();
    fill_ = true;
    if (redraw)
        update();
    return previous;
}

QImage CPresentorItem_Base::SetBackgroundImage(const QImage& image)
{
    QImage previous = ClearBackgroundImage(false);
    picture_.Set(image);
    layoutPicture();
    appearanceChanged();
    return previous;
}

QImage CPresentorItem_Base::SetBackgroundImage(const QImage& image, bool stretch, bool constrain)
{
    stretch_ = stretch;
    constrain_ = constrain;
    return SetBackgroundImage(image);
}

void CPresentorItem_Base::SetImageStretch(bool stretch)
{
    if (stretch_ == stretch)
        return;
    stretch_ = stretch;
    layoutPicture();
    appearanceChanged();
}

void CPresentorItem_Base::SetImageConstrain(bool constrain)
{
    if (constrain_ == constrain)
        return;
    constrain_ = constrain;
    layoutPicture();
    appearanceChanged();
}

void CPresentorItem_Base::SetBackgroundColor(COLORREF color)
{
    if (background_ == color)
        return;
    background_ = color;
    appearanceChanged();
}

void CPresentorItem_Base::SetBorder(int style, COLORREF color)
{
    if (style == borderStyle_ && color == borderColor_)
        return;
    const QSize before = clientSize();
    borderStyle_ = style;
    borderColor_ = color;
    lightColor_ = AdjustColorBrightness(color, kLightEdgeFactor);
    const int frame = frameWidthOf(style);
    setContentsMargins(frame, frame, frame, frame);
    if (clientSize() != before)
        clientSizeChanged();
    update();
}

void CPresentorItem_Base::layoutPicture()
{
    fill_ = picture_.isNull() || picture_.Layout(clientSize(), stretch_, constrain_);
}

void CPresentorItem_Base::fillOutside(QPainter& painter, const QRect& dirty, const QRect& covered) const
{
    const QColor color = qColorFrom(background_);
    for (const QRect& part : QRegion(dirty).subtracted(QRegion(covered)))
        painter.fillRect(part, color);
}

void CPresentorItem_Base::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paintFrame(painter);
    const QRect client = clientRect();
    const QRect dirty = event->rect() & client;
    if (dirty.isEmpty())
        return;
    painter.setClipRect(dirty);
    painter.translate(client.topLeft());
    paintClient(painter, dirty.translated(-client.topLeft()));
}

void CPresentorItem_Base::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    clientSizeChanged();
}

void CPresentorItem_Base::paintFrame(QPainter& painter) const
{
    if (borderStyle_ == BorderNone)
        return;
    const int w = width(), h = height();
    CDC dc(&painter);
    const QPen dark = CDC::CreatePen(PS_SOLID, 1, borderColor_);
    const QPen before = dc.SelectPen(dark);
    if (borderStyle_ == BorderLine) {
        dc.MoveTo(0, 0);
        dc.LineTo(w - 1, 0);
        dc.LineTo(w - 1, h - 1);
        dc.LineTo(0, h - 1);
        dc.LineTo(0, 0);
    } else {
        dc.MoveTo(0, h - 1);
        dc.LineTo(0, 0);
        dc.LineTo(w - 1, 0);
        dc.SelectPen(CDC::CreatePen(PS_SOLID, 1, lightColor_));
        dc.LineTo(w - 1, h - 1);
        dc.LineTo(-1, h - 1);
    }
    dc.SelectPen(before);
}
