// The one statement that sets the titles before and after the name of many
// members at once.
#pragma once

#include <QString>

#include <optional>

struct PrefixSuffixUpdate {
    QString prefix; // as typed: an empty text clears the title
    QString suffix;
    bool males = true;
    bool females = true;
    bool ignoreDeceased = true;
    bool ignoreTitled = true; // leave out members who have either title
    std::optional<int> minimumAge; // Hebrew years reached today
};

// "update members set prefix='…', suffix='…'" with its conditions in a fixed
// order: age, sex (only when one of the two is chosen), deceased, titled.
QString BuildPrefixSuffixUpdate(const PrefixSuffixUpdate& update);
