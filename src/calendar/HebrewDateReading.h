// A typed Hebrew date read wholly: the date, or which part of it kept the
// text from being one, so that the refusal can say what to correct.
#pragma once

#include "calendar/CalendarDate.h"

enum class HebrewDateFault {
    None,
    NoDay, // no day before the month
    DayNotNumeral, // letters where the day stands that are no Hebrew numeral ("טטו")
    NoMonth, // no month's name where it stands, or a name no month has
    NoYear, // nothing after the month
    YearNotNumeral, // letters where the year stands that are no Hebrew numeral ("תשפ"הה")
    // a year that is no year of the days the text could mean ("85", "ב'"), or
    // one in letters cut short ("פ"ה", "ה'")
    YearNotWhole,
    CivilYear, // a civil year where the Hebrew one belongs ("ט"ו ניסן 2025")
    WholeCivilDate, // a civil date where the Hebrew one belongs ("15/04/2025")
    NoSuchDay, // the month has no such day in that year (the 30th of a 29-day month)
    WordsAfterYear, // a whole date followed by more words ("... תשפ"ה יום א'")
    NotADate, // more than one part missing, words before the day, or a text of no date's shape
};

struct HebrewDateReading {
    HebrewDate date;
    HebrewDateFault fault = HebrewDateFault::None;
    bool yearInDigits = false; // "5785", not "תשפ"ה": a year of four digits may be a civil one
    bool ok() const { return fault == HebrewDateFault::None; }
};

inline HebrewDateReading RefusedHebrewDate(HebrewDateFault fault) { return {HebrewDate(), fault}; }

// The part a text lacks, when it lacks only one.
inline HebrewDateFault FaultOfMissingPart(bool hasDay, bool hasMonth, bool hasYear)
{
    if (int(hasDay) + int(hasMonth) + int(hasYear) != 2)
        return HebrewDateFault::NotADate;
    return !hasDay ? HebrewDateFault::NoDay : !hasMonth ? HebrewDateFault::NoMonth : HebrewDateFault::NoYear;
}
