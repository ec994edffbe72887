// Paints the frame artwork of the two dialog skins into resources/skin/, one
// PNG per bitmap id and a twice as large "@2x" one for screens of double
// pixel density, and the pictures of the picture buttons into
// resources/bitmaps/. Run through scripts/skin-art; the PNGs are committed,
// so this only runs when the artwork changes.
//
// Magenta (255, 0, 255) marks the corner pixels that fall outside the window.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <QtMath>

#include <cmath>
#include <cstdio>

namespace {

const QColor kKey(255, 0, 255);
const QColor kOuter(0x4f, 0x68, 0x8c); // outline of the window
const QColor kInner(0x9c, 0xb0, 0xca); // line between frame and body
const QColor kCaptionTop(0xf5, 0xf8, 0xfc);
const QColor kCaptionBottom(0xc6, 0xd5, 0xe8);
const QColor kEdgeOut(0xc6, 0xd5, 0xe8);
const QColor kEdgeIn(0xdc, 0xe5, 0xf0);
const int kCaption = 38;
const int kEdge = 11;
const int kBottom = 12;
const int kRadius = 7;

QString g_out;
int g_scale = 1; // device pixels per pixel of the artwork

// An image of the artwork's size in device pixels, and a painter that draws
// on it in the artwork's own pixels.
QImage canvas(int width, int height) { return QImage(width * g_scale, height * g_scale, QImage::Format_RGB32); }

void begin(QPainter& p, QImage& image)
{
    p.begin(&image);
    p.scale(g_scale, g_scale);
}

void save(const QImage& image, int id)
{
    const QString path = g_out + QStringLiteral("/%1%2.png").arg(id).arg(g_scale > 1 ? QStringLiteral("@2x") : QString());
    if (!image.convertToFormat(QImage::Format_RGB888).save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

QLinearGradient captionGradient()
{
    QLinearGradient g(0, 1, 0, kCaption - 1);
    g.setColorAt(0, kCaptionTop);
    g.setColorAt(0.55, QColor(0xdf, 0xe8, 0xf3));
    g.setColorAt(1, kCaptionBottom);
    return g;
}

// The caption band of any width: outline on top, separator at the bottom.
void paintCaption(QPainter& p, int width)
{
    p.fillRect(QRect(0, 0, width, kCaption), captionGradient());
    p.fillRect(QRect(0, 0, width, 1), kOuter);
    p.fillRect(QRect(0, 1, width, 1), QColor(255, 255, 255));
    p.fillRect(QRect(0, kCaption - 1, width, 1), kInner);
}

// A vertical edge, kEdge wide: outline outside, a soft ramp, a line inside.
void paintEdge(QPainter& p, int height, bool left)
{
    QLinearGradient g(left ? 0 : kEdge, 0, left ? kEdge : 0, 0);
    g.setColorAt(0, kEdgeOut);
    g.setColorAt(1, kEdgeIn);
    p.fillRect(QRect(0, 0, kEdge, height), g);
    p.fillRect(QRect(left ? 0 : kEdge - 1, 0, 1, height), kOuter);
    p.fillRect(QRect(left ? 1 : kEdge - 2, 0, 1, height), QColor(0xe8, 0xef, 0xf7));
    p.fillRect(QRect(left ? kEdge - 1 : 0, 0, 1, height), kInner);
}

void paintBottom(QPainter& p, int width)
{
    QLinearGradient g(0, 0, 0, kBottom);
    g.setColorAt(0, kEdgeIn);
    g.setColorAt(1, kEdgeOut);
    p.fillRect(QRect(0, 0, width, kBottom), g);
    p.fillRect(QRect(0, 0, width, 1), kInner);
    p.fillRect(QRect(0, kBottom - 1, width, 1), kOuter);
}

// Cuts the outline of a rounded corner: outside pixels become the key colour,
// the outline follows the arc without any pink fringe.
void cutCorner(QImage& image, QPoint corner, int radius)
{
    radius *= g_scale;
    const int w = image.width();
    const int h = image.height();
    const bool right = corner.x() > 0;
    const bool bottom = corner.y() > 0;
    const double cx = right ? w - radius : radius;
    const double cy = bottom ? h - radius : radius;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool inCornerBox = (right ? x >= w - radius : x < radius) && (bottom ? y >= h - radius : y < radius);
            if (!inCornerBox)
                continue;
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > radius)
                image.setPixelColor(x, y, kKey);
            else if (d > radius - 1.2 * g_scale)
                image.setPixelColor(x, y, kOuter);
        }
    }
}

// The program's emblem: a seven-branched lamp on a rounded plaque.
void paintEmblem(QPainter& p, const QRectF& box)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient plaque(box.topLeft(), box.bottomLeft());
    plaque.setColorAt(0, QColor(0x3b, 0x62, 0x9b));
    plaque.setColorAt(1, QColor(0x1f, 0x3c, 0x6b));
    p.setPen(QPen(QColor(0x18, 0x2f, 0x55), 1));
    p.setBrush(plaque);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);

    const double cx = box.center().x();
    const double top = box.top() + box.height() * 0.24;
    const double base = box.bottom() - box.height() * 0.24;
    const double span = box.width() * 0.34;
    QPen gold(QColor(0xf2, 0xc9, 0x4c), std::max(1.2, box.width() / 14.0), Qt::SolidLine, Qt::RoundCap);
    p.setPen(gold);
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        const double r = span * i / 3.0;
        QPainterPath arm;
        arm.moveTo(cx - r, top);
        arm.quadTo(cx - r, base - box.height() * 0.12, cx, base - box.height() * 0.12);
        arm.quadTo(cx + r, base - box.height() * 0.12, cx + r, top);
        p.drawPath(arm);
    }
    p.drawLine(QPointF(cx, top), QPointF(cx, base));
    p.drawLine(QPointF(cx - span * 0.5, base), QPointF(cx + span * 0.5, base));
    p.restore();
}

// The top-left corner with the start of the caption. The mirrored set is
// drawn flipped at run time (it ends up at the right of a right-to-left
// window), so its artwork is the wanted look flipped: outline and rounding
// mirrored, while the emblem and the name still read the right way round.
QImage topLeft(int width, bool mainWindow, bool mirroredSet)
{
    QImage image = canvas(width, kCaption);
    QPainter p;
    begin(p, image);
    paintCaption(p, width);
    const int outline = mirroredSet ? width - 1 : 0;
    const int highlight = mirroredSet ? width - 2 : 1;
    p.fillRect(QRect(outline, 0, 1, kCaption), kOuter);
    p.fillRect(QRect(highlight, 1, 1, kCaption - 2), QColor(255, 255, 255));
    const auto at = [&](double x, double w) { return mirroredSet ? width - x - w : x; };
    if (mainWindow) {
        paintEmblem(p, QRectF(at(12, 26), 6, 26, 26));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(17);
        font.setBold(true);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font);
        const QFontMetrics fm(font);
        const QString name = QStringLiteral("Velmora ");
        const int nameWidth = fm.horizontalAdvance(name);
        const int total = nameWidth + fm.horizontalAdvance(QStringLiteral("2"));
        const int x = int(at(46, total));
        p.setPen(QColor(0x1f, 0x3c, 0x6b));
        p.drawText(QRect(x, 0, nameWidth + 4, kCaption), Qt::AlignVCenter | Qt::AlignLeft, name);
        p.setPen(QColor(0xc0, 0x8a, 0x10));
        p.drawText(QRect(x + nameWidth, 0, 20, kCaption), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("2"));
        p.setPen(kInner);
        const int sep = mirroredSet ? 3 : width - 4;
        p.drawLine(sep, 9, sep, kCaption - 10);
    } else {
        paintEmblem(p, QRectF(at(14, 19), 10, 19, 19));
    }
    p.end();
    cutCorner(image, QPoint(mirroredSet ? 1 : 0, 0), kRadius);
    return mirroredSet ? image.mirrored(true, false) : image;
}

QImage topRight()
{
    QImage image = canvas(17, kCaption);
    QPainter p;
    begin(p, image);
    paintCaption(p, 17);
    p.fillRect(QRect(16, 0, 1, kCaption), kOuter);
    p.end();
    cutCorner(image, QPoint(1, 0), kRadius);
    return image;
}

QImage bottomCorner(bool left)
{
    QImage image = canvas(kEdge, kBottom);
    QPainter p;
    begin(p, image);
    paintBottom(p, kEdge);
    // the edge's outline runs down to the corner
    p.fillRect(QRect(left ? 0 : kEdge - 1, 0, 1, kBottom), kOuter);
    p.fillRect(QRect(left ? kEdge - 1 : 0, 0, 1, 1), kInner);
    p.end();
    cutCorner(image, QPoint(left ? 0 : 1, 1), 4);
    return image;
}

enum class Glyph { Minimise, Maximise, Close };

QImage captionButton(Glyph glyph, bool hot)
{
    QImage image = canvas(16, 16);
    QPainter p;
    begin(p, image);
    // the caption band's own rows 10..25 behind the button
    p.translate(0, -10);
    p.fillRect(QRect(0, 10, 16, 16), captionGradient());
    p.translate(0, 10);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face(0.5, 0.5, 15, 15);
    QColor fill = hot ? (glyph == Glyph::Close ? QColor(0xd9, 0x43, 0x3b) : QColor(0x5b, 0x84, 0xbf))
                      : QColor(0xf4, 0xf7, 0xfb);
    QColor line = hot ? fill.darker(135) : QColor(0x8a, 0xa0, 0xbe);
    QLinearGradient g(0, 0, 0, 16);
    g.setColorAt(0, fill.lighter(hot ? 118 : 102));
    g.setColorAt(1, fill.darker(hot ? 108 : 104));
    p.setPen(QPen(line, 1));
    p.setBrush(g);
    p.drawRoundedRect(face, 3, 3);
    const QColor ink = hot ? QColor(255, 255, 255) : QColor(0x2a, 0x43, 0x68);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::SquareCap));
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Minimise:
        p.drawLine(QPointF(4.5, 11), QPointF(11.5, 11));
        break;
    case Glyph::Maximise:
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(ink, 1));
        p.drawRect(QRect(4, 4, 7, 7));
        p.drawLine(4, 5, 11, 5);
        break;
    case Glyph::Close:
        p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
        break;
    }
    p.end();
    return image;
}

QImage strip(int w, int h, void (*paint)(QPainter&, int), int length)
{
    QImage image = canvas(w, h);
    QPainter p;
    begin(p, image);
    paint(p, length);
    return image;
}

// A picture of a picture button: drawn on the key colour, which the button
// leaves out.
QImage buttonPicture(int size, void (*paint)(QPainter&, double))
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kKey);
    QPainter p(&image);
    paint(p, size);
    return image;
}

// Load a logo: a framed landscape picture with an arrow coming in.
void paintLoadPicture(QPainter& p, double s)
{
    p.setPen(QPen(QColor(0x3c, 0x4a, 0x5e), 1));
    p.setBrush(QColor(0xe6, 0xf0, 0xfa));
    p.drawRect(QRectF(2, s * 0.25, s * 0.72, s * 0.62));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4f, 0x9a, 0x4a));
    p.drawPolygon(QPolygonF {QPointF(3, s * 0.86), QPointF(s * 0.3, s * 0.5), QPointF(s * 0.5, s * 0.7),
        QPointF(s * 0.6, s * 0.6), QPointF(s * 0.73, s * 0.86)});
    p.setBrush(QColor(0xf2, 0xc9, 0x4c));
    p.drawRect(QRectF(s * 0.52, s * 0.32, s * 0.12, s * 0.12));
    p.setBrush(QColor(0x2f, 0x6f, 0xc0));
    p.drawPolygon(QPolygonF {QPointF(s * 0.62, s * 0.02), QPointF(s * 0.98, s * 0.02), QPointF(s * 0.98, s * 0.36),
        QPointF(s * 0.86, s * 0.24), QPointF(s * 0.7, s * 0.4), QPointF(s * 0.6, s * 0.3),
        QPointF(s * 0.76, s * 0.14)});
}

// Clear the logo: a red cross.
void paintClearPicture(QPainter& p, double s)
{
    p.setPen(QPen(QColor(0xc8, 0x2a, 0x22), s * 0.16, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(s * 0.22, s * 0.22), QPointF(s * 0.78, s * 0.78));
    p.drawLine(QPointF(s * 0.78, s * 0.22), QPointF(s * 0.22, s * 0.78));
}

// A folder, for choosing the backups folder.
void paintFolderPicture(QPainter& p, double s)
{
    p.setPen(QPen(QColor(0x8a, 0x64, 0x14), 1));
    p.setBrush(QColor(0xf2, 0xc9, 0x4c));
    p.drawPolygon(QPolygonF {QPointF(1.5, s * 0.2), QPointF(s * 0.4, s * 0.2), QPointF(s * 0.5, s * 0.32),
        QPointF(s - 1.5, s * 0.32), QPointF(s - 1.5, s * 0.85), QPointF(1.5, s * 0.85)});
}

// A calendar page with its rings, for choosing a date.
void paintCalendarPicture(QPainter& p, double s)
{
    p.setPen(QPen(QColor(0x3c, 0x4a, 0x5e), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, s * 0.2, s - 5, s * 0.72));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc8, 0x2a, 0x22));
    p.drawRect(QRectF(3, s * 0.2 + 0.5, s - 5.5, s * 0.2));
    p.setBrush(QColor(0x3c, 0x4a, 0x5e));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(s * 0.2 + col * s * 0.17, s * 0.5 + row * s * 0.13, s * 0.09, s * 0.08));
    p.setPen(QPen(QColor(0x3c, 0x4a, 0x5e), 1.5));
    p.drawLine(QPointF(s * 0.32, s * 0.1), QPointF(s * 0.32, s * 0.28));
    p.drawLine(QPointF(s * 0.68, s * 0.1), QPointF(s * 0.68, s * 0.28));
}

// An arrow pointing to the left or the right, for stepping back and forth.
void paintArrow(QPainter& p, double s, bool right)
{
    const double tip = right ? s * 0.86 : s * 0.14;
    const double base = right ? s * 0.3 : s * 0.7;
    const double tail = right ? s * 0.12 : s * 0.88;
    p.setPen(QPen(QColor(0x1f, 0x4f, 0x8f), 1));
    p.setBrush(QColor(0x2f, 0x6f, 0xc0));
    p.drawPolygon(QPolygonF {QPointF(tip, s * 0.5), QPointF(base, s * 0.14), QPointF(base, s * 0.36),
        QPointF(tail, s * 0.36), QPointF(tail, s * 0.64), QPointF(base, s * 0.64), QPointF(base, s * 0.86)});
}
void paintLeftArrowPicture(QPainter& p, double s) { paintArrow(p, s, false); }
void paintRightArrowPicture(QPainter& p, double s) { paintArrow(p, s, true); }

// A printer with a sheet coming out of it.
void paintPrinterPicture(QPainter& p, double s)
{
    p.setPen(QPen(QColor(0x3c, 0x4a, 0x5e), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.28, s * 0.08, s * 0.44, s * 0.3));
    p.setBrush(QColor(0x8a, 0x94, 0xa6));
    p.drawRoundedRect(QRectF(2.5, s * 0.36, s - 5, s * 0.36), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.24, s * 0.6, s * 0.52, s * 0.34));
    p.setPen(QPen(QColor(0x3c, 0x4a, 0x5e), 1));
    p.drawLine(QPointF(s * 0.32, s * 0.72), QPointF(s * 0.68, s * 0.72));
    p.drawLine(QPointF(s * 0.32, s * 0.82), QPointF(s * 0.6, s * 0.82));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4f, 0x9a, 0x4a));
    p.drawEllipse(QRectF(s * 0.78, s * 0.44, s * 0.08, s * 0.08));
}

// A sheet of ruled cells with an arrow leaving it, for exporting a list.
void paintSpreadsheetPicture(QPainter& p, double s)
{
    p.setPen(QPen(QColor(0x3c, 0x4a, 0x5e), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, s * 0.12, s * 0.66, s * 0.78));
    p.setPen(QPen(QColor(0x4f, 0x9a, 0x4a), 1));
    for (int row = 1; row < 4; ++row)
        p.drawLine(QPointF(3, s * (0.12 + row * 0.195)), QPointF(s * 0.68 + 2, s * (0.12 + row * 0.195)));
    p.drawLine(QPointF(s * 0.3, s * 0.12), QPointF(s * 0.3, s * 0.9));
    p.setPen(QPen(QColor(0x1f, 0x4f, 0x8f), 1));
    p.setBrush(QColor(0x2f, 0x6f, 0xc0));
    p.drawPolygon(QPolygonF {QPointF(s * 0.98, s * 0.6), QPointF(s * 0.74, s * 0.38), QPointF(s * 0.74, s * 0.5),
        QPointF(s * 0.5, s * 0.5), QPointF(s * 0.5, s * 0.7), QPointF(s * 0.74, s * 0.7), QPointF(s * 0.74, s * 0.82)});
}

// A person beside the lines of a list, for choosing a member from the list.
void paintMemberListPicture(QPainter& p, double s)
{
    p.setPen(QPen(QColor(0x3c, 0x4a, 0x5e), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.42, s * 0.1, s * 0.54, s * 0.8));
    p.setPen(QPen(QColor(0x3c, 0x4a, 0x5e), 1.5));
    for (int row = 0; row < 4; ++row)
        p.drawLine(QPointF(s * 0.52, s * (0.26 + row * 0.16)), QPointF(s * 0.86, s * (0.26 + row * 0.16)));
    p.setPen(QPen(QColor(0x1f, 0x4f, 0x8f), 1));
    p.setBrush(QColor(0x2f, 0x6f, 0xc0));
    p.drawEllipse(QRectF(s * 0.08, s * 0.22, s * 0.26, s * 0.26));
    p.drawChord(QRectF(0.5, s * 0.52, s * 0.5, s * 0.6), 0, 180 * 16);
}

void paintButtonPictures()
{
    save(buttonPicture(24, paintLoadPicture), 103);
    save(buttonPicture(24, paintClearPicture), 155);
    save(buttonPicture(24, paintFolderPicture), 112);
    save(buttonPicture(24, paintCalendarPicture), 105);
    save(buttonPicture(24, paintLeftArrowPicture), 116);
    save(buttonPicture(24, paintRightArrowPicture), 130);
    save(buttonPicture(24, paintPrinterPicture), 127);
    save(buttonPicture(24, paintSpreadsheetPicture), 110);
    save(buttonPicture(24, paintMemberListPicture), 133);
    // The program's icon: the emblem on its own, kept with its transparency.
    QImage icon(256, 256, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        p.scale(256 / 28.0, 256 / 28.0);
        paintEmblem(p, QRectF(1, 1, 26, 26));
    }
    icon.save(g_out + QStringLiteral("/velmora2.png"));
}

// A six-pointed star of two triangles around the centre.
void paintStar(QPainter& p, QPointF centre, double radius)
{
    for (double turn : {-90.0, 90.0}) {
        QPolygonF triangle;
        for (int corner = 0; corner < 3; ++corner) {
            const double angle = qDegreesToRadians(turn + corner * 120.0);
            triangle << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        }
        p.drawPolygon(triangle);
    }
}

// The greeting card (bitmap 114, 387 x 288): cream paper in a gold frame, the
// band on the left (a fifth of the width, mirrored with the card in a
// right-to-left UI) carrying stars on blue, the rest left plain for the text.
void paintGreetingCard()
{
    const int width = 387;
    const int height = 288;
    const double band = width * 55.0 / 257.0;
    QImage card(width, height, QImage::Format_RGB32);
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient paper(0, 0, width, height);
    paper.setColorAt(0, QColor(0xfd, 0xfa, 0xf0));
    paper.setColorAt(1, QColor(0xf6, 0xee, 0xd8));
    p.fillRect(card.rect(), paper);

    QLinearGradient ribbon(0, 0, band, 0);
    ribbon.setColorAt(0, QColor(0x2c, 0x4a, 0x7e));
    ribbon.setColorAt(1, QColor(0x4f, 0x72, 0xa8));
    p.fillRect(QRectF(0, 0, band, height), ribbon);
    const QColor gold(0xc9, 0xa2, 0x3f);
    p.setPen(QPen(gold, 2));
    p.drawLine(QPointF(band, 0), QPointF(band, height));
    p.setPen(QPen(gold.lighter(120), 1.4));
    p.setBrush(Qt::NoBrush);
    const int stars = 4;
    for (int i = 0; i < stars; ++i)
        paintStar(p, QPointF(band / 2, height * (i + 0.5) / stars), band * 0.26);
    p.setPen(Qt::NoPen);
    p.setBrush(gold.lighter(130));
    for (int i = 1; i < stars; ++i)
        p.drawEllipse(QPointF(band / 2, height * double(i) / stars), 2.2, 2.2);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 3));
    p.drawRect(QRectF(1.5, 1.5, width - 3, height - 3));
    p.setPen(QPen(gold, 1));
    p.drawRect(QRectF(band + 6.5, 6.5, width - band - 13, height - 13));
    p.end();
    save(card, 114);
}

void paintSkin()
{
    save(topLeft(215, true, false), 145);
    save(topLeft(51, false, false), 144);
    save(topLeft(215, true, true), 146);
    save(topLeft(51, false, true), 147);
    save(topRight(), 148);
    save(strip(2, kCaption, paintCaption, 2), 143);

    QImage left = canvas(kEdge, 2);
    {
        QPainter p;
        begin(p, left);
        paintEdge(p, 2, true);
    }
    QImage right = canvas(kEdge, 2);
    {
        QPainter p;
        begin(p, right);
        paintEdge(p, 2, false);
    }
    save(left, 139);
    save(right, 141);
    save(left, 140);
    save(right, 142);

    save(bottomCorner(true), 135);
    save(bottomCorner(false), 137);
    save(bottomCorner(true), 136);
    save(bottomCorner(false), 138);
    save(strip(2, kBottom, paintBottom, 2), 134);

    save(captionButton(Glyph::Minimise, false), 151);
    save(captionButton(Glyph::Minimise, true), 152);
    save(captionButton(Glyph::Maximise, false), 149);
    save(captionButton(Glyph::Maximise, true), 150);
    save(captionButton(Glyph::Close, false), 153);
    save(captionButton(Glyph::Close, true), 154);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString resources = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources");
    g_out = resources + QStringLiteral("/skin");
    QDir().mkpath(g_out);
    for (int scale : {1, 2}) {
        g_scale = scale;
        paintSkin();
    }
    g_scale = 1;
    g_out = resources + QStringLiteral("/bitmaps");
    QDir().mkpath(g_out);
    paintButtonPictures();
    paintGreetingCard();
    return 0;
}
