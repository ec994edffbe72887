#pragma once

#include "calendar/CalendarDate.h"

#include <span>

// The weekly Torah reading of every week, by reading code 0-122. Place: 0
// combined (Israel's readings, the outside-Israel ones as notes), 1 Israel,
// 2 abroad. Names point into the constant tables of the text providers.

enum ParashaPlace { ParashaCombined = 0, ParashaIsrael = 1, ParashaAbroad = 2 };

// The reading of the week that holds the date; with the holiday flag, a
// weekday holiday or eve gives its holiday reading (112-119) instead.
int ParashaCodeOfHebrewDate(HebrewDate date, int place, bool holiday = false);
int ParashaCodeOfCivilDate(CivilDate date, int place = ParashaCombined);

const char16_t* ParashaName(int code, bool english, int place);
const char16_t* ParashaNameOfHebrewDate(HebrewDate date, bool english, int place);
const char16_t* ParashaNameOfCivilDate(CivilDate date, bool english, int place);
const char16_t* const* GetParashaNames(bool english); // 123 names by code

// Every reading code whose Shabbat carries the given reading or is carried by
// it, so that a preference stored for one form matches every form. Empty for
// a code outside 0-122. The codes are constant data: nothing to free.
std::span<const int> ParashaCodeGroup(int code, int place);
