/*
 * Turns a typed month name into a common-year month number plus which Adar was meant, and later
 * into the month's number in a given year. The text is cut into words, with hyphens counted as
 * spaces; a Hebrew letter in any of them sends them all to the Hebrew reader, otherwise they go to
 * the English one. Both must match every word, so a leftover word gives no month. Reading needs no
 * year; only the final conversion asks whether it is leap.
 */
#include "calendar/HebrewMonthName.h"

#include "calendar/VekLocaleBase.h"
#include "calendar/VisibleText.h"

#include <QList>
#include <QString>

#include <algorithm>

namespace {

using Adar = NamedHebrewMonth::Adar;

constexpr int kAdar = 6;

struct EnglishSpelling {
    const char* name;
    int commonMonth;
    Adar adar;
};

// Every spelling in lower case, with single spaces; the program's own
// ("Teveth", "Shebat", "Iyyar", "Adar A") among them.
constexpr EnglishSpelling kEnglishSpellings[] = {
    {"tishrei", 1, Adar::NotAdar},
    {"tishri", 1, Adar::NotAdar},
    {"heshvan", 2, Adar::NotAdar},
    {"cheshvan", 2, Adar::NotAdar},
    {"marcheshvan", 2, Adar::NotAdar},
    {"marheshvan", 2, Adar::NotAdar},
    {"kislev", 3, Adar::NotAdar},
    {"tevet", 4, Adar::NotAdar},
    {"teveth", 4, Adar::NotAdar},
    {"tebeth", 4, Adar::NotAdar},
    {"shevat", 5, Adar::NotAdar},
    {"shvat", 5, Adar::NotAdar},
    {"shebat", 5, Adar::NotAdar},
    {"adar", kAdar, Adar::Bare},
    {"adar a", kAdar, Adar::First},
    {"adar i", kAdar, Adar::First},
    {"adar 1", kAdar, Adar::First},
    {"adar rishon", kAdar, Adar::First},
    {"adar b", kAdar, Adar::Second},
    {"adar ii", kAdar, Adar::Second},
    {"adar 2", kAdar, Adar::Second},
    {"adar sheni", kAdar, Adar::Second},
    {"nisan", 7, Adar::NotAdar},
    {"nissan", 7, Adar::NotAdar},
    {"iyar", 8, Adar::NotAdar},
    {"iyyar", 8, Adar::NotAdar},
    {"sivan", 9, Adar::NotAdar},
    {"tammuz", 10, Adar::NotAdar},
    {"tamuz", 10, Adar::NotAdar},
    {"av", 11, Adar::NotAdar},
    {"elul", 12, Adar::NotAdar},
};

bool isGeresh(QChar c) { return c == u'\'' || c == QChar(0x05F3); }

// Fuller spellings of the names, as the program's table writes them.
QStringView tableSpelling(QStringView month)
{
    if (month == u"חשוון" || month == u"מרחשון" || month == u"מרחשוון")
        return u"חשון";
    if (month == u"סיוון")
        return u"סיון";
    if (month == u"איר")
        return u"אייר";
    return month;
}

// "א", "א'", "א׳", "ראשון" or "ב", "ב'", "שני" after "אדר".
Adar adarOfWord(QStringView word)
{
    // One closing mark is dropped, so "ב'" reads as "ב"; a mark alone leaves an empty word, which
    // matches nothing.
    if (!word.isEmpty() && isGeresh(word.back()))
        word.chop(1);
    if (word == u"א" || word == u"ראשון")
        return Adar::First;
    if (word == u"ב" || word == u"שני")
        return Adar::Second;
    return Adar::NotAdar;
}

NamedHebrewMonth inHebrewLetters(const QList<QStringView>& words)
{
    // Adar is handled before the table because it may take a second word. Alone it is Bare; with a
    // word that names neither Adar, or with a third word, it is no month.
    if (words.front() == u"אדר") {
        const Adar adar = words.size() == 1 ? Adar::Bare : adarOfWord(words[1]);
        return words.size() <= 2 && adar != Adar::NotAdar ? NamedHebrewMonth {kAdar, adar} : NamedHebrewMonth();
    }
    if (words.size() != 1)
        return {};
    // The common-year table has twelve names, so the index plus one is the common month number.
    const char16_t* const* names = VekHebrewLocale().HebrewMonthNames();
    const QStringView spelled = tableSpelling(words.front());
    for (int i = 0; i < 12; ++i)
        if (spelled == QStringView(names[i]))
            return {i + 1, Adar::NotAdar};
    return {};
}

NamedHebrewMonth inEnglishLetters(const QList<QStringView>& words)
{
    if (words.size() > 2)
        return {};
    // Kept in a local of its own because spelled is only a view into it; the single space matches
    // the two-word entries of the table.
    const QString joined = words.size() == 2 ? words[0].toString() + u' ' + words[1].toString() : QString();
    const QStringView spelled = words.size() == 2 ? QStringView(joined) : words[0];
    for (const EnglishSpelling& s : kEnglishSpellings)
        if (spelled.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return {s.commonMonth, s.adar};
    return {};
}

bool hasHebrewLetter(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x05D0 && c.unicode() <= 0x05EA)
            return true;
    return false;
}

// A plain word, as a date's month mostly is, is read where it stands.
bool isPlainWord(QStringView text)
{
    return !text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.isSpace() || c == u'-' || c.category() == QChar::Other_Format;
    });
}

NamedHebrewMonth readWords(const QList<QStringView>& words)
{
    if (words.isEmpty())
        return {};
    return std::any_of(words.begin(), words.end(), hasHebrewLetter) ? inHebrewLetters(words) : inEnglishLetters(words);
}

} // namespace

NamedHebrewMonth ReadHebrewMonthName(QStringView text)
{
    if (isPlainWord(text))
        return readWords({text});
    // The words handed on are views into this string, so it has to live until readWords returns.
    QString seen = VisibleText(text);
    seen.replace(u'-', u' ');
    return readWords(QStringView(seen).split(u' ', Qt::SkipEmptyParts));
}

int NamedHebrewMonth::monthInYear(bool leapYear) const
{
    // Months before Adar keep their number, and the 0 of no name stays 0 even in a leap year.
    if (!leapYear || commonMonth < kAdar)
        return commonMonth;
    if (commonMonth == kAdar)
        return adar == Adar::First ? 6 : 7;
    // Adar II takes 7 in a leap year, so Nisan goes from 7 to 8 and Elul from 12 to 13.
    return commonMonth + 1;
}
