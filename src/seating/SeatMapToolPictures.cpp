/*
 * Paints small tool pictures with simple shapes, chosen by control id. SeatMapToolPicture prepares
 * a magenta square with a black pen and a bold font, then draw adds the shapes of the one id.
 * Coordinates are fractions of the side length, so the shapes scale with the size asked for. Every
 * picture has its own painter, so a case may change pen or brush without restoring it.
 */
#include "seating/SeatMapToolPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

void magnifier(QPainter& p, int s)
{
    p.drawEllipse(QRectF(s * 0.12, s * 0.12, s * 0.5, s * 0.5));
    // The handle starts on the rim of the lens: its centre is at 0.37 and its radius 0.25, which
    // puts the rim at about 0.55 on the diagonal.
    p.drawLine(QPointF(s * 0.55, s * 0.55), QPointF(s * 0.88, s * 0.88));
}

void arrowHead(QPainter& p, QPointF tip, QPointF from)
{
    // The line runs from the tip backwards, so both wings, which keep its start point, spread from
    // the tip.
    const QLineF back(tip, from);
    QLineF side = back;
    side.setLength(back.length() * 0.35);
    for (qreal angle : {35.0, -35.0}) {
        QLineF wing = side;
        // setAngle turns the wing about the tip and keeps its length, 35 percent of the shaft. In
        // a 24 pixel picture, a shaft from the middle to a tip at 0.1 is 9.6 long and its wings
        // about 3.4.
        wing.setAngle(back.angle() + angle);
        p.drawLine(wing);
    }
    p.drawLine(back);
}

void draw(QPainter& p, int id, int s)
{
    const qreal m = s * 0.5;
    switch (id) {
    case 1004: // a seat: back and legs
        p.drawRect(QRectF(s * 0.3, s * 0.15, s * 0.4, s * 0.35));
        p.drawLine(QPointF(s * 0.25, s * 0.55), QPointF(s * 0.75, s * 0.55));
        p.drawLine(QPointF(s * 0.3, s * 0.55), QPointF(s * 0.3, s * 0.85));
        p.drawLine(QPointF(s * 0.7, s * 0.55), QPointF(s * 0.7, s * 0.85));
        break;
    case 1002: // a labelled shape
        p.setPen(QPen(Qt::red, 1.5));
        p.drawRect(QRectF(s * 0.12, s * 0.25, s * 0.76, s * 0.5));
        p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QStringLiteral("A"));
        break;
    case 1094: // two overlapping squares
        p.drawRect(QRectF(s * 0.15, s * 0.15, s * 0.45, s * 0.45));
        // The white fill hides the corner of the first square, so the second appears to lie on
        // top; it must come between the two outlines.
        p.fillRect(QRectF(s * 0.4, s * 0.4, s * 0.45, s * 0.45), Qt::white);
        p.drawRect(QRectF(s * 0.4, s * 0.4, s * 0.45, s * 0.45));
        break;
    case 1086: // a cross
        p.setPen(QPen(Qt::red, 2.5));
        p.drawLine(QPointF(s * 0.22, s * 0.22), QPointF(s * 0.78, s * 0.78));
        p.drawLine(QPointF(s * 0.78, s * 0.22), QPointF(s * 0.22, s * 0.78));
        break;
    case 1458: // four arrows
        for (QPointF tip : {QPointF(m, s * 0.1), QPointF(m, s * 0.9), QPointF(s * 0.1, m), QPointF(s * 0.9, m)})
            arrowHead(p, tip, QPointF(m, m));
        break;
    case 1026: { // the pointer
        QPainterPath pointer;
        pointer.moveTo(s * 0.3, s * 0.12);
        pointer.lineTo(s * 0.3, s * 0.8);
        pointer.lineTo(s * 0.45, s * 0.62);
        pointer.lineTo(s * 0.6, s * 0.9);
        pointer.lineTo(s * 0.7, s * 0.84);
        pointer.lineTo(s * 0.56, s * 0.57);
        pointer.lineTo(s * 0.78, s * 0.55);
        pointer.closeSubpath();
        // Without a brush the inside would stay magenta and so be see-through.
        p.setBrush(Qt::white);
        p.drawPath(pointer);
        break;
    }
    case 1211: { // a magnet
        p.setPen(QPen(Qt::red, s * 0.14, Qt::SolidLine, Qt::FlatCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right. Starting
        // at 180 and spanning 180 gives the lower half, whose ends at height 0.55 meet the two
        // legs drawn next.
        p.drawArc(QRectF(s * 0.22, s * 0.3, s * 0.56, s * 0.5), 180 * 16, 180 * 16);
        p.drawLine(QPointF(s * 0.22, s * 0.55), QPointF(s * 0.22, s * 0.2));
        p.drawLine(QPointF(s * 0.78, s * 0.55), QPointF(s * 0.78, s * 0.2));
        break;
    }
    case 1472:
    case 1473:
        // Both ids share the lens and the level bar, a minus sign; the upright bar added for 1472
        // makes it a plus.
        magnifier(p, s);
        p.drawLine(QPointF(s * 0.25, s * 0.37), QPointF(s * 0.49, s * 0.37));
        if (id == 1472)
            p.drawLine(QPointF(s * 0.37, s * 0.25), QPointF(s * 0.37, s * 0.49));
        break;
    case 1470: // the whole hall
        p.drawRect(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
        // Two arrows run from the middle towards opposite corners of the frame.
        for (QPointF corner : {QPointF(s * 0.2, s * 0.2), QPointF(s * 0.8, s * 0.8)})
            arrowHead(p, corner, QPointF(m, m));
        break;
    case 1471: // one to one
        p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    case 1460: // back to the corner
        p.drawLine(QPointF(s * 0.15, s * 0.15), QPointF(s * 0.15, s * 0.85));
        p.drawLine(QPointF(s * 0.15, s * 0.15), QPointF(s * 0.85, s * 0.15));
        arrowHead(p, QPointF(s * 0.25, s * 0.25), QPointF(s * 0.8, s * 0.8));
        break;
    case 1191: { // a folder
        QPainterPath folder;
        folder.moveTo(s * 0.1, s * 0.25);
        folder.lineTo(s * 0.4, s * 0.25);
        folder.lineTo(s * 0.48, s * 0.33);
        folder.lineTo(s * 0.9, s * 0.33);
        folder.lineTo(s * 0.9, s * 0.8);
        folder.lineTo(s * 0.1, s * 0.8);
        folder.closeSubpath();
        p.setBrush(QColor(255, 220, 120));
        p.drawPath(folder);
        break;
    }
    case 1337: // a disk
        p.setBrush(QColor(70, 110, 200));
        p.drawRect(QRectF(s * 0.15, s * 0.15, s * 0.7, s * 0.7));
        // The white parts are painted after the body, which would otherwise cover them.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(s * 0.3, s * 0.15, s * 0.4, s * 0.25));
        p.drawRect(QRectF(s * 0.25, s * 0.55, s * 0.5, s * 0.3));
        break;
    case 57670:
        p.drawEllipse(QRectF(s * 0.12, s * 0.12, s * 0.76, s * 0.76));
        p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QStringLiteral("?"));
        break;
    // An unknown id adds nothing, so the picture stays plain magenta.
    default:
        break;
    }
}

} // namespace

QImage SeatMapToolPicture(int toolId, int size)
{
    // This format has no alpha channel, so transparency depends on the magenta fill serving as the
    // colour key.
    QImage picture(size, size, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    QPainter painter(&picture);
    // Smoothed edges would blend with the magenta into shades that no longer equal the key colour
    // and would show as a fringe.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QFont font = painter.font();
    // Text height follows the picture in whole pixels: a size of 24 gives 9.
    font.setPixelSize(size * 2 / 5);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 1.5));
    draw(painter, toolId, size);
    return picture;
}
