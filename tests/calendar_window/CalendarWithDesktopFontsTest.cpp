// The timetables' printout tests once more with a desktop's usual fonts
// installed: a face the printout asks for that the machine lacks, or a letter
// missing from one, is then drawn in one of those, with its own widths and
// heights, and every text must still stand whole in its box.
#include "PrintedWords.h"

#include <gtest/gtest.h>

namespace {

TEST(CalendarWithDesktopFonts, EveryPrintoutPrintsWhole)
{
    const QStringList printouts {QStringLiteral("MonthlyReportTest.TheMonthlyTimetablePrintsLegiblyInBothLanguages"),
        QStringLiteral("MonthlyReportTest.AYearOnHalfPagesPrintsEveryShabbatsNamesWhole"),
        QStringLiteral("MonthlyReportTest.ANameTooLongForItsLineWrapsIntoTheCellsFreeLines"),
        QStringLiteral("MonthlyReportTest.AYearWithAllTheTimesPrintsEveryNameWholeInItsCell"),
        QStringLiteral("CalendarTimetablesTest.EveryTimetablePrintsLegiblyInBothLanguages"),
        QStringLiteral("CalendarTimetablesTest.TheWeeklyTimetablesDaysStandInsideTheirBoxes")};
    EXPECT_TRUE(PassesWithDesktopFonts(printouts.join(u':')));
}

} // namespace
