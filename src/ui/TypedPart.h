// Digits typed into one fixed-width part of a masked field (a date's day,
// month or year; a time's hours or minutes) from where the caret was placed
// in it. It knows nothing of what the part means: the field decides where
// the caret enters which part, and what the digits make.
#pragma once

#include <QString>

class TypedPart {
public:
    enum class Entry {
        // The part is typed anew from its first place: a part selected
        // whole, one that shows no digit yet, one the caret reached from
        // the part before.
        Afresh,
        // The caret stands at a place of a part that shows digits: a digit
        // typed there replaces what stands, and the caret moves on.
        Overwrite,
    };

    // How a caret placed into a part that shows `shown` enters it;
    // `selectedWhole` for the part selected from its start to its end.
    static Entry entryAt(const QString& shown, bool selectedWhole);

    TypedPart(const QString& shown, int offset, Entry entry);

    // A digit typed. Overwriting, one digit typed where a digit stands
    // corrects that digit alone; a second one makes the digits typed the
    // part typed anew, as the office types it whole ("24" anywhere in a
    // year is the short year 24, never 2475 nor 1245). Digits typed into
    // blank places (a selection or a deletion left them) fill them where
    // they stand, until they fill the part or more come than fit from the
    // caret: then too the part is the digits typed alone.
    void typeDigit(QChar digit);
    // A separator key after digits typed: they are the whole part ("1."
    // from between a day's digits is day 1). Without digits typed the part
    // stays as it is.
    void endBySeparator();

    const QString& text() const { return text_; }
    // Where the caret stands in the part after the last key.
    int caret() const { return caret_; }
    // Digits typed since the caret was placed fill the part: the typing
    // moves on to the next one.
    bool full() const { return typed_.size() == text_.size(); }
    bool typedAny() const { return !typed_.isEmpty(); }

private:
    bool typedAnew() const;
    void showTypedAlone();

    QString shown_; // the part as the caret found it
    int offset_;
    bool whole_; // the digits typed are the part
    bool correcting_ = false; // the first digit typed stood over a digit
    QString typed_;
    QString text_;
    int caret_;
};
