// What the letter editor is given of a stored body. The editor lays a
// paragraph out whole: one of hundreds of thousands of characters froze the
// window for minutes. Text is therefore shown in lines of a bounded length,
// and the text of a body that the RTF reader refuses (its RTF code, which
// the user never typed) only as far as a page or two of it.
#pragma once

#include <QString>
#include <QStringView>

// The text with every line longer than `longestLine` broken, at its last
// blank within the bound where it has one.
QString BrokenIntoLines(QStringView text, qsizetype longestLine = 1000);

// The start of a body the reader refused, in bounded lines.
QString UnreadableBodyExcerpt(QStringView body);
