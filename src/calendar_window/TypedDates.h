// Dates typed into the calendar window's fields, kept within what the
// calendar can show before the grid moves there.
#pragma once

#include "calendar/CalendarDate.h"

#include <QStringList>

// The year within 1 .. 110999, the month within the year's months and the
// day within the month.
HebrewDate ClampTypedHebrewDate(HebrewDate date);
// The year within -3761 .. 107240 and never 0, the month within 1 .. 12 and
// the day within 1 .. 31 (a day past the month's end carries into the next
// month when the date is normalised).
CivilDate ClampTypedCivilDate(CivilDate date);

// The entry of a month list that typed text picks: the first name that starts
// with it; else a number read from its last character (a two-character text
// is ten more), 1 for the first name. -1 when nothing fits.
int MonthIndexOfTypedText(const QStringList& names, const QString& text);
