// The label before a typed civil date: the pattern of the user's short date
// format with its colon, after the words "civil date" in Hebrew.
#pragma once

#include <QString>

// "dd/mm/yyyy:" in the order of the short date format. Read right to left,
// "תאריך לועזי (dd/mm/yyyy):": a Hebrew reader is told which date the field
// holds in words, the pattern keeps its own order (the field's) and the colon
// stands on the field's side, as after any Hebrew label.
QString DateFieldLabel(int formatCode, bool rightToLeft);
