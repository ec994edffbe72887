#pragma once

#include <QString>

// A number in Hebrew letters, without gershayim: the thousands followed by an
// apostrophe, 15 and 16 as tet-vav and tet-zayin, a closing tens letter in its
// final form. 5785 is ה'תשפה, 120 is קך, 1020 is א'ך.
// 0 gives an empty text; a number outside 0..110999 gives a null QString.
QString HebrewNumeral(int number);

// The word after the thousands letter of a year of whole thousands.
inline constexpr char16_t kWholeThousandsWord[] = u"\u05D0\u05DC\u05E4\u05D9\u05DD"; // אלפים

// A year as dates write it: HebrewNumeral, except that a year of whole
// thousands is its thousands letter and the word "אלפים" ("ה' אלפים" for
// 5000), as a thousands letter alone ("ה'") is only the start of a year.
QString HebrewYearNumeral(int year);

// A year as a field that is typed into shows it, so that it reads back as
// itself (ReadHebrewYear): HebrewYearNumeral, and a year below 1000 in
// digits, as letters without thousands are read as a year of the current
// millennium.
QString HebrewYearFieldText(int year);
