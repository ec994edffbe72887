#pragma once

#include "calendar/CalendarDate.h"

#include <QDate>
#include <QString>

// Hebrew dates in words. HebrewDateText is always in Hebrew letters; the
// Format* texts follow the UI language (Hebrew when the loaded language file's
// code is "he", English otherwise).

// "טו' אדר ה'תשפה": day numeral, apostrophe, month name, year numeral
// (HebrewYearNumeral: "ה' אלפים" for 5000).
QString HebrewDateText(HebrewDate date);
// "15th in Adar B, year 5784".
QString EnglishHebrewDateText(HebrewDate date);
QString CivilDateHebrewText(CivilDate date);

// The Hebrew date of a local calendar day; today's comes from the local clock.
HebrewDate HebrewDateOfLocalDay(const QDate& day);
HebrewDate GetTodayHebrewDate();

// True when the calendar's date texts are Hebrew (the UI language code is "he").
bool CalendarTextsInHebrew();

// "15th in Adar, year 5785" or HebrewDateText.
QString FormatHebrewDate(HebrewDate date);
// "Adar, year 5785" or "אדר ה'תשפה".
QString FormatHebrewMonthYear(HebrewDate date);
// "15th in Adar" or "טו' אדר".
QString FormatHebrewDayMonth(HebrewDate date);
// "15th in Adar B": a day of a month named apart from its year.
QString EnglishDayInMonth(int day, const QString& monthName);
// "year 5785 (2024-2025)" or "שנת ה'תשפה (2024-2025)": the civil years of the
// year's first and last day.
QString FormatHebrewYearSpan(int hebrewYear);

// The month's name in the table of its year (the leap-year names in a leap year).
QString HebrewMonthName(int year, int month, bool english);
