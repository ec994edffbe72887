// A Hebrew date typed in English letters: the form the date fields show in
// English ("5th in Teveth, year 5787") and the ways people write it ("5 Tevet
// 5787", "15 Adar II 5784", "1st of Nissan, 5785").
#pragma once

#include "calendar/CalendarDate.h"

#include <QStringView>

// The zero date when the text cannot be read or its year lies outside the
// calendar.
HebrewDate ParseEnglishHebrewDate(QStringView text);
