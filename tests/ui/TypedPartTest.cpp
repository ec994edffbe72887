#include <gtest/gtest.h>

#include "ui/TypedPart.h"

namespace {

// Keys typed into one part from a caret placed in it; '.' stands for a
// separator key.
struct PartCase {
    const char* name;
    QString shown;
    int offset;
    bool selectedWhole;
    QString keys;
    QString wantText;
    int wantCaret;
    bool wantFull;
};

class TypedPartKeys : public testing::TestWithParam<PartCase> { };

TEST_P(TypedPartKeys, AreWhatTheOfficeTyped)
{
    const PartCase c = GetParam();
    TypedPart part(c.shown, c.offset, TypedPart::entryAt(c.shown, c.selectedWhole));
    for (QChar key : c.keys) {
        if (key == QLatin1Char('.'))
            part.endBySeparator();
        else
            part.typeDigit(key);
    }
    EXPECT_EQ(part.text().toStdString(), c.wantText.toStdString()) << c.name;
    EXPECT_EQ(part.caret(), c.wantCaret) << c.name;
    EXPECT_EQ(part.full(), c.wantFull) << c.name;
}

// Parts of two places (a day, a month, hours, minutes) and of four (a year).
INSTANTIATE_TEST_SUITE_P(Table, TypedPartKeys,
    testing::Values(PartCase {"a digit over the first", "15", 0, false, "2", "25", 1, false},
        PartCase {"a digit over the second", "15", 1, false, "7", "17", 2, false},
        PartCase {"a digit over a year's last", "1975", 3, false, "6", "1976", 4, false},
        PartCase {"two digits from between the two places", "15", 1, false, "23", "23", 2, true},
        // One digit corrects where it stands; a second makes the digits typed
        // the part, wherever the click put the caret: a short year.
        PartCase {"two digits from a year's third place", "1975", 2, false, "80", "80  ", 2, false},
        PartCase {"two digits from a year's start", "1975", 0, false, "76", "76  ", 2, false},
        PartCase {"two digits from between a year's first two", "1975", 1, false, "24", "24  ", 2, false},
        PartCase {"three digits over a year", "1975", 0, false, "197", "197 ", 3, false},
        PartCase {"more than fit from the caret", "1975", 3, false, "24", "24  ", 2, false},
        PartCase {"four digits into a year", "1975", 1, false, "2026", "2026", 4, true},
        PartCase {"a digit a separator ends", "15", 1, false, "1.", "1 ", 1, false},
        PartCase {"a separator without a digit", "15", 1, false, ".", "15", 1, false},
        PartCase {"a part with no digit starts at its first place", "  ", 1, false, "9", "9 ", 1, false},
        // Digits typed into blanks (a selection or a deletion left them)
        // fill them where they stand.
        PartCase {"two digits into the places a selection blanked", "  25", 0, false, "19", "1925", 2, false},
        PartCase {"digits into the blanks after a year's digits", "19  ", 2, false, "75", "1975", 4, false},
        PartCase {"a part selected whole", "15", 0, true, "7", "7 ", 1, false},
        PartCase {"a year selected whole, a short year", "1975", 0, true, "24", "24  ", 2, false}));

} // namespace
