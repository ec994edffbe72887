// The member cards', the members index's and the preferences' printout tests
// once more with a desktop's usual fonts installed: a face the printout asks
// for that the machine lacks, or a letter missing from one, is then drawn in
// one of those, with its own widths and heights, and every text must still
// stand whole in its box.
#include "PrintedWords.h"

#include <gtest/gtest.h>

namespace {

TEST(MembersWithDesktopFonts, EveryPrintoutPrintsWhole)
{
    const QStringList printouts {QStringLiteral("CPrintMemberCardsDlgTest.ALatinAddressKeepsItsOwnOrderOnAHebrewCard"),
        QStringLiteral("CPrintMemberCardsDlgTest.ACardOfLongValuesPrintsLegiblyInBothLanguages"),
        QStringLiteral("CPrintMemberCardsDlgTest.ALongSurnameAndEmailPrintWholeInBothLanguages"),
        QStringLiteral("CPrintMemberCardsDlgTest.ALongAddressWrapsInBothLanguages"),
        QStringLiteral("CPrintMemberCardsDlgTest.TheFirstSevenPreferencesAMarkForMoreAndALongCommentWrapped"),
        QStringLiteral("CPrintMemberCardsDlgTest.ALongCommentInSevenFullRowsEndsInAMark"),
        QStringLiteral("CMembersIndexDlgTest.TheWholeIndexPrintsLegiblyInBothOrientationsAndLanguages"),
        QStringLiteral("CMemberPreferencesDlgTest.TheExportAndThePrintout")};
    EXPECT_TRUE(PassesWithDesktopFonts(printouts.join(u':')));
}

} // namespace
