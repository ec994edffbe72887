// The typing rule of the masked time field ("hh:mm"), kept apart from the
// widget so that every keystroke sequence can be checked without a window.
#pragma once

#include "ui/MaskedTyping.h"

#include <QString>

// The keys typed into a time field since the caret was placed (by a click,
// an arrow, the focus, or a deletion), replayed over the field as it was
// then at each key, so that what the field shows is what those keys mean:
// - into a field without a digit the keys are a whole time, from the hours
//   on, wherever the caret stands: "1130" is 11:30, "905" and "9:05" 09:05;
// - in a filled time a digit typed where a digit stands replaces that digit,
//   and the caret moves on; the digits typed into a part since the click
//   are the whole part once they are as many as the part holds ("23" typed
//   between the hour's digits is 23) or a separator key ends them ("9:"
//   there is 09); a selected part is typed afresh;
// - a first digit that no hour (minute) of two digits begins with is the
//   whole part ("9" in the hours is 09), and the next digit goes on into
//   the minutes; so is a first digit of the hours that the second would
//   take past 24 ("25" is 02:5);
// - keys that make no time from the caret's place, once one of them is a
//   digit, are a whole time typed from wherever the caret was, typed again
//   into the empty field; so a whole time typed after a click anywhere is
//   that time;
// - a key that fits neither way is not taken, and the field stays as it was.
class TimeTypingRun {
public:
    explicit TimeTypingRun(const MaskedText& origin);

    // False, the field unchanged, for a key not taken.
    bool type(QChar key);
    const MaskedText& shown() const { return shown_; }

    // The keys that end the hours: ":" and the other marks people put
    // between hours and minutes.
    static bool isSeparatorKey(QChar key);
    static QString emptyMask();

private:
    MaskedText origin_;
    QString keys_;
    MaskedText shown_;
    bool whole_ = false; // the keys are a whole time typed into the empty field
};
