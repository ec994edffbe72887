#pragma once

#include "calendar/CalendarDate.h"

// The arithmetic of the perpetual calendar: the civil calendar (Julian up to
// 4 October 1582, Gregorian from 15 October 1582), the Hebrew calendar, and the
// day number that joins them (1 Tishrei 1 = 7 October -3761 = day 1, a Monday).
// Everything is a pure function; dates beyond the supported range
// (7 October -3761 .. 19 December 107240 = 1 Tishrei 1 .. 29 Elul 110999)
// are clamped or repaired, never reported as errors.

inline constexpr int kFirstCivilYear = -3761;
inline constexpr int kLastCivilYear = 107240;
inline constexpr int kLastHebrewYear = 110999;
inline constexpr CivilDate kFirstCivilDate {7, 10, kFirstCivilYear};
inline constexpr CivilDate kLastCivilDate {19, 12, kLastCivilYear};
inline constexpr HebrewDate kFirstHebrewDate {1, 1, 1};
inline constexpr HebrewDate kLastHebrewDate {29, 12, kLastHebrewYear};
inline constexpr int kFirstDayNumber = 1;
int LastDayNumber();

// Weekdays: 1 = Sunday .. 7 = Saturday.
constexpr int DayNumberWeekday(int dayNumber) { return dayNumber % 7 + 1; }
constexpr bool IsShabbatDayNumber(int dayNumber) { return dayNumber % 7 == 6; }

// Civil calendar.
bool IsCivilLeapYear(int year);
int CivilDaysBeforeMonth(int year, int monthIndex); // monthIndex 0-12; 12 gives the year length
int CivilMonthLength(int year, int month); // month 1-12
int CivilDayNumber(CivilDate date); // date taken as valid
int CivilWeekday(CivilDate date);
CivilDate NormalizeCivilDate(CivilDate date);
CivilDate CivilDateOfDayNumber(int dayNumber);

// Hebrew calendar.
bool IsHebrewLeapYear(int year);
int HebrewMonthsInYear(int year); // 12 or 13
int MonthsBeforeHebrewYear(int year); // lunations from the epoch to the molad of Tishrei

// The mean new moon that begins the month a number of lunations after the
// epoch's first; hours count from six in the evening before the epoch.
struct Molad {
    int months;
    long long hours;
    int partsOfHour; // 0-1079
    int weekday; // 1 Sunday .. 7 Shabbat
    int hourOfDay() const { return static_cast<int>(hours % 24); }
    int partsOfDay() const { return hourOfDay() * 1080 + partsOfHour; }
};
Molad MoladOfMonths(int months);
int MoladTishreiWeekday(int year);
int RoshHashanaWeekday(int year); // 2, 3, 5 or 7
int HebrewYearLength(int year); // 353-355, 383-385
int HebrewYearType(int year); // 0-5: 353, 354, 355, 383, 384, 385 days
int HebrewDaysBeforeMonth(int year, int monthIndex); // monthIndex 0-13
int HebrewMonthLength(int year, int month); // month 1-13; 0 for a month the year lacks
int HebrewDayNumber(int year, int month, int day);
inline int HebrewDayNumber(HebrewDate date) { return HebrewDayNumber(date.year, date.month, date.day); }
HebrewDate HebrewDateOfDayNumber(int dayNumber);
bool IsHebrewShabbat(HebrewDate date);

// Conversions.
HebrewDate CivilToHebrew(CivilDate date);
CivilDate HebrewToCivil(HebrewDate date); // date taken as valid

// Stepping; each stops at the ends of the supported range.
CivilDate NextCivilDay(CivilDate date);
CivilDate PrevCivilDay(CivilDate date);
CivilDate NextCivilMonth(CivilDate date);
CivilDate PrevCivilMonth(CivilDate date);
CivilDate AddCivilYears(CivilDate date, int years);
HebrewDate NextHebrewDay(HebrewDate date);
HebrewDate PrevHebrewDay(HebrewDate date);
HebrewDate NextHebrewMonth(HebrewDate date);
HebrewDate PrevHebrewMonth(HebrewDate date);
HebrewDate AddHebrewYears(HebrewDate date, int years);
HebrewDate AddHebrewDays(HebrewDate date, int days);
