// A cell's text broken into the lines that fit its width when printed: at
// its own line breaks, then between words, and inside a word only when the
// word alone is wider than the cell. Nothing is cut off or left out. A line
// cut between words keeps the comma or stop after its last word beside that
// word, in whichever direction the line is drawn: an invisible mark of the
// word's direction follows it.
#pragma once

#include <QStringList>

class QFontMetrics;

QStringList PrintedCellLines(const QString& text, const QFontMetrics& metrics, int width);

// The widest word of the text (its lines and words split as above), in pixels.
int WidestPrintedWord(const QString& text, const QFontMetrics& metrics);
// The widest of the text's own lines, in pixels.
int WidestPrintedLine(const QString& text, const QFontMetrics& metrics);
