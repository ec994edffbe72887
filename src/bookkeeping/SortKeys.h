// The sort keys that a click on a heading builds up in the member accounts
// tab's grids: a column that is no key yet is added as the last key, while
// fewer keys than allowed are in use, and otherwise becomes the only key; a
// click on a key's heading turns its direction.
#pragma once

#include <vector>

struct SortKey {
    int column = -1;
    bool ascending = true;

    friend bool operator==(const SortKey&, const SortKey&) = default;
};

std::vector<SortKey> SortKeysAfterClick(std::vector<SortKey> keys, int column, int maxKeys);
