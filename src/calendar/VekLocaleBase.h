#pragma once

#include <QString>

inline constexpr int kParashaCount = 123; // reading codes 0-122
inline constexpr int kSplitParashaCount = 23; // codes 76-98 read differently by place

// One reading name that differs by place: the code (76-98) and its text.
struct ParashaNamePair {
    int code;
    const char16_t* name;
};

// The tables of one language, in the order of the provider's operations.
struct VekLocaleTables {
    const char16_t* const* timesOfDayNames;
    const char16_t* const* timesOfDayShortNames;
    const char16_t* const* hebrewMonthNames;
    const char16_t* const* hebrewLeapMonthNames;
    const char16_t* const* civilMonthNames;
    const char16_t* const* dayNames;
    const char16_t* const* shortDayNames;
    const char16_t* const* dayLetters;
    const char16_t* const* tractateNames;
    const char16_t* const* shmitaNotes;
    const char16_t* const* parashaNames;
    const ParashaNamePair* israelSplitParashaNames;
    const ParashaNamePair* abroadSplitParashaNames;
    const char16_t* const* specialDayTexts;
    const char16_t* const* yomTovNamesIsrael;
    const char16_t* const* yomTovNamesAbroad;
    const char16_t* const* erevNames;
    const char16_t* const* partOfDayNames;
};

// The built-in names of the calendar in one language. Tables are constant,
// NUL-terminated UTF-16 texts that live for the whole process; callers never
// free or change them.
class VekLocaleBase {
public:
    explicit VekLocaleBase(const VekLocaleTables& tables) : tables_(tables) { }
    virtual ~VekLocaleBase() = default;

    virtual const char16_t* const* TimesOfDayNames() const { return tables_.timesOfDayNames; } // 26
    virtual const char16_t* const* TimesOfDayShortNames() const { return tables_.timesOfDayShortNames; } // 24
    virtual const char16_t* const* HebrewMonthNames() const { return tables_.hebrewMonthNames; } // 12 and an empty 13th
    virtual const char16_t* const* HebrewLeapMonthNames() const { return tables_.hebrewLeapMonthNames; } // 13
    virtual const char16_t* const* CivilMonthNames() const { return tables_.civilMonthNames; } // 12
    virtual const char16_t* const* DayNames() const { return tables_.dayNames; } // 7, Sunday first
    virtual const char16_t* const* ShortDayNames() const { return tables_.shortDayNames; } // 7
    virtual const char16_t* const* DayLetters() const { return tables_.dayLetters; } // 7
    virtual const char16_t* const* TractateNames() const { return tables_.tractateNames; } // 40
    virtual const char16_t* const* ShmitaNotes() const { return tables_.shmitaNotes; } // 7
    virtual const char16_t* const* ParashaNames() const { return tables_.parashaNames; } // 123, by reading code
    virtual const ParashaNamePair* IsraelSplitParashaNames() const { return tables_.israelSplitParashaNames; } // 23
    virtual const ParashaNamePair* AbroadSplitParashaNames() const { return tables_.abroadSplitParashaNames; } // 23
    virtual const char16_t* const* SpecialDayTexts() const { return tables_.specialDayTexts; } // 68
    // 14 holiday names: place 2 gives the abroad table, any other place the Israel one.
    virtual const char16_t* const* YomTovNames(int place) const
    {
        return place == 2 ? tables_.yomTovNamesAbroad : tables_.yomTovNamesIsrael;
    }
    virtual const char16_t* const* ErevNames() const { return tables_.erevNames; } // 8
    virtual const char16_t* const* PartOfDayNames() const { return tables_.partOfDayNames; } // 5
    // An ordinal or number word for 1..49 (the Hebrew provider: form 0 feminine, 1 masculine).
    virtual QString NumberText(int number, int form) const = 0;

    const int parashaCount = kParashaCount;

private:
    VekLocaleTables tables_;
};

// The two process-wide providers, made on first use and never destroyed.
const VekLocaleBase& VekEnglishLocale();
const VekLocaleBase& VekHebrewLocale();
inline const VekLocaleBase& VekLocale(bool english) { return english ? VekEnglishLocale() : VekHebrewLocale(); }
