// Paths beside the program file, path parts and folder listings.
#pragma once

#include <QString>
#include <QStringList>

// The full path of the program file. The program folder follows
// ProgramFolder (tests point it elsewhere).
QString GetProgramFilePath();
// The program's folder joined with a relative name ("Languages\English.xml"
// works too: backslashes of the name become the platform's separator).
QString GetProgramSubPath(const QString& name);

// The part after the last "\" or "/" (the whole path when it holds neither).
QString GetFileNamePart(const QString& path);
// The part before that separator; empty when there is none.
QString GetDirectoryPart(const QString& path);
// The path without trailing separators, in the form that reaches long paths.
QString MakeLongPath(const QString& path);
// Whether the path names an existing folder.
bool IsDirectoryPath(const QString& path);

// Appends the full path of every file of the folder whose name matches the
// wildcard pattern, in the order the file system lists them. With `descend`
// set, sub-folders are searched too. With `tidy` set, trailing separators of
// the folder are removed first and an empty folder name gives nothing.
void FindFiles(QStringList& files, const QString& folder, const QString& pattern, bool descend, bool tidy);
