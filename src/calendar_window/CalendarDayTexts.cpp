/*
 * Turns calendar calculations into the lines of the events-and-times pane. The events text
 * converts the civil date to a Hebrew one, derives the year's facts from its length and the
 * weekday of Rosh Hashana, then adds the readings and the day's events. The times text passes the
 * location and settings to the engine and pairs each resulting time with its name. Nothing is kept
 * between calls.
 */
#include "calendar_window/CalendarDayTexts.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/DafYomi.h"
#include "calendar/DayEvents.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/NewMonth.h"
#include "calendar/TimesOfDay.h"
#include "calendar/VekLocaleBase.h"
#include "calendar/VekLocation.h"
#include "calendar/WeeklyReadings.h"
#include "core/LanguageDocument.h"
#include "settings/Velmo2Settings.h"

#include <algorithm>

CalendarTextLanguage CalendarTextLanguage::current()
{
    // The two choices are separate: with a code such as "fr" the sentences are Hebrew and the
    // names in them English.
    return {LanguageDocument::code == QLatin1String("en"), LanguageDocument::code != QLatin1String("he")};
}

namespace {

QString line(bool english, const char16_t* englishFormat, const char16_t* hebrewFormat)
{
    return QStringLiteral("\r\n") + QString::fromUtf16(english ? englishFormat : hebrewFormat);
}

// The letter of the year's kind: deficient, regular or complete.
QChar yearKindLetter(int kind)
{
    static constexpr char16_t letters[] = {u'\u05D7', u'\u05DB', u'\u05E9'}; // ח כ ש
    return QChar(letters[std::clamp(kind, 1, 3) - 1]);
}

} // namespace

QString CalendarEventsText(CivilDate date, int readingPlace, CalendarTextLanguage language)
{
    const bool en = language.englishFormats;
    const bool names = language.englishNames;
    const HebrewDate hebrew = CivilToHebrew(date);
    const int year = hebrew.year;
    const int roshHashana = RoshHashanaWeekday(year);
    const int length = HebrewYearLength(year);
    // The last digit of the length tells the kind in common and leap years alike: 353 or 383 days
    // give 1, 354 or 384 give 2, 355 or 385 give 3.
    const int kind = length % 10 - 2;
    const bool leap = IsHebrewLeapYear(year);
    // The weekday of Pesach, counted from 1 for Sunday. Year 5784 begins on weekday 7, has 383
    // days (kind 1) and is leap: (7 + 1 + 2 - 1) % 7 + 1 = 3, a Tuesday.
    const int pesach = (roshHashana + kind + 2 * leap - 1) % 7 + 1;

    QString text;
    text += line(en, u"Year %1 since the Creation", u"שנת %1 לבריאת העולם").arg(year);
    text += line(en, u"%1 year, and its sign: %2.%3.%4", u"שנה %1 וסימנה: %2.%3.%4")
                .arg(en ? (leap ? QStringLiteral("Leap") : QStringLiteral("Common"))
                        : (leap ? QStringLiteral("מעוברת") : QStringLiteral("פשוטה")),
                    HebrewNumeral(roshHashana), QString(yearKindLetter(kind)), HebrewNumeral(pesach));
    // The days before Rosh Hashana in its week are added so that whole weeks count Saturdays: for
    // 5784, (6 + 383) / 7 = 55.
    text += line(en, u"This year has %1 days and %2 Shabbatot", u"בשנה זו %1 ימים ו - %2 שבתות")
                .arg(length)
                .arg((roshHashana - 1 + length) / 7);
    const VekLocaleBase& locale = VekLocale(names);
    text += QStringLiteral("\r\n") + QString::fromUtf16(locale.ShmitaNotes()[(year - 1) % 7]);
    // One is taken off before dividing so that the last year of a cycle is 19 and not 0. Year 5784
    // is year 5783 % 19 + 1 = 8 of period 5783 / 19 + 1 = 305.
    text += line(en, u"Year %1 in Moon's period %2", u"שנה %1 במחזור לבנה %2")
                .arg((year - 1) % 19 + 1)
                .arg((year - 1) / 19 + 1);
    text += line(en, u"Year %1 in Sun's period %2", u"שנה %1 במחזור חמה %2")
                .arg((year - 1) % 28 + 1)
                .arg((year - 1) / 28 + 1);
    text += QStringLiteral("\r\n") + MoladText(names, hebrew);
    const char16_t* reading = ParashaNameOfCivilDate(date, names, readingPlace);
    // The line stays even when there is no reading, with nothing after the colon.
    text += line(en, u"Parashat HaShavua: %1", u"פרשת השבוע: %1").arg(reading ? QString::fromUtf16(reading) : QString());
    // Before the first cycle of the daf yomi there is no page to name.
    if (const QString daf = DafYomiText(names, date); !daf.isEmpty())
        text += line(en, u"Daf Yomi: %1", u"הדף היומי: %1").arg(daf);
    const QStringList events = GetDayEventTexts(names, readingPlace, date).texts;
    // At most five events are shown, and the first empty one ends the list.
    for (int i = 0; i < events.size() && i < 5 && !events[i].isEmpty(); ++i)
        text += QStringLiteral("\r\n") + events[i];
    if (const QString molad = MevarchimMoladText(names, hebrew); !molad.isEmpty())
        text += (names ? QStringLiteral("\r\nShabbat Mevarchim: ") : QStringLiteral("\r\nשבת מברכים: ")) + molad;
    return text;
}

double CalendarTimeZoneOffset(const VekSettings& settings, const VekLocation& location)
{
    return TimeZoneOffsetSeconds(location.distance, settings.bDaylightSaving != 0, settings.iDaylightSaving);
}

QString CalendarTimesText(
    CivilDate date, const VekSettings& settings, const VekLocation& location, int readingPlace, bool englishNames)
{
    // The height counts only when the settings ask for it; otherwise the calculation is given 0.
    const TimesOfDayList times = ComputeTimesOfDay(date, CalendarTimeZoneOffset(settings, location),
        settings.timesOfDaySettings, location.candle_dif, location.refraction,
        TimesHolidayOfCivilDate(date, readingPlace), location.latitude, location.longitude,
        settings.bCalcHeights ? location.height : 0);
    const char16_t* const* names = VekLocale(englishNames).TimesOfDayNames();
    QString text;
    // Each entry brings the index of its name, so the names do not depend on an entry's position
    // in the result.
    for (const TimeOfDayEntry& entry : times)
        text += QStringLiteral("\r\n%1\t%2").arg(QString::fromUtf16(names[entry.nameIndex]), entry.text);
    return text;
}
