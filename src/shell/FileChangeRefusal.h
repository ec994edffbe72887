// The actions that change, move or replace the data file as a whole (a move
// to another folder, compacting, the receipt numbering, a restore) ask here
// first: a file that takes no change now is left as it is, and the user hears
// why before being asked anything.
#pragma once

class QWidget;

// True when this pass's data file takes no change now (damaged, or held by
// another copy of the program); the reason was then told over `parent`.
bool TellFileChangeRefused(QWidget* parent);
