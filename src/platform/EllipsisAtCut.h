// A line cut to a width ends in an ellipsis where it is cut. Qt cuts the
// line's logical end and puts the ellipsis after it; where that end reads in
// the other direction than the line (a Hebrew comment closing an English
// line), the ellipsis would be drawn at the line's far side, away from the cut
// letters. It goes before that last run instead, which draws it against them.
#pragma once

#include <QString>

class QFontMetrics;

// A text that Qt cut, ending in its ellipsis, for a line that reads right to
// left or not: the same text with its ellipsis where it is drawn at the cut.
QString EllipsisAtCut(const QString& elided, bool rightToLeft);

// QFontMetrics::elidedText cutting the end, its ellipsis placed so.
QString ElidedAtEnd(const QFontMetrics& metrics, const QString& text, int width, bool rightToLeft, int flags = 0);
