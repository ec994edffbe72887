/*
 * Reads a Hebrew date in Latin letters by taking words off both ends: the year from the back, the
 * day from the front, and the one or two words left must name the month. The range of the year,
 * the month's number and its length are checked only after all three parts are found, because the
 * last two depend on the year.
 */
#include "calendar/EnglishHebrewDateForm.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewMonthName.h"

#include <algorithm>

namespace {

// The limit on digits keeps a later toInt() from overflowing.
bool isNumber(QStringView word, int maxDigits)
{
    return !word.isEmpty() && word.size() <= maxDigits
        && std::all_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
}

// "5", "5th", "21st": the number, 0 for another word.
int dayOfWord(QStringView word)
{
    const qsizetype digits
        = std::find_if(word.begin(), word.end(), [](QChar c) { return !c.isDigit(); }) - word.begin();
    const QStringView suffix = word.mid(digits);
    const bool ordinal = suffix.isEmpty() || suffix.compare(u"st", Qt::CaseInsensitive) == 0
        || suffix.compare(u"nd", Qt::CaseInsensitive) == 0 || suffix.compare(u"rd", Qt::CaseInsensitive) == 0
        || suffix.compare(u"th", Qt::CaseInsensitive) == 0;
    // Any of the endings goes with any number; "0" and numbers of three digits give 0.
    return ordinal && isNumber(word.left(digits), 2) ? word.left(digits).toInt() : 0;
}

bool isWord(QStringView word, QStringView expected) { return word.compare(expected, Qt::CaseInsensitive) == 0; }

} // namespace

// Day, an optional "in" or "of", the month in one or two words, an optional
// comma and "year", and the year in digits.
HebrewDateReading ReadEnglishHebrewDate(QStringView text)
{
    QString spaced = text.toString().toLower();
    spaced.replace(u',', u' ');
    spaced.replace(u'-', u' ');
    // The views point into spaced, which must not change from here on.
    QList<QStringView> words = QStringView(spaced).split(u' ', Qt::SkipEmptyParts);
    // A lone number is left to be the day, so "5" lacks its month and year.
    const bool yearTyped = words.size() > 1 && isNumber(words.back(), 6);
    const int year = yearTyped ? words.takeLast().toInt() : 0;
    if (!words.isEmpty() && isWord(words.back(), u"year"))
        words.removeLast();
    const int day = words.isEmpty() ? 0 : dayOfWord(words.front());
    if (day > 0)
        words.removeFirst();
    if (!words.isEmpty() && (isWord(words.front(), u"in") || isWord(words.front(), u"of")))
        words.removeFirst();
    // Two words serve names such as "adar ii"; three or more are no month.
    const QString spelled
        = words.size() == 2 ? words[0].toString() + u' ' + words[1].toString() : words.value(0).toString();
    // Which month the name is does not depend on the year, only its number.
    const NamedHebrewMonth named = words.size() <= 2 ? ReadHebrewMonthName(spelled) : NamedHebrewMonth();
    const bool monthNamed = named.ok();
    if (day == 0 || !monthNamed || !yearTyped)
        return RefusedHebrewDate(FaultOfMissingPart(day > 0, monthNamed, yearTyped));
    if (year < 1 || year > kLastHebrewYear)
        return RefusedHebrewDate(year < 1 ? HebrewDateFault::YearNotWhole : HebrewDateFault::NotADate);
    // Nisan, for example, is month 7 of a common year and 8 of a leap year.
    const int month = named.monthInYear(IsHebrewLeapYear(year));
    if (day > HebrewMonthLength(year, month))
        return RefusedHebrewDate(HebrewDateFault::NoSuchDay);
    // The closing true records that the year was typed in digits, the only form accepted here.
    return {HebrewDate(day, month, year), HebrewDateFault::None, true};
}
