// What a person would see cut off in a window: a label, button, check box,
// radio button, group title, combo box or list item whose text is wider (or
// taller) than the room its control gives it, two visible controls of one
// container lying over each other, or a control reaching past the edge of
// the container that holds it.
#pragma once

#include <QStringList>

class QLineEdit;
class QWidget;

// One line per fault, naming the control by its object name and text; empty
// when nothing is cut off. The window must be shown and laid out.
QStringList FindClippedText(QWidget* window);

// What a line edit shows cut off: its text, with the width it needs and the
// room its frame leaves for text; empty when it shows whole.
QString FindCutLineEditText(const QLineEdit* edit);
