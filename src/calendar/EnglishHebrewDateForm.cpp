#include "calendar/EnglishHebrewDateForm.h"

#include "calendar/CalendarArithmetic.h"

#include <algorithm>

namespace {

// Months by their place in a common year; Adar is told apart below.
enum class AdarPart { None, Plain, First, Second };

struct MonthSpelling {
    const char* name;
    int commonMonth;
    AdarPart adar;
};

// Every spelling in lower case, with single spaces.
constexpr MonthSpelling kSpellings[] = {
    {"tishrei", 1, AdarPart::None},
    {"tishri", 1, AdarPart::None},
    {"heshvan", 2, AdarPart::None},
    {"cheshvan", 2, AdarPart::None},
    {"marcheshvan", 2, AdarPart::None},
    {"marheshvan", 2, AdarPart::None},
    {"kislev", 3, AdarPart::None},
    {"tevet", 4, AdarPart::None},
    {"teveth", 4, AdarPart::None},
    {"tebeth", 4, AdarPart::None},
    {"shevat", 5, AdarPart::None},
    {"shvat", 5, AdarPart::None},
    {"shebat", 5, AdarPart::None},
    {"adar", 6, AdarPart::Plain},
    {"adar a", 6, AdarPart::First},
    {"adar i", 6, AdarPart::First},
    {"adar 1", 6, AdarPart::First},
    {"adar rishon", 6, AdarPart::First},
    {"adar b", 6, AdarPart::Second},
    {"adar ii", 6, AdarPart::Second},
    {"adar 2", 6, AdarPart::Second},
    {"adar sheni", 6, AdarPart::Second},
    {"nisan", 7, AdarPart::None},
    {"nissan", 7, AdarPart::None},
    {"iyar", 8, AdarPart::None},
    {"iyyar", 8, AdarPart::None},
    {"sivan", 9, AdarPart::None},
    {"tammuz", 10, AdarPart::None},
    {"tamuz", 10, AdarPart::None},
    {"av", 11, AdarPart::None},
    {"elul", 12, AdarPart::None},
};

// The month's number in the year, 0 for no month. In a leap year a bare Adar
// is Adar II, as the Hebrew reading takes it; in a common year either Adar is
// the one Adar.
int monthOfSpelling(const QString& spelled, int year)
{
    const bool leap = IsHebrewLeapYear(year);
    for (const MonthSpelling& s : kSpellings) {
        if (spelled != QLatin1String(s.name))
            continue;
        if (!leap || s.commonMonth < 6)
            return s.commonMonth;
        if (s.adar == AdarPart::First)
            return 6;
        return s.commonMonth + 1;
    }
    return 0;
}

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
    QList<QStringView> words = QStringView(spaced).split(u' ', Qt::SkipEmptyParts);
    const bool yearTyped = words.size() > 1 && isNumber(words.back(), 6);
    const int year = yearTyped ? words.takeLast().toInt() : 0;
    if (!words.isEmpty() && isWord(words.back(), u"year"))
        words.removeLast();
    const int day = words.isEmpty() ? 0 : dayOfWord(words.front());
    if (day > 0)
        words.removeFirst();
    if (!words.isEmpty() && (isWord(words.front(), u"in") || isWord(words.front(), u"of")))
        words.removeFirst();
    const QString spelled
        = words.size() == 2 ? words[0].toString() + u' ' + words[1].toString() : words.value(0).toString();
    // Which month the name is does not depend on the year, only its number.
    const bool monthNamed = words.size() <= 2 && monthOfSpelling(spelled, 1) != 0;
    if (day == 0 || !monthNamed || !yearTyped)
        return RefusedHebrewDate(FaultOfMissingPart(day > 0, monthNamed, yearTyped));
    if (year < 1 || year > kLastHebrewYear)
        return RefusedHebrewDate(year < 1 ? HebrewDateFault::YearNotWhole : HebrewDateFault::NotADate);
    const int month = monthOfSpelling(spelled, year);
    if (day > HebrewMonthLength(year, month))
        return RefusedHebrewDate(HebrewDateFault::NoSuchDay);
    return {HebrewDate(day, month, year), HebrewDateFault::None, true};
}
