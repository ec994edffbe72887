// Small helpers of the display tests: rich text of a known number of lines,
// one-colour pictures, and a window that records the surface's messages.
#pragma once

#include "platform/WindowMessages.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <array>
#include <vector>

inline QString rtfLines(int count, const QString& text = QStringLiteral("Line"))
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ");
    for (int i = 1; i <= count; ++i)
        rtf += QStringLiteral("%1 %2").arg(text).arg(i) + (i < count ? QStringLiteral("\\par ") : QString());
    return rtf + QStringLiteral("}");
}

inline QImage solidPicture(int width, int height, QColor color = Qt::red)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Left, top, right and bottom, as rectangles are stored with a screen.
inline std::array<int, 4> edges(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

class MessageRecorder : public QWidget, public MessageTarget {
public:
    std::vector<UINT> received;
    int count(UINT message) const { return int(std::count(received.begin(), received.end(), message)); }

protected:
    bool event(QEvent* e) override { return dispatchMessage(e) || QWidget::event(e); }
    bool OnWindowMessage(UINT message, WPARAM, LPARAM, LRESULT&) override
    {
        received.push_back(message);
        return true;
    }
};
