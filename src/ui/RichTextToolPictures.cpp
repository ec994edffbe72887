/*
 * Draws each tool's picture with QPainter at whatever pixel size is asked. RichTextToolPicture
 * prepares a magenta image and one black pen, then draw picks the strokes for the tool, through
 * the small helpers where several tools share a shape. Coordinates are fractions of the size s, so
 * a picture scales as a whole. The helpers share the painter's state: they rely on the pen set at
 * the start and on no brush being left behind by the shape before.
 */
#include "ui/RichTextToolPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

void letter(QPainter& p, int s, const QString& text, int weight, bool italic, bool underline, bool strike)
{
    // Integer arithmetic: s = 16 gives a 13-pixel letter.
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(s * 13 / 16);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strike);
    font.setStyleStrategy(QFont::NoAntialias); // no blend with the see-through colour
    p.setFont(font);
    p.drawText(QRect(0, 0, s, s), Qt::AlignCenter, text);
}

// Four lines of text set to one side or centred.
void lines(QPainter& p, int s, Qt::Alignment side)
{
    for (int i = 0; i < 4; ++i) {
        // Long and short lines alternate so that the set side shows: at s = 16 they are 12.8 and
        // 8.8 wide, and set right they start at 1.6 and 5.6, both ending at 14.4.
        const qreal length = i % 2 ? s * 0.55 : s * 0.8;
        const qreal y = s * (0.22 + 0.18 * i);
        qreal x = s * 0.1;
        if (side == Qt::AlignRight)
            x = s * 0.9 - length;
        else if (side == Qt::AlignHCenter)
            x = (s - length) / 2;
        p.drawLine(QPointF(x, y), QPointF(x + length, y));
    }
}

// Lines with an arrow telling the reading direction.
void direction(QPainter& p, int s, bool rightToLeft)
{
    for (int i = 0; i < 3; ++i) {
        const qreal y = s * (0.2 + 0.15 * i);
        p.drawLine(QPointF(s * 0.15, y), QPointF(s * 0.85, y));
    }
    const qreal y = s * 0.8;
    const qreal from = rightToLeft ? s * 0.85 : s * 0.15;
    const qreal to = rightToLeft ? s * 0.15 : s * 0.85;
    // The wing's sign is opposite to the arrow's travel, so both head strokes run back from the
    // tip.
    const qreal wing = rightToLeft ? s * 0.2 : -s * 0.2;
    p.drawLine(QPointF(from, y), QPointF(to, y));
    p.drawLine(QPointF(to, y), QPointF(to + wing, y - s * 0.12));
    p.drawLine(QPointF(to, y), QPointF(to + wing, y + s * 0.12));
}

// The arrowhead sits near the arc's start, not its end: back starts at the upper left (160
// degrees) and sweeps clockwise over the top, the other mirrors it from 20 degrees.
void turningArrow(QPainter& p, int s, bool back)
{
    QPainterPath arc;
    const QRectF box(s * 0.2, s * 0.25, s * 0.6, s * 0.55);
    // Without this move arcTo would first draw a line from the path's origin to the arc.
    arc.arcMoveTo(box, back ? 160 : 20);
    arc.arcTo(box, back ? 160 : 20, back ? -200 : 200);
    p.drawPath(arc);
    const QPointF tip = back ? QPointF(s * 0.2, s * 0.45) : QPointF(s * 0.8, s * 0.45);
    const qreal wing = back ? s * 0.18 : -s * 0.18;
    p.drawLine(tip, tip + QPointF(wing, 0));
    p.drawLine(tip, tip + QPointF(0, -s * 0.18));
}

// The white fill hides what lies beneath, so the page drawn last appears in front. The brush is
// cleared afterwards, also dropping one the caller had set, as Paste does.
void page(QPainter& p, QRectF box)
{
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.setBrush(Qt::NoBrush);
}

void draw(QPainter& p, RichTextTool tool, int s)
{
    switch (tool) {
    case RichTextTool::Cut:
        p.drawEllipse(QRectF(s * 0.15, s * 0.62, s * 0.25, s * 0.25));
        p.drawEllipse(QRectF(s * 0.6, s * 0.62, s * 0.25, s * 0.25));
        p.drawLine(QPointF(s * 0.35, s * 0.65), QPointF(s * 0.7, s * 0.1));
        p.drawLine(QPointF(s * 0.65, s * 0.65), QPointF(s * 0.3, s * 0.1));
        break;
    case RichTextTool::Copy:
        page(p, QRectF(s * 0.15, s * 0.1, s * 0.45, s * 0.55));
        page(p, QRectF(s * 0.4, s * 0.35, s * 0.45, s * 0.55));
        break;
    case RichTextTool::Paste:
        p.setBrush(QColor(0xc8, 0x9b, 0x5a));
        p.drawRect(QRectF(s * 0.15, s * 0.15, s * 0.55, s * 0.7));
        page(p, QRectF(s * 0.45, s * 0.4, s * 0.42, s * 0.5));
        break;
    case RichTextTool::Undo:
        turningArrow(p, s, true);
        break;
    case RichTextTool::Redo:
        turningArrow(p, s, false);
        break;
    case RichTextTool::Bold:
        letter(p, s, QStringLiteral("B"), QFont::Bold, false, false, false);
        break;
    case RichTextTool::Italic:
        letter(p, s, QStringLiteral("I"), QFont::Normal, true, false, false);
        break;
    case RichTextTool::Underline:
        letter(p, s, QStringLiteral("U"), QFont::Normal, false, true, false);
        break;
    case RichTextTool::StrikeOut:
        letter(p, s, QStringLiteral("S"), QFont::Normal, false, false, true);
        break;
    case RichTextTool::AlignLeft:
        lines(p, s, Qt::AlignLeft);
        break;
    case RichTextTool::AlignCenter:
        lines(p, s, Qt::AlignHCenter);
        break;
    case RichTextTool::AlignRight:
        lines(p, s, Qt::AlignRight);
        break;
    case RichTextTool::RightToLeft:
        direction(p, s, true);
        break;
    case RichTextTool::LeftToRight:
        direction(p, s, false);
        break;
    case RichTextTool::Bullets:
        for (int i = 0; i < 3; ++i) {
            const qreal y = s * (0.25 + 0.25 * i);
            p.setBrush(Qt::black);
            p.drawEllipse(QPointF(s * 0.2, y), s * 0.07, s * 0.07);
            p.setBrush(Qt::NoBrush);
            p.drawLine(QPointF(s * 0.38, y), QPointF(s * 0.88, y));
        }
        break;
    case RichTextTool::TextColour:
        letter(p, s, QStringLiteral("A"), QFont::Bold, false, false, false);
        break;
    case RichTextTool::BackColour: {
        // a marker pen, tilted
        p.save();
        // Moves the origin to the pen's middle so that it turns about that point; the restore
        // below also undoes the rotation and the brushes.
        p.translate(s * 0.5, s * 0.45);
        p.rotate(-40);
        p.setBrush(QColor(0xff, 0xe0, 0x40));
        p.drawRect(QRectF(-s * 0.13, -s * 0.38, s * 0.26, s * 0.6));
        p.setBrush(Qt::black);
        p.drawRect(QRectF(-s * 0.07, s * 0.22, s * 0.14, s * 0.12));
        p.restore();
        break;
    }
    }
}

} // namespace

QImage RichTextToolPicture(RichTextTool tool, int size)
{
    // The format has no alpha, so see-through pixels are known only by their exact magenta. Shapes
    // keep hard edges because QPainter's antialiasing is left off.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter painter(&image);
    // The pen grows with the picture but stays at least one pixel wide: size 28 gives 2, size 10
    // gives 1.
    painter.setPen(QPen(Qt::black, std::max(1.0, size / 14.0)));
    draw(painter, tool, size);
    return image;
}
