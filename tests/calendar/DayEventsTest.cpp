/*
 * Checks the texts a day shows in the calendar, its holiday kind, the shape of a Hebrew year and
 * the marking of days in the month grid. Many events move with the weekday on which the year or
 * Pesach begins, so the cases cluster around years such as 5782, 5784 and 5785, where fasts and
 * memorial days shift or Kislev changes length. The year shape is also compared with weekdays
 * obtained by converting dates.
 */
#include "calendar/DayEvents.h"

#include "calendar/CalendarArithmetic.h"

#include <gtest/gtest.h>

namespace {

QStringList texts(std::initializer_list<const char16_t*> list)
{
    QStringList out;
    for (const char16_t* t : list)
        out.append(QString::fromUtf16(t));
    return out;
}

// A day with the English texts expected for it. The place is 1 for Israel, 2 for abroad and 0 for
// both combined, where customs kept abroad carry the words "Outside Israel".
struct EventCase {
    const char* what;
    CivilDate date;
    int place;
    QStringList english;
};

TEST(DayEvents, TextsOfTheYear)
{
    // The lists are compared in order, so a change in the sequence of texts fails as well. Several
    // texts carry running counts: the Omer starts at 1 on 16 Nisan, which makes 1 May 2025 day 18,
    // and Independence Day is the civil year less 1948, so 2025 gives 77. Hanukkah starts on 25
    // Kislev, so its 8th day is 3 Tevet when Kislev has 29 days, as in 5784, and 2 Tevet when it
    // has 30.
    const EventCase cases[] = {
        // 5785: Rosh Hashana on Thursday (e = 5), 15 Nisan on Sunday (p = 1).
        {"fast of Gedaliah postponed", {6, 10, 2024}, 1,
            texts({u"Tzom Gedaliah 'Postponed'", u"Aseret Yemai Teshuvah"})},
        {"3 Tishrei on Shabbat", {5, 10, 2024}, 1, {}},
        {"Ta'anit Esther", {13, 3, 2025}, 1, texts({u"Ta'anit Esther"})},
        {"Purim tripled", {14, 3, 2025}, 1,
            texts({u"Purim Holiday", u"In cities Purim is tripled", u"Purim Holiday 'Megillat Esther'"})},
        {"Shushan Purim on Shabbat", {15, 3, 2025}, 1, texts({u"'Tripled' Purim De'Mukafot"})},
        {"Purim feast on Sunday", {16, 3, 2025}, 1, texts({u"In cities Purim is tripled", u"Purim Feast"})},
        {"Bedikat Hametz early", {10, 4, 2025}, 1, texts({u"Bedikat Hametz 'Early'"})},
        {"Holocaust day moved to Thursday", {24, 4, 2025}, 1,
            texts({u"Holocaust Martyrs & Heroes Remembrance Day", u"11th of the Omer"})},
        {"Remembrance Day on 2 Iyar", {30, 4, 2025}, 1,
            texts({u"17th of the Omer", u"Remembrance Day for the Fallen of Israel's Wars"})},
        {"Independence Day on 3 Iyar", {1, 5, 2025}, 1,
            texts({u"18th of the Omer", u"Israel's 77th Independence Day"})},
        {"Tisha B'Av", {3, 8, 2025}, 1, texts({u"Tish'a B'Av-2447 for the First Temple-1956 for the Second Temple"})},
        {"Sigd on 29 Cheshvan", {20, 11, 2025}, 1, texts({u"Sig'd Holiday"})},
        {"Sigd brought to Thursday", {28, 11, 2024}, 1, texts({u"Sig'd Holiday"})}, // 29 Cheshvan 5785 is Shabbat
        {"no Sigd on Shabbat", {30, 11, 2024}, 1, {}},
        {"Chanukah and Rosh Chodesh", {31, 12, 2024}, 1, texts({u"1st of Rosh Hodesh", u"6th of Hanukkah"})},
        {"Chanukah in Tevet", {1, 1, 2025}, 1, texts({u"2nd of Rosh Hodesh", u"7th of Hanukkah"})},
        {"eve of Chanukah has no English text", {25, 12, 2024}, 1, {}},
        {"Chanukah's 8th day after a short Kislev", {15, 12, 2023}, 1, texts({u"8th of Hanukkah"})}, // 3 Tevet 5784
        // 5782: 15 Nisan on Shabbat (p = 7), the fasts postponed.
        {"17 Tammuz postponed", {17, 7, 2022}, 1,
            texts({u"The Fast of the 17th of Tammuz 'Postponed'", u"Bein HaMetzarim"})},
        {"Tisha B'Av postponed", {7, 8, 2022}, 1,
            texts({u"Tish'a B'Av 'Postponed'-2444 for the First Temple-1953 for the Second Temple"})},
        // Isru chag by place.
        {"23 Tishrei in Israel", {25, 10, 2024}, 1, texts({u"Isru Chag"})},
        {"24 Tishrei in Israel", {26, 10, 2024}, 1, {}},
        {"23 Tishrei abroad", {25, 10, 2024}, 2, texts({u"2nd Yom-Tov of Simhat Torah"})},
        {"24 Tishrei abroad", {26, 10, 2024}, 2, texts({u"Isru Chag"})},
        {"23 Tishrei combined", {25, 10, 2024}, 0, texts({u"Outside Israel 2nd Simhat Torah"})},
        {"24 Tishrei combined", {26, 10, 2024}, 0, texts({u"Outside Israel Isru Chag"})},
        // Chol HaMoed: abroad the 16th is the second Yom Tov and the intermediate
        // days are counted from the 17th.
        {"16 Tishrei in Israel", {18, 10, 2024}, 1, texts({u"1st Hol Hamoed Sukkot"})},
        {"16 Tishrei abroad", {18, 10, 2024}, 2, texts({u"2nd Yom-Tov of Sukkot"})},
        {"16 Tishrei combined", {18, 10, 2024}, 0, texts({u"Outside Israel 2nd Sukkot", u"1st Hol Hamoed Sukkot"})},
        {"17 Tishrei abroad", {19, 10, 2024}, 2, texts({u"1st Hol Hamoed Sukkot"})},
        {"20 Tishrei in Israel", {22, 10, 2024}, 1, texts({u"5th Hol Hamoed Sukkot"})},
        {"20 Tishrei abroad", {22, 10, 2024}, 2, texts({u"4th Hol Hamoed Sukkot"})},
        {"16 Nisan in Israel", {14, 4, 2025}, 1, texts({u"1st Hol Hamoed Pesach", u"1st of the Omer"})},
        {"16 Nisan abroad", {14, 4, 2025}, 2, texts({u"2nd Yom-Tov of Pesach", u"1st of the Omer"})},
        {"17 Nisan abroad", {15, 4, 2025}, 2, texts({u"1st Hol Hamoed Pesach", u"2nd of the Omer"})},
        // The Gregorian reform, in the middle of Sukkot.
        {"4 October 1582", {4, 10, 1582}, 1,
            texts({u"3rd Hol Hamoed Sukkot", u"Today Pope Gregory the 13th has",
                u"subtracted 10 days from the calendar", u"The day after 4/10/1582 is 15/10/1582"})},
        {"15 October 1582", {15, 10, 1582}, 1,
            texts({u"4th Hol Hamoed Sukkot", u"Until today every 4yrs. Feb. is 29 days",
                u"From now every 100yrs. Feb. is 28 days", u"Except 400yrs. when Feb. is 29 days"})},
        // The state's first years.
        {"declaration of the state", {14, 5, 1948}, 1,
            texts({u"20th of the Omer", u"Declaration of the Establishment of the State of Israel"})},
        {"first Independence Day", {4, 5, 1949}, 1, texts({u"20th of the Omer", u"Israel's 1st Independence Day"})},
    };
    for (const EventCase& c : cases)
        EXPECT_EQ(GetDayEventTexts(true, c.place, c.date).texts, c.english) << c.what;
}

TEST(DayEvents, HolidayKindIsTheResult)
{
    // The kind is 1 on the eve of Pesach, 3 on its first day, 2 on Rosh Hashana and 0 on an
    // intermediate day. The place matters: 14 April 2025 is an intermediate day in Israel but a
    // second Yom Tov abroad, so the same date gives 0 and 3.
    EXPECT_EQ(GetDayEventTexts(true, 1, CivilDate(12, 4, 2025)).holidayKind, 1); // Erev Pesach
    EXPECT_EQ(GetDayEventTexts(true, 1, CivilDate(13, 4, 2025)).holidayKind, 3);
    EXPECT_EQ(GetDayEventTexts(true, 1, CivilDate(3, 10, 2024)).holidayKind, 2);
    EXPECT_EQ(GetDayEventTexts(true, 1, CivilDate(14, 4, 2025)).holidayKind, 0);
    EXPECT_EQ(GetDayEventTexts(true, 2, CivilDate(14, 4, 2025)).holidayKind, 3);
    EXPECT_EQ(GetDayEventTexts(true, 1, CivilDate(12, 4, 2025)).texts, texts({u"Erev Pesach"}));
}

TEST(DayEvents, HebrewTexts)
{
    EXPECT_EQ(GetDayEventTexts(false, 1, CivilDate(26, 12, 2024)).texts, texts({u"א' דחנוכה"}));
    // The eve of Hanukkah has a text in Hebrew although the English list for the same day is
    // empty, so the two languages need not have the same number of entries.
    EXPECT_EQ(GetDayEventTexts(false, 1, CivilDate(25, 12, 2024)).texts, texts({u"ערב חג החנוכה"}));
    EXPECT_EQ(GetDayEventTexts(false, 1, CivilDate(1, 5, 2025)).texts, texts({u"יח' לעומר", u"יום העצמאות ה-77"}));
    EXPECT_EQ(GetDayEventTexts(false, 2, CivilDate(19, 10, 2024)).texts, texts({u"א חוה\"מ סוכות"}));
}

TEST(DayEvents, NeverMoreThanFiveTexts)
{
    for (int place = 0; place <= 2; ++place) {
        CivilDate day(1, 1, 2023);
        // 3 * 366 steps cover 2023 to 2025 and the first two days of 2026, so leap year 5784 and
        // common year 5785 are both included in full.
        for (int i = 0; i < 3 * 366; ++i, day = NextCivilDay(day)) {
            EXPECT_LE(GetDayEventTexts(true, place, day).texts.size(), 5);
            EXPECT_LE(GetDayEventTexts(false, place, day).texts.size(), 5);
        }
    }
}

TEST(DayEvents, YearShape)
{
    const HebrewYearShape y5785 = HebrewYearShapeOf(5785);
    EXPECT_EQ(y5785.roshHashanaWeekday, 5);
    // The value 3 belongs to a year of 355 days, in which Cheshvan and Kislev both have 30 days;
    // 5784 below has 383 days, with both months at 29, and gives 1.
    EXPECT_EQ(y5785.kislevShape, 3);
    EXPECT_EQ(y5785.pesachWeekday, 1);
    const HebrewYearShape y5784 = HebrewYearShapeOf(5784);
    EXPECT_EQ(y5784.kislevShape, 1);
    EXPECT_EQ(y5784.pesachWeekday, 3);
    for (int year = 5700; year < 5900; ++year) { // 15 Nisan, by the calendar itself
        // The second Adar of a leap year pushes Nisan from month 7 to month 8; with a fixed 7 the
        // check would look at 15 Adar II in leap years.
        const int nisan = IsHebrewLeapYear(year) ? 8 : 7;
        EXPECT_EQ(HebrewYearShapeOf(year).pesachWeekday, CivilWeekday(HebrewToCivil(HebrewDate(15, nisan, year))))
            << year;
    }
}

TEST(DayEvents, MarkedDaysOfTheMonthGrid)
{
    struct Case {
        HebrewDate date;
        bool marked;
    };
    // Marks follow the observed date, not the nominal one. In 5785, 3 Tishrei is a Shabbat, so the
    // fast and its mark move to the 4th; Independence Day is marked on 3 Iyar. 3 Tevet is marked
    // in 5784, when it is the 8th day of Hanukkah, but not in 5785. Month numbers depend on the
    // year: month 8 is Iyar in 5785 but Nisan in 5784, and 5/9/5708 is 5 Iyar, the day of the
    // state's declaration.
    const Case cases[] = {
        {{1, 1, 5785}, true},
        {{3, 1, 5785}, false},
        {{4, 1, 5785}, true},
        {{11, 1, 5785}, false},
        {{30, 1, 5785}, true},
        {{1, 2, 5785}, true},
        {{7, 2, 5785}, true},
        {{24, 3, 5785}, true},
        {{10, 4, 5785}, true},
        {{3, 4, 5785}, false},
        {{3, 4, 5784}, true},
        {{15, 5, 5785}, true},
        {{14, 6, 5784}, true},
        {{15, 6, 5784}, false},
        {{13, 6, 5785}, true},
        {{11, 6, 5785}, false},
        {{16, 6, 5785}, true},
        {{12, 7, 5785}, true},
        {{13, 7, 5785}, false},
        {{26, 7, 5785}, true},
        {{27, 7, 5785}, false},
        {{2, 8, 5785}, true},
        {{3, 8, 5785}, true},
        {{4, 8, 5785}, false},
        {{5, 9, 5708}, true},
        {{17, 10, 5785}, true},
        {{9, 11, 5785}, true},
        {{21, 12, 5785}, true},
        {{22, 12, 5785}, false},
        {{29, 12, 5785}, true},
        {{15, 8, 5784}, true},
        {{15, 7, 5784}, true},
        {{20, 7, 5784}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsMarkedDay(c.date), c.marked) << int(c.date.day) << "/" << int(c.date.month) << "/" << c.date.year;
}

} // namespace
