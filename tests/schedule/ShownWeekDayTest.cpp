// Which day the week's events window shows, in Israel (place 1) and kAbroad (2),
// and how that day is captioned.
#include "calendar/CalendarArithmetic.h"
#include "calendar/Holidays.h"
#include "schedule/ShownWeekDay.h"

#include <gtest/gtest.h>

namespace {

// Checks, by tables of known dates, which day a step forward or back lands on and which caption
// keys that day gets. Civil dates are turned into Hebrew ones first, and the place decides whether
// a festival's second day counts. Each row carries a description that is printed when it fails.
constexpr int kIsrael = 1;
constexpr int kAbroad = 2;

HebrewDate hebrewOf(int day, int month, int year) { return CivilToHebrew(CivilDate(day, month, year)); }

// One step: back chooses the function called, and shown is the day it must return.
struct Step {
    const char* what;
    HebrewDate from;
    int place;
    bool back;
    HebrewDate shown;
};

TEST(ShownWeekDayTest, SteppingStopsOnShabbatotFirstDaysAndEvesAndPassesOverSecondDays)
{
    // The two directions treat their start differently. Forward, the start itself may be the
    // answer, as with 14 Nisan, so the Yom Kippur row moves on a day before asking. Backward, the
    // start is left behind: from Shabbat 4 April 2026 abroad the answer is 2 April, past the
    // second day on the 3rd. The day after Shemini Atzeret is shown abroad all the same, while in
    // Israel 4 October leads on to Shabbat the 10th.
    const Step steps[] = {
        {"a Wednesday shows the coming Shabbat", hebrewOf(6, 5, 2026), kIsrael, false, hebrewOf(9, 5, 2026)},
        {"14 Nisan on a Wednesday is shown itself", hebrewOf(1, 4, 2026), kIsrael, false, hebrewOf(1, 4, 2026)},
        {"from Yom Kippur's eve the next day is Yom Kippur", NextHebrewDay(hebrewOf(20, 9, 2026)), kIsrael, false,
            hebrewOf(21, 9, 2026)},
        {"back from Shabbat Shuva over Rosh Hashana's second day to its first", hebrewOf(5, 10, 2024), kIsrael, true,
            hebrewOf(3, 10, 2024)},
        {"kAbroad the second day of Pesach is passed over", hebrewOf(3, 4, 2026), kAbroad, false, hebrewOf(4, 4, 2026)},
        {"back from Shabbat kAbroad over the second day of Pesach", hebrewOf(4, 4, 2026), kAbroad, true,
            hebrewOf(2, 4, 2026)},
        {"kAbroad the day after Shemini Atzeret is shown", hebrewOf(4, 10, 2026), kAbroad, false, hebrewOf(4, 10, 2026)},
        {"in Israel the same day is a weekday", hebrewOf(4, 10, 2026), kIsrael, false, hebrewOf(10, 10, 2026)},
    };
    for (const Step& s : steps) {
        const HebrewDate shown = s.back ? StepBackToShownDay(s.from, s.place) : StepToShownDay(s.from, s.place);
        EXPECT_EQ(HebrewToCivil(shown), HebrewToCivil(s.shown)) << s.what;
    }
}

TEST(ShownWeekDayTest, SteppingEndsAtTheCalendarsEnds)
{
    // At either end of the calendar the step returns the end date itself instead of leaving the
    // range.
    EXPECT_EQ(StepBackToShownDay(kFirstHebrewDate, kAbroad), kFirstHebrewDate);
    EXPECT_EQ(StepToShownDay(kLastHebrewDate, kAbroad), kLastHebrewDate);
}

// The strings are keys of texts, not the texts shown, so one table serves whatever the language.
struct Caption {
    const char* what;
    HebrewDate day;
    int place;
    const char* tab;
    const char* minhaGdola;
    const char* evening;
    const char* third;
    const char* closing;
    bool neila;
};

TEST(ShownWeekDayTest, CaptionsFollowTheShownDay)
{
    // The last three rows differ by what follows the Shabbat. Abroad, 26 September 2026 leads into
    // a second festival day, so the third caption is ARVIT_CHAG; in Israel it closes as a plain
    // Shabbat does. Rosh Hashana has two days in Israel too, so 12 September gets the same keys
    // there as Sukkot does abroad. Yom Kippur and its eve share all their captions, neila
    // included.
    const Caption cases[] = {
        {"a plain Shabbat", hebrewOf(9, 5, 2026), kIsrael, "SHABBATS_EVENTS", "MINHA_GDOLA_BEFORE_SHABBAT",
            "MINHA_KABBALAT_SHABBAT", "MINHA_3", "ARVIT_MOTZASH", false},
        {"14 Nisan on a weekday", hebrewOf(1, 4, 2026), kIsrael, "CHAG_EVENTS", "MINHA_GDOLA_BEFORE_CHAG",
            "MINHA_ARVIT_EREV_CHAG", "MINHA_3", "ARVIT_MOTZAEI_CHAG", false},
        {"Yom Kippur's eve", hebrewOf(20, 9, 2026), kIsrael, "CHAG_EVENTS", "MINHA_GDOLA_BEFORE_CHAG",
            "MINHA_ARVIT_EREV_CHAG", "NEILA", "ARVIT_MOTZAEI_CHAG", true},
        {"Yom Kippur", hebrewOf(21, 9, 2026), kAbroad, "CHAG_EVENTS", "MINHA_GDOLA_BEFORE_CHAG", "MINHA_ARVIT_EREV_CHAG",
            "NEILA", "ARVIT_MOTZAEI_CHAG", true},
        {"Sukkot on Shabbat kAbroad", hebrewOf(26, 9, 2026), kAbroad, "SHABBAT_CHAG_EVENTS", "MINHA_GDOLA_BEFORE_SHABBAT",
            "MINHA_KABBALAT_SHABBAT", "ARVIT_CHAG", "ARVIT_MOTZAEI_CHAG", false},
        {"Sukkot on Shabbat in Israel", hebrewOf(26, 9, 2026), kIsrael, "SHABBAT_CHAG_EVENTS",
            "MINHA_GDOLA_BEFORE_SHABBAT", "MINHA_KABBALAT_SHABBAT", "MINHA_3", "ARVIT_MOTZASH", false},
        {"Rosh Hashana on Shabbat in Israel", hebrewOf(12, 9, 2026), kIsrael, "SHABBAT_CHAG_EVENTS",
            "MINHA_GDOLA_BEFORE_SHABBAT", "MINHA_KABBALAT_SHABBAT", "ARVIT_CHAG", "ARVIT_MOTZAEI_CHAG", false},
    };
    for (const Caption& c : cases) {
        // The place is used twice: to find the day's festival code and again to choose the
        // captions.
        const ShownDayCaptions got
            = CaptionsOfShownDay(IsHebrewShabbat(c.day), YomTovOfHebrewDate(c.day, c.place).code, c.place);
        EXPECT_EQ(got.tab, c.tab) << c.what;
        EXPECT_EQ(got.minhaGdola, c.minhaGdola) << c.what;
        EXPECT_EQ(got.evening, c.evening) << c.what;
        EXPECT_EQ(got.thirdMincha, c.third) << c.what;
        EXPECT_EQ(got.closing, c.closing) << c.what;
        EXPECT_EQ(got.neila, c.neila) << c.what;
    }
}

} // namespace
