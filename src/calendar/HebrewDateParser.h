#pragma once

#include "calendar/CalendarDate.h"
#include "calendar/HebrewDateReading.h"

#include <QStringView>

// Reading numbers and dates typed in Hebrew letters, and Hebrew dates typed
// in English.

// "טו" and "ט"ו" are 15; "ה'תשפה" and "התשפ"ה" are 5785; "תשפה" is 785. Only
// letters in the order and form numerals are written in make a number: any
// other ("תשפהה", "טטו", "יה") is 0, as is a text with no letters.
int ParseHebrewNumeral(QStringView text);
// 1-based position of the name in the month table of the language (12 names,
// or 13 in a leap year); 0 when not found.
int HebrewMonthFromName(bool leap, QStringView name, bool english);
// Day, month and year separated by spaces or commas, as people write them:
// "טו אדר ב ה'תשפד", "ט"ו אדר ב' תשפ"ד" (a year without its thousands is of
// the current millennium), "ט"ו ניסן ה' תשפ"ה" (the thousands written apart),
// "טו ניסן 5785", "ט"ו אדר שני תשפ"ד", "ט"ו ניסן, תשפ"ה"; or in English letters
// ("5th in Teveth, year 5787", "15 Adar II 5784"). Only a whole date of the
// calendar is read: a day the month lacks in that year, or words left after
// the year, are a fault.
HebrewDateReading ReadHebrewDate(QStringView text);
// The date read, or the zero date.
HebrewDate ParseHebrewDate(QStringView text);
