// A start that cannot use the data file the profile names (an unplugged
// disk, an unmounted share, a renamed folder, a deleted file, a file or
// folder without rights, a read-only one): the user is told so with the path
// and the reason and chooses what follows, and no file is made or opened in
// its place unasked.
#pragma once

class CVelmo2Dlg;

// Asks over the main window until the file is taken up (found, back in its
// place, opened read-only), a backup is restored or a new file is made, or
// the user closes the question; the program then goes on without data. A
// file in another language than the window's starts the window anew.
void AskAboutMissingFile(CVelmo2Dlg& main);

// A window asked for while the file is not taken up: looks for it again,
// and asks as at the start while it is still not to be had.
void LookAgainForMissingFile(CVelmo2Dlg& main);
