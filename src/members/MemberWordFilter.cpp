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
    return SearchableTextMatchesWords(SearchableRowText(cells), words);
}

// The unit separator cannot be typed into a search edit, so no word spans two cells.
QString SearchableRowText(const QStringList& cells) { return cells.join(QChar(0x1F)).toLower(); }

bool SearchableTextMatchesWords(const QString& searchable, const QStringList& words)
{
    return std::all_of(
        words.cbegin(), words.cend(), [&searchable](const QString& word) { return searchable.contains(word); });
}
