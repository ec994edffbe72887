// The typing rules of the masked date and time edits, kept apart from the
// widgets so that every keystroke sequence can be checked without a window.
#pragma once

#include "calendar/CivilDateReading.h"

#include <QString>

#include <array>
#include <cstdint>

struct MaskedText {
    QString text;
    int selStart = 0; // selection, [selStart, selEnd); the caret is selStart after an edit
    int selEnd = 0;

    bool operator==(const MaskedText&) const = default;
};

// One of a date's three places in the mask: its first character and length.
struct DatePart {
    int start = 0;
    int length = 0;
    int end() const { return start + length; }
};

// The layout of a civil date inside the fixed-width mask.
struct DateLayout {
    QChar separator = QLatin1Char('/');
    int order = 0; // 0 day-month-year, 1 month-day-year, 2 year-month-day
    int dayPos = 0;
    int monthPos = 3;
    int yearPos = 6;
    int sep1Pos = 2;
    int sep2Pos = 5;

    static DateLayout forOrder(int order, QChar separator);
    CivilDateOrder partsOrder() const { return static_cast<CivilDateOrder>(order); }
    QString emptyMask() const;
    QString format(int day, int month, int year) const;
    // The three places from the mask's left to its right.
    std::array<DatePart, 3> partsInTextOrder() const;
    // The text has the mask's shape: its separators in place, digits or
    // blanks elsewhere (a pasted text that is no date has not).
    bool isMaskText(const QString& text) const;
};

// The keys typed into a date mask since the caret was placed (by a click,
// an arrow, the focus, or a deletion), replayed over the field as it was
// then at each key, so that what the field shows is what those keys mean:
// - a digit typed where a digit stands replaces it and the caret moves on,
//   so one digit is corrected alone (TypedPart); a second digit makes the
//   digits typed since the caret was placed the whole part, wherever it
//   stood ("23" from between the day's digits is the 23rd, "24" anywhere in
//   a year the short year 24), and so does a separator key after them ("1."
//   there is the 1st); digits typed into blanks fill them where they stand,
//   until they fill the part or more come than fit from the caret; a part
//   selected whole, one with no digit yet, and the part after a caret left
//   at a part's end are typed anew;
// - a part typed full moves on to the next part, and a separator key then
//   is taken as the one between them; a separator key elsewhere ends the part;
// - keys that go past the last part, or run on from the caret's part and
//   make no date there (a year before 1000), are a whole date typed from
//   wherever the caret was, so they are typed again into the empty mask
//   from its start, where they must fit and, as they go past, could still
//   be a date;
// - a key that fits neither way is not taken, and the field stays as it was.
class DateTypingRun {
public:
    // `overtype`: the caret was left by a deletion, so a digit typed into a
    // part, or after a part's end into the next, overwrites the place at the
    // caret even where it is blank.
    DateTypingRun(const DateLayout& layout, const MaskedText& origin, bool overtype = false);

    // False, the field unchanged, for a key not taken: no place is left for
    // it, or it is no digit nor separator.
    bool type(QChar key);
    const MaskedText& shown() const { return shown_; }

    static bool isSeparatorKey(QChar key);

private:
    DateLayout layout_;
    MaskedText origin_;
    bool overtype_;
    QString keys_;
    MaskedText shown_;
    bool fromStart_ = false; // the keys are a whole date typed into the empty mask
};

namespace MaskedTyping {

// The control character that stands for the Delete key in typeTimeChar
// (Backspace is u'\b').
inline constexpr QChar kDeleteKey = QChar(0x7f);

// Backspace (backward) or Delete in a date mask: the selection blanked, or
// the nearest digit's place before or after the caret, past a separator; a
// separator is never removed. Backspace moves the caret onto the place it
// blanked, Delete leaves it where it was.
MaskedText deleteInDate(const DateLayout& layout, MaskedText state, bool backward);

// One key into a time field: Backspace blanks the place before the caret
// (the colon only moves it back), Backspace or Delete over a selection
// blanks it; any other key is typed as a run of its own (TimeTypingRun),
// and a key not taken leaves the field as it was.
void typeTimeChar(MaskedText& state, QChar ch);

// Blanks the selection except separators; the caret goes to its start.
void blankSelection(MaskedText& state, QChar keep);

void normalizeDate(std::uint8_t& day, std::uint8_t& month, std::int32_t& year);
void readTime(const QString& text, std::uint8_t& hours, std::uint8_t& minutes);
// A time field's text as its keys leave it: two places of hours, the colon,
// two of minutes, each place a digit or blank, the hours to 24 (typed, 24:00
// is midnight) and the minutes to 59. A text set whole ("0930", "25:99") may
// be anything else.
bool isTimeAsTyped(const QString& text);

bool hasNoDigit(const QString& text);

} // namespace MaskedTyping
