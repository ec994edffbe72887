/*
 * Derives the next sort keys from a copy of the current ones.
 */
#include "bookkeeping/SortKeys.h"

#include <algorithm>

std::vector<SortKey> SortKeysAfterClick(std::vector<SortKey> keys, int column, int maxKeys)
{
    const auto key = std::find_if(keys.begin(), keys.end(), [column](const SortKey& k) { return k.column == column; });
    if (key != keys.end()) {
        key->ascending = !key->ascending;
        return keys;
    }
    // A limit below 1 counts as 1, so a click always leaves a key.
    if (int(keys.size()) < std::max(maxKeys, 1))
        keys.push_back({column, true});
    else
        keys = {{column, true}};
    return keys;
}
