#pragma once

#include "calendar/VekLocaleBase.h"

// The calendar's built-in English names.
class VekLocaleEnglish : public VekLocaleBase {
public:
    const char16_t* const* TimesOfDayNames() const override;
    const char16_t* const* TimesOfDayShortNames() const override;
    const char16_t* const* HebrewMonthNames() const override;
    const char16_t* const* HebrewLeapMonthNames() const override;
    const char16_t* const* CivilMonthNames() const override;
    const char16_t* const* DayNames() const override;
    const char16_t* const* ShortDayNames() const override;
    const char16_t* const* DayLetters() const override;
    const char16_t* const* TractateNames() const override;
    const char16_t* const* ShmitaNotes() const override;
    const char16_t* const* ParashaNames() const override;
    const ParashaNamePair* IsraelSplitParashaNames() const override;
    const ParashaNamePair* AbroadSplitParashaNames() const override;
    const char16_t* const* SpecialDayTexts() const override;
    const char16_t* const* YomTovNames(int place) const override;
    const char16_t* const* ErevNames() const override;
    const char16_t* const* PartOfDayNames() const override;
    QString NumberText(int number, int form) const override;
};
