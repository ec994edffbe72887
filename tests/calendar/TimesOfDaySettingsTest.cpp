/*
 * Checks how UnpackTimesOfDaySettings spreads one packed word and three method numbers over a
 * TimesOfDaySettings record, and that the record keeps its byte layout. Bits 0 to 21 turn on
 * switches 1 to 22, bits 22 to 27 hold the two Rabbeinu Tam choices, and bit 28 turns two switches
 * off.
 */
#include "calendar/TimesOfDaySettings.h"

#include <gtest/gtest.h>

TEST(TimesOfDaySettings, OlderDefaultsUnpackToTheRecordDefaults)
{
    const TimesOfDaySettings unpacked = UnpackTimesOfDaySettings(
        DefaultPackedTimesFlags, DefaultPackedDawnMethod, DefaultPackedMilesMethod, DefaultPackedTalitMethod);
    EXPECT_EQ(unpacked, TimesOfDaySettings());
}

TEST(TimesOfDaySettings, StoredRecordKeepsItsFieldWidths)
{
    // Five method bytes, then 24 32-bit switches.
    EXPECT_EQ(offsetof(TimesOfDaySettings, flagBreakOfDawn), 8u);
    // The five bytes are padded to 8 so that the switches start on a four-byte boundary, 104 bytes
    // in all.
    EXPECT_EQ(sizeof(TimesOfDaySettings), 8u + 24 * 4);
}

TEST(TimesOfDaySettings, RabbeinuTamChoicesTakeTheHighestSetBit)
{
    struct Case {
        uint32_t word;
        int minutes;
        int method;
    };
    // Bits 22 to 24 give the minutes choice and bits 25 to 27 the method, each 0, 1 or 2; an empty
    // group gives 0.
    const Case cases[] = {
        {0, 0, 0},
        {1u << 22, 0, 0},
        {1u << 23, 1, 0},
        {(1u << 22) | (1u << 24), 2, 0},
        {(1u << 22) | (1u << 23) | (1u << 24), 2, 0},
        {1u << 26, 0, 1},
        {(1u << 25) | (1u << 27), 0, 2},
    };
    for (const Case& c : cases) {
        const TimesOfDaySettings s = UnpackTimesOfDaySettings(c.word, 0, 72, 0);
        EXPECT_EQ(s.StarsOutRabeinuTamMinutes, c.minutes) << std::hex << c.word;
        EXPECT_EQ(s.StarsOutRabeinuTamMethod, c.method) << std::hex << c.word;
    }
}

TEST(TimesOfDaySettings, Bit28LeavesOutCandlesAndEndOfShabbat)
{
    const TimesOfDaySettings off = UnpackTimesOfDaySettings(DefaultPackedTimesFlags | (1u << 28), 2, 72, 3);
    // Bit 28 works in reverse: set, it clears both switches, and a word of 0 leaves them on.
    EXPECT_EQ(off.flagCandleLighting, 0);
    EXPECT_EQ(off.flagMotzash, 0);
    const TimesOfDaySettings none = UnpackTimesOfDaySettings(0, 1, 90, 5);
    EXPECT_EQ(none.flagCandleLighting, 1);
    EXPECT_EQ(none.flagMotzash, 1);
    EXPECT_EQ(none.RiseSetDiffMethod, 1);
    EXPECT_EQ(none.MilesMethod, 90);
    EXPECT_EQ(none.TalitTfilinMethod, 5);
}

TEST(TimesOfDaySettings, EachOfTheFirst22BitsSetsItsOwnSwitch)
{
    for (int bit = 0; bit < 22; ++bit) {
        const TimesOfDaySettings s = UnpackTimesOfDaySettings(1u << bit, 2, 72, 3);
        for (int number = 1; number <= 22; ++number)
            EXPECT_EQ(s.switchValue(number), number == bit + 1 ? 1 : 0) << "bit " << bit << " switch " << number;
    }
}
