/*
 * Puts Hebrew dates into words: whole, as month and year, as day and month, or as a year with its
 * civil span. The Format functions ask on each call whether the UI language is Hebrew, then build
 * the text from Hebrew numerals or from English ordinals and digits. Every month name passes
 * through one lookup that needs the year, since leap and common years number their months
 * differently. Civil dates and today's date are converted to Hebrew ones first.
 */
#include "calendar/HebrewDateText.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/LocalClock.h"
#include "calendar/VekLocaleBase.h"
#include "core/LanguageDocument.h"

namespace {

QString englishOrdinal(int number) { return VekEnglishLocale().NumberText(number, 0); }

} // namespace

QString HebrewMonthName(int year, int month, bool english)
{
    const VekLocaleBase& locale = VekLocale(english);
    const bool leap = IsHebrewLeapYear(year);
    // A month outside the year's table gives a null text, so the index below stays in range: 13
    // passes in a leap year and is refused in a common one.
    if (month < 1 || month > (leap ? 13 : 12))
        return QString();
    const auto names = leap ? locale.HebrewLeapMonthNames() : locale.HebrewMonthNames();
    return QString::fromUtf16(names[month - 1]);
}

QString HebrewDateText(HebrewDate date)
{
    return HebrewNumeral(date.day) + QStringLiteral("' ") + HebrewMonthName(date.year, date.month, false) + u' '
        + HebrewYearNumeral(date.year);
}

QString EnglishDayInMonth(int day, const QString& monthName)
{
    return QStringLiteral("%1 in %2").arg(englishOrdinal(day), monthName);
}

QString EnglishHebrewDateText(HebrewDate date)
{
    return QStringLiteral("%1, year %2")
        .arg(EnglishDayInMonth(date.day, HebrewMonthName(date.year, date.month, true)))
        .arg(date.year);
}

QString CivilDateHebrewText(CivilDate date) { return HebrewDateText(CivilToHebrew(date)); }

HebrewDate HebrewDateOfLocalDay(const QDate& day)
{
    return CivilToHebrew(CivilDate(day.day(), day.month(), day.year()));
}

HebrewDate GetTodayHebrewDate() { return HebrewDateOfLocalDay(LocalClock::today()); }

bool CalendarTextsInHebrew() { return LanguageDocument::code == QLatin1String("he"); }

QString FormatHebrewDate(HebrewDate date)
{
    if (CalendarTextsInHebrew())
        return HebrewDateText(date);
    return EnglishHebrewDateText(date);
}

QString FormatHebrewMonthYear(HebrewDate date)
{
    if (CalendarTextsInHebrew())
        return HebrewMonthName(date.year, date.month, false) + u' ' + HebrewYearNumeral(date.year);
    return QStringLiteral("%1, year %2").arg(HebrewMonthName(date.year, date.month, true)).arg(date.year);
}

QString FormatHebrewDayMonth(HebrewDate date)
{
    if (CalendarTextsInHebrew())
        return HebrewNumeral(date.day) + QStringLiteral("' ") + HebrewMonthName(date.year, date.month, false);
    return EnglishDayInMonth(date.day, HebrewMonthName(date.year, date.month, true));
}

QString FormatHebrewYearSpan(int hebrewYear)
{
    // The first day and the last day of the last month, 12 or 13, are converted separately because
    // a Hebrew year straddles civil ones: 5785 gives 2024 and 2025.
    const int lastMonth = HebrewMonthsInYear(hebrewYear);
    const CivilDate first = HebrewToCivil(HebrewDate(1, 1, hebrewYear));
    const CivilDate last = HebrewToCivil(HebrewDate(HebrewMonthLength(hebrewYear, lastMonth), lastMonth, hebrewYear));
    const QString year = CalendarTextsInHebrew()
        ? QStringLiteral("\u05E9\u05E0\u05EA ") + HebrewYearNumeral(hebrewYear) // "שנת"
        : QStringLiteral("year %1").arg(hebrewYear);
    return QStringLiteral("%1 (%2-%3)").arg(year).arg(first.year).arg(last.year);
}
