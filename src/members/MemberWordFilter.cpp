#include "members/MemberWordFilter.h"

#include <algorithm>

QStringList SearchWords(const QString& text)
{
    // Only the space separates words: a tab or a line break is part of a word.
    QStringList words = text.trimmed().split(u' ', Qt::SkipEmptyParts);
    for (QString& word : words)
        word = word.toLower();
    return words;
}

bool RowMatchesWords(const QStringList& cells, const QStringList& words)
{
    QStringList lowered;
    lowered.reserve(cells.size());
    for (const QString& cell : cells)
        lowered << cell.toLower();
    for (const QString& word : words) {
        const bool found = std::any_of(
            lowered.cbegin(), lowered.cend(), [&word](const QString& cell) { return cell.contains(word); });
        if (!found)
            return false;
    }
    return true;
}
