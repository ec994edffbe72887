// The typing of a plain year field (the calendar's go-to years, the monthly
// timetable's From and To years), so that one character corrected is that
// character and never a year of one more digit.
#pragma once

#include <QString>

class QLineEdit;

// A year field's text and caret.
struct YearFieldText {
    QString text;
    int caret = 0;

    bool operator==(const YearFieldText&) const = default;
};

// The keys typed into a year field since its caret was placed (by a click,
// an arrow, the focus or a deletion) with nothing selected:
// - a digit typed where a digit stands replaces it, and the caret moves on
//   (5787 with "8" typed before its last "7" is 5788);
// - digits that run on past the year's last digit after replacing some are
//   a whole year typed from inside the field: the field holds just them
//   ("5790" typed from between "57" and "87" is 5790);
// - a Hebrew numeral letter typed where a letter of the same order stands
//   (units, tens or hundreds) replaces it (תשפז with ח typed before its ז is
//   תשפח), while a letter of another order goes in beside it (תשז with פ
//   typed before its ז is תשפז);
// - any other key, and a key typed at the end of a field it has not
//   replaced anything in, goes in at the caret.
class YearTypingRun {
public:
    explicit YearTypingRun(const YearFieldText& origin) : shown_(origin) { }

    enum class How { Inserted, Replaced, Whole };
    How type(QChar key);
    const YearFieldText& shown() const { return shown_; }

private:
    YearFieldText shown_;
    QString digitsTyped_;
    bool replaced_ = false;
};

// Makes the field follow YearTypingRun as it is typed into; the field's own
// signals (textEdited, editingFinished) come as for any typing.
void TypeYearsAsCorrections(QLineEdit* field);
