#pragma once

#include "calendar/CalendarDate.h"

#include <QStringView>

// Reading numbers and dates typed in Hebrew letters, and Hebrew dates typed
// in English.

// "טו" is 15; "ה'תשפה" and "התשפה" are 5785; "תשפה" is 785.
int ParseHebrewNumeral(QStringView text);
// 1-based position of the name in the month table of the language (12 names,
// or 13 in a leap year); 0 when not found.
int HebrewMonthFromName(bool leap, QStringView name, bool english);
// Day, month and year separated by spaces ("טו אדר ב ה'תשפד"), or the English
// form the date fields show in English ("5th in Teveth, year 5787", "5 Teveth
// 5787"); the zero date when the text cannot be read.
HebrewDate ParseHebrewDate(QStringView text);
