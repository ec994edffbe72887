// The picture of a display item chosen from a file, for the designer's Add
// Image and the properties' Load.
#pragma once

#include <QImage>

class QWidget;

// Asks for a picture file and decodes it; false when the user cancels or the
// file is no picture we can read (the picture is then left as it was).
bool ChoosePresentorPicture(QWidget* owner, QImage& picture);
