#include "ui/PrintedCellLines.h"

#include "platform/PunctuationAtCut.h"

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
            lines << KeptWithItsWord(current);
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
