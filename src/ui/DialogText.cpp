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

// The line's words: split at its spaces, except those inside an isolated
// fragment (a path, a file name), which stands whole on one line.
QStringList wordsOf(const QString& line)
{
    QStringList words(QString {});
    int isolates = 0;
    for (const QChar c : line) {
        if (c == u'\u2066' || c == u'\u2067' || c == u'\u2068')
            ++isolates;
        else if (c == u'\u2069' && isolates > 0)
            --isolates;
        if (c == u' ' && isolates == 0)
            words << QString();
        else
            words.last() += c;
    }
    return words;
}

QString wrapLine(const QFontMetrics& metrics, const QString& line, int width)
{
    QStringList lines;
    QString current;
    for (const QString& word : wordsOf(line)) {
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
