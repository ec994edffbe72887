#include "letters/StoredLetterText.h"

namespace {

constexpr qsizetype kMostShownOfUnreadable = 20000;

} // namespace

QString BrokenIntoLines(QStringView text, qsizetype longestLine)
{
    QString lines;
    lines.reserve(text.size() + text.size() / longestLine + 1);
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        const qsizetype newline = text.indexOf(u'\n', lineStart);
        const qsizetype lineEnd = newline < 0 ? text.size() : newline;
        qsizetype start = lineStart;
        while (lineEnd - start > longestLine) {
            const qsizetype blank = text.mid(start, longestLine).lastIndexOf(u' ');
            const qsizetype cut = blank > 0 ? start + blank : start + longestLine;
            lines += text.mid(start, cut - start);
            lines += u'\n';
            start = blank > 0 ? cut + 1 : cut;
        }
        lines += text.mid(start, lineEnd - start);
        if (newline >= 0)
            lines += u'\n';
        lineStart = newline < 0 ? text.size() : newline + 1;
    }
    return lines;
}

QString UnreadableBodyExcerpt(QStringView body) { return BrokenIntoLines(body.left(kMostShownOfUnreadable)); }
