/*
 * Keeps the picture, colours and frame of a rectangular item and paints the frame, leaving the
 * inside to the derived class. A newly set picture, fit or colour ends in appearanceChanged and a
 * new client size in clientSizeChanged, the hooks through which a derived class renders or
 * repaints. A paint draws the frame first, then hands paintClient a painter clipped and shifted to
 * the client area. The flag fill_ links layout and painting: it tells whether the background
 * colour shows beside the picture.
 */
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
    // One pixel on each side matches the default BorderFrame style, so clientRect() is right even
    // before SetBorder is called.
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
    // No repaint is requested here, because appearanceChanged reacts once the new picture is laid
    // out.
    QImage previous = ClearBackgroundImage(false);
    picture_.Set(image);
    layoutPicture();
    appearanceChanged();
    return previous;
}

QImage CPresentorItem_Base::SetBackgroundImage(const QImage& image, bool stretch, bool constrain)
{
    // Both flags are stored directly, so the layout and the hook run once for all three changes.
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
    // A margin change brings no resize event, so the hook is called here. Going from a line to a
    // 3-D frame keeps the size and only repaints.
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

void CPresentorItem_Base::SetInShow(bool inShow)
{
    if (inShow_ == inShow)
        return;
    inShow_ = inShow;
    update();
}

void CPresentorItem_Base::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paintFrame(painter);
    const QRect client = clientRect();
    const QRect dirty = event->rect() & client;
    if (dirty.isEmpty())
        return;
    // The clip is set before the shift, while dirty is still in item coordinates.
    painter.setClipRect(dirty);
    painter.translate(client.topLeft());
    paintClient(painter, dirty.translated(-client.topLeft()));
}

void CPresentorItem_Base::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    clientSizeChanged();
}

// A line frame in the border colour all round; a 3-D frame with dark left and
// top edges and light right and bottom ones (the light edges own the corners
// they share with the dark ones).
void CPresentorItem_Base::paintFrame(QPainter& painter) const
{
    if (borderStyle_ == BorderNone)
        return;
    // A blank item in the show still has to fill its frame pixels, as nothing erases them
    // beforehand, so they take the background colour.
    if (inShow_ && isBlank()) {
        painter.fillRect(rect(), qColorFrom(background_));
        return;
    }
    const int w = width(), h = height();
    const QColor dark = qColorFrom(borderColor_);
    const QColor light = borderStyle_ == BorderLine ? dark : qColorFrom(lightColor_);
    painter.fillRect(0, 0, 1, h, dark);
    painter.fillRect(0, 0, w, 1, dark);
    painter.fillRect(w - 1, 0, 1, h, light);
    painter.fillRect(0, h - 1, w, 1, light);
}
