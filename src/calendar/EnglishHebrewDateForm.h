// A Hebrew date typed in English letters: the form the date fields show in
// English ("5th in Teveth, year 5787") and the ways people write it ("5 Tevet
// 5787", "15 Adar II 5784", "1st of Nissan, 5785").
#pragma once

#include "calendar/HebrewDateReading.h"

#include <QStringView>

// A fault when the text cannot be read, its year lies outside the calendar
// or its month lacks the day in that year.
HebrewDateReading ReadEnglishHebrewDate(QStringView text);
