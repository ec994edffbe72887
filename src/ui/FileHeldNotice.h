// Asked before a window reads the data file or an action changes it: a file
// that another program holds (past one short wait), or that is gone from its
// place, is told over the window the user acted in, instead of a window
// opening with empty lists as if the congregation had no data.
#pragma once

#include "app/FileHeld.h"

class QWidget;

// True when another program holds this pass's data file past one short
// wait, so that what `use` needs cannot be had now; told over `parent`,
// opening with the text of `leadKey` (of the settings' texts).
bool TellIfFileHeld(QWidget* parent, const char* leadKey, FileUse use);

// True when a window that works on the data file cannot be opened now (the
// file refused when it was opened, gone from its place, or held by another
// program); that it was not opened, and why, was then told over `parent`.
bool TellWindowNotOpened(QWidget* parent);
