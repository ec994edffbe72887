/*
 * Checks the English and Hebrew texts of the calendar through VekLocaleBase, the interface by
 * which both locales are reached. The number tests run fixed rows through NumberText, and the
 * table test reads chosen entries by index in both languages. The tables hand out UTF-16 pointers,
 * so text() turns them into QStrings and the comparisons look at characters, not addresses. Since
 * entries are picked by position, a text that is inserted or dropped shifts those after it.
 */
#include "calendar/VekLocaleBase.h"

#include <gtest/gtest.h>

namespace {

QString text(const char16_t* s) { return QString::fromUtf16(s); }

TEST(VekLocale, EnglishOrdinals)
{
    // The last two digits decide before the last one does: 21 gives "21st", but 111 gives "111th"
    // and 1013 "1013th", because endings 11 to 13 take "th". 1022 is back to "nd".
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {1, "1st"},
        {2, "2nd"},
        {3, "3rd"},
        {4, "4th"},
        {11, "11th"},
        {12, "12th"},
        {13, "13th"},
        {21, "21st"},
        {22, "22nd"},
        {23, "23rd"},
        {30, "30th"},
        {49, "49th"},
        {101, "101st"},
        {111, "111th"},
        {112, "112th"},
        {113, "113th"},
        {121, "121st"},
        {212, "212th"},
        {1013, "1013th"},
        {1022, "1022nd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VekEnglishLocale().NumberText(c.number, 0), QString::fromLatin1(c.text)) << c.number;
}

TEST(VekLocale, HebrewNumberWords)
{
    const VekLocaleBase& he = VekHebrewLocale();
    // Form 0 asks for the feminine word, form 1 for the masculine. 2 to 10 are ordinals, while the
    // rows from 11 up expect counting words. The rows for 0 and 1 expect an empty text, and
    // hundreds are dropped: 125 reads as 25, 102 as 2.
    const struct {
        int number;
        int form;
        const char16_t* text;
    } cases[] = {
        {1, 0, u""},
        {0, 1, u""},
        {2, 0, u"שניה"},
        {2, 1, u"שני"},
        {9, 0, u"תשיעית"},
        {10, 0, u"עשירית"},
        {10, 1, u"עשירי"},
        {11, 0, u"אחת עשרה"},
        {19, 1, u"תשעה עשר"},
        {20, 0, u"עשרים"},
        {21, 0, u"עשרים ואחת"},
        {22, 1, u"עשרים ושניים"},
        {49, 0, u"ארבעים ותשע"},
        {125, 0, u"עשרים וחמש"},
        {102, 1, u"שני"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(he.NumberText(c.number, c.form), text(c.text)) << c.number << '/' << c.form;
}

TEST(VekLocale, TablesHoldTheirEntries)
{
    for (bool english : {true, false}) {
        const VekLocaleBase& l = VekLocale(english);
        EXPECT_EQ(l.parashaCount, kParashaCount);
        EXPECT_FALSE(text(l.TimesOfDayNames()[25]).isEmpty());
        EXPECT_FALSE(text(l.TimesOfDayShortNames()[23]).isEmpty());
        // A common year has 12 months, so index 12 is empty here and filled in the leap-year
        // table.
        EXPECT_TRUE(text(l.HebrewMonthNames()[12]).isEmpty());
        EXPECT_FALSE(text(l.HebrewLeapMonthNames()[12]).isEmpty());
        EXPECT_FALSE(text(l.TractateNames()[39]).isEmpty());
        EXPECT_FALSE(text(l.ParashaNames()[122]).isEmpty());
        EXPECT_FALSE(text(l.SpecialDayTexts()[67]).isEmpty());
        EXPECT_FALSE(text(l.PartOfDayNames()[4]).isEmpty());
        for (int i = 0; i < kSplitParashaCount; ++i) {
            // Row i must hold code 76 + i, so a code's row is the code less 76.
            EXPECT_EQ(l.IsraelSplitParashaNames()[i].code, 76 + i);
            EXPECT_EQ(l.AbroadSplitParashaNames()[i].code, 76 + i);
        }
    }
    const VekLocaleBase& en = VekEnglishLocale();
    const VekLocaleBase& he = VekHebrewLocale();
    EXPECT_EQ(text(en.HebrewMonthNames()[4]), "Shebat");
    EXPECT_EQ(text(en.HebrewLeapMonthNames()[4]), "Shebat");
    EXPECT_EQ(text(en.TimesOfDayNames()[2]), "Sunrise\t\t");
    EXPECT_EQ(text(he.TimesOfDayNames()[20]), u"צאת הכוכבים (רש\"ז)");
    EXPECT_EQ(text(en.TimesOfDayShortNames()[0]), "Alo\"sh");
    EXPECT_EQ(text(en.SpecialDayTexts()[19]), "Fast Tevet 10th \"General Kaddish Day\"");
    EXPECT_EQ(text(en.SpecialDayTexts()[17]), "");
    EXPECT_EQ(text(he.SpecialDayTexts()[17]), u"ערב חג החנוכה");
    EXPECT_EQ(text(en.SpecialDayTexts()[46]), "Israel's %1 Independence Day");
    EXPECT_EQ(text(he.SpecialDayTexts()[46]), u"יום העצמאות ה-%1");
    EXPECT_EQ(text(en.DayNames()[0]), "Sunday");
    EXPECT_EQ(text(he.DayLetters()[6]), u"ש");
    EXPECT_EQ(text(en.CivilMonthNames()[11]), "December");
    EXPECT_EQ(text(en.YomTovNames(0)[4]), "Outside Israel 2nd Sukkot");
    EXPECT_EQ(text(en.YomTovNames(1)[4]), "Outside Israel 2nd Sukkot");
    EXPECT_EQ(text(en.YomTovNames(2)[4]), "2nd Yom-Tov of Sukkot");
    EXPECT_EQ(text(he.YomTovNames(2)[6]), u"שמחת תורה");
    EXPECT_EQ(text(en.ErevNames()[4]), "Erev Shemini Atzeret");
    EXPECT_EQ(text(he.ParashaNames()[76]), u"אחרי מות : בחו\"ל יום טוב");
    EXPECT_EQ(text(en.ParashaNames()[103]), "Nitzavim - VaYelech");
    EXPECT_EQ(text(en.ShmitaNotes()[6]), "Shnat Shmita (Sabbatical Year)");
}

} // namespace
