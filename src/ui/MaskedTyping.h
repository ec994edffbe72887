// The typing rules of the masked date and time edits, kept apart from the
// widgets so that every keystroke sequence can be checked without a window.
#pragma once

#include "calendar/CivilDateReading.h"

#include <QString>

#include <cstdint>

struct MaskedText {
    QString text;
    int selStart = 0; // selection, [selStart, selEnd); the caret is selStart after an edit
    int selEnd = 0;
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
};

namespace MaskedTyping {

// One typed character (or Backspace as u'\b', Delete as u'.'); false for a
// digit the mask does not take, typed past a mask full to its end.
bool typeDateChar(const DateLayout& layout, MaskedText& state, QChar ch);
void typeTimeChar(MaskedText& state, QChar ch);

// Blanks the selection except separators; the caret goes to its start.
void blankSelection(MaskedText& state, QChar keep);

void normalizeDate(std::uint8_t& day, std::uint8_t& month, std::int32_t& year);
void readTime(const QString& text, std::uint8_t& hours, std::uint8_t& minutes);

bool hasNoDigit(const QString& text);

} // namespace MaskedTyping
