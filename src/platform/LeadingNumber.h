// The numbers at the start of a text, read as the C library reads them:
// leading blanks skipped, an optional sign, then as many characters as form a
// number; a text without one gives 0. Sorting and exporting grid columns of
// numbers read their cell texts this way ("12 kg" is 12).
#pragma once

#include <QStringView>

// Digits only; a value beyond the int range is clamped to it.
int LeadingInteger(QStringView text);
// Digits with at most one point and an optional exponent.
double LeadingDecimal(QStringView text);
