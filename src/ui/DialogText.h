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
