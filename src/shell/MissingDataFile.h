// A start that finds no data file where the profile's database folder names
// it (an unplugged disk, an unmounted share, a renamed folder, a deleted
// file): the user is told so with the path and chooses what follows, and no
// empty file is made unasked.
#pragma once

class CVelmo2Dlg;

// Asks over the main window until the file is found, a backup is restored
// or a new file is made, or the user closes the question; the program then
// goes on without data, each window saying the file is missing.
void AskAboutMissingFile(CVelmo2Dlg& main);
