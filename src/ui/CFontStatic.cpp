/*
 * Paints a label's text in a font that paintFont builds from the stored face, height and style
 * flags. The size hints measure with that same font, so layout and painting stay in step. A change
 * through SetFontStyle therefore asks for both a new layout and a repaint.
 */
#include "ui/CFontStatic.h"

#include "platform/CDC.h"

#include <QApplication>
#include <QPainter>

CFontStatic::CFontStatic(QWidget* parent) : QLabel(parent) { }

void CFontStatic::SetFontStyle(const QString& face, int height, COLORREF color, int styleBits)
{
    face_ = face;
    height_ = height;
    color_ = color;
    // Flags only accumulate: Bold followed by a call with Italic leaves both on, and no later call
    // can clear either.
    bold_ = bold_ || (styleBits & Bold);
    italic_ = italic_ || (styleBits & Italic);
    underline_ = underline_ || (styleBits & Underline);
    strikeOut_ = strikeOut_ || (styleBits & StrikeOut);
    antialiased_ = antialiased_ || (styleBits & Antialiased);
    updateGeometry(); // the text needs the room of the new font
    update();
}

QFont CFontStatic::paintFont() const
{
    // CDC wants a non-const widget, hence the cast; the context is opened for measuring only,
    // because this also runs outside paintEvent.
    CDC measure(const_cast<CFontStatic*>(this), CDC::Mode::MeasureOnly);
    measure.SelectFont(this->font());
    QFont font = measure.CreateFont(height_, bold_ ? FW_HEAVY : FW_NORMAL, italic_, underline_, strikeOut_, face_);
    font.setStyleStrategy(antialiased_ ? QFont::PreferAntialias : QFont::PreferDefault);
    return font;
}

QSize CFontStatic::sizeHint() const
{
    return QFontMetrics(paintFont()).size(Qt::TextExpandTabs, text()) + QSize(8, 2);
}

QSize CFontStatic::minimumSizeHint() const { return sizeHint(); }

int CFontStatic::heightForWidth(int width) const
{
    // The rectangle is far taller than a label's text needs, so the given width alone decides
    // where lines wrap.
    const QRect r = QFontMetrics(paintFont()).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text());
    return r.height() + 2;
}

void CFontStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CDC dc(&painter);
    const COLORREF back
        = hasBackground ? backgroundColor : colorRefFrom(QApplication::palette().color(QPalette::Button));
    dc.FillSolidRect(rect(), back);
    dc.SelectFont(paintFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(color_);
    UINT format = DT_WORDBREAK | DT_NOPREFIX;
    if (alignment() & Qt::AlignHCenter)
        format |= DT_CENTER;
    else if (alignment() & Qt::AlignRight)
        format |= DT_RIGHT;
    if (layoutDirection() == Qt::RightToLeft)
        format |= DT_RTLREADING;
    QRect r = rect();
    dc.DrawText(text(), r, format);
}
