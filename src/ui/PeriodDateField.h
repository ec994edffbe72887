// A date bounding a list's period, taken as its field is left. The list keeps
// the period it shows: a text that is no day changes nothing (the field said
// so as it was left), and a field emptied shows the period's day again rather
// than standing empty beside a period that still holds it.
#pragma once

#include "calendar/CalendarDate.h"

#include <initializer_list>
#include <optional>

class CEditDate;

// The new day of the period, or none when it stays `held`.
std::optional<CivilDate> TakePeriodDate(CEditDate* edit, CivilDate held);
// Before a list is read again for its period: the first field in use that
// holds a text that is no day says so, with its own words, and the list is
// not read (it would show the period the field no longer shows). True when
// one does.
bool TellRefusedPeriodDate(std::initializer_list<CEditDate*> fields);
