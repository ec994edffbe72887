#pragma once

#include <QString>

inline constexpr int kParashaCount = 123;     // reading codes 0-122
inline constexpr int kSplitParashaCount = 23; // codes 76-98 read differently by place

// One reading name that differs by place: the code (76-98) and its text.
struct ParashaNamePair {
    int code;
    const char16_t* name;
};

// The built-in names of the calendar in one language. Tables are constant,
// NUL-terminated UTF-16 texts that live for the whole process; callers never
// free or change them.
class VekLocaleBase {
public:
    virtual ~VekLocaleBase() = default;

    virtual const char16_t* const* TimesOfDayNames() const = 0;      // 26
    virtual const char16_t* const* TimesOfDayShortNames() const = 0; // 24
    virtual const char16_t* const* HebrewMonthNames() const = 0;     // 12 and an empty 13th
    virtual const char16_t* const* HebrewLeapMonthNames() const = 0; // 13
    virtual const char16_t* const* CivilMonthNames() const = 0;      // 12
    virtual const char16_t* const* DayNames() const = 0;             // 7, Sunday first
    virtual const char16_t* const* ShortDayNames() const = 0;        // 7
    virtual const char16_t* const* DayLetters() const = 0;           // 7
    virtual const char16_t* const* TractateNames() const = 0;        // 40
    virtual const char16_t* const* ShmitaNotes() const = 0;          // 7
    virtual const char16_t* const* ParashaNames() const = 0;         // 123, by reading code
    virtual const ParashaNamePair* IsraelSplitParashaNames() const = 0; // 23
    virtual const ParashaNamePair* AbroadSplitParashaNames() const = 0; // 23
    virtual const char16_t* const* SpecialDayTexts() const = 0;      // 68
    virtual const char16_t* const* YomTovNames(int place) const = 0; // 14; place 2 abroad, else Israel
    virtual const char16_t* const* ErevNames() const = 0;            // 8
    virtual const char16_t* const* PartOfDayNames() const = 0;       // 5
    // An ordinal or number word for 1..49 (the Hebrew provider: form 0 feminine, 1 masculine).
    virtual QString NumberText(int number, int form) const = 0;

    const int parashaCount = kParashaCount;
};

// The two process-wide providers, made on first use and never destroyed.
const VekLocaleBase& VekEnglishLocale();
const VekLocaleBase& VekHebrewLocale();
inline const VekLocaleBase& VekLocale(bool english) { return english ? VekEnglishLocale() : VekHebrewLocale(); }
