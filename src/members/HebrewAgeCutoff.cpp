/*
 * Counts back from today's Hebrew date to a pair of civil days and writes both into an SQL
 * condition.
 */
#include "members/HebrewAgeCutoff.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateText.h"
#include "platform/FormatC.h"

HebrewAgeCutoff HebrewAgeCutoffFor(int years, HebrewDate today)
{
    // The years are taken off in the Hebrew calendar and only then converted, because Hebrew years
    // differ in length.
    const CivilDate bornBy = HebrewToCivil(AddHebrewYears(today, -years));
    return {bornBy, PrevCivilDay(bornBy)};
}

HebrewAgeCutoff HebrewAgeCutoffFor(int years) { return HebrewAgeCutoffFor(years, GetTodayHebrewDate()); }

QString HebrewAgeCondition(const HebrewAgeCutoff& cutoff)
{
    const CivilDate c1 = cutoff.bornBy;
    const CivilDate c0 = cutoff.bornAfterSunsetBy;
    return FormatC("((birth <= '%0.4d-%0.2d-%0.2d' AND birth_as = 0) OR (birth <= '%0.4d-%0.2d-%0.2d' AND birth_as = "
                   "1) OR birth = '' OR birth is NULL)",
        int(c1.year), int(c1.month), int(c1.day), int(c0.year), int(c0.month), int(c0.day));
}
