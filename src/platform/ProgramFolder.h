// The program folder: the folder of the executable. Language files, help pages
// and (optionally) the database sit beside the program, in the build tree as
// in an install.
#pragma once

#include <QString>

namespace ProgramFolder {

// The folder of the running executable, without a trailing separator.
QString path();
// A path below the program folder ("Languages", "Help/English/Main.htm").
QString subPath(const QString& relative);
// Tests may point the program folder elsewhere; an empty path restores the real one.
void setOverride(const QString& folder);

} // namespace ProgramFolder
