/*
 * Gives the switches of the settings record a number, so that they can be read and set in a loop,
 * and turns the older packed word into that record. Both number-based methods go through one table
 * of member pointers, which the unpacking relies on for its first 21 bits.
 */
#include "calendar/TimesOfDaySettings.h"

namespace {

// The switches in their numbered order, so that number n is kSwitches[n - 1].
constexpr int32_t TimesOfDaySettings::*kSwitches[TimesOfDaySettings::SwitchCount] = {
    &TimesOfDaySettings::flagBreakOfDawn,
    &TimesOfDaySettings::flagTalitTfilin,
    &TimesOfDaySettings::flagSunrise,
    &TimesOfDaySettings::flagPropHourMaga,
    &TimesOfDaySettings::flagPropHourGra,
    &TimesOfDaySettings::flagEndShmaMaga,
    &TimesOfDaySettings::flagEndShmaGra,
    &TimesOfDaySettings::flagEndShachritMaga,
    &TimesOfDaySettings::flagEndShachritGra,
    &TimesOfDaySettings::flagMidday,
    &TimesOfDaySettings::flagMinchaGdolaMaga,
    &TimesOfDaySettings::flagMinchaGdolaGra,
    &TimesOfDaySettings::flagMinchaGdola30,
    &TimesOfDaySettings::flagMinchaKtanaMaga,
    &TimesOfDaySettings::flagMinchaKtanaGra,
    &TimesOfDaySettings::flagPlagHaMinchaMaga,
    &TimesOfDaySettings::flagPlagHaMinchaGra,
    &TimesOfDaySettings::flagSunset,
    &TimesOfDaySettings::flagStarsOutStandard,
    &TimesOfDaySettings::flagStarsOutGra,
    &TimesOfDaySettings::flagStarsOutRashaz,
    &TimesOfDaySettings::flagStarsOutRt,
    &TimesOfDaySettings::flagCandleLighting,
    &TimesOfDaySettings::flagMotzash,
};

constexpr int kPackedPlainSwitches = 21; // flagBreakOfDawn .. flagStarsOutRashaz
constexpr int kRabeinuTamFlagBit = 21;
// Each Rabbeinu Tam choice takes three bits, 22-24 and 25-27, which is why the next constants step
// by three.
constexpr int kRabeinuTamMinutesBit = 22;
constexpr int kRabeinuTamMethodBit = 25;
constexpr int kOmitCandlesBit = 28;

bool bitSet(uint32_t word, int bit) { return (word >> bit) & 1u; }

// Three bits standing for the choices 0, 1 and 2; the highest set one wins.
uint8_t choiceOfThreeBits(uint32_t word, int firstBit)
{
    uint8_t choice = 0;
    // Counting upwards lets a higher bit overwrite a lower one: bits 0 and 2 set give 2, and no
    // bit set gives 0.
    for (uint8_t i = 0; i < 3; ++i) {
        if (bitSet(word, firstBit + i))
            choice = i;
    }
    return choice;
}

} // namespace

int32_t TimesOfDaySettings::switchValue(int number) const
{
    if (number < 1 || number > SwitchCount)
        return 0;
    return this->*kSwitches[number - 1];
}

void TimesOfDaySettings::setSwitch(int number, bool on)
{
    // A number outside 1..24 is ignored, which keeps the table index in range.
    if (number >= 1 && number <= SwitchCount)
        this->*kSwitches[number - 1] = on ? 1 : 0;
}

TimesOfDaySettings UnpackTimesOfDaySettings(
    uint32_t packedFlags, uint8_t dawnMethod, uint8_t milesMethod, uint8_t talitMethod)
{
    TimesOfDaySettings settings;
    settings.RiseSetDiffMethod = dawnMethod;
    settings.MilesMethod = milesMethod;
    settings.TalitTfilinMethod = talitMethod;
    // Bit 0 is switch 1, so the number is one more than the bit.
    for (int bit = 0; bit < kPackedPlainSwitches; ++bit)
        settings.setSwitch(bit + 1, bitSet(packedFlags, bit));
    settings.flagStarsOutRt = bitSet(packedFlags, kRabeinuTamFlagBit);
    settings.StarsOutRabeinuTamMinutes = choiceOfThreeBits(packedFlags, kRabeinuTamMinutesBit);
    // In DefaultPackedTimesFlags bit 22 is set for minutes choice 0 and bit 27 for method choice
    // 2.
    settings.StarsOutRabeinuTamMethod = choiceOfThreeBits(packedFlags, kRabeinuTamMethodBit);
    // This bit works the other way round: set, it turns both switches off, and clear, it turns
    // both on.
    const bool omitCandles = bitSet(packedFlags, kOmitCandlesBit);
    settings.flagCandleLighting = omitCandles ? 0 : 1;
    settings.flagMotzash = omitCandles ? 0 : 1;
    return settings;
}
