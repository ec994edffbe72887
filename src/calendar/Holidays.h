#pragma once

#include "calendar/CalendarDate.h"

// Holidays (Yom Tov) by code 1-13 with their eves. Place as for readings:
// every place but 1 (Israel only) keeps the second days of outside Israel.

enum YomTovKind { YomTovNone = 0, YomTovErev = 1, YomTovRoshHashana = 2, YomTovHoliday = 3 };

struct YomTov {
    int code = 0; // 0 none
    int kind = YomTovNone;
    friend bool operator==(const YomTov&, const YomTov&) = default;
};

YomTov YomTovOfHebrewDate(HebrewDate date, int place);
YomTov YomTovOfCivilDate(CivilDate date, int place);
bool IsYomTov(HebrewDate date, int place); // a holiday day, eves excluded

// Null when there is no such name.
const char16_t* YomTovName(int code, int kind, int place, bool english, bool plainRoshHashana = false);
const char16_t* YomTovNameOfHebrewDate(HebrewDate date, int place, bool english, bool plainRoshHashana = false);
const char16_t* YomTovNameOfCivilDate(CivilDate date, int place, bool english);
