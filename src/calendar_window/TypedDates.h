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

// Which months a month list names.
enum class MonthList { Hebrew, Civil };

// The entry of a month list that typed text picks, and how: a Hebrew month
// named whole in a spelling in use beside the list's own ("Cheshvan",
// "Shevat", "חשוון", "אדר א'"), a Hebrew list of 13 names being a leap
// year's; else the first name that starts with the text; else a number typed
// in digits, read from its last digit, a two-character text being ten more
// ("T2" is the twelfth: the digit typed after the first letter that "1"
// left). Nothing for any other text: letters never read as a number.
struct TypedMonth {
    enum How { Nothing, Named, Begun, Numbered } how = Nothing;
    int index = -1;
    bool found() const { return index >= 0; }
};
TypedMonth ReadTypedMonth(const QStringList& names, MonthList kind, const QString& text);

// The calendar window's go-to fields.
enum class GoToField { HebrewDay, HebrewYear, CivilDay, CivilYear };

// What a go-to field's text asks of a calendar that offers the days `first`
// to `last` and now shows `shown`: a day or year to go to; to wait, for a
// text that is none yet but may become one by typing on (an emptied field,
// "ה'", a year short of the first one offered); or a text that no more typing
// makes a part the calendar offers, refused: a year beyond the last one
// offered (never brought back into the range), a civil day beyond 31 (31
// February carries into March), a Hebrew day the shown month lacks. A Hebrew
// year is read as a date's year is (ReadHebrewYear): "תשפד" is 5784.
struct GoToRequest {
    enum Kind { Go, Wait, Refused } kind = Wait;
    int value = 0;
};
GoToRequest ReadGoToField(GoToField field, const QString& text, CivilDate shown, CivilDate first, CivilDate last);
