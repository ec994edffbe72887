#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateReading.h"
#include "calendar/HebrewDateParser.h"
#include "calendar/HebrewDateText.h"
#include "calendar/HebrewMonthName.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/VekLocaleBase.h"

#include "CalendarTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(HebrewDateParser, ReadsNumerals)
{
    const struct {
        const char16_t* text;
        int value;
    } cases[] = {
        {u"טו", 15},
        {u"טז", 16},
        {u"ה'תשפה", 5785},
        {u"התשפה", 5785},
        {u"ה׳תשפה", 5785},
        {u"תשפה", 785},
        {u"ך", 20},
        {u"כ", 20},
        {u"ל", 30},
        {u"א", 1},
        {u"ת", 400},
        {u"תתק", 900},
        {u"abc", 0},
        {u"", 0},
        {u"י\"ח", 18},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHebrewNumeral(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
}

// A numeral is read only in the order and form numerals are written, with or
// without geresh, gershayim and the thousands: letters in any other order or
// form are no number, never added up into another one.
TEST(HebrewDateParser, ReadsANumeralOnlyAsNumeralsAreWritten)
{
    const struct {
        const char16_t* text;
        int value; // 0: no numeral
    } cases[] = {
        {u"ט\"ו", 15},
        {u"ט״ז", 16},
        {u"תש\"ף", 780},
        {u"תשף", 780},
        {u"תשפ", 780}, // the closing letter in its plain form
        {u"ק\"ך", 120},
        {u"תתק\"צ", 990},
        {u"ה'תשפ\"ה", 5785},
        {u"התשפ\"ה", 5785},
        {u"ה׳תשפ״ה", 5785},
        {u"ה'", 5000},
        {u"קי'תתקצט", 110999},
        // doubled, out of order, or a name written as a number
        {u"תשפ\"הה", 0},
        {u"תשפהה", 0},
        {u"התשפהה", 0},
        {u"ה'תשפהה", 0},
        {u"טטו", 0},
        {u"טט", 0},
        {u"הה", 0},
        {u"אאא", 0},
        {u"שת", 0},
        {u"תתת", 0},
        {u"פשת", 0},
        {u"יה", 0}, // 15 is tet-vav
        {u"י\"ו", 0}, // 16 is tet-zayin
        {u"כי", 0},
        // a final form is its letter; a gershayim stands only before the last
        {u"ה'תשףה", 5785}, // typed on after a field that showed ה'תשף
        {u"ךק", 0},
        {u"תשפ\"ה\"", 0},
        {u"\"תשפה", 0},
        {u"ת\"שפה", 0},
        {u"ה'ה'", 0},
        // the customary order of numerals that would spell a word avoided,
        // and the order numerals are written in, both read
        {u"תשד\"מ", 744},
        {u"תשדמ", 744},
        {u"תשד\"ם", 744},
        {u"תשמ\"ד", 744},
        {u"ה'תשד\"מ", 5744},
        {u"התשד\"מ", 5744},
        {u"התשדמ", 5744},
        {u"שד\"מ", 344},
        {u"ער\"ה", 275},
        {u"רע\"ה", 275},
        {u"ער", 270},
        {u"תער\"ב", 672},
        {u"תרע\"ב", 672},
        {u"ה'תרח\"צ", 5698},
        {u"רח\"צ", 298},
        // no other reordering
        {u"תדש\"מ", 0},
        {u"תשמד\"ם", 0},
        {u"מדש", 0},
        {u"עדר", 0},
        {u"תפש\"ה", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHebrewNumeral(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
}

// Every number the program writes in letters reads back as itself.
TEST(HebrewDateParser, EveryNumeralWrittenReadsBack)
{
    QStringList wrong;
    for (int number = 1; number <= 110999 && wrong.size() < 10; ++number)
        if (ParseHebrewNumeral(HebrewNumeral(number)) != number)
            wrong << HebrewNumeral(number);
    EXPECT_EQ(wrong, QStringList());
}

TEST(HebrewDateParser, FindsMonthNames)
{
    EXPECT_EQ(HebrewMonthFromName(false, u"תשרי", false), 1);
    EXPECT_EQ(HebrewMonthFromName(false, u"ניסן", false), 7);
    EXPECT_EQ(HebrewMonthFromName(true, u"ניסן", false), 8);
    EXPECT_EQ(HebrewMonthFromName(true, u"אדר א", false), 6);
    EXPECT_EQ(HebrewMonthFromName(false, u"אדר א", false), 0);
    EXPECT_EQ(HebrewMonthFromName(false, u"Shebat", true), 5);
    EXPECT_EQ(HebrewMonthFromName(true, u"Shebat", true), 5);
    EXPECT_EQ(HebrewMonthFromName(false, u"shebat", true), 0);
    EXPECT_EQ(HebrewMonthFromName(false, u"", false), 0); // the empty 13th entry is not a month
}

using Adar = NamedHebrewMonth::Adar;

struct Spelling {
    const char16_t* typed;
    int commonMonth; // 0: no month
    Adar adar;
};

constexpr Spelling kMonthSpellings[] = {
    // Hebrew letters: the list's spelling and the fuller ones people write.
    {u"תשרי", 1, Adar::NotAdar},
    {u"חשון", 2, Adar::NotAdar},
    {u"חשוון", 2, Adar::NotAdar},
    {u"מרחשון", 2, Adar::NotAdar},
    {u"מרחשוון", 2, Adar::NotAdar},
    {u"כסלו", 3, Adar::NotAdar},
    {u"טבת", 4, Adar::NotAdar},
    {u"שבט", 5, Adar::NotAdar},
    {u"אדר", 6, Adar::Bare},
    {u"אדר א", 6, Adar::First},
    {u"אדר א'", 6, Adar::First},
    {u"אדר א׳", 6, Adar::First},
    {u"אדר-א", 6, Adar::First},
    {u"אדר ראשון", 6, Adar::First},
    {u"אדר ב", 6, Adar::Second},
    {u"אדר ב'", 6, Adar::Second},
    {u"  אדר   שני ", 6, Adar::Second},
    {u"ניסן", 7, Adar::NotAdar},
    {u"\u200Fניסן", 7, Adar::NotAdar}, // pasted with a direction mark
    {u"אייר", 8, Adar::NotAdar},
    {u"איר", 8, Adar::NotAdar},
    {u"סיון", 9, Adar::NotAdar},
    {u"סיוון", 9, Adar::NotAdar},
    {u"תמוז", 10, Adar::NotAdar},
    {u"אב", 11, Adar::NotAdar},
    {u"אלול", 12, Adar::NotAdar},
    // English letters, in any case.
    {u"Tishrei", 1, Adar::NotAdar},
    {u"Tishri", 1, Adar::NotAdar},
    {u"Heshvan", 2, Adar::NotAdar},
    {u"Cheshvan", 2, Adar::NotAdar},
    {u"Marcheshvan", 2, Adar::NotAdar},
    {u"Kislev", 3, Adar::NotAdar},
    {u"Tevet", 4, Adar::NotAdar},
    {u"Teveth", 4, Adar::NotAdar},
    {u"Shevat", 5, Adar::NotAdar},
    {u"Shvat", 5, Adar::NotAdar},
    {u"SHEBAT", 5, Adar::NotAdar},
    {u"Adar", 6, Adar::Bare},
    {u"Adar A", 6, Adar::First},
    {u"Adar I", 6, Adar::First},
    {u"adar 1", 6, Adar::First},
    {u"Adar Rishon", 6, Adar::First},
    {u"Adar B", 6, Adar::Second},
    {u"Adar II", 6, Adar::Second},
    {u"Adar-II", 6, Adar::Second},
    {u"Adar Sheni", 6, Adar::Second},
    {u"Nissan", 7, Adar::NotAdar},
    {u"Iyar", 8, Adar::NotAdar},
    {u"Iyyar", 8, Adar::NotAdar},
    {u"Sivan", 9, Adar::NotAdar},
    {u"Tamuz", 10, Adar::NotAdar},
    {u"Av", 11, Adar::NotAdar},
    {u"Elul", 12, Adar::NotAdar},
    // No month: a name cut short, another calendar's month, an Adar of no
    // part, words after a month, a number.
    {u"חשוו", 0, Adar::NotAdar},
    {u"Shev", 0, Adar::NotAdar},
    {u"August", 0, Adar::NotAdar},
    {u"אדר ג", 0, Adar::NotAdar},
    {u"Adar III", 0, Adar::NotAdar},
    {u"ניסן ב", 0, Adar::NotAdar},
    {u"פלוני", 0, Adar::NotAdar},
    {u"7", 0, Adar::NotAdar},
    {u"", 0, Adar::NotAdar},
};

// A month's name typed alone, as every month field reads it: the names the
// program writes in both languages, the customary spellings beside them,
// and texts that name no month.
TEST(HebrewDateParser, ReadsMonthNamesInTheirCustomarySpellings)
{
    for (const Spelling& s : kMonthSpellings) {
        const QString typed = QString::fromUtf16(s.typed);
        const NamedHebrewMonth read = ReadHebrewMonthName(typed);
        EXPECT_EQ(read.commonMonth, s.commonMonth) << typed.toStdString();
        EXPECT_EQ(read.adar, s.adar) << typed.toStdString();
    }
}

// What the month lists show, in either language and either kind of year,
// reads back as the month it names.
TEST(HebrewDateParser, EveryMonthNameTheProgramWritesReadsBack)
{
    for (bool english : {false, true}) {
        const VekLocaleBase& locale = VekLocale(english);
        for (int month = 1; month <= 12; ++month) {
            const QString name = QString::fromUtf16(locale.HebrewMonthNames()[month - 1]);
            EXPECT_EQ(ReadHebrewMonthName(name).monthInYear(false), month) << name.toStdString();
        }
        for (int month = 1; month <= 13; ++month) {
            const QString name = QString::fromUtf16(locale.HebrewLeapMonthNames()[month - 1]);
            EXPECT_EQ(ReadHebrewMonthName(name).monthInYear(true), month) << name.toStdString();
        }
    }
}

// A bare Adar of a leap year is Adar II; a common year's Adar is any Adar.
TEST(HebrewDateParser, AMonthNamedFallsInTheMonthOfTheYear)
{
    const struct {
        const char16_t* typed;
        int inCommonYear;
        int inLeapYear;
    } cases[] = {
        {u"שבט", 5, 5},
        {u"אדר", 6, 7},
        {u"אדר א'", 6, 6},
        {u"Adar II", 6, 7},
        {u"ניסן", 7, 8},
        {u"Elul", 12, 13},
    };
    for (const auto& c : cases) {
        const NamedHebrewMonth read = ReadHebrewMonthName(QString::fromUtf16(c.typed));
        EXPECT_EQ(read.monthInYear(false), c.inCommonYear) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(read.monthInYear(true), c.inLeapYear) << QString::fromUtf16(c.typed).toStdString();
    }
}

TEST(HebrewDateParser, ReadsTypedDates)
{
    const struct {
        const char16_t* text;
        HebrewDate date;
    } cases[] = {
        {u"טו אדר ב ה'תשפד", {15, 7, 5784}},
        {u"טו אדר א ה'תשפד", {15, 6, 5784}},
        {u"טו אדר ה'תשפד", {15, 7, 5784}}, // bare Adar in a leap year is Adar II
        {u"טו אדר-ב ה'תשפד", {15, 7, 5784}},
        {u"א' אדר ה'תשפה", {1, 6, 5785}},
        {u"א' אדר ב ה'תשפה", {1, 6, 5785}}, // Adar II typed for a common year
        {u"ל חשון ה'תשפד", {}}, // a 29-day Cheshvan that year
        {u"ל חשון ה'תשפה", {30, 2, 5785}},
        {u"  ג   תשרי   ה'תשפה", {3, 1, 5785}},
        {u"טו ניסן תשפד", {15, 8, 5784}}, // a year without its thousands is of this millennium
        {u"יא שבט ה'תשפה יום ב", {}}, // words after the year
        {u"טו פלוני ה'תשפה", {}}, // unknown month
        {u"ניסן", {}},
        {u"טו ניסן", {}},
        {u"טו ניסן קיא'תשפה", {}}, // a year beyond the range
        {u"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHebrewDate(c.text), c.date) << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(ParseHebrewDate(QStringView()), HebrewDate());
}

// Adar I and II as people write them, years without their thousands or in
// digits, fuller month spellings; and texts that are no whole date.
TEST(HebrewDateParser, ReadsDatesAsPeopleWriteThem)
{
    const struct {
        const char16_t* text;
        HebrewDate date;
    } cases[] = {
        {u"טו אדר ב' התשפד", {15, 7, 5784}},
        {u"ט\"ו אדר ב' תשפ\"ד", {15, 7, 5784}},
        {u"ט״ו אדר ב׳ תשפ״ד", {15, 7, 5784}},
        {u"טו אדר א' התשפד", {15, 6, 5784}},
        {u"טו אדר א׳ ה'תשפד", {15, 6, 5784}},
        {u"טו אדר שני תשפד", {15, 7, 5784}},
        {u"טו אדר ראשון תשפד", {15, 6, 5784}},
        {u"טו אדר-א' תשפד", {15, 6, 5784}},
        {u"טו אדר ב' תשפה", {15, 6, 5785}}, // a common year has one Adar
        {u"טו אדר תשפה", {15, 6, 5785}},
        {u"טו ניסן 5785", {15, 7, 5785}},
        {u"15 ניסן 5785", {15, 7, 5785}},
        {u"טו' ניסן תשפ\"ה", {15, 7, 5785}},
        {u"טו ניסן תשפה", {15, 7, 5785}},
        {u"ה חשוון תשפו", {5, 2, 5786}},
        {u"ה מרחשוון התשפו", {5, 2, 5786}},
        {u"ו סיוון תשפה", {6, 9, 5785}},
        {u"כ\"ג בתשרי תשמ\"ה", {23, 1, 5745}}, // "in Tishrei", as letters and notices write it
        {u"טו באדר ב' תשפד", {15, 7, 5784}},
        {u"טו ניסן 785", {15, 8, 785}}, // digits are the year typed
        {u"טו אדר ב'", {}}, // no year after Adar II
        {u"טו ניסן 0", {}},
        {u"לה ניסן תשפה", {}}, // no month has 35 days
        {u"ניסן טו תשפה", {}},
        {u"אבג דהו זחט", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHebrewDate(c.text), c.date) << QString::fromUtf16(c.text).toStdString();
}

// Typed texts read wholly: the date meant, or the part that keeps the text
// from being one. The thousands written apart belong to the year; the 30th
// is a day only of a month that has 30 days that year (Heshvan and Kislev
// have 29 in 5784, 30 in 5785; Adar I has 30, Adar II and a common year's
// Adar 29).
TEST(HebrewDateParser, ReadsAWholeDateOrSaysWhatKeepsItFromBeingOne)
{
    using enum HebrewDateFault;
    const struct {
        const char16_t* text;
        HebrewDate date;
        HebrewDateFault fault;
    } cases[] = {
        // the thousands written apart, with geresh and gershayim, ASCII or not
        {u"ט\"ו ניסן ה' תשפ\"ה", {15, 7, 5785}, None},
        {u"ט״ו ניסן ה׳ תשפ״ה", {15, 7, 5785}, None},
        {u"ט\"ו ניסן ה תשפ\"ה", {15, 7, 5785}, None},
        {u"טו ניסן ה' תשפה", {15, 7, 5785}, None},
        {u"ט\"ו אדר ב' ה' תשפ\"ד", {15, 7, 5784}, None},
        {u"ט״ו אדר א׳ ה׳ תשפ״ד", {15, 6, 5784}, None},
        {u"ט\"ו אדר ה' תשפ\"ד", {15, 7, 5784}, None},
        {u"ט\"ו ניסן ה' פ\"ה", {15, 7, 5085}, None}, // the thousands written: whole
        {u"ט\"ו ניסן ה'פ\"ה", {15, 7, 5085}, None}, // as the fields show the year 5085
        {u"ט\"ו ניסן ה' תשפ\"ה 5785", {}, WordsAfterYear},
        {u"ט\"ו ניסן ה' תש\"פ ה", {}, WordsAfterYear},
        {u"ט\"ו ניסן תשפ\"ה יום א", {}, WordsAfterYear},
        {u"ט\"ו ניסן תשפ\"ה 5785", {}, WordsAfterYear},
        // a year in letters cut short: no hundreds without the thousands, or
        // the thousands alone
        {u"ט\"ו ניסן ה'", {}, YearNotWhole},
        {u"ז' אייר ה'", {}, YearNotWhole},
        {u"ז' אייר פ\"ה", {}, YearNotWhole},
        {u"ז' אייר ו'", {}, YearNotWhole},
        {u"ז' אייר ד'", {}, YearNotWhole},
        {u"ז' אייר צ\"ט", {}, YearNotWhole},
        {u"ז' אייר ה", {}, YearNotWhole},
        {u"ט\"ו ניסן ה' 785", {}, YearNotWhole},
        {u"ט\"ו ניסן ה' ה'תשפ\"ה", {}, YearNotWhole},
        // a year of whole thousands, as the fields write it
        {u"י' חשון ה' אלפים", {10, 2, 5000}, None},
        {u"י' חשון ד' אלפים", {10, 2, 4000}, None},
        {u"י׳ חשון ו׳ אלפים", {10, 2, 6000}, None},
        {u"י' חשון ה אלפים", {10, 2, 5000}, None},
        {u"א' תשרי י' אלפים", {1, 1, 10000}, None},
        {u"י' חשון אלפים", {}, NoYear},
        {u"י' חשון ה' אלפים תשפ\"ה", {}, WordsAfterYear},
        // letters that are no numeral: the day or the year to correct
        {u"ט\"ו ניסן תשפ\"הה", {}, YearNotNumeral},
        {u"ט\"ו ניסן התשפהה", {}, YearNotNumeral},
        {u"ט\"ו ניסן ה' תשפ\"הה", {}, YearNotNumeral},
        {u"ט\"ו ניסן תפש\"ה", {}, YearNotNumeral},
        {u"ט\"ו ניסן שנת", {}, YearNotNumeral},
        {u"טטו באב תשפ\"ה", {}, DayNotNumeral},
        {u"יה ניסן תשפ\"ה", {}, DayNotNumeral},
        {u"טט' ניסן תשפ\"ה", {}, DayNotNumeral},
        {u"ט\"ו ניסן תשפ\"ה תשפ\"הה", {}, WordsAfterYear},
        {u"ז' אייר ק\"ה", {7, 8, 5105}, None}, // the hundreds written
        {u"ז' אייר ה'תשפ\"ה", {7, 8, 5785}, None},
        {u"ז' אייר תשפ\"ה", {7, 8, 5785}, None},
        {u"ט\"ו ניסן 2025", {15, 8, 2025}, None}, // digits are the year typed; the fields tell a civil one
        // the 30th in Hebrew letters
        {u"ל' חשון תשפ\"ד", {}, NoSuchDay},
        {u"ל' חשון תשפ\"ה", {30, 2, 5785}, None},
        {u"ל' כסלו תשפ\"ד", {}, NoSuchDay},
        {u"ל׳ כסלו ה׳תשפ״ה", {30, 3, 5785}, None},
        {u"ל' טבת תשפ\"ה", {}, NoSuchDay},
        {u"ל' אייר תשפ\"ה", {}, NoSuchDay},
        {u"ל' תמוז תשפ\"ד", {}, NoSuchDay},
        {u"ל' אדר תשפ\"ה", {}, NoSuchDay},
        {u"ל' אדר א' תשפ\"ד", {30, 6, 5784}, None},
        {u"ל' אדר ב' תשפ\"ד", {}, NoSuchDay},
        {u"ל' אדר תשפ\"ד", {}, NoSuchDay},
        {u"ל' אלול ה' תשפ\"ה", {}, NoSuchDay},
        {u"כ\"ט אלול תשפ\"ה", {29, 12, 5785}, None},
        {u"ל ניסן תשפה", {30, 7, 5785}, None},
        {u"ל\"א ניסן תשפ\"ה", {}, NoSuchDay},
        // the 30th in English
        {u"30 Kislev 5784", {}, NoSuchDay},
        {u"30 Kislev 5785", {30, 3, 5785}, None},
        {u"30th in Heshvan, year 5785", {30, 2, 5785}, None},
        {u"30 Elul 5785", {}, NoSuchDay},
        {u"30 Tevet 5786", {}, NoSuchDay},
        {u"30th in Adar A, year 5784", {30, 6, 5784}, None},
        {u"30 Adar II 5784", {}, NoSuchDay},
        {u"30 Adar 5785", {}, NoSuchDay},
        {u"31 Nisan 5785", {}, NoSuchDay},
        // commas
        {u"ט\"ו ניסן, תשפ\"ה", {15, 7, 5785}, None},
        {u"ט\"ו, ניסן, תשפ\"ה", {15, 7, 5785}, None},
        {u"ט\"ו אדר ב', תשפ\"ד", {15, 7, 5784}, None},
        {u"ט\"ו ניסן, ה' תשפ\"ה", {15, 7, 5785}, None},
        {u"15 Nisan, 5785", {15, 7, 5785}, None},
        // a part missing
        {u"ט\"ו ניסן", {}, NoYear},
        {u"ט\"ו אדר ב'", {}, NoYear},
        {u"ניסן תשפ\"ה", {}, NoDay},
        {u"בניסן ה' תשפ\"ה", {}, NoDay},
        {u"ט\"ו תשפ\"ה", {}, NoMonth},
        {u"ט\"ו פלוני תשפ\"ה", {}, NoMonth},
        {u"ט\"ו ניסן 0", {}, YearNotWhole},
        {u"15th in Nisan", {}, NoYear},
        {u"Nisan 5785", {}, NoDay},
        {u"15 5785", {}, NoMonth},
        {u"15 Nowhere 5785", {}, NoMonth},
        {u"ניסן", {}, NotADate},
        {u"ט\"ו", {}, NotADate},
        {u"יום ט\"ו ניסן תשפ\"ה", {}, NotADate}, // words before the day
        {u"ביום ט\"ו בניסן תשפ\"ה", {}, NotADate},
        // a civil date where the Hebrew one belongs, in any order
        {u"15/04/2025", {}, WholeCivilDate},
        {u"15.4.2025", {}, WholeCivilDate},
        {u"04/15/2025", {}, WholeCivilDate},
        {u"2025-04-15", {}, WholeCivilDate},
        {u"15/4/25", {}, WholeCivilDate},
        {u"31/02/2025", {}, NotADate}, // no day of either calendar
        {u"", {}, NotADate},
        {u"next Tuesday", {}, NotADate},
    };
    for (const auto& c : cases) {
        const HebrewDateReading read = ReadHebrewDate(c.text);
        EXPECT_EQ(read.date, c.date) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(int(read.fault), int(c.fault)) << QString::fromUtf16(c.text).toStdString();
    }
}

// Years as they are customarily written, and dates pasted with marks that
// show nothing (direction marks, zero-width spaces and joiners, a byte-order
// mark), spaces of other widths, or a closing full stop: the date the text
// shows. 5744 is a leap year: Av is its twelfth month.
TEST(HebrewDateParser, ReadsYearsAsCustomarilyWrittenAndPassesOverWhatShowsNothing)
{
    using enum HebrewDateFault;
    const struct {
        const char16_t* text;
        HebrewDate date;
        HebrewDateFault fault;
    } cases[] = {
        {u"ט\"ו באב תשד\"מ", {15, 12, 5744}, None},
        {u"ט\"ו באב ה'תשד\"מ", {15, 12, 5744}, None},
        {u"ט\"ו באב התשד\"מ", {15, 12, 5744}, None},
        {u"ט\"ו באב ה' תשד\"מ", {15, 12, 5744}, None},
        {u"ט״ו באב תשד״ם", {15, 12, 5744}, None},
        {u"ט\"ו באב תשמ\"ד", {15, 12, 5744}, None},
        {u"א' ניסן תער\"ב", {1, 7, 5672}, None},
        {u"א' ניסן תרע\"ב", {1, 7, 5672}, None},
        {u"א' ניסן ה'תרח\"צ", {1, 8, 5698}, None}, // a leap year
        {u"ט\"ו ניסן תשפ\"ה.", {15, 7, 5785}, None},
        {u"ט\"ו ניסן תשפ\"ה .", {15, 7, 5785}, None},
        {u"ט\"ו. ניסן תשפ\"ה", {15, 7, 5785}, None},
        {u"ט\"ו ניסן תשפ\"ה\u200F", {15, 7, 5785}, None}, // right-to-left mark
        {u"\u200Fט\"ו\u200F ניסן\u200F תשפ\"ה\u200F", {15, 7, 5785}, None},
        {u"ט\"ו\u200E ניסן תשפ\"ה", {15, 7, 5785}, None}, // left-to-right mark
        {u"ט\"ו ניסן תשפ\"ה\u061C", {15, 7, 5785}, None}, // Arabic letter mark
        {u"ט\"ו ניסן\u200B תשפ\"ה", {15, 7, 5785}, None}, // zero-width space
        {u"ט\"ו ניסן תש\u200Dפ\"ה", {15, 7, 5785}, None}, // zero-width joiner
        {u"ט\"ו ניסן תשפ\u200C\"ה", {15, 7, 5785}, None}, // zero-width non-joiner
        {u"\uFEFFט\"ו ניסן תשפ\"ה", {15, 7, 5785}, None}, // byte-order mark
        {u"\u202Bט\"ו ניסן תשפ\"ה\u202C", {15, 7, 5785}, None}, // an embedding
        {u"ט\"ו\u00A0ניסן\u00A0תשפ\"ה", {15, 7, 5785}, None}, // no-break spaces
        {u"ט\"ו\tניסן תשפ\"ה.\u200F", {15, 7, 5785}, None},
        {u"15 Nisan 5785.", {15, 7, 5785}, None},
        {u"15th in Nisan, year 5785\u200E", {15, 7, 5785}, None},
        {u"\u200E15/04/2025\u200E", {}, WholeCivilDate},
        // a full stop elsewhere is no closing one
        {u"ט\"ו ניסן תשפ\"ה..", {}, YearNotNumeral},
        {u"ט\"ו ניסן. תשפ\"ה", {}, NoMonth},
        {u"ט\"ו ניסן\u200F", {}, NoYear},
    };
    for (const auto& c : cases) {
        const HebrewDateReading read = ReadHebrewDate(c.text);
        EXPECT_EQ(read.date, c.date) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(int(read.fault), int(c.fault)) << QString::fromUtf16(c.text).toStdString();
    }
}

// A year typed alone reads as a date's year: a year without its thousands is
// of the current millennium; a year cut short or misspelt is none.
TEST(HebrewDateParser, ReadsAYearTypedAlone)
{
    const struct {
        const char16_t* text;
        int year; // 0: no whole year
    } cases[] = {
        {u"ה'תשפ\"ד", 5784},
        {u"התשפד", 5784},
        {u"תשפ\"ד", 5784},
        {u"תשפד", 5784},
        {u"ה' תשפ\"ד", 5784},
        {u" ה'תשפד\u200F ", 5784},
        {u"תשד\"מ", 5744},
        {u"ד'תשנט", 4759},
        {u"ה' אלפים", 5000},
        {u"5784", 5784},
        {u"784", 784}, // digits are the year typed
        {u"ת", 5400},
        {u"ה'", 0},
        {u"פ\"ה", 0},
        {u"ה", 0},
        {u"תשפהה", 0},
        {u"ה'תשפד 5784", 0},
        {u"", 0},
        {u"-5", 0},
        {u"Adar", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadHebrewYear(c.text), c.year) << QString::fromUtf16(c.text).toStdString();
}

// Every year a field shows reads back as itself: in letters from the year
// 1000, where the thousands are written, and in digits below it.
TEST(HebrewDateParser, EveryYearAFieldShowsReadsBack)
{
    QStringList wrong;
    for (int year = 1; year <= kLastHebrewYear && wrong.size() < 10; ++year)
        if (ReadHebrewYear(HebrewYearFieldText(year)) != year)
            wrong << HebrewYearFieldText(year);
    EXPECT_EQ(wrong, QStringList());
    EXPECT_EQ(HebrewYearFieldText(5785), QString::fromUtf16(u"ה'תשפה"));
    EXPECT_EQ(HebrewYearFieldText(5000), QString::fromUtf16(u"ה' אלפים"));
    EXPECT_EQ(HebrewYearFieldText(784), "784");
}

// What the date fields show in English reads back as the same date.
TEST(HebrewDateParser, ReadsTheEnglishFormOfTheFields)
{
    const struct {
        const char* text;
        HebrewDate date;
    } cases[] = {
        {"5th in Teveth, year 5787", {5, 4, 5787}},
        {"5 teveth 5787", {5, 4, 5787}},
        {"  21st in Adar B, year 5784 ", {21, 7, 5784}},
        {"15th in Adar, year 5784", {15, 7, 5784}}, // bare Adar in a leap year is Adar II
        {"1st in Adar B, year 5785", {1, 6, 5785}}, // Adar II typed for a common year
        {"30th in Heshvan, year 5784", {}}, // a 29-day Heshvan that year
        {"15th in Nowhere, year 5785", {}},
        {"15th in Nisan", {}},
        {"15th in Nisan, year 157850", {}}, // beyond the calendar
        {"15th in Nisan, year 57850", {15, 8, 57850}},
        {"1st in Tishrei, year 1", {1, 1, 1}},
        {"15th in Nisan, year 785", {15, 8, 785}},
        {"15 Adar I 5784", {15, 6, 5784}},
        {"15 Adar II 5784", {15, 7, 5784}},
        {"15 adar 1, 5784", {15, 6, 5784}},
        {"15th of Adar 2, year 5784", {15, 7, 5784}},
        {"15 Adar Sheni 5784", {15, 7, 5784}},
        {"15 ADAR A 5784", {15, 6, 5784}},
        {"15 Adar-II 5784", {15, 7, 5784}},
        {"15 Adar II 5785", {15, 6, 5785}}, // a common year has one Adar
        {"3 Tevet 5785", {3, 4, 5785}},
        {"3 Tebeth 5785", {3, 4, 5785}},
        {"3 Cheshvan 5785", {3, 2, 5785}},
        {"3 Marcheshvan 5785", {3, 2, 5785}},
        {"3 Shvat 5785", {3, 5, 5785}},
        {"3 Shevat 5785", {3, 5, 5785}},
        {"3 Iyar 5785", {3, 8, 5785}},
        {"3rd in Tamuz, 5785", {3, 10, 5785}},
        {"3 Tishri 5785", {3, 1, 5785}},
        {"14 Nissan 5785", {14, 7, 5785}},
        {"14 nisan year 5784", {14, 8, 5784}},
        {"32nd in Nisan, year 5784", {}},
        {"0 Nisan 5784", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHebrewDate(QString::fromLatin1(c.text)), c.date) << c.text;
    for (const HebrewDate date : {HebrewDate(5, 4, 5787), HebrewDate(14, 6, 5784), HebrewDate(29, 12, 5786)})
        EXPECT_EQ(ParseHebrewDate(FormatHebrewDate(date)), date) << FormatHebrewDate(date).toStdString();
}

// The days a date field takes, each shown in the form and read back; the
// first few that do not read back.
QStringList daysNotReadBack(QString (*shownForm)(HebrewDate))
{
    QStringList wrong;
    const HebrewDate last = CivilToHebrew(kLastFieldDate);
    for (HebrewDate day = CivilToHebrew(kFirstFieldDate); !(last < day) && wrong.size() < 10;
         day = NextHebrewDay(day)) {
        const QString shown = shownForm(day);
        if (ParseHebrewDate(shown) != day)
            wrong << shown;
    }
    return wrong;
}

TEST(HebrewDateParser, EveryDayOfTheFieldsReadsBackFromItsHebrewForm)
{
    EXPECT_EQ(daysNotReadBack(HebrewDateText), QStringList());
}

TEST(HebrewDateParser, EveryDayOfTheFieldsReadsBackFromItsEnglishForm)
{
    EXPECT_EQ(daysNotReadBack(EnglishHebrewDateText), QStringList());
}

} // namespace
