// The actions that change, move or replace the data file as a whole (a move
// to another folder, compacting, the receipt numbering, a restore) ask here
// first: a file that takes no change now is left as it is, and the user hears
// why before being asked anything.
#pragma once

#include "ui/FileHeldNotice.h"

#include <QString>

class QWidget;

// True when this pass's data file takes no change now (not in its place,
// refused when it was opened, damaged, held by another copy of the program,
// or locked by another program past one short wait); the refusal was then
// told over `parent`: for a file not in its place as every window tells it,
// else opening with the text of `leadKey` (of the settings' texts), which
// says what was not done, and then the reason.
bool TellFileChangeRefused(QWidget* parent, const char* leadKey);

// What was not done (a text of the settings' texts), then why.
QString RefusalText(const char* leadKey, const QString& reason);
