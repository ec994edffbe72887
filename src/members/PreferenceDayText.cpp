/*
 * Puts a row's pref, Hebrew month and day into words, trying a reading first, then every Shabbat
 * Mevarchim, then a day in a month. The reading must come first, because such a row carries month
 * 0, which monthName answers with an empty text.
 */
#include "members/PreferenceDayText.h"

#include "app/ProductTitle.h"
#include "calendar/HebrewDateText.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/VekLocaleBase.h"
#include "calendar/WeeklyReadings.h"
#include "core/LanguageDocument.h"
#include "members/PersonalDates.h"

namespace {

QString monthName(int code, bool english)
{
    const VekLocaleBase& names = VekLocale(english);
    // Codes count from 1 and the names from 0, so 7 (Nisan) reads entry 6.
    if (code >= 1 && code <= 12)
        return QString::fromUtf16(names.HebrewMonthNames()[code - 1]);
    if (code == PersonalDates::AdarI)
        return QString::fromUtf16(names.HebrewLeapMonthNames()[5]);
    if (code == PersonalDates::AdarII)
        return QString::fromUtf16(names.HebrewLeapMonthNames()[6]);
    return QString();
}

} // namespace

QString PreferenceDayText(qint64 pref, int hebmonth, int hebday)
{
    const bool english = !CalendarTextsInHebrew();
    if (pref <= PersonalDates::ReadingPreference(0)) {
        // The code is the distance below -100: a pref of -103 gives 3. One past the last reading
        // gives an empty text.
        const qint64 code = PersonalDates::ReadingPreference(0) - pref;
        if (code >= kParashaCount)
            return QString();
        return QString::fromUtf16(ParashaName(int(code), english, GetParashaMode()));
    }
    if (hebmonth == PersonalDates::MevarchimMonth)
        return Translate(QStringLiteral("Queues"), QStringLiteral("MEVARCHIM"));
    const QString month = monthName(hebmonth, english);
    if (month.isEmpty())
        return QString();
    return english ? EnglishDayInMonth(hebday, month) : QStringLiteral("%1 %2").arg(HebrewNumeral(hebday), month);
}
