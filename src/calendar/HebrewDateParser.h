#pragma once

#include "calendar/CalendarDate.h"
#include "calendar/HebrewDateReading.h"

#include <QStringView>

// Reading numbers and dates typed in Hebrew letters, and Hebrew dates typed
// in English.

// "טו" and "ט"ו" are 15; "ה'תשפה" and "התשפ"ה" are 5785; "תשפה" is 785. Only
// letters in the order and form numerals are written in make a number, or in
// the customary order of those that would spell a word avoided ("תשד"מ" for
// 744, "ער"ה" for 275): any other ("תשפהה", "טטו", "יה") is 0, as is a text
// with no letters.
int ParseHebrewNumeral(QStringView text);
// 1-based position of the name in the month table of the language (12 names,
// or 13 in a leap year); 0 when not found.
int HebrewMonthFromName(bool leap, QStringView name, bool english);
// Day, month and year separated by spaces or commas, as people write them:
// "טו אדר ב ה'תשפד", "ט"ו אדר ב' תשפ"ד" (a year without its thousands is of
// the current millennium), "ט"ו ניסן ה' תשפ"ה" (the thousands written apart),
// "ט"ו באב תשד"מ" (5744, its letters in the customary order), "טו ניסן 5785",
// "ט"ו אדר שני תשפ"ד", "ט"ו ניסן, תשפ"ה"; or in English letters ("5th in
// Teveth, year 5787", "15 Adar II 5784"). Only a whole date of the calendar
// is read: a day the month lacks in that year, or words left after the year,
// are a fault. Marks that show nothing, pasted with the text, and a full stop
// closing it or its day are passed over.
HebrewDateReading ReadHebrewDate(QStringView text);
// A year typed alone, read as a date's year is: in digits, or in letters with
// its thousands (joined or apart, "ה' אלפים") or without them, as a year of
// the current millennium ("תשפ"ד" is 5784); 0 for a text that is no whole year
// ("פ"ה", "ה'", "תשפהה").
int ReadHebrewYear(QStringView text);
// A day of the month typed alone, read as a date's day is: in digits or
// letters, a closing geresh passed over ("טו'", "ט"ו", "15"); 0 for none.
int ReadHebrewDayOfMonth(QStringView text);
// The date read, or the zero date.
HebrewDate ParseHebrewDate(QStringView text);
