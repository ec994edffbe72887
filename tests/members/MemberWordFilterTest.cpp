/*
 * Checks the word search over a row of cells: SearchWords turns typed text into lowercase words,
 * and RowMatchesWords accepts a row when each word lies inside one of its cells.
 */
#include "members/MemberWordFilter.h"

#include <gtest/gtest.h>

namespace {

TEST(MemberWordFilterTest, WordsAreTrimmedSplitAtSpacesAndLowercased)
{
    EXPECT_EQ(SearchWords("  Cohen   Yosef "), (QStringList {"cohen", "yosef"}));
    EXPECT_TRUE(SearchWords("    ").isEmpty());
    EXPECT_EQ(SearchWords(QStringLiteral("ÉLIE")), QStringList {QStringLiteral("élie")}) << "Unicode lowercasing";
}

TEST(MemberWordFilterTest, EveryWordInSomeCellInAnyOrder)
{
    const QStringList row = {"12", "Yosef", "Cohen", "", QStringLiteral("ירושלים"), "1980-05-17"};
    // A word may be part of a cell: "yos coh" finds Yosef and Cohen, while "05-17 jer" fails
    // because no cell holds jer.
    const struct {
        const char* typed;
        bool shown;
    } cases[] = {
        {"", true},
        {"cohen yosef", true},
        {"  YOSEF   cohen ", true},
        {"yos coh", true},
        {"cohen levi", false},
        {"1980", true},
        {"12", true},
        {"05-17 jer", false},
        {"2yosef", false}, // never across two cells
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowMatchesWords(row, SearchWords(c.typed)), c.shown) << c.typed;
    EXPECT_TRUE(RowMatchesWords(row, SearchWords(QStringLiteral("ירוש"))));
}

} // namespace
