/*
 * Keeps the selected tools, colours, modes, origin and clip of a Windows device context and
 * carries them out through a QPainter. Drawing calls add origin_ to their coordinates themselves
 * and leave the painter's transform alone, while clip_ is held in device coordinates. Without a
 * painter the setters still record their values and text can still be measured, but the drawing
 * calls put nothing on a device. The painter is either owned, ending in DeleteDC, or borrowed, in
 * which case the constructor saves its state and the destructor restores it.
 */
#include "platform/CDC.h"

#include "platform/EllipsisAtCut.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

// One SaveDC entry. The current position of MoveTo is not part of it, so RestoreDC leaves that
// where it is.
struct CDC::State {
    QFont font;
    int escapement;
    QPen pen;
    QBrush brush;
    COLORREF textColor;
    COLORREF bkColor;
    int bkMode;
    UINT textAlign;
    QPoint origin;
    bool clipped;
    QRegion clip;
};

// Starts with no device: text is measured with Qt's default metrics and lengths convert at 96
// pixels per inch until CreateImageDC supplies an image.
CDC::CDC()
{
    font_ = QGuiApplication::font();
    pen_ = CreatePen(PS_SOLID, 0, 0);
    brush_ = QBrush(Qt::white);
}

CDC::CDC(QPaintDevice* device, Mode mode) : device_(device)
{
    font_ = QGuiApplication::font();
    // The device type is checked first because the cast itself checks nothing. Keeping the image
    // lets GetPixel read it and lets another context use this one as a blit source.
    if (device && device->devType() == QInternal::Image)
        image_ = static_cast<QImage*>(device);
    if (device && mode == Mode::Paint) {
        ownPainter_ = std::make_unique<QPainter>(device);
        // A painter that cannot start on the device is dropped, which leaves a context that
        // measures but does not draw, as with MeasureOnly.
        if (ownPainter_->isActive()) {
            painter_ = ownPainter_.get();
            // A painter on a widget starts with the widget's own font.
            font_ = painter_->font();
        } else
            ownPainter_.reset();
    }
    pen_ = CreatePen(PS_SOLID, 0, 0);
    brush_ = QBrush(Qt::white);
    applyState();
}

CDC::CDC(QPainter* painter) : device_(painter ? painter->device() : nullptr), painter_(painter)
{
    if (painter) {
        font_ = painter->font();
        if (device_ && device_->devType() == QInternal::Image)
            image_ = static_cast<QImage*>(device_);
    }
    pen_ = CreatePen(PS_SOLID, 0, 0);
    brush_ = QBrush(Qt::white);
    if (painter_) {
        painter_->save(); // given back as it came
        applyState();
    }
}

CDC::~CDC()
{
    if (painter_ && !ownPainter_)
        painter_->restore();
    DeleteDC();
}

// Replaces an image the context already owns, and a failure leaves it without one. Font, pen,
// colours and origin selected earlier carry over to the new painter.
bool CDC::CreateImageDC(const QSize& size, QImage::Format format)
{
    DeleteDC();
    if (size.isEmpty())
        return false;
    ownImage_ = std::make_unique<QImage>(size, format);
    if (ownImage_->isNull()) {
        ownImage_.reset();
        return false;
    }
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    ownImage_->fill(Qt::white);
    image_ = ownImage_.get();
    device_ = image_;
    ownPainter_ = std::make_unique<QPainter>(image_);
    painter_ = ownPainter_.get();
    applyState();
    return true;
}

void CDC::DeleteDC()
{
    // A painter has to end before the image it paints on is destroyed, so this block must stay
    // ahead of the image's. A borrowed painter is left alone.
    if (ownPainter_) {
        ownPainter_->end();
        ownPainter_.reset();
        painter_ = nullptr;
    }
    if (ownImage_) {
        ownImage_.reset();
        image_ = nullptr;
        device_ = nullptr;
    }
}

// Pushes the recorded state to the painter after a new painter, a clip change or a RestoreDC. The
// text colour is left out because DrawText and TextOut set it as the pen just for their own
// output.
void CDC::applyState()
{
    if (!painter_)
        return;
    painter_->setFont(font_);
    painter_->setPen(pen_);
    painter_->setBrush(brush_);
    painter_->setBackground(QBrush(qColorFrom(bkColor_)));
    painter_->setBackgroundMode(bkMode_ == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    if (clipped_)
        painter_->setClipRegion(clip_);
    else
        painter_->setClipping(false);
}

// The physical page is reported as large as the drawable area, and the physical offsets fall to
// the default of 0, so the two areas coincide for the caller.
int CDC::GetDeviceCaps(int index) const
{
    if (!device_)
        return 0;
    switch (index) {
    case LOGPIXELSX:
        return device_->logicalDpiX();
    case LOGPIXELSY:
        return device_->logicalDpiY();
    case HORZRES:
        return device_->width();
    case VERTRES:
        return device_->height();
    case HORZSIZE:
        return device_->widthMM();
    case VERTSIZE:
        return device_->heightMM();
    case BITSPIXEL:
        return device_->depth();
    case PHYSICALWIDTH:
        return device_->width();
    case PHYSICALHEIGHT:
        return device_->height();
    default:
        return 0;
    }
}

int CDC::logPixelsX() const { return device_ ? device_->logicalDpiX() : 96; }

int CDC::logPixelsY() const { return device_ ? device_->logicalDpiY() : 96; }

// Rounds to the nearest pixel: at 96 pixels per inch 9 points give 12 pixels, and 10 points
// (13.33) give 13.
int CDC::PointsToPixels(double points) const { return int(std::lround(points * logPixelsY() / 72.0)); }

int CDC::MillimetresToPixelsX(double mm) const
{
    // The cast drops the fraction, so 10 mm at 96 pixels per inch (37.8) give 37. The tiny addend
    // keeps a product that should be whole from falling one pixel short through floating-point
    // error.
    return int(mm * logPixelsX() / 25.4 + 1e-9); // whole millimetres give whole pixels
}

int CDC::MillimetresToPixelsY(double mm) const { return int(mm * logPixelsY() / 25.4 + 1e-9); }

// The sign of the height picks its meaning, as on Windows: negative sets the em size directly,
// positive is fitted to the cell, and 0 takes the application font's size.
QFont CDC::CreateFont(int height, int weight, bool italic, bool underline, bool strikeOut, const QString& face) const
{
    QFont font = face.isEmpty() ? QGuiApplication::font() : QFont(face);
    if (!face.isEmpty())
        font.setFamilies({face});
    const int magnitude = std::abs(height);
    if (magnitude > 0) {
        font.setPixelSize(magnitude);
        if (height > 0) {
            // A positive height asks for the cell height: scale the em size down to fit it.
            const int cell = QFontMetrics(font, device_).height();
            // With a height of 16 whose cell measures 20, the em size becomes 16 * 16 / 20 = 12 in
            // whole numbers.
            if (cell > 0)
                font.setPixelSize(std::max(1, magnitude * magnitude / cell));
        }
    } else {
        // pointSizeF() is -1 for a font that was sized in pixels, and 9 points stand in then.
        font.setPixelSize(std::max(
            1, PointsToPixels(QGuiApplication::font().pointSizeF() > 0 ? QGuiApplication::font().pointSizeF() : 9)));
    }
    if (weight != FW_DONTCARE)
        font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

QFont CDC::CreatePointFont(double points, const QString& face, int weight) const
{
    // FontHeightForPoints returns a negative height, so the points set the character size and not
    // the cell.
    return CreateFont(FontHeightForPoints(points), weight, false, false, false, face);
}

QFont CDC::SelectFont(const QFont& font) { return SelectFont(font, 0); }

// Only the font is returned. A caller that must also bring back the angle has to read
// GetFontEscapement() first, since selecting the returned font with the one-argument form sets the
// angle to 0.
QFont CDC::SelectFont(const QFont& font, int escapement)
{
    QFont previous = font_;
    font_ = font;
    escapement_ = escapement;
    if (painter_)
        painter_->setFont(font_);
    return previous;
}

// Measuring against the device keeps widths in step with its resolution, which matters on a
// printer.
QFontMetrics CDC::metrics() const { return device_ ? QFontMetrics(font_, device_) : QFontMetrics(font_); }

TEXTMETRIC CDC::GetTextMetrics() const
{
    const QFontMetrics fm = metrics();
    TEXTMETRIC tm;
    tm.tmAscent = fm.ascent();
    tm.tmDescent = fm.descent();
    tm.tmHeight = fm.ascent() + fm.descent();
    // The part of the height beyond the em size: a height of 19 with a 16-pixel font gives 3. A
    // font sized in points reports a pixel size of -1 and gets 0 here.
    tm.tmInternalLeading = std::max(0, tm.tmHeight - (font_.pixelSize() > 0 ? font_.pixelSize() : tm.tmHeight));
    tm.tmExternalLeading = std::max(0, fm.leading());
    tm.tmAveCharWidth = fm.averageCharWidth();
    tm.tmMaxCharWidth = fm.maxWidth();
    return tm;
}

// An unknown style gives a solid line. A width of 0 makes the pen cosmetic, so it stays one pixel
// wide under any transform of the painter.
QPen CDC::CreatePen(int style, int width, COLORREF color)
{
    if (style == PS_NULL)
        return QPen(Qt::NoPen);
    QPen pen(qColorFrom(color));
    pen.setWidth(width); // 0 is the one-pixel pen, as on Windows
    pen.setCosmetic(width == 0);
    switch (style) {
    case PS_DASH:
        pen.setStyle(Qt::DashLine);
        break;
    case PS_DOT:
        pen.setStyle(Qt::DotLine);
        break;
    case PS_DASHDOT:
        pen.setStyle(Qt::DashDotLine);
        break;
    case PS_DASHDOTDOT:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        pen.setStyle(Qt::SolidLine);
        break;
    }
    // Flat caps keep a wide line from running past its end points, and mitred joins keep corners
    // square.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QPen CDC::SelectPen(const QPen& pen)
{
    QPen previous = pen_;
    pen_ = pen;
    if (painter_)
        painter_->setPen(pen_);
    return previous;
}

QBrush CDC::SelectBrush(const QBrush& brush)
{
    QBrush previous = brush_;
    brush_ = brush;
    if (painter_)
        painter_->setBrush(brush_);
    return previous;
}

// Recorded only. Setting it on the painter here would overwrite the pen that lines and outlines
// use.
COLORREF CDC::SetTextColor(COLORREF color)
{
    const COLORREF previous = textColor_;
    textColor_ = color;
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    const COLORREF previous = bkColor_;
    bkColor_ = color;
    if (painter_)
        painter_->setBackground(QBrush(qColorFrom(color)));
    return previous;
}

int CDC::SetBkMode(int mode)
{
    const int previous = bkMode_;
    bkMode_ = mode;
    if (painter_)
        painter_->setBackgroundMode(mode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    return previous;
}

UINT CDC::SetTextAlign(UINT align)
{
    const UINT previous = textAlign_;
    textAlign_ = align;
    return previous;
}

// The result is the depth of the stack after the save, counted from 1, and RestoreDC takes that
// same number.
int CDC::SaveDC()
{
    saved_.push_back(State {font_, escapement_, pen_, brush_, textColor_, bkColor_, bkMode_, textAlign_, origin_, clipped_, clip_});
    return int(saved_.size());
}

// A positive number names a save and a negative one counts back from the latest. With three saves,
// -1 restores the third, while 1 restores the first and discards all three. 0 or a number out of
// range changes nothing and returns false.
bool CDC::RestoreDC(int saved)
{
    const int index = saved < 0 ? int(saved_.size()) + saved : saved - 1;
    if (index < 0 || index >= int(saved_.size()))
        return false;
    // Copied out first, because the resize below destroys this entry along with the later ones.
    const State s = saved_[size_t(index)];
    saved_.resize(size_t(index));
    font_ = s.font;
    escapement_ = s.escapement;
    pen_ = s.pen;
    brush_ = s.brush;
    textColor_ = s.textColor;
    bkColor_ = s.bkColor;
    bkMode_ = s.bkMode;
    textAlign_ = s.textAlign;
    origin_ = s.origin;
    clipped_ = s.clipped;
    clip_ = s.clip;
    applyState();
    return true;
}

// Affects later calls only: a clip set earlier stays where it is on the device, and GetClipBox
// then reports it relative to the new origin.
QPoint CDC::SetViewportOrg(int x, int y)
{
    const QPoint previous = origin_;
    origin_ = QPoint(x, y);
    return previous;
}

QPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    const QPoint previous = origin_;
    origin_ += QPoint(dx, dy);
    return previous;
}

QRect CDC::GetClipBox() const
{
    // Without a clip the box is the whole device, or an empty rectangle when there is no device.
    QRect box
        = clipped_ ? clip_.boundingRect() : (device_ ? QRect(0, 0, device_->width(), device_->height()) : QRect());
    return box.translated(-origin_);
}

void CDC::IntersectClipRect(const QRect& rect)
{
    const QRegion r(toDevice(rect));
    // The first rectangle becomes the clip as it stands, since there is no earlier region to
    // intersect with.
    clip_ = clipped_ ? clip_.intersected(r) : r;
    clipped_ = true;
    applyState();
}

void CDC::ExcludeClipRect(const QRect& rect)
{
    // Something must exist to cut the hole from, so an unclipped context starts from the whole
    // device area.
    const QRegion whole
        = clipped_ ? clip_ : QRegion(device_ ? QRect(0, 0, device_->width(), device_->height()) : QRect());
    clip_ = whole.subtracted(QRegion(toDevice(rect)));
    clipped_ = true;
    applyState();
}

// Replaces the clip instead of combining with it. The region comes in drawing coordinates and is
// moved by the origin as it is now.
void CDC::SelectClipRgn(const QRegion* region)
{
    clipped_ = region != nullptr;
    clip_ = region ? region->translated(origin_) : QRegion();
    applyState();
}

void CDC::LineTo(int x, int y)
{
    if (painter_)
        painter_->drawLine(current_ + origin_, QPoint(x, y) + origin_);
    // Kept without the origin, which is added when drawing, and updated even when there is no
    // painter, so a chain of LineTo calls continues from the right point.
    current_ = QPoint(x, y);
}

void CDC::Rectangle(const QRect& rect)
{
    if (!painter_ || rect.isEmpty())
        return;
    const QRect r = toDevice(rect);
    if (brush_.style() != Qt::NoBrush)
        painter_->fillRect(r, brush_);
    if (pen_.style() != Qt::NoPen) {
        painter_->save();
        // The inside is already filled, so the brush is taken off for the outline and given back
        // by the restore.
        painter_->setBrush(Qt::NoBrush);
        // Qt draws a one-pixel outline one pixel beyond the width and height it is given. Taking
        // one off keeps it inside: a rectangle at 10 with a width of 20 covers pixels 10 to 29.
        painter_->drawRect(r.adjusted(0, 0, -1, -1));
        painter_->restore();
    }
}

void CDC::Ellipse(const QRect& rect)
{
    if (painter_)
        painter_->drawEllipse(toDevice(rect).adjusted(0, 0, -1, -1));
}

void CDC::RoundRect(const QRect& rect, int ellipseWidth, int ellipseHeight)
{
    // Windows passes the full width and height of the corner ellipse, whereas Qt wants its radii,
    // hence the halves.
    if (painter_)
        painter_->drawRoundedRect(toDevice(rect).adjusted(0, 0, -1, -1), ellipseWidth / 2.0, ellipseHeight / 2.0);
}

void CDC::Polyline(const QPoint* points, int count)
{
    if (!painter_ || count < 2)
        return;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << points[i] + origin_;
    painter_->drawPolyline(polygon);
}

// Unlike Polyline, this joins the last point to the first and fills the inside with the selected
// brush.
void CDC::Polygon(const QPoint* points, int count)
{
    if (!painter_ || count < 2)
        return;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << points[i] + origin_;
    painter_->drawPolygon(polygon);
}

void CDC::FillSolidRect(const QRect& rect, COLORREF color)
{
    if (painter_)
        painter_->fillRect(toDevice(rect), qColorFrom(color));
    bkColor_ = color; // as on Windows, the fill leaves its colour as the background colour
    if (painter_)
        painter_->setBackground(QBrush(qColorFrom(color)));
}

void CDC::FillRect(const QRect& rect, const QBrush& brush)
{
    if (painter_)
        painter_->fillRect(toDevice(rect), brush);
}

// The frame is four one-pixel strips painted with the given brush, all inside the rectangle. The
// selected pen plays no part.
void CDC::FrameRect(const QRect& rect, const QBrush& brush)
{
    if (!painter_ || rect.isEmpty())
        return;
    const QRect r = toDevice(rect);
    painter_->fillRect(QRect(r.left(), r.top(), r.width(), 1), brush);
    painter_->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), brush);
    painter_->fillRect(QRect(r.left(), r.top(), 1, r.height()), brush);
    painter_->fillRect(QRect(r.right(), r.top(), 1, r.height()), brush);
}

void CDC::FillRgn(const QRegion& region, const QBrush& brush)
{
    if (!painter_)
        return;
    for (const QRect& r : region.translated(origin_))
        painter_->fillRect(r, brush);
}

void CDC::SetPixel(int x, int y, COLORREF color)
{
    // A one-pixel fill leaves the selected pen untouched and does not depend on its width.
    if (painter_)
        painter_->fillRect(QRect(QPoint(x, y) + origin_, QSize(1, 1)), qColorFrom(color));
}

COLORREF CDC::GetPixel(int x, int y) const
{
    // The origin applies to reading as it does to drawing, so the bounds check has to come after
    // it is added.
    const QPoint p = QPoint(x, y) + origin_;
    if (!image_ || !image_->rect().contains(p))
        return 0xFFFFFFFF;
    return colorRefFrom(image_->pixelColor(p));
}

namespace {

// Translates DT_ flags to Qt's. Left and top have the value 0 and cannot be tested for, so they
// are what remains when no other alignment is set. As on Windows, vertical alignment counts only
// for single-line text, and there word wrapping is ignored. AlignAbsolute stops Qt from swapping
// left and right in a right-to-left layout.
int qtTextFlags(UINT format)
{
    int flags = 0;
    if (format & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT)
        flags |= Qt::AlignRight | Qt::AlignAbsolute;
    else
        flags |= Qt::AlignLeft | Qt::AlignAbsolute;
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        if (format & DT_VCENTER)
            flags |= Qt::AlignVCenter;
        else if (format & DT_BOTTOM)
            flags |= Qt::AlignBottom;
        else
            flags |= Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
    }
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
        flags |= Qt::TextWordWrap;
    if (format & DT_EXPANDTABS)
        flags |= Qt::TextExpandTabs;
    if (format & DT_NOCLIP)
        flags |= Qt::TextDontClip;
    if (format & DT_HIDEPREFIX)
        flags |= Qt::TextHideMnemonic;
    else if (!(format & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    return flags;
}

} // namespace

int CDC::DrawText(const QString& input, const QRect& rect, UINT format)
{
    QRect copy = rect;
    // The caller's rectangle is constant and could not take a measured size, so DT_CALCRECT is
    // removed and the text is drawn.
    return DrawText(input, copy, format & ~UINT(DT_CALCRECT));
}

int CDC::DrawText(const QString& input, QRect& rect, UINT format)
{
    const QFontMetrics fm = metrics();
    const int flags = qtTextFlags(format);
    QString text = input;
    const bool ellipsis = format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS);
    const Qt::TextElideMode elide = (format & DT_PATH_ELLIPSIS) ? Qt::ElideMiddle : Qt::ElideRight;

    if (format & DT_CALCRECT) {
        // Only wrapped text is held to the rectangle's width. Otherwise the width is made so large
        // that lines break just at line feeds.
        const int width = (flags & Qt::TextWordWrap) ? std::max(1, rect.width()) : 1 << 20;
        if (text.isEmpty()) {
            rect.setWidth(0);
            rect.setHeight(0);
            return 0;
        }
        // Alignment is replaced by left and top, because centring in so large an area is pointless
        // when only the size is wanted.
        const QRect bounds = fm.boundingRect(QRect(rect.left(), rect.top(), width, 1 << 20),
            (flags & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) | Qt::AlignLeft | Qt::AlignTop, text);
        // QRect's right and bottom edges are inclusive: text 50 pixels wide at left 10 gets a
        // right edge of 59.
        rect.setRight(rect.left() + bounds.width() - 1);
        rect.setBottom(rect.top() + bounds.height() - 1);
        if (ellipsis && (format & DT_SINGLELINE) && bounds.width() > width)
            rect.setRight(rect.left() + width - 1);
        return bounds.height();
    }

    // Each line is shortened on its own, so a long one does not cost the others any text. Lines
    // that fit are left as they are.
    if (ellipsis) {
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString& line : lines) {
            if (fm.horizontalAdvance(line) <= rect.width())
                continue;
            line = elide == Qt::ElideRight
                ? ElidedAtEnd(fm, line, rect.width(), format & DT_RTLREADING, flags & Qt::TextShowMnemonic)
                : fm.elidedText(line, elide, rect.width(), flags & Qt::TextShowMnemonic);
        }
        text = lines.join(QLatin1Char('\n'));
    }
    const QRect target = toDevice(rect);
    // Worked out before the painter is checked, so a context that only measures still returns the
    // height.
    const QRect bounds = fm.boundingRect(target, flags, text);
    if (!painter_)
        return bounds.height();
    painter_->save();
    painter_->setLayoutDirection((format & DT_RTLREADING) ? Qt::RightToLeft : Qt::LeftToRight);
    // The background covers just the text's own bounds, cut to the rectangle unless DT_NOCLIP lets
    // the text run past it.
    if (bkMode_ == OPAQUE)
        painter_->fillRect(bounds.intersected((flags & Qt::TextDontClip) ? bounds : target), qColorFrom(bkColor_));
    painter_->setPen(qColorFrom(textColor_));
    painter_->setFont(font_);
    if (escapement_ != 0) {
        // Laid out unturned, then turned about where its first line starts.
        painter_->translate(bounds.topLeft());
        // The escapement is in tenths of a degree counter-clockwise, while Qt turns clockwise for
        // positive angles. 900 becomes -90, and the text runs upwards.
        painter_->rotate(-escapement_ / 10.0);
        painter_->drawText(QRect(QPoint(0, 0), bounds.size()), flags | Qt::TextDontClip, text);
    } else
        painter_->drawText(target, flags, text);
    painter_->restore();
    return bounds.height();
}

bool CDC::TextOut(int x, int y, const QString& text)
{
    if (!painter_)
        return false;
    const QFontMetrics fm = metrics();
    const int width = fm.horizontalAdvance(text);
    QPoint p(x, y);
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so it has to be compared whole and tested
    // first. TA_BASELINE (24) contains TA_BOTTOM (8) in the same way.
    if ((textAlign_ & TA_CENTER) == TA_CENTER)
        p.rx() -= width / 2;
    else if (textAlign_ & TA_RIGHT)
        p.rx() -= width;
    // Qt places text by its baseline, so y is converted to it. For y = 100, an ascent of 12 and a
    // descent of 3, top alignment gives 112 and bottom alignment 97.
    if ((textAlign_ & TA_BASELINE) == TA_BASELINE)
        ; // y is the baseline already
    else if (textAlign_ & TA_BOTTOM)
        p.ry() -= fm.descent();
    else
        p.ry() += fm.ascent();
    p += origin_;
    painter_->save();
    if (bkMode_ == OPAQUE)
        painter_->fillRect(QRect(p.x(), p.y() - fm.ascent(), width, fm.height()), qColorFrom(bkColor_));
    painter_->setPen(qColorFrom(textColor_));
    painter_->setFont(font_);
    painter_->drawText(p, text);
    painter_->restore();
    return true;
}

// Measures the text as one line: no wrapping, and an ampersand counts as a character.
QSize CDC::GetTextExtent(const QString& text) const
{
    const QFontMetrics fm = metrics();
    return QSize(fm.horizontalAdvance(text), fm.height());
}

// Scales the picture to fill the target, whatever its proportions. The smoothing hint is confined
// to this call by the save and restore.
void CDC::DrawImage(const QRect& target, const QImage& image, bool smooth)
{
    if (!painter_ || image.isNull())
        return;
    painter_->save();
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter_->drawImage(toDevice(target), image);
    painter_->restore();
}

void CDC::DrawImage(int x, int y, const QImage& image)
{
    if (painter_ && !image.isNull())
        painter_->drawImage(QPoint(x, y) + origin_, image);
}

// The common end of the BitBlt and StretchBlt forms: the target is in drawing coordinates, the
// source rectangle in pixels of the image. If the two sizes differ, the picture is scaled.
bool CDC::blit(const QRect& target, const QImage& source, const QRect& sourceRect, DWORD rop)
{
    if (!painter_ || source.isNull())
        return false;
    painter_->save();
    switch (rop) {
    // ANDing leaves the destination as it is under white source pixels and turns it black under
    // black ones, which is how a mask cuts out a shape.
    case SRCAND:
        painter_->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        break;
    case SRCINVERT:
        painter_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    case SRCPAINT:
        painter_->setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        break;
    // SRCCOPY and codes not listed end up here. The source is laid over the target, so transparent
    // pixels of an image with alpha let the target show through.
    default:
        painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    }
    painter_->drawImage(toDevice(target), source, sourceRect);
    painter_->restore();
    return true;
}

bool CDC::BitBlt(int x, int y, int width, int height, const CDC* source, int xSrc, int ySrc, DWORD rop)
{
    if (!source || !source->image_)
        return false;
    // Source coordinates are relative to the source context's own origin, so that is added to
    // reach the image's pixels. A source without an image behind it, such as a widget, has already
    // returned false.
    const QRect from(QPoint(xSrc, ySrc) + source->origin_, QSize(width, height));
    return blit(QRect(x, y, width, height), *source->image_, from, rop);
}

bool CDC::StretchBlt(
    int x, int y, int width, int height, const CDC* source, int xSrc, int ySrc, int widthSrc, int heightSrc, DWORD rop)
{
    if (!source || !source->image_)
        return false;
    const QRect from(QPoint(xSrc, ySrc) + source->origin_, QSize(widthSrc, heightSrc));
    return blit(QRect(x, y, width, height), *source->image_, from, rop);
}

bool CDC::BitBlt(int x, int y, int width, int height, const QImage& source, int xSrc, int ySrc, DWORD rop)
{
    // A bare image has no origin, so the source position is used as given.
    return blit(QRect(x, y, width, height), source, QRect(xSrc, ySrc, width, height), rop);
}
