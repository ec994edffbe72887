/*
 * Draws a push button entirely by itself: a gradient face in a settable colour, with an optional
 * picture beside a caption that may span lines. The setters store the colour or picture and ask
 * for a repaint; the enter and leave events do the same for the hover flag. sizeHint and
 * paintEvent both measure the caption through captionSize, so the room asked for and the layout
 * drawn agree.
 */
#include "platform/widgets/CButtonST.h"

#include "platform/CDC.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

CButtonST::CButtonST(QWidget* parent)
    : QPushButton(parent), face_(colorRefFrom(QApplication::palette().color(QPalette::Button)))
{
    setAttribute(Qt::WA_Hover);
}

CButtonST::CButtonST(const QString& text, QWidget* parent) : CButtonST(parent) { setText(text); }

void CButtonST::SetFaceColor(COLORREF color)
{
    face_ = color;
    update();
}

void CButtonST::SetBitmap(const QImage& image, COLORREF transparent)
{
    // A null image removes the current picture.
    picture_ = image.isNull() ? QImage() : keyOutColor(image, transparent);
    // The size hint depends on the picture, so the layout must ask for it again.
    updateGeometry();
    update();
}

bool CButtonST::SetBitmapResource(int id, COLORREF transparent)
{
    const QImage image(QStringLiteral(":/bitmaps/%1.png").arg(id));
    SetBitmap(image, transparent);
    // The picture is replaced even when loading fails: a missing resource leaves the button
    // without one and returns false.
    return !image.isNull();
}

QSize CButtonST::captionSize() const
{
    if (text().isEmpty())
        return QSize();
    // Captions may hold line breaks; the block is as wide as its widest line.
    return QFontMetrics(font()).size(Qt::TextShowMnemonic, text());
}

QSize CButtonST::sizeHint() const
{
    const QSize caption = captionSize();
    int w = caption.width() + 24;
    int h = std::max(caption.height(), QFontMetrics(font()).height()) + 10;
    if (!picture_.isNull()) {
        // With a 60-pixel caption and a 16-pixel picture the width is 60 + 24 + 16 + 6 = 106; the
        // 75 below is the minimum.
        w += picture_.width() + (caption.isEmpty() ? 0 : 6);
        h = std::max(h, picture_.height() + 8);
    }
    return QSize(std::max(w, 75), h);
}

void CButtonST::enterEvent(QEnterEvent* event)
{
    hot_ = true;
    update();
    QPushButton::enterEvent(event);
}

void CButtonST::leaveEvent(QEvent* event)
{
    hot_ = false;
    update();
    QPushButton::leaveEvent(event);
}

void CButtonST::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = qColorFrom(face_);
    // Fills the whole rectangle first, since the rounded body drawn later does not cover the
    // corners.
    p.fillRect(rect(), face);

    // A checked button looks the same as one held down.
    const bool down = isDown() || isChecked();
    const bool enabled = isEnabled();
    // The half-pixel inset centres the one-pixel border on whole pixels, so antialiasing does not
    // blur it.
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor top = face.lighter(enabled && hot_ ? 116 : 110);
    // A factor of 100 leaves the colour unchanged, so under the mouse the gradient ends in the
    // plain face colour.
    QColor bottom = face.darker(enabled && hot_ ? 100 : 104);
    if (down) {
        top = face.darker(110);
        bottom = face.darker(102);
    }
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    QColor border = enabled ? QColor(0x7a, 0x8d, 0xa8) : QColor(0xb4, 0xb4, 0xb4);
    if (enabled && (hot_ || hasFocus() || isDefault()))
        border = QColor(0x3d, 0x6c, 0xb0);
    p.setPen(QPen(border, isDefault() && enabled ? 1.6 : 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(body, 3, 3);

    // The picture and the caption block sit side by side, centred together;
    // right to left the picture goes to the right.
    const QSize caption = captionSize();
    const int gap = !picture_.isNull() && !caption.isEmpty() ? 6 : 0;
    const int contentWidth = picture_.width() + gap + caption.width();
    const int shift = down ? 1 : 0;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Turns a left-to-right position into its mirror image. In a button 120 wide with a 16-pixel
    // picture, gap 6 and a 60-pixel caption, x starts at 19 and the caption at 41; right to left
    // the picture lands at 85 and the caption at 19.
    const auto mirrored = [&](int x, int w) { return rtl ? width() - x - w : x; };
    int x = (width() - contentWidth) / 2 + shift;
    if (!picture_.isNull()) {
        // Saving and restoring keeps the fading of a disabled picture from reaching the caption.
        p.save();
        if (!enabled)
            p.setOpacity(0.4);
        p.drawImage(mirrored(x, picture_.width()), (height() - picture_.height()) / 2 + shift, picture_);
        p.restore();
        x += picture_.width() + gap;
    }
    if (!caption.isEmpty()) {
        p.setPen(enabled ? QColor(0x1b, 0x1b, 0x1b) : QColor(0x8c, 0x8c, 0x8c));
        const QRect textRect(mirrored(x, caption.width()), shift, caption.width(), height());
        p.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
    if (hasFocus() && enabled) {
        // Without antialiasing the dotted focus line stays crisp.
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen dots(QColor(0x3d, 0x6c, 0xb0));
        dots.setStyle(Qt::DotLine);
        p.setPen(dots);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(rect().adjusted(3, 3, -4, -4), 2, 2);
    }
}
