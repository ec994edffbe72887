// Civil dates in the user's short format.
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

#include <optional>

// The order and separator of civil dates: 1 dd-mm-yyyy, 10 mm/dd/yyyy,
// 11 mm-dd-yyyy, 20 yyyy/mm/dd, 21 yyyy-mm-dd, any other dd/mm/yyyy. Set from
// the setting ShortCivilDateFormat at every open and by the general settings.
inline int CivilDateFormatCode = 0;

// Day and month with at least two digits, the year with at least four.
QString FormatCivilDate(CivilDate date);
QString FormatCivilDate(CivilDate date, int formatCode);
// How the format writes a date, for a label: "dd/mm/yyyy", "yyyy-mm-dd".
QString CivilDatePattern(int formatCode);

// A civil date typed in the order of the short date format (day first, month
// first for 10 and 11, year first for 20 and 21), read as ReadCivilDate reads
// it. No value for text that is no date of the calendar.
std::optional<CivilDate> ParseTypedCivilDate(const QString& text, int formatCode);
