/*
 * Checks which tractate and page the daf yomi cycle gives for a civil date, as a page value and as
 * English or Hebrew text. Tables pin the starts and ends of tractates in the old and the present
 * cycle, and a walk over one full cycle checks that the pages follow each other without a gap.
 */
#include "calendar/DafYomi.h"

#include "calendar/CalendarArithmetic.h"

#include <gtest/gtest.h>

namespace {

// Pages as a printed daf yomi calendar (Debian's hebcal -F) gives them.
struct DafCase {
    CivilDate date;
    const char* english;
};

TEST(DafYomi, FollowsThePrintedCycle)
{
    // Tractates normally start at page 2, so one that ends on page 13 takes 12 days and one that
    // ends on page 22 takes 21. That difference of 9 days in Shekalim is the whole difference
    // between cycles of 2702 and 2711 days.
    const DafCase cases[] = {
        {{5, 1, 2020}, "Brachot Page 2"},
        {{13, 4, 2021}, "Yoma Page 2"}, // Yoma follows Shekalim
        {{11, 10, 2021}, "Rosh Hashana Page 2"}, // after Beiza
        {{14, 1, 2022}, "Mo'ed Katan Page 2"}, // before Hagiga
        {{11, 2, 2022}, "Hagiga Page 2"},
        {{10, 4, 2025}, "Makot Page 2"}, // Makot before Shavuot
        {{3, 5, 2025}, "Shavuot Page 2"},
        {{12, 3, 2027}, "Me'ila Page 22"},
        {{13, 3, 2027}, "Kinim Page 23"}, // Kinim, Tamid and Midot go on
        {{16, 3, 2027}, "Tamid Page 26"}, // with the pages of Me'ila
        {{24, 3, 2027}, "Midot Page 34"},
        {{27, 3, 2027}, "Midot Page 37"},
        {{28, 3, 2027}, "Nida Page 2"},
        {{7, 6, 2027}, "Nida Page 73"},
        {{8, 6, 2027}, "Brachot Page 2"}, // 2711 days after 5 January 2020
        {{24, 6, 1975}, "Brachot Page 2"},
        {{23, 6, 1975}, "Nida Page 73"},
        {{29, 9, 1976}, "Shekalim Page 22"},
        {{30, 9, 1976}, "Yoma Page 2"},
        // Until June 1975 Shekalim had 13 pages and a cycle 2702 days.
        {{11, 9, 1923}, "Brachot Page 2"},
        {{8, 12, 1924}, "Shekalim Page 13"},
        {{9, 12, 1924}, "Yoma Page 2"},
        {{30, 1, 1968}, "Brachot Page 2"},
        {{28, 4, 1969}, "Shekalim Page 13"},
        {{29, 4, 1969}, "Yoma Page 2"},
    };
    for (const DafCase& c : cases)
        EXPECT_EQ(DafYomiText(true, c.date), QString::fromLatin1(c.english)) << c.english;
}

TEST(DafYomi, NoPageBeforeTheFirstCycle)
{
    // The first cycle starts on 11 September 1923, so the day before is the closest one that must
    // give no page and an empty text in both languages.
    for (const CivilDate date : {CivilDate(10, 9, 1923), CivilDate(1, 1, 1900), kFirstCivilDate}) {
        EXPECT_FALSE(DafYomiOfCivilDate(date).isPage()) << date.year;
        EXPECT_TRUE(DafYomiText(true, date).isEmpty()) << date.year;
        EXPECT_TRUE(DafYomiText(false, date).isEmpty()) << date.year;
    }
    EXPECT_TRUE(DafYomiOfCivilDate(CivilDate(11, 9, 1923)).isPage());
}

TEST(DafYomi, HebrewTextNamesTractateAndPage)
{
    EXPECT_EQ(DafYomiText(false, CivilDate(5, 1, 2020)), QString::fromUtf16(u"מסכת ברכות דף ב'"));
    EXPECT_EQ(DafYomiText(false, CivilDate(27, 3, 2027)), QString::fromUtf16(u"מסכת מידות דף לז'"));
}

TEST(DafYomi, EveryDayOfACycleHasAPageOnFromTheLast)
{
    CivilDate day(5, 1, 2020);
    // The day before the cycle is the last page of Nida, so the first step of the loop already
    // counts as a change of tractate.
    DafYomiPage previous = DafYomiOfCivilDate(PrevCivilDay(day));
    for (int i = 0; i < 2711; ++i, day = NextCivilDay(day)) {
        const DafYomiPage page = DafYomiOfCivilDate(day);
        if (page.tractate == previous.tractate)
            EXPECT_EQ(page.page, previous.page + 1) << i;
        else
            EXPECT_TRUE(page.page == 2 || page.page == 23 || page.page == 26 || page.page == 34) << i;
        previous = page;
    }
}

} // namespace
