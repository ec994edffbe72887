// The sort keys a click on a heading builds up, as a table of clicks.
#include "bookkeeping/SortKeys.h"

#include <gtest/gtest.h>

namespace {

// Runs SortKeysAfterClick over a table of clicks: a column that is already a key turns its
// direction in place, a new one is appended while there is room, and otherwise the list starts
// again with that column alone.
TEST(SortKeys, ClicksAddKeysUpToTheLimitTurnAKeyOrStartAgain)
{
    struct Case {
        std::vector<SortKey> before;
        int column;
        int maxKeys;
        std::vector<SortKey> after;
    };
    // With keys 3 and 1 and a limit of 2, clicking 5 leaves only 5. A limit of 0 still yields one
    // key.
    const Case cases[] = {
        {{}, 3, 1, {{3, true}}},
        {{{3, true}}, 3, 1, {{3, false}}},
        {{{3, true}}, 1, 1, {{1, true}}},
        {{{3, true}}, 1, 2, {{3, true}, {1, true}}},
        {{{3, true}, {1, true}}, 1, 2, {{3, true}, {1, false}}},
        {{{3, true}, {1, true}}, 5, 2, {{5, true}}},
        {{{3, false}, {1, true}}, 3, 4, {{3, true}, {1, true}}},
        {{{3, true}, {1, true}, {2, true}}, 7, 4, {{3, true}, {1, true}, {2, true}, {7, true}}},
        {{}, 2, 0, {{2, true}}},
    };
    for (const Case& c : cases) {
        const std::vector<SortKey> after = SortKeysAfterClick(c.before, c.column, c.maxKeys);
        EXPECT_EQ(after, c.after) << "column " << c.column << " of at most " << c.maxKeys;
    }
}

} // namespace
