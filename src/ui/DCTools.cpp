/*
 * Implements the buffer and the bold selector; both finish their work in the destructor, so the
 * context they refer to must outlive them.
 */
#include "ui/DCTools.h"

namespace DCTools {

CBufferDC::CBufferDC(CDC& target, const QRect& rect)
    : target_(target), rect_(rect.isEmpty() ? target.GetClipBox() : rect)
{
    // The buffer keeps the target's coordinates: a rectangle at (10, 20) sized 30 by 40 needs 40
    // by 60 pixels.
    const QSize size(std::max(0, rect_.left() + rect_.width()), std::max(0, rect_.top() + rect_.height()));
    if (!CreateImageDC(size, QImage::Format_ARGB32_Premultiplied))
        return;
    SelectFont(target.GetFont());
    SetTextColor(target.GetTextColor());
    SetBkColor(target.GetBkColor());
    SetBkMode(target.GetBkMode());
    // only the rectangle is copied back, so nothing above or left of it is drawn
    IntersectClipRect(rect_);
}

CBufferDC::~CBufferDC()
{
    // Without an image nothing was buffered, so nothing is copied.
    if (image())
        target_.BitBlt(
            rect_.left(), rect_.top(), rect_.width(), rect_.height(), this, rect_.left(), rect_.top(), SRCCOPY);
}

CSelectBold::CSelectBold(CDC& dc, bool bold) : dc_(dc), previous_(dc.GetFont())
{
    const int weight = previous_.weight();
    if ((bold && weight != QFont::Bold) || (!bold && weight == QFont::Bold)) {
        QFont font = previous_;
        font.setWeight(bold ? QFont::Bold : QFont::Normal);
        dc.SelectFont(font);
        changed_ = true;
    }
}

CSelectBold::~CSelectBold()
{
    if (changed_)
        dc_.SelectFont(previous_);
}

} // namespace DCTools
