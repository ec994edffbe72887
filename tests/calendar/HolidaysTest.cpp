/*
 * Checks which holiday a Hebrew or civil date falls on and what it is called. A YomTov pairs a
 * code for the day with a kind (eve, holiday or first day of Rosh Hashana), and a default one
 * means no holiday. Place 1 follows Israel and place 2 the lands outside it; place 0 keeps the
 * second days too but says "Outside Israel" in their names. After the fixed cases, a sweep over
 * 1900-2100 turns hebcal's event names into the same pairs and compares them day by day.
 */
#include "calendar/Holidays.h"

#include "calendar/CalendarArithmetic.h"

#include "CalendarTestSupport.h"

#include <gtest/gtest.h>

namespace {

using calendartest::civilOf;

QString text(const char16_t* s) { return QString::fromUtf16(s); }

TEST(Holidays, SecondDaysBelongOutsideIsrael)
{
    const HebrewDate sukkot2 {16, 1, 5785};
    EXPECT_EQ(YomTovOfHebrewDate(sukkot2, 0), (YomTov {5, YomTovHoliday}));
    EXPECT_EQ(YomTovOfHebrewDate(sukkot2, 2), (YomTov {5, YomTovHoliday}));
    EXPECT_EQ(YomTovOfHebrewDate(sukkot2, 1), YomTov {});
    EXPECT_TRUE(IsYomTov(sukkot2, 0));
    EXPECT_FALSE(IsYomTov(sukkot2, 1));
    EXPECT_EQ(text(YomTovNameOfHebrewDate(sukkot2, 0, true)), "Outside Israel 2nd Sukkot");
    EXPECT_EQ(text(YomTovNameOfHebrewDate(sukkot2, 2, true)), "2nd Yom-Tov of Sukkot");
    // A date without a holiday has no name at all: the result is a null pointer, not an empty
    // string.
    EXPECT_EQ(YomTovNameOfHebrewDate(sukkot2, 1, true), nullptr);
}

TEST(Holidays, EvesAreNotHolidays)
{
    // An eve carries the code of the holiday it leads to. IsYomTov and the name lookup by date
    // pass over it, so its name comes from YomTovName with the kind given outright.
    const HebrewDate erev {29, 12, 5785};
    EXPECT_EQ(YomTovOfHebrewDate(erev, 0), (YomTov {1, YomTovErev}));
    EXPECT_FALSE(IsYomTov(erev, 0));
    EXPECT_EQ(YomTovNameOfHebrewDate(erev, 0, true), nullptr);
    EXPECT_EQ(text(YomTovName(1, YomTovErev, 0, true)), "Erev Rosh Hashana");
    EXPECT_EQ(YomTovOfHebrewDate({29, 13, 5784}, 1), (YomTov {1, YomTovErev})); // Elul of a leap year
    EXPECT_EQ(YomTovOfHebrewDate({29, 12, 5784}, 1), YomTov {}); // Av of a leap year
}

TEST(Holidays, NisanMovesInALeapYear)
{
    EXPECT_EQ(YomTovOfHebrewDate({15, 8, 5784}, 1), (YomTov {8, YomTovHoliday}));
    EXPECT_EQ(YomTovOfHebrewDate({15, 7, 5784}, 1), YomTov {});
    EXPECT_EQ(YomTovOfHebrewDate({15, 7, 5785}, 1), (YomTov {8, YomTovHoliday}));
    // 7 Sivan, in month 10 of a leap year, is the second day of Shavuot and so a holiday at place
    // 2 but not at place 1.
    EXPECT_EQ(YomTovOfHebrewDate({7, 10, 5784}, 2), (YomTov {13, YomTovHoliday}));
    EXPECT_EQ(YomTovOfHebrewDate({7, 10, 5784}, 1), YomTov {});
    EXPECT_EQ(YomTovOfHebrewDate({1, 1, 5785}, 1), (YomTov {1, YomTovRoshHashana}));
}

TEST(Holidays, Names)
{
    // With plain set, the number of the day is dropped. An eve is named after the festival, so
    // code 5 still gives "Erev Sukkot", and for code 6 the place decides which name the eve takes.
    const struct {
        int code;
        int kind;
        int place;
        bool plain;
        const char* name;
    } cases[] = {
        {1, YomTovRoshHashana, 0, false, "1st of Rosh Hashana"},
        {1, YomTovRoshHashana, 0, true, "Rosh Hashana"},
        {1, YomTovErev, 2, true, "Erev Rosh Hashana"},
        {2, YomTovErev, 0, false, "2nd of Rosh Hashana"}, // no eve of its own
        {3, YomTovErev, 1, false, "Erev Yom HaKippurim"},
        {5, YomTovErev, 0, false, "Erev Sukkot"},
        {6, YomTovErev, 1, false, "Erev Simhat Torah"},
        {6, YomTovErev, 2, false, "Erev Shemini Atzeret"},
        {6, YomTovHoliday, 2, false, "Simhat Torah"},
        {7, YomTovHoliday, 0, false, "Outside Israel 2nd Simhat Torah"},
        {7, YomTovHoliday, 2, false, "2nd Yom-Tov of Simhat Torah"},
        {11, YomTovHoliday, 1, false, "Isru Chag Pesach - Outside Israel Yom-Tov"},
        {11, YomTovHoliday, 2, false, "8th of Pesach"},
        {13, YomTovErev, 2, false, "Erev Shavuot"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(YomTovName(c.code, c.kind, c.place, true, c.plain)), c.name)
            << c.code << '/' << c.kind << '/' << c.place;
    // Codes run from 1 to 13; 0 and 14 lie just outside and give a null pointer.
    EXPECT_EQ(YomTovName(0, YomTovHoliday, 0, true), nullptr);
    EXPECT_EQ(YomTovName(14, YomTovHoliday, 0, true), nullptr);
    EXPECT_EQ(text(YomTovName(6, YomTovHoliday, 2, false)), u"שמיני עצרת");
    EXPECT_EQ(text(YomTovNameOfCivilDate({3, 10, 2024}, 0, true)), "1st of Rosh Hashana");
}

// hebcal's holiday names as this calendar's codes and kinds.
YomTov hebcalYomTov(const QStringList& events)
{
    // Hoshana Raba and Pesach VI are listed as eves because hebcal gives these days names of their
    // own without the word "Erev".
    const struct {
        const char* name;
        YomTov yomTov;
    } names[] = {
        {"Erev Rosh Hashana", {1, YomTovErev}},
        {"Rosh Hashana II", {2, YomTovHoliday}},
        {"Erev Yom Kippur", {3, YomTovErev}},
        {"Yom Kippur", {3, YomTovHoliday}},
        {"Erev Sukkot", {4, YomTovErev}},
        {"Sukkot I", {4, YomTovHoliday}},
        {"Sukkot II", {5, YomTovHoliday}},
        {"Sukkot VII (Hoshana Raba)", {6, YomTovErev}},
        {"Shmini Atzeret", {6, YomTovHoliday}},
        {"Simchat Torah", {7, YomTovHoliday}},
        {"Erev Pesach", {8, YomTovErev}},
        {"Pesach I", {8, YomTovHoliday}},
        {"Pesach II", {9, YomTovHoliday}},
        {"Pesach VI (CH''M)", {10, YomTovErev}},
        {"Pesach VII", {10, YomTovHoliday}},
        {"Pesach VIII", {11, YomTovHoliday}},
        {"Erev Shavuot", {12, YomTovErev}},
        {"Shavuot I", {12, YomTovHoliday}},
        {"Shavuot II", {13, YomTovHoliday}},
    };
    for (const QString& e : events) {
        // hebcal puts the year after the name of the first day, as in "Rosh Hashana 5785". The 5
        // in the prefix fits every Hebrew year of the sweep and keeps "Rosh Hashana II" out.
        if (e.startsWith(QLatin1String("Rosh Hashana 5")))
            return {1, YomTovRoshHashana};
        for (const auto& n : names) {
            if (e == QLatin1String(n.name))
                return n.yomTov;
        }
    }
    // Days whose events are not in the table count as no holiday.
    return {};
}

// Every day of 1900-2100 against Debian's hebcal, in Israel and abroad.
TEST(Holidays, AgreeWithHebcalFor200Years)
{
    // hebcal is asked for Israel or for abroad, so place 0 has no counterpart to compare with.
    for (int place : {1, 2}) {
        const auto events = calendartest::hebcalEvents(1900, 201, place == 1);
        if (events.isEmpty())
            FAIL() << "hebcal is not installed (scripts/deps installs it)";
        int holidays = 0;
        for (QDate q(1900, 1, 1); q.year() <= 2100; q = q.addDays(1)) {
            const YomTov expected = hebcalYomTov(events.value(q));
            const YomTov actual = YomTovOfCivilDate(civilOf(q), place);
            EXPECT_EQ(actual, expected) << q.toString(Qt::ISODate).toStdString() << " place " << place << ": got "
                                        << actual.code << '/' << actual.kind << ", hebcal " << expected.code << '/'
                                        << expected.kind;
            holidays += expected.code != 0;
        }
        // Guards against a sweep that compares almost nothing. Israel has 15 holidays and eves a
        // year in the table, so 201 years give 3015, above the limit of 2800.
        EXPECT_GT(holidays, 200 * 14);
    }
}

} // namespace
