// The typing of a plain year field (the calendar's go-to years, the monthly
// timetable's From and To years), so that one character corrected is that
// character, two digits typed over a year are the year the office means by
// them, and never a year of one more digit.
#pragma once

#include <QString>

class QLineEdit;

// A year field's text and caret.
struct YearFieldText {
    QString text;
    int caret = 0;

    bool operator==(const YearFieldText&) const = default;
};

// What the digits typed over a year mean: a civil year of two digits is a
// short year as the office writes it on forms ("76" is 1976); a Hebrew
// year is written without its thousands, so the digits typed keep the
// year's first places ("88" over 5787 is 5788).
enum class YearKind { Civil, Hebrew };

// The keys typed into a year field since its caret was placed (by a click,
// an arrow, the focus or a deletion) with nothing selected:
// - one digit typed where a digit stands replaces it, and the caret moves
//   on (5787 with "8" typed before its last "7" is 5788);
// - a digit typed after it makes the digits typed since the caret was
//   placed the year typed anew, wherever the caret stood: two or three
//   digits read by the year's kind, four the whole year ("2024", and
//   "24" over 2026 is 2024, never 2426);
// - a digit past a full year (four digits, typed or shown) is not taken;
// - a Hebrew numeral letter typed where a letter of the same order stands
//   (units, tens or hundreds) replaces it (תשפז with ח typed before its ז is
//   תשפח), while a letter of another order goes in beside it (תשז with פ
//   typed before its ז is תשפז);
// - any other key goes in at the caret.
class YearTypingRun {
public:
    YearTypingRun(const YearFieldText& origin, YearKind kind) : origin_(origin), shown_(origin), kind_(kind) { }

    enum class How {
        Inserted,
        Replaced,
        Whole, // the field holds the year the digits typed make, the caret after it
        Refused, // the field stays as it was
    };
    How type(QChar key);
    const YearFieldText& shown() const { return shown_; }

    // The digits a year field holds at most.
    static constexpr int kFullYear = 4;

private:
    How typeDigit(QChar digit);
    QString yearTypedAnew() const;

    YearFieldText origin_;
    YearFieldText shown_;
    YearKind kind_;
    QString digitsTyped_;
    bool correcting_ = false; // the first digit typed replaced one
};

// Makes the field follow YearTypingRun as it is typed into, a digit not
// taken answered with words at the field; the field's own signals
// (textEdited, editingFinished) come as for any typing.
void TypeYearsAsCorrections(QLineEdit* field, YearKind kind);
