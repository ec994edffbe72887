#include "ui/DialogText.h"

#include "platform/CDC.h"

#include <QFontMetrics>
#include <QWidget>

DialogTextSize measureDialogText(QWidget* control, const QString& text, unsigned int extraFormat)
{
    CDC dc(control, CDC::Mode::MeasureOnly);
    dc.SelectFont(control->font());
    QRect r;
    dc.DrawText(text, r, DT_CALCRECT | extraFormat);
    return DialogTextSize {r.width(), r.height()};
}

namespace {

QString wrapLine(const QFontMetrics& metrics, const QString& line, int width)
{
    QStringList lines;
    QString current;
    for (const QString& word : line.split(u' ')) {
        const QString longer = current.isEmpty() ? word : current + u' ' + word;
        if (!current.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << current;
            current = word;
        } else {
            current = longer;
        }
    }
    lines << current;
    return lines.join(u'\n');
}

} // namespace

QString wrapDialogText(QWidget* control, const QString& text)
{
    const QFontMetrics metrics(control->font());
    const int width = metrics.averageCharWidth() * 60;
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (metrics.horizontalAdvance(line) > width)
            line = wrapLine(metrics, line, width);
    }
    return lines.join(u'\n');
}
