// The receipts' printout tests once more with a desktop's usual fonts
// installed: a face the receipts ask for that the machine lacks, or a letter
// missing from one, is then drawn in one of those, with its own widths and
// heights, and every text must still stand whole in its box.
#include "PrintedWords.h"

#include <gtest/gtest.h>

namespace {

TEST(ReceiptsWithDesktopFonts, EveryReceiptFitsItsBoxesAndPrintsWhole)
{
    if (DesktopFontsFolder().isEmpty())
        GTEST_SKIP() << "scripts/deps has not unpacked the desktop fonts";
    EXPECT_TRUE(PassesWithDesktopFonts(QStringLiteral(
        "EachLayout/ReceiptTextInItsBox.*:EachLayout/ReceiptsPrintLegibly.*:ReceiptsDocumentsPrintLegibly.*")));
}

} // namespace
