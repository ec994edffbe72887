// A civil date typed or pasted as text, read wholly: the date, or which part
// of it kept the text from being one, so that the refusal can say what to
// correct. Every civil date field reads its text this way, so that a text is
// never taken for another day than the one it says.
#pragma once

#include "calendar/CalendarDate.h"

#include <QStringView>

enum class CivilDateFault {
    None,
    NoDay, // the day's place is empty
    NoMonth, // the month's place is empty, or it is no month from 1 to 12
    NoYear, // the year's place is empty
    YearNotFourDigits, // a year of three digits, of more than four, or below 1000 ("0320")
    NoSuchDay, // the month has no such day in that year
    NotADate, // no three parts, letters, or more than one part missing
};

struct CivilDateReading {
    // The parts as written, the year completed; kept for a fault too, so that
    // an owner that computes with whatever the field holds can carry them.
    int day = 0;
    int month = 0;
    int year = 0;
    CivilDateFault fault = CivilDateFault::None;
    bool ok() const { return fault == CivilDateFault::None; }
    CivilDate date() const { return CivilDate(day, month, year); }
};

// The days a date field shows and takes: the years written with four
// significant digits, so that every day a field shows reads back from it.
inline constexpr CivilDate kFirstFieldDate {1, 1, 1000};
inline constexpr CivilDate kLastFieldDate {31, 12, 9999};

// The order of the parts in a field: day first, month first, year first.
enum class CivilDateOrder { DayFirst = 0, MonthFirst = 1, YearFirst = 2 };
inline constexpr CivilDateOrder kCivilDateOrders[]
    = {CivilDateOrder::DayFirst, CivilDateOrder::MonthFirst, CivilDateOrder::YearFirst};
CivilDateOrder CivilDateOrderOfFormat(int formatCode);

// A year written with one or two digits, as the office writes it on forms:
// below 40 this century, else the last one ("24" is 2024, "85" 1985).
int CompleteShortYear(int year);

// Three parts with "/", "." or "-" between them, blanks around them allowed
// (a mask's empty places). The parts stand in the field's order, except
// that a first part of more than two digits is a year, and so the text is
// read year, month, day ("2025-04-13" in any field); in a year-first field
// a last part of more than two digits is the year, read after day and month
// ("13/04/2025"). A year of one or two digits is completed.
CivilDateReading ReadCivilDate(QStringView text, CivilDateOrder order);
