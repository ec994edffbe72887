#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

// The start of a Hebrew month: its molad, Rosh Chodesh and the Shabbat that
// blesses it.

// "Molad 5th of Nisan, Night, 10:23 O'Clock and 4 chalakim", or the Hebrew
// form: the molad of the date's month (day 30 gives the month it opens).
QString MoladText(bool english, HebrewDate date);

// 1 on the first (or only) day of Rosh Chodesh, 2 on the second, else 0.
int RoshChodeshDay(HebrewDate date);

// True when the date's Shabbat (the coming one on a weekday) blesses the month:
// the first day of Rosh Chodesh falls in the week after it.
bool IsShabbatMevarchim(HebrewDate date);
// The molad of the month that the date's Shabbat blesses; null when it blesses none.
QString MevarchimMoladText(bool english, HebrewDate date);
