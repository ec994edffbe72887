// The two dates bounding a list's or a report's period, taken as their
// fields are left. The window keeps the period it last used: a text that is
// no day changes nothing (the field said so as it was left), a field emptied
// shows the period's day again rather than standing empty beside a period
// that still holds it, and a period whose end comes before its start is
// refused with words and kept in the fields for correcting, so that nothing
// is read, printed, exported, stored or sent for a period that holds no day.
// An office moving its period on types one end before the other, so the
// words at a field left say what stays until the other end is typed, and
// those at an action that nothing was done; either goes as soon as an end's
// text changes, and the period has one such balloon at a time.
#pragma once

#include "calendar/CalendarDate.h"

#include <initializer_list>

class CEditDate;
class QString;

// A period's From and To fields. A field that is disabled is not in use: a
// period whose dates are switched off, or one bound the window leaves open.
struct PeriodFields {
    CEditDate* from;
    CEditDate* to;
};

// What a window shows for its period, which stays on the period before
// while its fields show one that ends before it begins.
enum class PeriodShows { AList, Nothing };

// The period held, as `left` (one of its fields, or none where an action
// takes both) is left: the days the fields show become the period, unless
// the end would come before the start, which the field left says with the
// words of a field left (else the To field, with those of a refused action),
// the period staying as it was. True when the period changed.
bool TakePeriod(const PeriodFields& fields, CEditDate* left, CivilDate& from, CivilDate& to, PeriodShows shows);

// Before a period is used (a list read again for it, printed, exported,
// stored or sent): the first field in use that holds a text that is no day
// says so with its own words; else the first period whose fields in use show
// an end before the start says so at its To field. True when one does, and
// then nothing is to be done with the period.
bool TellRefusedPeriod(std::initializer_list<PeriodFields> periods);

// Before a period is used, its fields are taken as they show it, as a save
// takes a date field (a screen reader sets a text without leaving the
// field): Refused when TellRefusedPeriod said why not, or when an emptied
// field, showing the held day again, makes the period end before it begins;
// Taken when the period held moved to the one shown (a list shown for it is
// then read again); Held when it stands as shown, or its fields are not in use.
enum class ShownPeriod { Refused, Held, Taken };
ShownPeriod TakeShownPeriod(const PeriodFields& fields, CivilDate& from, CivilDate& to);

// The words for an action refused for a period that ends before it begins.
QString PeriodEndsBeforeItBegins(CivilDate from, CivilDate to);
// The words as a field is left with a period that ends before it begins.
QString PeriodTypedEndsBeforeItBegins(PeriodShows shows, CivilDate from, CivilDate to);
