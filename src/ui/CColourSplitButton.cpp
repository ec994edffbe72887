/*
 * Splits a picture button into a main part and a fixed-width arrow strip, which changes sides in
 * right-to-left layouts. arrowRect and pictureArea divide the width between them, and both
 * painting and mouse handling rely on that split. A press on the arrow emits dropDown; other
 * presses go to the base button.
 */
#include "ui/CColourSplitButton.h"

#include "platform/CDC.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kArrowWidth = 11;
}

CColourSplitButton::CColourSplitButton(QWidget* parent) : FooButton(parent) { }

void CColourSplitButton::SetColour(COLORREF colour)
{
    colour_ = colour;
    update();
}

QSize CColourSplitButton::sizeHint() const { return FooButton::sizeHint() + QSize(kArrowWidth, 0); }

QRect CColourSplitButton::arrowRect() const
{
    // In a button 40 pixels wide the arrow takes x 29 to 39, or 0 to 10 from right to left;
    // pictureArea must leave out the same strip.
    return layoutDirection() == Qt::RightToLeft ? QRect(0, 0, kArrowWidth, height())
                                                : QRect(width() - kArrowWidth, 0, kArrowWidth, height());
}

QRect CColourSplitButton::pictureArea() const
{
    const QRect whole = layoutDirection() == Qt::RightToLeft ? rect().adjusted(kArrowWidth, 0, 0, 0)
                                                             : rect().adjusted(0, 0, -kArrowWidth, 0);
    return whole.adjusted(0, 0, 0, -3); // room for the colour bar
}

void CColourSplitButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && arrowRect().contains(event->position().toPoint())) {
        event->accept();
        // The base class never sees this press, so the arrow does not also start a click of the
        // main part.
        emit dropDown();
        return;
    }
    FooButton::mousePressEvent(event);
}

void CColourSplitButton::paintEvent(QPaintEvent* event)
{
    // The base paints first; the bar, divider and triangle go on top of it.
    FooButton::paintEvent(event);
    QPainter p(this);
    if (!isEnabled())
        p.setOpacity(0.4);
    const QRect arrow = arrowRect();
    const QRect main = pictureArea();
    // kAutomaticColour is a marker and not a colour to paint, so the face set for it is shown
    // instead.
    const QColor bar = qColorFrom(colour_ == kAutomaticColour ? automaticFace_ : colour_);
    p.fillRect(QRect(main.left() + 4, main.bottom() - 5, main.width() - 8, 4), bar);
    p.setPen(palette().color(QPalette::Mid));
    // The divider stands on the arrow strip's edge that faces the picture: its left column, or its
    // right one from right to left.
    p.drawLine(arrow.left() + (layoutDirection() == Qt::RightToLeft ? arrow.width() - 1 : 0), 3,
        arrow.left() + (layoutDirection() == Qt::RightToLeft ? arrow.width() - 1 : 0), height() - 4);
    QPolygon triangle;
    const QPoint c = arrow.center();
    triangle << QPoint(c.x() - 3, c.y() - 1) << QPoint(c.x() + 3, c.y() - 1) << QPoint(c.x(), c.y() + 2);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::ButtonText));
    p.drawPolygon(triangle);
}
