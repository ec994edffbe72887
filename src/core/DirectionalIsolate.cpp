/*
 * Wraps or marks pieces of text with invisible Unicode direction characters, so that mixed Hebrew
 * and Latin text keeps its order, and tells which direction a text's letters have.
 */
#include "core/DirectionalIsolate.h"

#include "core/LanguageDocument.h"

#include <QDir>
#include <QStringList>

#include <algorithm>

QString IsolateLeftToRight(const QString& fragment)
{
    return IsolateLeftToRight(fragment, LanguageDocument::rightToLeft == 1);
}

QString IsolatedPath(const QString& path) { return IsolateLeftToRight(QDir::toNativeSeparators(path)); }

QString IsolateLeftToRight(const QString& fragment, bool rightToLeft)
{
    if (!rightToLeft || fragment.isEmpty())
        return fragment;
    // U+2066 opens a left-to-right isolate and U+2069 closes it; they must stay paired.
    return QChar(0x2066) + fragment + QChar(0x2069);
}

QString IsolateLines(const QString& text)
{
    QStringList lines = text.split(u'\n');
    // Each line gets its own pair, U+2068 taking the direction from the line's first strong
    // letter. Blank lines stay as they are.
    for (QString& line : lines)
        if (!line.trimmed().isEmpty())
            line = QChar(0x2068) + line + QChar(0x2069);
    return lines.join(u'\n');
}

QString MarkPageDirectionAround(const QString& piece, bool rightToLeft)
{
    // Only a piece with letters against the page's direction is marked.
    const bool against = rightToLeft
        ? std::any_of(piece.begin(), piece.end(), [](QChar c) { return c.direction() == QChar::DirL; })
        : HasRightToLeftLetters(piece);
    const QChar mark(rightToLeft ? 0x200F : 0x200E);
    return against ? mark + piece + mark : piece;
}

bool FirstStrongIsRightToLeft(QStringView text)
{
    // Digits and punctuation are passed over: "12 אב" is decided by א. Without a strong letter the
    // answer is false.
    for (const QChar c : text) {
        const QChar::Direction direction = c.direction();
        if (direction == QChar::DirL)
            return false;
        if (direction == QChar::DirR || direction == QChar::DirAL)
            return true;
    }
    return false;
}

bool HasRightToLeftLetters(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const QChar::Direction direction = c.direction();
        return direction == QChar::DirR || direction == QChar::DirAL;
    });
}
