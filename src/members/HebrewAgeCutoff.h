// Who has reached an age in Hebrew years today. A member born on or before
// the civil day that is today's Hebrew date that many years back has reached
// it; one born after sunset belongs to the next Hebrew day, so for him the
// civil day before counts. Members without a birth date are taken as of age.
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

struct HebrewAgeCutoff {
    CivilDate bornBy; // C1
    CivilDate bornAfterSunsetBy; // C0, the civil day before C1
};

HebrewAgeCutoff HebrewAgeCutoffFor(int years, HebrewDate today);
// Today from the local clock.
HebrewAgeCutoff HebrewAgeCutoffFor(int years);

// The condition over members' birth and birth_as that selects those who have
// reached the age (also those without a birth date).
QString HebrewAgeCondition(const HebrewAgeCutoff& cutoff);
