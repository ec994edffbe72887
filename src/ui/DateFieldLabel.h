// The label before a typed civil date: the pattern of the user's short date
// format with its colon.
#pragma once

#include <QString>

// "dd/mm/yyyy:" in the order of the short date format. Read right to left,
// the pattern keeps its own order while the colon stands on the field's side,
// as after any Hebrew label.
QString DateFieldLabel(int formatCode, bool rightToLeft);
