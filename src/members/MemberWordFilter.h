// Typed member search: the text is trimmed and cut into words at spaces, and
// a row is shown when every word occurs, in any case and in any of its shown
// cells, in whatever order. Used by the member picker and the members index.
#pragma once

#include <QStringList>

// The lowercased words of a search text; empty for a text of spaces only.
QStringList SearchWords(const QString& text);
// True when each word occurs in at least one cell (the cells taken lowercased).
bool RowMatchesWords(const QStringList& cells, const QStringList& words);
// The cells of a row made searchable once, for a list searched at every key:
// lowercased and joined by a character no typed word holds.
QString SearchableRowText(const QStringList& cells);
// RowMatchesWords on a row's searchable text.
bool SearchableTextMatchesWords(const QString& searchable, const QStringList& words);
