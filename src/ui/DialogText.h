// Measures a text the way a box sizes itself to it: on the device of the
// control that will show it, line breaks only where the text has them.
#pragma once

#include <QString>

class QWidget;

struct DialogTextSize {
    int width = 0;
    int height = 0;
};

DialogTextSize measureDialogText(QWidget* control, const QString& text, unsigned int extraFormat);

// Breaks each line of the text that is wider than a comfortable reading
// width in the control's font (about sixty characters, ninety in a text of
// three lines or more, which would otherwise stand tall and narrow) between
// words, so a long message reads as a paragraph rather than one line across
// the screen; an isolated fragment (a path, a file name) is never broken, a
// sentence's last word never stands alone at the start of a line, and every
// wrapped line reads in its paragraph's direction, whatever word begins it.
QString wrapDialogText(QWidget* control, const QString& text);
