#pragma once

#include <cstdint>

// Which times of day are shown and by which method they are computed. Held by
// the application settings object and copied as a whole; the field order and
// widths are those of the stored record (five method bytes, then 24 switches).
struct TimesOfDaySettings {
    // Dawn and nightfall of the Maga: 0 fixed minutes, 1 proportional minutes,
    // 2 sun's depression.
    uint8_t RiseSetDiffMethod = 2;
    // Minutes of dawn before sunrise: 72, 90 or 120.
    uint8_t MilesMethod = 72;
    // 0 40 min before sunrise, 1 52 min, 2 60 min, 3 11.5 degrees, 4 11 degrees,
    // 5 10.2 degrees below the horizon.
    uint8_t TalitTfilinMethod = 3;
    // 0 = 72, 1 = 90, 2 = 120 minutes.
    uint8_t StarsOutRabeinuTamMinutes = 0;
    // 0 fixed minutes, 1 proportional minutes, 2 sun's depression.
    uint8_t StarsOutRabeinuTamMethod = 2;

    // Switches (0 or 1): a set switch shows that time of day. Their positions,
    // 1 (flagBreakOfDawn) to 24 (flagMotzash), are the switch numbers of the
    // times-of-day list.
    int32_t flagBreakOfDawn = 1;
    int32_t flagTalitTfilin = 1;
    int32_t flagSunrise = 1;
    int32_t flagPropHourMaga = 0;
    int32_t flagPropHourGra = 1;
    int32_t flagEndShmaMaga = 1;
    int32_t flagEndShmaGra = 1;
    int32_t flagEndShachritMaga = 1;
    int32_t flagEndShachritGra = 1;
    int32_t flagMidday = 1;
    int32_t flagMinchaGdolaMaga = 0;
    int32_t flagMinchaGdolaGra = 1;
    int32_t flagMinchaGdola30 = 0;
    int32_t flagMinchaKtanaMaga = 0;
    int32_t flagMinchaKtanaGra = 1;
    int32_t flagPlagHaMinchaMaga = 0;
    int32_t flagPlagHaMinchaGra = 1;
    int32_t flagSunset = 1;
    int32_t flagStarsOutStandard = 1;
    int32_t flagStarsOutGra = 0;
    int32_t flagStarsOutRashaz = 0;
    int32_t flagStarsOutRt = 1;
    int32_t flagCandleLighting = 1;
    int32_t flagMotzash = 1;

    static constexpr int SwitchCount = 24;

    // The switch of a given number (1 .. 24); 0 for any other number.
    int32_t switchValue(int number) const;
    void setSwitch(int number, bool on);

    bool operator==(const TimesOfDaySettings&) const = default;
};

// The packed switch word that older databases stored, with the three method
// bytes kept beside it; a missing older row reads as these values, which unpack
// to exactly the defaults of the record.
inline constexpr uint32_t DefaultPackedTimesFlags = 0x08674BF7u;
inline constexpr uint8_t DefaultPackedDawnMethod = 2;
inline constexpr uint8_t DefaultPackedMilesMethod = 72;
inline constexpr uint8_t DefaultPackedTalitMethod = 3;

// Turns the older packed form into the record: bits 0-20 the switches
// flagBreakOfDawn .. flagStarsOutRashaz, bit 21 flagStarsOutRt, bits 22-24 and
// 25-27 the two Rabbeinu Tam choices 0-2 (the highest set bit wins), bit 28
// "leave out candle lighting and the end of Shabbat".
TimesOfDaySettings UnpackTimesOfDaySettings(
    uint32_t packedFlags, uint8_t dawnMethod, uint8_t milesMethod, uint8_t talitMethod);
