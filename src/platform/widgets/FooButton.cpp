/*
 * Draws a tool button as a flat picture on a plain face colour, with its own hover, pressed, mixed
 * and focus marks. The setters and the enter and leave events only store state and ask for a
 * repaint; paintEvent turns that state into pixels, layer by layer from the face up. Until a
 * picture is set, painting and size fall back to QToolButton, and the face colour and mixed state
 * do not show.
 */
#include "platform/widgets/FooButton.h"

#include "platform/Picture.h"
#include "platform/CDC.h"

#include <QApplication>
#include <QPainter>

FooButton::FooButton(QWidget* parent)
    : QToolButton(parent), face_(colorRefFrom(QApplication::palette().color(QPalette::Window)))
{
    setAutoRaise(true);
    setAttribute(Qt::WA_Hover);
}

void FooButton::SetBitmap(const QImage& image, COLORREF transparent)
{
    picture_ = image.isNull() ? QImage() : keyOutColor(image, transparent);
    updateGeometry();
    update();
}

bool FooButton::SetBitmapResource(int id, COLORREF transparent)
{
    // An id without a bitmap gives a null image, which also clears any earlier picture; the button
    // then paints as a plain QToolButton.
    const QImage image(QStringLiteral(":/bitmaps/%1.png").arg(id));
    SetBitmap(image, transparent);
    return !image.isNull();
}

void FooButton::SetFaceColor(COLORREF color)
{
    face_ = color;
    update();
}

void FooButton::SetIndeterminate(bool mixed)
{
    mixed_ = mixed;
    update();
}

QSize FooButton::sizeHint() const
{
    if (picture_.isNull())
        return QToolButton::sizeHint();
    // A 16x16 picture asks for a 24x24 button.
    return picture_.size() + QSize(8, 8);
}

void FooButton::enterEvent(QEnterEvent* event)
{
    hot_ = true;
    update();
    QToolButton::enterEvent(event);
}

void FooButton::leaveEvent(QEvent* event)
{
    hot_ = false;
    update();
    QToolButton::leaveEvent(event);
}

void FooButton::paintEvent(QPaintEvent* event)
{
    if (picture_.isNull()) {
        QToolButton::paintEvent(event);
        return;
    }
    QPainter p(this);
    const QColor face = qColorFrom(face_);
    p.fillRect(rect(), face);
    // A checked button looks the same as one held down.
    const bool down = isDown() || isChecked();
    if (isEnabled() && (hot_ || down)) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(0x3d, 0x6c, 0xb0));
        p.setBrush(down ? face.darker(112) : face.lighter(112));
        // The half-pixel inset puts the one-pixel outline on pixel centres, so antialiasing does
        // not smear it over two rows.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
    // Checked or pressed wins over mixed.
    if (mixed_ && !down) {
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(face.darker(130), Qt::Dense6Pattern));
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    }
    const int shift = down ? 1 : 0;
    if (!isEnabled())
        p.setOpacity(0.4);
    const QRect area = pictureArea();
    // A 16-wide picture in a 24-wide area starts 4 in, or 5 when down.
    p.drawImage(area.left() + (area.width() - picture_.width()) / 2 + shift,
        area.top() + (area.height() - picture_.height()) / 2 + shift, picture_);
    if (hasFocus()) {
        // a picture alone shows no focus: the keyboard's place is drawn around it
        p.setOpacity(1);
        QPen dots(QColor(0x3d, 0x6c, 0xb0));
        dots.setStyle(Qt::DotLine);
        p.setPen(dots);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}
