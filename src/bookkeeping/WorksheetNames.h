// Worksheet names a spreadsheet opens: the characters it refuses
// ([ ] : * ? / \) replaced, at most 31 characters, and a name met again
// (in any case) numbered, so that two members of one name give two sheets.
#pragma once

#include <QStringList>

QStringList UniqueWorksheetNames(const QStringList& names);
