#include "calendar/HebrewDateParser.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateReading.h"
#include "calendar/EnglishHebrewDateForm.h"
#include "calendar/HebrewMonthName.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/VekLocaleBase.h"
#include "calendar/VisibleText.h"

#include <algorithm>

namespace {

// Values of the letters alef .. tav, final forms included (U+05D0 .. U+05EA).
constexpr int kLetterValues[27] = {
    1,
    2,
    3,
    4,
    5,
    6,
    7,
    8,
    9,
    10,
    20,
    20,
    30,
    40,
    40,
    50,
    50,
    60,
    70,
    80,
    80,
    90,
    90,
    100,
    200,
    300,
    400,
};

constexpr char16_t kAlef = 0x05D0;
constexpr char16_t kLetterTet = 0x05D8;
constexpr char16_t kLetterTav = 0x05EA;
constexpr char16_t kGeresh = 0x05F3;
constexpr char16_t kGershayim = 0x05F4;

bool isThousandsSign(QChar c) { return c == u'\'' || c == kGeresh; }

bool isGershayim(QChar c) { return c == u'"' || c == kGershayim; }

bool isHebrewLetter(QChar c) { return c.unicode() >= kAlef && c.unicode() <= kLetterTav; }

// 0 for any other character.
int valueOfLetter(QChar c) { return isHebrewLetter(c) ? kLetterValues[c.unicode() - kAlef] : 0; }

// Kaf, mem, nun, pe and tsadi end a word in their final forms, one code
// point before the plain ones.
bool isFinalForm(QChar c)
{
    return c.unicode() == 0x05DA || c.unicode() == 0x05DD || c.unicode() == 0x05DF || c.unicode() == 0x05E3
        || c.unicode() == 0x05E5;
}

QChar plainForm(QChar c) { return isFinalForm(c) ? QChar(c.unicode() + 1) : c; }

QString plainForms(QStringView letters)
{
    QString plain;
    for (QChar c : letters)
        plain += plainForm(c);
    return plain;
}

// Numerals whose letters would spell a word of ill omen are written with
// those letters reordered: 270-279 as ער (not רע: "evil"), 298 as רחצ (not
// רצח: "murder"), 344 as שדמ (not שמד: "destruction"), and so with the
// hundreds before them (תער"ב, תרח"צ, תשד"מ for 5744).
struct CustomaryOrder {
    const char16_t* written;
    const char16_t* customary;
};
constexpr CustomaryOrder kCustomaryOrders[] = {
    {u"\u05E8\u05E2", u"\u05E2\u05E8"}, // רע, ער
    {u"\u05E8\u05E6\u05D7", u"\u05E8\u05D7\u05E6"}, // רצח, רחצ
    {u"\u05E9\u05DE\u05D3", u"\u05E9\u05D3\u05DE"}, // שמד, שדמ
};

// The letters of a numeral below a thousand in the customary order, or the
// numeral itself when nothing in it is avoided.
QString customaryForm(const QString& plainWritten)
{
    QString customary = plainWritten;
    for (const CustomaryOrder& order : kCustomaryOrders)
        customary.replace(QString::fromUtf16(order.written), QString::fromUtf16(order.customary));
    return customary;
}

// A number below a thousand written as numerals are written, as
// HebrewNumeral writes it or in the customary order of a numeral that would
// spell a word avoided: the hundreds (tav first), one tens letter, one units
// letter, 15 and 16 as tet-vav and tet-zayin; a gershayim only before the
// last letter. Letters in any other order or form are no number ("תשפהה",
// "טטו", "יה"), never added up into one: 0. A final form is its letter
// wherever it stands: a field that shows "ה'תשף" and is typed on reads
// "ה'תשףה" as the year it says.
int valueOfNumeral(QStringView part)
{
    int value = 0;
    qsizetype letters = 0;
    for (qsizetype i = 0; i < part.size(); ++i) {
        const QChar c = part[i];
        if (isGershayim(c) && i > 0 && i == part.size() - 2)
            continue;
        if (!isHebrewLetter(c))
            return 0;
        value += valueOfLetter(c);
        ++letters;
    }
    if (value < 1 || value > 999)
        return 0;
    const QString written = plainForms(HebrewNumeral(value));
    if (written.size() != letters)
        return 0;
    QString typed = plainForms(part);
    typed.remove(u'"').remove(kGershayim);
    return typed == written || typed == customaryForm(written) ? value : 0;
}

bool isDigits(QStringView word)
{
    return !word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
}

bool containsHebrewLetter(QStringView text) { return std::any_of(text.begin(), text.end(), isHebrewLetter); }

// A day or a year written in digits or in letters; a closing geresh after a
// day ("טו'") is no thousands sign.
int numberOfWord(QStringView word)
{
    if (isDigits(word))
        return word.toInt();
    if (!word.isEmpty() && isThousandsSign(word.back()))
        word.chop(1);
    return ParseHebrewNumeral(word);
}

// Offices, newspapers and calendars leave out the thousands ("תשפ"ה"): in a
// typed date that is the year of the current millennium, never the year 785.
int yearOfWord(QStringView word)
{
    if (isDigits(word))
        return word.toInt();
    const int value = ParseHebrewNumeral(word);
    const bool thousandsWritten = std::any_of(word.begin(), word.end(), isThousandsSign);
    return value > 0 && value < 1000 && !thousandsWritten ? value + 5000 : value;
}

// "ה'", "ה׳" or "ה" written apart before the rest of the year: alef to tet,
// with or without its geresh.
bool isThousandsWord(QStringView word)
{
    if (word.size() == 2 && isThousandsSign(word.back()))
        word.chop(1);
    return word.size() == 1 && word.front().unicode() >= kAlef && word.front().unicode() <= kLetterTet;
}

// A year in letters without its thousands ("תשפ"ה") names its hundreds:
// without them ("פ"ה") it is a year cut short. With its thousands written it
// is whole as soon as anything follows them ("ה'פ"ה", as the fields show the
// year 5085); a thousands letter alone ("ה'") is only the year's start.
bool lettersYearIsWhole(int written) { return written < 1000 ? written >= 100 : written % 1000 != 0; }

struct YearRead {
    int value = 0; // 0 for words that are no year
    qsizetype words = 0; // how many of the words it takes
    bool inDigits = false;
    bool whole = true;
};

// Letters where a number stands that make none; the word of whole thousands
// alone ("אלפים") is a year's thousands left out, not a misspelt numeral.
bool lettersOfNoNumeral(QStringView word)
{
    return containsHebrewLetter(word) && word != QStringView(kWholeThousandsWord);
}

// The year at the start of the words: one word ("ה'תשפ"ה", "תשפ"ה", "5785"),
// or two with its thousands written apart ("ה' תשפ"ה") or whole ("ה' אלפים").
YearRead yearAtStart(const QList<QStringView>& words)
{
    if (words.size() > 1 && words[1] == QStringView(kWholeThousandsWord) && !isDigits(words[0])) {
        const int thousands = numberOfWord(words[0]);
        return {thousands > 0 ? thousands * 1000 : 0, 2};
    }
    const bool thousandsApart = words.size() > 1 && isThousandsWord(words[0]) && !isDigits(words[1])
        && std::none_of(words[1].begin(), words[1].end(), isThousandsSign);
    if (thousandsApart) {
        const int rest = ParseHebrewNumeral(words[1]);
        return {rest > 0 && rest < 1000 ? ParseHebrewNumeral(words[0].left(1)) * 1000 + rest : 0, 2};
    }
    if (isDigits(words[0]))
        return {words[0].toInt(), 1, true};
    return {yearOfWord(words[0]), 1, false, lettersYearIsWhole(ParseHebrewNumeral(words[0]))};
}

// What keeps the year words from being a whole year, after which nothing
// may follow.
HebrewDateFault faultOfYear(const YearRead& year, const QList<QStringView>& yearWords)
{
    if (year.value < 1 && year.words < yearWords.size())
        return HebrewDateFault::NotADate;
    if (year.value < 1 && year.inDigits) // the year 0
        return HebrewDateFault::YearNotWhole;
    if (year.value < 1)
        return std::any_of(yearWords.begin(), yearWords.end(), lettersOfNoNumeral) ? HebrewDateFault::YearNotNumeral
                                                                                   : HebrewDateFault::NoYear;
    if (year.value > kLastHebrewYear)
        return HebrewDateFault::NotADate;
    if (!year.whole)
        return HebrewDateFault::YearNotWhole;
    if (year.words < yearWords.size())
        return HebrewDateFault::WordsAfterYear;
    return HebrewDateFault::None;
}

bool isMonthName(QStringView name) { return !name.contains(u'-') && ReadHebrewMonthName(name).ok(); }

// "כ"ג בתשרי" as people write it: no month's name starts with Bet, so a
// leading one before a name is the preposition.
QStringView withoutPreposition(QStringView word)
{
    return word.size() > 2 && word.front() == u'ב' && isMonthName(word.mid(1)) ? word.mid(1) : word;
}

// A text without the month where people write it (second): which part it
// lacks, when one can tell.
HebrewDateFault faultWithoutMonth(const QList<QStringView>& words)
{
    // A month further on has words before its day ("יום ט"ו ניסן"): which
    // part they lack cannot be told.
    if (words.size() < 2 || std::any_of(words.begin() + 2, words.end(), isMonthName))
        return HebrewDateFault::NotADate;
    return isMonthName(words[0]) ? HebrewDateFault::NoDay : HebrewDateFault::NoMonth;
}

// A civil date in any order of the fields ("15/04/2025", "15.4.2025").
bool readsAsCivilDate(QStringView text)
{
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }))
        return false;
    return std::any_of(std::begin(kCivilDateOrders), std::end(kCivilDateOrders),
        [text](CivilDateOrder order) { return ReadCivilDate(text, order).ok(); });
}

// A full stop closing the date ("... תשפ"ה.") or its day ("15. Nisan") ends a
// sentence or an ordinal, and says nothing of the date.
QString withoutClosingFullStops(QString text)
{
    if (text.endsWith(u'.'))
        text = text.chopped(1).trimmed();
    const qsizetype firstSpace = text.indexOf(u' ');
    if (firstSpace > 0 && text[firstSpace - 1] == u'.')
        text.remove(firstSpace - 1, 1);
    return text;
}

// Day, month and year as words; "אדר-ב" and "אדר ב'" are one month.
HebrewDateReading readHebrewWords(QList<QStringView> words)
{
    for (qsizetype i = 0; i < words.size(); ++i) {
        words[i] = withoutPreposition(words[i]);
        if (words[i].startsWith(u"אדר-")) {
            words.insert(i + 1, words[i].mid(4));
            words[i] = words[i].left(3);
        }
    }
    if (words.size() < 2 || !isMonthName(words[1]))
        return RefusedHebrewDate(faultWithoutMonth(words));
    const int day = numberOfWord(words[0]);
    if (day < 1)
        return RefusedHebrewDate(
            lettersOfNoNumeral(words[0]) ? HebrewDateFault::DayNotNumeral : HebrewDateFault::NoDay);
    // "אדר ב'" is one month of two words.
    const NamedHebrewMonth adarWithPart
        = words.size() > 2 ? ReadHebrewMonthName(words[1].toString() + u' ' + words[2].toString()) : NamedHebrewMonth();
    const NamedHebrewMonth month = adarWithPart.ok() ? adarWithPart : ReadHebrewMonthName(words[1]);
    const QList<QStringView> yearWords = words.mid(adarWithPart.ok() ? 3 : 2);
    if (yearWords.isEmpty())
        return RefusedHebrewDate(HebrewDateFault::NoYear);
    const YearRead year = yearAtStart(yearWords);
    if (const HebrewDateFault fault = faultOfYear(year, yearWords); fault != HebrewDateFault::None) {
        HebrewDateReading refused = RefusedHebrewDate(fault);
        refused.yearInDigits = year.inDigits;
        return refused;
    }
    const int monthOfYear = month.monthInYear(IsHebrewLeapYear(year.value));
    if (day > HebrewMonthLength(year.value, monthOfYear))
        return RefusedHebrewDate(HebrewDateFault::NoSuchDay);
    return {HebrewDate(day, monthOfYear, year.value), HebrewDateFault::None, year.inDigits};
}

} // namespace

int ParseHebrewNumeral(QStringView text)
{
    const qsizetype sign = std::find_if(text.begin(), text.end(), isThousandsSign) - text.begin();
    if (sign < text.size()) {
        const int thousands = valueOfNumeral(text.left(sign));
        const QStringView rest = text.mid(sign + 1);
        const int below = rest.isEmpty() ? 0 : valueOfNumeral(rest);
        return thousands && (below || rest.isEmpty()) ? thousands * 1000 + below : 0;
    }
    // Without the sign the thousands are a letter before a greater one
    // ("התשפה"): no numeral below a thousand rises.
    const int first = text.isEmpty() ? 0 : valueOfLetter(text[0]);
    if (text.size() >= 2 && first >= 1 && first < 10 && first < valueOfLetter(text[1])) {
        const int below = valueOfNumeral(text.mid(1));
        return below ? first * 1000 + below : 0;
    }
    return valueOfNumeral(text);
}

int HebrewMonthFromName(bool leap, QStringView name, bool english)
{
    const VekLocaleBase& locale = VekLocale(english);
    const char16_t* const* names = leap ? locale.HebrewLeapMonthNames() : locale.HebrewMonthNames();
    const int count = leap ? 13 : 12;
    for (int i = 0; i < count; ++i) {
        if (name == QStringView(names[i]))
            return i + 1;
    }
    return 0;
}

HebrewDateReading ReadHebrewDate(QStringView input)
{
    const QString seen = VisibleText(input);
    if (readsAsCivilDate(seen))
        return RefusedHebrewDate(HebrewDateFault::WholeCivilDate);
    QString spaced = withoutClosingFullStops(seen);
    spaced.replace(u',', u' ');
    if (!containsHebrewLetter(spaced))
        return ReadEnglishHebrewDate(spaced);
    return readHebrewWords(QStringView(spaced).split(u' ', Qt::SkipEmptyParts));
}

int ReadHebrewDayOfMonth(QStringView text)
{
    const QString seen = withoutClosingFullStops(VisibleText(text));
    return seen.contains(u' ') ? 0 : numberOfWord(seen);
}

int ReadHebrewYear(QStringView text)
{
    const QString spaced = withoutClosingFullStops(VisibleText(text));
    const QList<QStringView> words = QStringView(spaced).split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return 0;
    const YearRead year = yearAtStart(words);
    return year.words == words.size() && year.whole && year.value > 0 ? year.value : 0;
}

HebrewDate ParseHebrewDate(QStringView input) { return ReadHebrewDate(input).date; }
