// The member dates as the database stores them ("2024-03-15") and the Hebrew
// month code under which member preferences recur each year.
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

// "2024-03-15" → the date, as stored member dates are read (a leading minus
// belongs to the year; missing parts read as 0).
CivilDate ParseStoredDashDate(const QString& text);
// "15/3/2024" → the date, day first (missing parts read as 0).
CivilDate ParseDaySlashDate(const QString& text);
bool IsValidCivilDate(CivilDate date);
// The Hebrew month code of member preferences (Adar I 20, Adar II 30, Nisan 7
// in every year) and the Hebrew day of a civil date.
void HebrewMonthDayCode(CivilDate date, int& monthCode, int& day);
