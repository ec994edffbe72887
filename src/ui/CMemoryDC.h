// A window-sized off-screen buffer: controls draw into it and copy it to the
// screen in one go, so nothing flickers.
#pragma once

#include "platform/CDC.h"

#include <optional>

class QWidget;

class CMemoryDC : public CDC {
public:
    CMemoryDC() = default;
    ~CMemoryDC() override { Release(); }

    // Makes the buffer the size of the window; an unchanged size keeps the
    // buffer. False when no buffer can be made (the caller then paints directly).
    bool Create(const QWidget* window);
    bool Create(const QSize& size);
    void Release();

    bool isValidBuffer() const { return valid_; }
    int width() const { return size_.width(); }
    int height() const { return size_.height(); }

    // Applied to every new buffer.
    void setFont(const QFont& font) { font_ = font; }
    void setBackgroundMode(int mode) { bkMode_ = mode; }

private:
    bool valid_ = false;
    QSize size_;
    std::optional<QFont> font_;
    int bkMode_ = 0; // 0 leaves the mode alone
};
