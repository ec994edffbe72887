#include "calendar/NewMonth.h"

#include "calendar/CalendarArithmetic.h"

#include <QDate>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(NewMonth, RoshChodeshDays)
{
    struct Case {
        HebrewDate date;
        int expected;
    };
    const Case cases[] = {
        {{1, 1, 5785}, 0}, // Rosh Hashana is no Rosh Chodesh
        {{30, 1, 5785}, 1},
        {{1, 2, 5785}, 2}, // Tishrei has 30 days
        {{29, 2, 5785}, 0},
        {{1, 3, 5785}, 2}, // 5785 has 355 days: Cheshvan and Kislev of 30
        {{1, 4, 5785}, 2},
        {{1, 3, 5784}, 1}, // 5784 has 383: Cheshvan and Kislev of 29
        {{1, 4, 5784}, 1},
        {{15, 7, 5785}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoshChodeshDay(c.date), c.expected) << int(c.date.day) << "/" << int(c.date.month);
}

// Molad announcements as a printed calendar (hebcal -M) gives them; the
// weekday counts from the evening before, as the Hebrew day does. One part
// is said in the singular and no parts are not said, in both languages.
TEST(NewMonth, MoladTexts)
{
    struct Case {
        HebrewDate date;
        const char* english;
    };
    const Case cases[] = {
        {{1, 7, 5785}, "Molad 7th of Nisan, Morning, 07:46 O'Clock and 1 chelek"}, // Sat 7:46 AM
        {{10, 6, 5785}, "Molad 6th of Adar, Evening, 07:02 O'Clock"}, // Thu 7:02 PM
        {{30, 1, 5786}, "Molad 4th of Heshvan, Night, 12:54 O'Clock and 8 chalakim"}, // day 30 opens Heshvan
        {{1, 5, 5785}, "Molad 4th of Shebat, Morning, 06:17 O'Clock and 17 chalakim"}, // Wed 6:17 AM
        {{1, 3, 5785}, "Molad 1st of Kislev, Morning, 04:49 O'Clock and 15 chalakim"}, // Sun 4:49 AM
        {{1, 2, 5785}, "Molad 6th of Heshvan, Ending, 04:05 O'Clock and 14 chalakim"}, // Fri 4:05 PM
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoladText(true, c.date), QString::fromLatin1(c.english)) << c.english;
    const struct {
        HebrewDate date;
        const char16_t* hebrew;
    } hebrewCases[] = {
        {{1, 7, 5785}, u"מולד ניסן בוקר ז' שעה 07:46 ו- 1 חלק"},
        {{10, 6, 5785}, u"מולד אדר ערב ו' שעה 07:02"},
        {{1, 5, 5785}, u"מולד שבט בוקר ד' שעה 06:17 ו- 17 חלקים"},
    };
    for (const auto& c : hebrewCases)
        EXPECT_EQ(MoladText(false, c.date), QString::fromUtf16(c.hebrew));
}

TEST(NewMonth, ShabbatotThatBlessTheMonth)
{
    // Every Shabbat of 2025 that a printed calendar marks with the molad.
    const QSet<QDate> blessing {QDate(2025, 1, 25), QDate(2025, 2, 22), QDate(2025, 3, 29), QDate(2025, 4, 26),
        QDate(2025, 5, 24), QDate(2025, 6, 21), QDate(2025, 7, 19), QDate(2025, 8, 23), QDate(2025, 10, 18),
        QDate(2025, 11, 15), QDate(2025, 12, 13)};
    for (QDate d(2025, 1, 4); d.year() == 2025; d = d.addDays(7)) {
        const HebrewDate shabbat = CivilToHebrew(CivilDate(d.day(), d.month(), d.year()));
        EXPECT_EQ(IsShabbatMevarchim(shabbat), blessing.contains(d)) << d.toString(Qt::ISODate).toStdString();
    }
}

TEST(NewMonth, WeekdaysAnswerForTheirShabbat)
{
    const HebrewDate thursday = CivilToHebrew(CivilDate(27, 3, 2025));
    EXPECT_TRUE(IsShabbatMevarchim(thursday));
    EXPECT_EQ(MevarchimMoladText(true, thursday), MoladText(true, HebrewDate(1, 7, 5785)));
    const HebrewDate beforeRoshHashana = CivilToHebrew(CivilDate(17, 9, 2025)); // 24 Elul 5785
    EXPECT_FALSE(IsShabbatMevarchim(beforeRoshHashana));
    EXPECT_TRUE(MevarchimMoladText(true, beforeRoshHashana).isNull());
    EXPECT_FALSE(IsShabbatMevarchim(kLastHebrewDate));
}

} // namespace
