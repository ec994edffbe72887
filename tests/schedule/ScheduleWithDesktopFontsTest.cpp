// The sheets', the events report's and the greeting cards' printout tests once
// more with a desktop's usual fonts installed: a face the printout asks for
// that the machine lacks, or a letter missing from one, is then drawn in one
// of those, with its own widths and heights, and every text must still stand
// whole in its box.
#include "PrintedWords.h"

#include <gtest/gtest.h>

namespace {

TEST(ScheduleWithDesktopFonts, EveryPrintoutPrintsWhole)
{
    const QStringList printouts {QStringLiteral("WeekSheetsTest.TheWeekTablesHeadingsPrintWholeInBothLanguages"),
        QStringLiteral("WeekSheetsTest.SheetsOfLongValuesPrintLegiblyInBothLanguages"),
        QStringLiteral("EventsReportPagesTest.PagesOfLongValuesPrintLegiblyInBothLanguages"),
        QStringLiteral("EventsReportPagesTest.YearPagesPrintEveryNameItsMarkAndItsDescriptionWhole"),
        QStringLiteral("EventsReportPagesTest.HebrewDataOnAnEnglishPageKeepsItsPlaceInTheLine"),
        QStringLiteral("PrintedGreetingCardsTest.CardsOfLongNamesPrintLegiblyInBothLanguages")};
    EXPECT_TRUE(PassesWithDesktopFonts(printouts.join(u':')));
}

} // namespace
