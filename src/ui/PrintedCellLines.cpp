#include "ui/PrintedCellLines.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include <algorithm>

namespace {

QStringList ownLines(const QString& text)
{
    QString flat = text;
    flat.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return flat.split(QLatin1Char('\n'));
}

QStringList wordsOf(const QString& line)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return line.split(blanks, Qt::SkipEmptyParts);
}

// A word wider than the cell, in pieces that fit, the last one left open
// for the words that follow.
QStringList brokenWord(const QString& word, const QFontMetrics& metrics, int width)
{
    QStringList pieces {QString()};
    for (const QChar c : word) {
        if (!pieces.back().isEmpty() && metrics.horizontalAdvance(pieces.back() + c) > width)
            pieces << QString();
        pieces.back() += c;
    }
    return pieces;
}

// A line cut out of a longer one is laid out as a paragraph of its own: the
// comma or stop after its last word, which read with that word in the whole
// line, would join the direction the line is drawn in and stand at its far
// end (",Yahrzeit of his grandfather" on a Hebrew card). A mark of its word's
// direction after it keeps it there.
QString keptWithItsWord(const QString& cut)
{
    for (qsizetype at = cut.size() - 1; at >= 0; --at) {
        switch (cut[at].direction()) {
        case QChar::DirL:
            return at == cut.size() - 1 ? cut : cut + QChar(0x200E);
        case QChar::DirR:
        case QChar::DirAL:
            return at == cut.size() - 1 ? cut : cut + QChar(0x200F);
        case QChar::DirEN:
        case QChar::DirAN:
            return cut;
        default:
            break;
        }
    }
    return cut;
}

void wrapLine(const QString& line, const QFontMetrics& metrics, int width, QStringList& lines)
{
    const QStringList words = wordsOf(line);
    // Most lines of a list fit whole: one measure instead of one a word.
    if (const QString whole = words.join(QLatin1Char(' ')); metrics.horizontalAdvance(whole) <= width) {
        lines << whole;
        return;
    }
    QString current;
    for (const QString& word : words) {
        const QString joined = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(joined) <= width) {
            current = joined;
            continue;
        }
        if (!current.isEmpty())
            lines << keptWithItsWord(current);
        current = word;
        if (metrics.horizontalAdvance(word) > width) {
            QStringList pieces = brokenWord(word, metrics, width);
            current = pieces.takeLast();
            lines << pieces;
        }
    }
    lines << current;
}

} // namespace

QStringList PrintedCellLines(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    for (const QString& line : ownLines(text))
        wrapLine(line, metrics, std::max(width, 1), lines);
    return lines;
}

int WidestPrintedWord(const QString& text, const QFontMetrics& metrics)
{
    int widest = 0;
    for (const QString& line : ownLines(text))
        for (const QString& word : wordsOf(line))
            widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

int WidestPrintedLine(const QString& text, const QFontMetrics& metrics)
{
    int widest = 0;
    for (const QString& line : ownLines(text))
        widest = std::max(widest, metrics.horizontalAdvance(line.simplified()));
    return widest;
}
