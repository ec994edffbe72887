// What every printed calendar page shares: its context and rectangle,
// lengths in points, the Tahoma fonts, and the title's note of the clock
// and the place.
#pragma once

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QRect>
#include <QString>

class CDC;
struct VekLocation;
struct VekSettings;

struct TimetablePage {
    TimetablePage(CDC* context, const QRect& drawRect) : dc(context), rect(drawRect) { }

    CDC* dc;
    QRect rect;

    // Points as device pixels across and down the page.
    int px(double points) const;
    int py(double points) const;
    // Tahoma of a size in points, or of a height in device pixels.
    QFont font(double points, bool bold) const;
    QFont fontOfHeight(int pixels, bool bold) const;

    // One line of text in the context's font, made smaller when it would be
    // wider than the rectangle, down to the legible size (DrawTextWhole).
    void drawLine(const QString& text, const QRect& r, unsigned format) const;

    // The context's font, pen and brush as they were before the page.
    void save();
    void restore();

private:
    QFont savedFont_;
    QPen savedPen_;
    QBrush savedBrush_;
};

// " - <daylight-saving note> - <place> (<candle-lighting minutes>)"; the
// note is left out when its text is empty.
QString LocationNote(const VekSettings& settings, const VekLocation& location, bool hebrewNames);
