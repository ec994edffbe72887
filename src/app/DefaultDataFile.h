// The data file in the default place (beside the program, or in the user's
// documents), where no database folder is recorded. A first start makes it
// there; once it was made or opened, the profile keeps its path, so that a
// later start that does not find it tells the user where it was rather than
// making an empty file in its place.
#pragma once

#include <QString>

// Where a data file of the default place is: beside the program when one is
// there, else Documents/Velmora2/Velmora2.dat (or beside the program where
// the system has no documents folder). Nothing is made.
QString DefaultDataFilePath();

// The path kept in the profile; empty before the first file.
QString RecordedDefaultDataFile();

// Keeps the path of the file opened in the default place.
void RecordDefaultDataFile(const QString& path);

// The file is to be made anew where the default place now is.
void ForgetDefaultDataFile();
