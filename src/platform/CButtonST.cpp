/*
 * Paints a push button by hand: a shaded face with an optional picture beside the caption. The
 * setters and the enter and leave events only change face_, picture_ or hot_ and ask for a
 * repaint, and paintEvent reads them together with Qt's own button state. sizeHint and paintEvent
 * both allow 6 pixels between picture and caption, so a change to that gap belongs in both.
 */
#include "platform/CButtonST.h"

#include "platform/CDC.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

CButtonST::CButtonST(QWidget* parent)
    : QPushButton(parent)
    , face_(colorRefFrom(QApplication::palette().color(QPalette::Button)))
{
    setAttribute(Qt::WA_Hover);
}

CButtonST::CButtonST(const QString& text, QWidget* parent)
    : CButtonST(parent)
{
    setText(text);
}

void CButtonST::SetFaceColor(COLORREF color)
{
    face_ = color;
    update();
}

void CButtonST::SetBitmap(const QImage& image, COLORREF transparent)
{
    // A null image takes the picture away, and the size hint shrinks with it.
    picture_ = image.isNull() ? QImage() : keyOutColor(image, transparent);
    updateGeometry();
    update();
}

// An id with no bitmap in the resources returns false and also clears the picture shown before.
bool CButtonST::SetBitmapResource(int id, COLORREF transparent)
{
    const QImage image(QStringLiteral(":/bitmaps/%1.png").arg(id));
    SetBitmap(image, transparent);
    return !image.isNull();
}

QSize CButtonST::sizeHint() const
{
    const QFontMetrics fm(font());
    QString plain = text();
    // The ampersand marks the mnemonic and takes no room of its own. A 40-pixel caption with a
    // 16-pixel picture asks for 40 + 24 + 16 + 6 = 86 pixels.
    plain.remove(QLatin1Char('&'));
    int w = fm.horizontalAdvance(plain) + 24;
    int h = fm.height() + 10;
    if (!picture_.isNull()) {
        w += picture_.width() + (plain.isEmpty() ? 0 : 6);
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
    p.fillRect(rect(), face);

    const bool down = isDown() || isChecked();
    const bool enabled = isEnabled();
    // Half a pixel inwards puts a one-pixel pen on pixel centres, so the border stays sharp under
    // antialiasing.
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor top = face.lighter(enabled && hot_ ? 116 : 110);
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

    QString caption = text();
    const QFontMetrics fm(font());
    int contentWidth = 0;
    QString shown = caption;
    shown.remove(QLatin1Char('&'));
    if (!picture_.isNull())
        contentWidth += picture_.width() + (shown.isEmpty() ? 0 : 6);
    contentWidth += fm.horizontalAdvance(shown);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Picture, gap and caption are centred as one block: 62 pixels of content in a width of 100
    // start at 19, or at 20 while pressed.
    int x = (width() - contentWidth) / 2 + (down ? 1 : 0);
    const int shift = down ? 1 : 0;
    if (!picture_.isNull()) {
        // Right to left mirrors the block: with x at 19, a 16-pixel picture goes to 65 and the
        // caption ends 6 pixels before it, at 59.
        const int px = rtl ? width() - x - picture_.width() : x;
        p.save();
        if (!enabled)
            p.setOpacity(0.4);
        p.drawImage(px, (height() - picture_.height()) / 2 + shift, picture_);
        p.restore();
        x += picture_.width() + 6;
    }
    if (!caption.isEmpty()) {
        p.setPen(enabled ? QColor(0x1b, 0x1b, 0x1b) : QColor(0x8c, 0x8c, 0x8c));
        const QRect textRect = rtl ? QRect(0, shift, width() - x, height())
                                   : QRect(x, shift, width() - x, height());
        const int align = Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
        p.drawText(textRect, align | Qt::TextShowMnemonic, caption);
    }
    if (hasFocus() && enabled) {
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen dots(QColor(0x3d, 0x6c, 0xb0));
        dots.setStyle(Qt::DotLine);
        p.setPen(dots);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(rect().adjusted(3, 3, -4, -4), 2, 2);
    }
}
