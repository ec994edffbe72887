/*
 * Paints a swatch of the held colour over an ordinary push button and opens the colour dialog on a
 * click. Setting the colour from code only repaints; colourChanged is sent for a choice made in
 * the dialog.
 */
#include "ui/CColourPicker.h"

#include "platform/CDC.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionButton>

CColourPicker::CColourPicker(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &CColourPicker::choose);
}

void CColourPicker::SetColour(COLORREF colour)
{
    colour_ = colour;
    update();
}

void CColourPicker::choose()
{
    const QColor chosen = QColorDialog::getColor(qColorFrom(colour_), this);
    // A cancelled dialog returns an invalid colour. Choosing the present colour again is no change
    // either, so neither sends the signal.
    if (!chosen.isValid() || colorRefFrom(chosen) == colour_)
        return;
    SetColour(colorRefFrom(chosen));
    emit colourChanged(colour_);
}

void CColourPicker::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect inside = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(2, 2, -2, -2);
    QPainter painter(this);
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Mid));
    painter.setBrush(isEnabled() ? qColorFrom(colour_) : palette().color(QPalette::Button));
    // A rectangle drawn with a one-pixel pen reaches one pixel further right and down than its
    // size, hence the adjustment.
    painter.drawRect(inside.adjusted(0, 0, -1, -1));
}
