// Scoped helpers for drawing code: an off-screen buffer that copies itself
// to its target when it goes, and selectors that put a pen, brush or font into
// a device context and give the previous one back.
#pragma once

#include "platform/CDC.h"
#include "ui/DrawingHelpers.h"

namespace DCTools {

// Draws into a buffer of the rectangle's right and bottom extent (from 0, 0)
// and copies the rectangle back to the same place in the target at the end.
// An empty rectangle buffers the target's whole clip box.
class CBufferDC : public CDC {
public:
    CBufferDC(CDC& target, const QRect& rect = QRect());
    ~CBufferDC() override;
    const QRect& bufferRect() const { return rect_; }

private:
    CDC& target_;
    QRect rect_;
};

class CSelectPen {
public:
    CSelectPen(CDC& dc, const QPen& pen) : dc_(dc), previous_(dc.SelectPen(pen)) { }
    CSelectPen(CDC& dc, int style, int width, COLORREF color) : CSelectPen(dc, CDC::CreatePen(style, width, color)) { }
    ~CSelectPen() { dc_.SelectPen(previous_); }
    CSelectPen(const CSelectPen&) = delete;
    CSelectPen& operator=(const CSelectPen&) = delete;

private:
    CDC& dc_;
    QPen previous_;
};

// A solid brush of a colour; kNoColor selects the null brush.
class CSelectBrush {
public:
    CSelectBrush(CDC& dc, COLORREF color) : dc_(dc), previous_(dc.SelectBrush(brushOf(color))) { }
    ~CSelectBrush() { dc_.SelectBrush(previous_); }
    void SetColor(COLORREF color) { dc_.SelectBrush(brushOf(color)); }
    CSelectBrush(const CSelectBrush&) = delete;
    CSelectBrush& operator=(const CSelectBrush&) = delete;

private:
    static QBrush brushOf(COLORREF c) { return c == kNoColor ? CDC::NullBrush() : CDC::CreateSolidBrush(c); }
    CDC& dc_;
    QBrush previous_;
};

// A font, and optionally a text colour (kNoColor leaves it alone); both are
// given back at the end.
class CSelectFont {
public:
    CSelectFont(CDC& dc, const QFont& font, COLORREF textColor = kNoColor)
        : dc_(dc), previous_(dc.SelectFont(font)),
          previousColor_(textColor == kNoColor ? kNoColor : dc.SetTextColor(textColor))
    {
    }
    ~CSelectFont()
    {
        dc_.SelectFont(previous_);
        if (previousColor_ != kNoColor)
            dc_.SetTextColor(previousColor_);
    }
    CSelectFont(const CSelectFont&) = delete;
    CSelectFont& operator=(const CSelectFont&) = delete;

private:
    CDC& dc_;
    QFont previous_;
    COLORREF previousColor_;
};

// Makes the current font bold (700) or normal (400) only when it is not so already.
class CSelectBold {
public:
    CSelectBold(CDC& dc, bool bold);
    ~CSelectBold();
    bool changed() const { return changed_; }
    CSelectBold(const CSelectBold&) = delete;
    CSelectBold& operator=(const CSelectBold&) = delete;

private:
    CDC& dc_;
    QFont previous_;
    bool changed_ = false;
};

} // namespace DCTools
