// Values of the program's own version information, by name.
#pragma once

#include <QString>

// "ProductVersion" and "FileVersion" give the program's version, "ProductName"
// its name; any other name gives empty text.
QString GetVersionString(const QString& valueName);
