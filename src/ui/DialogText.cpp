#include "ui/DialogText.h"

#include "platform/CDC.h"

#include <QFontMetrics>
#include <QWidget>

#include <optional>

DialogTextSize measureDialogText(QWidget* control, const QString& text, unsigned int extraFormat)
{
    CDC dc(control, CDC::Mode::MeasureOnly);
    dc.SelectFont(control->font());
    QRect r;
    dc.DrawText(text, r, DT_CALCRECT | extraFormat);
    return DialogTextSize {r.width(), r.height()};
}

namespace {

bool opensIsolate(QChar c) { return c == u'\u2066' || c == u'\u2067' || c == u'\u2068'; }

// The line's words: split at its spaces, except those inside an isolated
// fragment (a path, a file name), which stands whole on one line.
QStringList wordsOf(const QString& line)
{
    QStringList words(QString {});
    int isolates = 0;
    for (const QChar c : line) {
        if (opensIsolate(c))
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

// The paragraph's own direction: that of its first letter outside any
// isolated fragment; none for a paragraph without letters.
std::optional<Qt::LayoutDirection> paragraphDirection(const QString& paragraph)
{
    int isolates = 0;
    for (const QChar c : paragraph) {
        if (opensIsolate(c))
            ++isolates;
        else if (c == u'\u2069' && isolates > 0)
            --isolates;
        else if (isolates == 0 && c.direction() == QChar::DirL)
            return Qt::LeftToRight;
        else if (isolates == 0 && (c.direction() == QChar::DirR || c.direction() == QChar::DirAL))
            return Qt::RightToLeft;
    }
    return std::nullopt;
}

// The label lays out each line of its text as a paragraph of its own, in
// the direction of the line's first letter, an isolated fragment's letters
// included: a wrapped line that began with a computer's name or a path would
// read left to right inside a Hebrew sentence and carry the name over into
// the next one. Such a line starts with the mark of its paragraph's direction.
QString inDirection(const QString& line, Qt::LayoutDirection direction)
{
    const bool rightToLeft = direction == Qt::RightToLeft;
    const QString marked = (rightToLeft ? u'\u200F' : u'\u200E') + line;
    for (const QChar c : line) {
        if (opensIsolate(c))
            return marked;
        if (c.direction() == QChar::DirL)
            return rightToLeft ? marked : line;
        if (c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
            return rightToLeft ? line : marked;
    }
    return rightToLeft ? marked : line; // a line without letters reads left to right
}

bool endsSentence(const QString& word)
{
    return word.endsWith(u'.') || word.endsWith(u'?') || word.endsWith(u'!');
}

// The words of a line broken before `next`, which starts the line below: a
// word that ends its sentence never stands there alone, cut off from the
// sentence it ends ("can be" / "corrected."), but takes the word before it
// along, where the two fit a line.
void breakBefore(QList<QStringList>& lines, const QString& next, bool endsItsSentence, const QFontMetrics& metrics,
    int width)
{
    QStringList& above = lines.last();
    QStringList below {next};
    if (endsItsSentence && above.size() > 1 && !endsSentence(above.last())
        && metrics.horizontalAdvance(above.last() + u' ' + next) <= width)
        below.prepend(above.takeLast());
    lines << below;
}

QString wrapLine(const QFontMetrics& metrics, const QString& line, int width)
{
    const QStringList words = wordsOf(line);
    QList<QStringList> wordsOfLines {QStringList {}};
    for (qsizetype i = 0; i < words.size(); ++i) {
        QStringList& current = wordsOfLines.last();
        const QString shown = current.join(u' ');
        if (shown.isEmpty())
            current = QStringList {words[i]};
        else if (metrics.horizontalAdvance(shown + u' ' + words[i]) > width)
            breakBefore(wordsOfLines, words[i], i + 1 == words.size() || endsSentence(words[i]), metrics, width);
        else
            current << words[i];
    }
    QStringList lines;
    for (const QStringList& wordsOfLine : wordsOfLines)
        lines << wordsOfLine.join(u' ');
    if (const std::optional<Qt::LayoutDirection> direction = paragraphDirection(line))
        for (QString& wrapped : lines)
            wrapped = inDirection(wrapped, *direction);
    return lines.join(u'\n');
}

} // namespace

QString wrapDialogText(QWidget* control, const QString& text)
{
    const QFontMetrics metrics(control->font());
    QStringList lines = text.split(u'\n');
    // A message of three lines or more reads in a wider box: at sixty
    // characters its lines broke before their last word, an amount cut off
    // from the words it ends ("paid 200.00 of" / "450.00.").
    const int width = metrics.averageCharWidth() * (lines.size() >= 3 ? 90 : 60);
    for (QString& line : lines) {
        if (metrics.horizontalAdvance(line) > width)
            line = wrapLine(metrics, line, width);
    }
    return lines.join(u'\n');
}
