#include "letters/StoredLetterText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace {

constexpr qsizetype kMostShownOfUnreadable = 20000;

// Where the editor may end a line within a paragraph: a blank, but not one
// that glues its neighbours.
bool breaksLine(QChar ch)
{
    return ch.isSpace() && ch != QChar::Nbsp && ch != QChar(0x2007) && ch != QChar(0x202F);
}

// Where a word may be cut without splitting a character from its mark or
// pair half.
bool startsCharacter(QChar ch) { return !ch.isLowSurrogate() && !ch.isMark(); }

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

bool BreakLongLines(QTextDocument* document, qsizetype longestWord, qsizetype longestParagraph)
{
    struct Cut {
        int position;
        bool onBlank; // the blank gives way to the paragraph's end
    };
    std::vector<Cut> cuts; // in document order
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.length() <= longestWord)
            continue;
        const QString text = block.text();
        qsizetype paragraphStart = 0;
        qsizetype wordStart = 0;
        qsizetype lastBlank = -1;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (breaksLine(text[i])) {
                wordStart = i + 1;
                lastBlank = i;
            } else if (i - wordStart >= longestWord && startsCharacter(text[i])) {
                cuts.push_back({block.position() + int(i), false});
                wordStart = paragraphStart = i;
            }
            // No word is longer than a paragraph may be: a blank lies within.
            if (i - paragraphStart >= longestParagraph && lastBlank >= paragraphStart) {
                cuts.push_back({block.position() + int(lastBlank), true});
                paragraphStart = lastBlank + 1;
            }
        }
    }
    if (cuts.empty())
        return false;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    // From the end, so that each cut leaves the positions before it as they were.
    for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
        cursor.setPosition(cut->position);
        // Selected rather than deleted: deleting asks the layout of the whole
        // paragraph where the character ends.
        if (cut->onBlank)
            cursor.setPosition(cut->position + 1, QTextCursor::KeepAnchor);
        cursor.insertBlock();
    }
    cursor.endEditBlock();
    return true;
}
