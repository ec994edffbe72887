// The kinds of file the program's file pickers offer, named in the user's
// language; the patterns stay as they are.
#pragma once

#include <QString>
#include <QStringList>

// Pictures the program reads (logos, member photos, display pictures): all of
// them first, then each kind, then every file. Joined by ";;".
QString PictureFileFilters();

// The spreadsheet kinds a list is exported to: Excel XML, then CSV in UTF-8
// and CSV in the ANSI code page, or one plain CSV where only one is written.
QStringList SpreadsheetFileFilters(bool bothCsvKinds);

// A data file of the program, then every file. Joined by ";;".
QString DatabaseFileFilters();
