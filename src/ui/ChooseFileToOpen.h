// The picker for one existing file to open (the database file, a logo picture).
#pragma once

#include <QString>

#include <functional>

class QWidget;

// The chosen file's path; empty when the user cancels. `filters` are the
// picker's name filters, separated by ";;".
QString ChooseFileToOpen(QWidget* owner, const QString& startName, const QString& filters);

// Tests answer the next pickers here instead of a user: an empty path cancels.
inline std::function<QString()> ChooseFileToOpenAnswer;
