// Qt's own file chooser writes its sizes and dates in the system's locale and
// names a file's kind by the desktop's type list, whatever language the
// program speaks: a Hebrew chooser on an English system read "Folder",
// "XML document", "75.93 KiB" and "16 Dec 2026 09:28:06". Its columns are
// given the program's own words here, and its dates the short civil format
// the program writes everywhere else. The chooser's labels and buttons come
// from the captions file, which is searched before Qt's own translation.
// A path reads left to right in either language, as in the program's own
// fields; a Hebrew chooser drew the location box's path mirrored, its
// leading slash at the far right. The side list of places shows each name
// whole, or shortened at its end.
#pragma once

class QFileDialog;

// Shows the chooser's size, kind and date columns in the program's words,
// its location box left to right and its places' names whole. A native
// chooser of the desktop keeps its own.
void ShowChooserTheProgramsWay(QFileDialog& chooser);
