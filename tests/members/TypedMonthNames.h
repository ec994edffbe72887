// Hebrew months' names as the office types them into a month field: the
// names the lists show in both languages, the customary spellings beside
// them, and texts that name no month. Every field that reads a typed month
// is run through this one table.
#pragma once

#include <QString>

namespace typedmonths {

// Entries as the personal date's month list counts them.
constexpr int kAdarI = 13;
constexpr int kAdarII = 14;

struct Month {
    const char16_t* typed;
    int entry; // 1-12 Tishrei to Elul of a common year (6 Adar), kAdarI, kAdarII; 0: no month
};

constexpr Month kMonths[] = {
    {u"תשרי", 1},
    {u"חשון", 2},
    {u"חשוון", 2},
    {u"מרחשוון", 2},
    {u"טבת", 4},
    {u"שבט", 5},
    {u"אדר", 6},
    {u"אדר א", kAdarI},
    {u"אדר א'", kAdarI},
    {u"אדר ראשון", kAdarI},
    {u"אדר-ב", kAdarII},
    {u"אדר ב'", kAdarII},
    {u"אדר שני", kAdarII},
    {u"אייר", 8},
    {u"סיוון", 9},
    {u"אלול", 12},
    {u"Tishri", 1},
    {u"Heshvan", 2},
    {u"Cheshvan", 2},
    {u"Tevet", 4},
    {u"Teveth", 4},
    {u"Shevat", 5},
    {u"Shebat", 5},
    {u"Adar", 6},
    {u"Adar A", kAdarI},
    {u"Adar I", kAdarI},
    {u"Adar B", kAdarII},
    {u"Adar II", kAdarII},
    {u"Nissan", 7},
    {u"Iyar", 8},
    {u"Tamuz", 10},
    {u"חשוו", 0},
    {u"פלוני", 0},
    {u"Shev", 0},
    {u"August", 0},
};

inline QString text(const Month& m) { return QString::fromUtf16(m.typed); }

// The month of a common year that a fee's Hebrew reminder stores: any Adar is Adar.
inline int reminderMonth(const Month& m) { return m.entry > 12 ? 6 : m.entry; }

} // namespace typedmonths
