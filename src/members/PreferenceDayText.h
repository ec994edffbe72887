// What the preferences list shows for a personal date kept without a civil
// date: the weekly reading's name, "every Shabbat Mevarchim", or the Hebrew
// day and month of a date of unknown year.
#pragma once

#include <QString>

// In Hebrew when the UI language code is "he", the day then in Hebrew
// letters; otherwise in English, the day in digits ("15th in Adar B"). The
// readings for the place of readings of the settings. Empty for a month code that names no month.
QString PreferenceDayText(qint64 pref, int hebmonth, int hebday);
