// What the letter editor is given of a stored body. The editor lays a
// paragraph out whole: one of hundreds of thousands of characters froze the
// window for minutes, and a word longer than a line the more so, as its
// layout grows with the square of the word. Text is therefore shown in lines
// of a bounded length, and the text of a body that the RTF reader refuses
// (its RTF code, which the user never typed) only as far as a page or two of
// it.
#pragma once

#include <QString>
#include <QStringView>

class QTextDocument;

// The text with every line longer than `longestLine` broken, at its last
// blank within the bound where it has one.
QString BrokenIntoLines(QStringView text, qsizetype longestLine = 1000);

// The start of a body the reader refused, in bounded lines.
QString UnreadableBodyExcerpt(QStringView body);

// Puts every piece of `longestWord` characters of a longer word on a
// paragraph of its own, and ends a paragraph longer than `longestParagraph`
// at its last blank within the bound, formats kept; true when it broke any.
// The bounds lie far beyond what a letter holds: only a body gone wrong is
// touched.
bool BreakLongLines(QTextDocument* document, qsizetype longestWord = 1000, qsizetype longestParagraph = 10000);
