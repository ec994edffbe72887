#include "calendar/HebrewNumeral.h"

#include <gtest/gtest.h>

TEST(HebrewNumeral, WritesNumbersInLetters)
{
    struct Case {
        int number;
        const char16_t* text;
    };
    const Case cases[] = {
        {1, u"א"},
        {15, u"טו"},
        {16, u"טז"},
        {20, u"כ"}, // a lone tens letter keeps its plain form
        {115, u"קטו"},
        {120, u"קך"}, // closing tens letter after others: final form
        {780, u"תשף"},
        {999, u"תתקצט"},
        {1000, u"א'"},
        {1020, u"א'ך"},
        {5780, u"ה'תשף"},
        {5785, u"ה'תשפה"},
        {15016, u"טו'טז"},
        {110999, u"קי'תתקצט"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HebrewNumeral(c.number), QString::fromUtf16(c.text)) << c.number;
}

TEST(HebrewNumeral, ZeroIsEmptyAndOutOfRangeIsNull)
{
    EXPECT_TRUE(HebrewNumeral(0).isEmpty());
    EXPECT_FALSE(HebrewNumeral(0).isNull());
    EXPECT_TRUE(HebrewNumeral(111000).isNull());
    EXPECT_TRUE(HebrewNumeral(-1).isNull());
}

// A year of whole thousands is written with the word for them, as a
// thousands letter alone is only the start of a year; any other year as
// the number.
TEST(HebrewNumeral, AYearOfWholeThousandsNamesThem)
{
    struct Case {
        int year;
        const char16_t* text;
    };
    const Case cases[] = {
        {4000, u"ד' אלפים"},
        {5000, u"ה' אלפים"},
        {6000, u"ו' אלפים"},
        {5001, u"ה'א"},
        {5785, u"ה'תשפה"},
        {4999, u"ד'תתקצט"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HebrewYearNumeral(c.year), QString::fromUtf16(c.text)) << c.year;
}
