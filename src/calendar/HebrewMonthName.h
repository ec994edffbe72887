// A Hebrew month's name as people type it, alone or within a date, in
// Hebrew or English letters and in the spellings in use beside the ones
// the program writes: "חשוון" and "מרחשוון" for "חשון", "אדר א'" and "אדר
// ראשון" for "אדר א", "Shevat" for "Shebat", "Adar II" for "Adar B". Every
// field that takes a month's name reads it here, and so do the dates.
#pragma once

#include <QStringView>

struct NamedHebrewMonth {
    enum class Adar { NotAdar, Bare, First, Second };

    int commonMonth = 0; // Tishrei 1 .. Elul 12 of a common year, any Adar 6; 0 for no month's name
    Adar adar = Adar::NotAdar;

    bool ok() const { return commonMonth != 0; }
    // The month's number in a year of that kind (1 .. 13 in a leap year): a
    // bare Adar of a leap year is Adar II, where the year's events fall; in
    // a common year Adar I and Adar II are its one Adar.
    int monthInYear(bool leapYear) const;
};

// The name alone, in either language, letter case, a hyphen ("אדר-ב") or a
// closing geresh ("אדר ב'") aside; no month for any other text.
NamedHebrewMonth ReadHebrewMonthName(QStringView text);
