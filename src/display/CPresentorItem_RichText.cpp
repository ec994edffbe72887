/*
 * Renders rich text into an off-screen image once and then paints and scrolls by copying that
 * image. Render is the centre: it measures the text, decides on scrolling, sizes the image and
 * draws the text, plus a separate backdrop when there is a picture. The scroll timer only advances
 * the offset and asks for a repaint, which paintClient turns into a vertical shift. CreateContent
 * must come first, since configuring, setting text and rendering do nothing until the hidden box
 * exists.
 */
#include "display/CPresentorItem_RichText.h"

#include "display/LaidOutText.h"
#include "ui/CRichTextBox.h"

#include <QPainter>

#include <cmath>

CPresentorItem_RichText::CPresentorItem_RichText(QWidget* parent) : CPresentorItem_Base(parent)
{
    connect(&timer_, &QTimer::timeout, this, &CPresentorItem_RichText::OnScrollTimer);
}

CPresentorItem_RichText::~CPresentorItem_RichText() = default;

void CPresentorItem_RichText::CreateContent()
{
    if (IsContentCreated())
        return;
    CPresentorItem_Base::CreateContent();
    // The starting width is kept so that a later resize can tell whether the lines must be wrapped
    // again.
    clientWidth_ = clientSize().width();
    if (!richText_) {
        richText_ = new CRichTextBox(this);
        richText_->setReadOnly(true);
        richText_->hide();
    }
}

void CPresentorItem_RichText::Configure(const QString& rtf, COLORREF background, int scrollInterval, int scrollStep,
    int scrollMode, bool scrollDown, int borderStyle, COLORREF borderColor, double xScale, double yScale)
{
    if (!richText_)
        return;
    richText_->SetRtf(rtf);
    scrollInterval_ = scrollInterval;
    scrollStep_ = scrollStep;
    scrollMode_ = scrollMode;
    scrollDown_ = scrollDown;
    xScale_ = xScale;
    yScale_ = yScale;
    // The colour is stored without a render; the last call below removes any earlier picture and
    // renders with all the settings in place.
    storeBackgroundColor(background);
    SetBorder(borderStyle, borderColor);
    SetBackgroundImage(QImage(), true, true);
}

bool CPresentorItem_RichText::isBlank() const
{
    return !richText_ || richText_->document()->toPlainText().trimmed().isEmpty();
}

void CPresentorItem_RichText::SetRtf(const QString& rtf)
{
    if (!richText_)
        return;
    richText_->SetRtf(rtf);
    Render();
}

void CPresentorItem_RichText::SetScale(double xScale, double yScale)
{
    if (xScale == xScale_ && yScale == yScale_)
        return;
    xScale_ = xScale;
    yScale_ = yScale;
    Render();
}

void CPresentorItem_RichText::Render()
{
    if (!richText_)
        return;
    // Read before StopScrolling clears it: a text that was already moving keeps its offset through
    // a new render instead of entering again from the bottom.
    const bool wasScrolling = scrolling_;
    StopScrolling();
    rendered_ = false;

    const QSize client = clientSize();
    contentHeight_ = measure();
    const bool alone = !scaled() && picture().isNull();
    // Plain unscaled text needs an image only as tall as itself, because paintClient fills the
    // rest. With a picture or a scale the image is at least client height: 80 pixels of text in a
    // 200-pixel item give 200 rows, not 80.
    const QSize bitmapSize(client.width(), alone ? contentHeight_ : std::max(contentHeight_, client.height()));
    const bool scroll = scrollMode_ != ScrollNever
        && (contentHeight_ > client.height() || scrollMode_ == ScrollAlways);

    // If no image can be made, rendered_ stays false and paintClient shows the background and
    // picture alone.
    const bool drawable = makeOffscreen(bitmapSize);
    if (scroll) {
        // The text enters from just below the bottom edge.
        if (!wasScrolling)
            scrollOffset_ = -client.height();
        StartScrolling();
    }
    if (drawable) {
        paintOffscreen();
        paintBackdrop(client);
        rendered_ = true;
    }
    update();
}

int CPresentorItem_RichText::measure()
{
    const int width = clientSize().width();
    // The text is wrapped at the unscaled width: 800 pixels at factor 2 are laid out at 400, so
    // lines break as in the design. A layout height of 150 at a vertical factor of 2 then counts
    // as 300 pixels.
    const int layoutWidth = xScale_ == 1 ? width : int(std::lround(width / xScale_));
    layout_ = std::make_unique<LaidOutText>(*richText_->document(), std::max(0, layoutWidth));
    if (!scaled())
        return layout_->height();
    return int(std::ceil(layout_->height() * yScale_));
}

bool CPresentorItem_RichText::makeOffscreen(const QSize& size)
{
    // Over a picture the image holds the text alone, on a clear ground.
    const QImage::Format format
        = picture().isNull() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    if (offscreen_.image() && offscreen_.image()->size() == size && offscreen_.image()->format() == format)
        return true;
    offscreen_.DeleteDC();
    // The product is formed in 64 bits so that a very tall text cannot overflow it. At four bytes
    // a pixel, a width of 1920 allows up to 139810 rows.
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (size.isEmpty() || bytes > kMaxOffscreenBytes || size.height() > kMaxOffscreenSide
        || size.width() > kMaxOffscreenSide)
        return false;
    return offscreen_.CreateImageDC(size, format);
}

// The text is drawn from the layout made by the last render: the rich-text
// box would lay a long text out again for every drawing, and only in part.
void CPresentorItem_RichText::paintOffscreen()
{
    const QRect bounds(QPoint(0, 0), offscreen_.image()->size());
    QPainter& painter = *offscreen_.painter();
    if (!picture().isNull()) {
        painter.save();
        // The image may be reused from an earlier render, and drawing transparent in the normal
        // mode would leave the old text; Source mode replaces the pixels.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(bounds, Qt::transparent);
        painter.restore();
    } else if (fillsBackground()) {
        offscreen_.FillSolidRect(bounds, GetBackgroundColor());
    }
    const QRect text = scaledRect(bounds);
    layout_->Draw(painter, text.topLeft(), text.height(), xScale_, yScale_);
}

// What lies under a text over a picture, drawn once: each scroll step then
// only moves the text across it.
void CPresentorItem_RichText::paintBackdrop(const QSize& client)
{
    backdrop_ = QImage();
    if (picture().isNull() || client.isEmpty())
        return;
    backdrop_ = QImage(client, QImage::Format_RGB32);
    backdrop_.fill(Qt::white);
    QPainter painter(&backdrop_);
    if (fillsBackground())
        painter.fillRect(backdrop_.rect(), qColorFrom(GetBackgroundColor()));
    picture().Draw(painter);
}

// A rectangle in pixels as units of the scaled drawing: left and top
// truncated, right and bottom rounded.
QRect CPresentorItem_RichText::scaledRect(const QRect& rect) const
{
    if (!scaled())
        return rect;
    const int left = int(rect.left() / xScale_), top = int(rect.top() / yScale_);
    // Uses left plus width because QRect::right() is one pixel short of the edge. A width of 101
    // at factor 2 gives 50.5, rounded to 51.
    const int right = int(std::lround((rect.left() + rect.width()) / xScale_));
    const int bottom = int(std::lround((rect.top() + rect.height()) / yScale_));
    return QRect(left, top, right - left, bottom - top);
}

void CPresentorItem_RichText::clientSizeChanged()
{
    const QSize client = clientSize();
    if (!richText_) {
        clientWidth_ = client.width();
        return;
    }
    // With the same width the line breaks still hold, so plain text keeps its image and only the
    // scroll decision is taken again: 250 pixels of text in an item growing from 100 to 300 stop
    // and return to offset 0. A picture depends on the height too and needs a full render.
    if (client.width() == clientWidth_) {
        if (scrollMode_ == ScrollAutomatic) {
            if (client.height() >= contentHeight_) {
                StopScrolling();
                scrollOffset_ = 0;
            } else if (!scrolling_) {
                StartScrolling();
            }
        }
        if (!picture().isNull()) {
            layoutPicture();
            Render();
        }
    } else {
        rendered_ = false;
        if (!picture().isNull())
            layoutPicture();
        Render();
    }
    clientWidth_ = client.width();
}

void CPresentorItem_RichText::StartScrolling()
{
    scrolling_ = true;
    timer_.start(std::max(scrollInterval_, kMinScrollInterval));
}

void CPresentorItem_RichText::StopScrolling()
{
    scrolling_ = false;
    timer_.stop();
}

void CPresentorItem_RichText::ChangeScrollMode(int mode)
{
    if (mode == scrollMode_)
        return;
    scrollMode_ = mode;
    // Judged by the content height of the last render; the text is not laid out again.
    const bool scroll
        = mode != ScrollNever && (mode == ScrollAlways || clientSize().height() < contentHeight_);
    if (scrolling_ && !scroll) {
        StopScrolling();
        scrollOffset_ = 0;
        update();
    } else if (!scrolling_ && scroll) {
        StartScrolling();
    }
}

// The overshoot is carried into the next cycle, so the speed stays even. With content 300, client
// 100 and step 3, moving up from 298 gives 301, which wraps to -99; moving down from -99 gives
// -102, which wraps to 298.
int CPresentorItem_RichText::NextScrollOffset(int offset, int step, bool down, int contentHeight, int clientHeight)
{
    if (!down) {
        offset += step;
        if (offset >= contentHeight)
            offset = offset - contentHeight - clientHeight;
    } else {
        offset -= step;
        if (offset <= -clientHeight)
            offset = offset + clientHeight + contentHeight;
    }
    return offset;
}

void CPresentorItem_RichText::OnScrollTimer()
{
    // The client height is read at each tick, so a resize counts from the next step on.
    scrollOffset_ = NextScrollOffset(scrollOffset_, scrollStep_, scrollDown_, contentHeight_, clientSize().height());
    update();
}

void CPresentorItem_RichText::paintClient(QPainter& painter, const QRect& dirty)
{
    const QImage* bitmap = offscreen_.image();
    if (!rendered_ || !bitmap) {
        if (picture().isNull() || fillsBackground())
            painter.fillRect(dirty, qColorFrom(GetBackgroundColor()));
        picture().Draw(painter);
        return;
    }
    // A scrolling text is the image moved up by the offset, over the picture
    // when there is one.
    const int shift = scrolling_ ? scrollOffset_ : 0;
    if (!backdrop_.isNull()) {
        const QRect under = backdrop_.rect() & dirty;
        painter.drawImage(under.topLeft(), backdrop_, under);
    }
    // An offset of 40 puts the image's top at -40, and the part to copy is found by adding 40
    // back. A negative offset places the text lower in the item.
    const QRect shown = QRect(QPoint(0, -shift), bitmap->size()) & dirty;
    if (!shown.isEmpty())
        painter.drawImage(shown.topLeft(), *bitmap, shown.translated(0, shift));
    // A backdrop already covers the whole client area; without one, the colour fills whatever the
    // text image did not reach.
    if (backdrop_.isNull())
        fillOutside(painter, dirty, shown);
}
