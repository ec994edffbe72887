/*
 * Finds which weekly reading belongs to a date and what it is called. The weekday and length of
 * the date's year choose one of 14 week lists, and the week number picks a code from it; on
 * request, a weekday holiday takes its own code instead. The other functions work from that code,
 * turning it into a name or into the group of codes that go with it. The week lists serve Israel
 * and abroad alike, so place makes its difference through names, groups and holidays.
 */
#include "calendar/WeeklyReadings.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/Holidays.h"
#include "calendar/VekLocaleBase.h"

#include <array>
#include <initializer_list>

namespace {

// The readings of one kind of year, week by week. Weeks run Sunday to Shabbat;
// week 1 holds 1 Tishrei, and the last week holds the year's last day, whose
// Shabbat already belongs to the next year.
struct YearReadings {
    // Sunday counts as 1 and Shabbat as 7, as the week arithmetic in ParashaCodeOfHebrewDate
    // requires; the rows use 2, 3, 5 and 7.
    int roshHashanaWeekday;
    int yearLength;
    std::initializer_list<int> weeks;
};

// Each pair of weekday and length occurs once. A row's last code can be checked against the first
// code of the year that follows: 353 days after weekday 2 comes weekday 5, so the first row ends
// in 75 and the rows for weekday 5 begin with 75.
const YearReadings kYearReadings[14] = {
    {2, 353,
        {74, 52, 109, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 53, 18, 58, 61, 66, 23, 71, 111, 25, 99,
            100, 30, 101, 33, 34, 35, 36, 37, 38, 39, 40, 102, 43, 44, 45, 46, 47, 48, 49, 103, 75}},
    {2, 383,
        {74, 52, 109, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 55, 22, 59, 64, 69, 26,
            72, 111, 28, 29, 30, 31, 32, 33, 88, 90, 91, 92, 93, 94, 40, 102, 43, 44, 45, 46, 47, 48, 49, 103, 104}},
    {2, 355,
        {74, 52, 109, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 53, 18, 58, 61, 66, 23, 71, 111, 25, 99,
            100, 30, 101, 33, 88, 90, 91, 92, 93, 94, 40, 102, 43, 44, 45, 46, 47, 48, 49, 103, 104}},
    {2, 385,
        {74, 52, 109, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 55, 22, 59, 24, 65, 70,
            72, 108, 76, 78, 80, 84, 85, 86, 89, 90, 91, 92, 93, 95, 96, 97, 98, 43, 44, 45, 46, 47, 48, 49, 50, 74}},
    {3, 354,
        {74, 52, 109, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 53, 18, 58, 61, 66, 23, 71, 111, 25, 99,
            100, 30, 101, 33, 88, 90, 91, 92, 93, 94, 40, 102, 43, 44, 45, 46, 47, 48, 49, 103, 104}},
    {3, 384,
        {74, 52, 109, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 55, 22, 59, 24, 65, 70,
            72, 108, 76, 78, 80, 84, 85, 86, 89, 90, 91, 92, 93, 95, 96, 97, 98, 43, 44, 45, 46, 47, 48, 49, 50, 74}},
    {5, 354,
        {75, 105, 109, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 53, 18, 58, 20, 63, 68, 71, 108, 77,
            79, 81, 83, 84, 87, 33, 34, 35, 36, 37, 38, 39, 40, 102, 43, 44, 45, 46, 47, 48, 49, 50, 74}},
    {5, 383,
        {75, 105, 109, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 56, 59, 24, 65, 70,
            27, 73, 110, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 74}},
    {5, 355,
        {75, 105, 109, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 54, 58, 20, 62, 67, 23, 71, 110,
            25, 99, 100, 30, 101, 33, 34, 35, 36, 37, 38, 39, 40, 102, 43, 44, 45, 46, 47, 48, 49, 50, 74}},
    {5, 385,
        {75, 105, 109, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 56, 23, 60, 65, 70,
            27, 73, 111, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 103, 75}},
    {7, 353,
        {104, 75, 106, 107, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 53, 57, 19, 61, 66, 23, 71, 110,
            25, 99, 100, 30, 101, 33, 34, 35, 36, 37, 38, 39, 40, 102, 43, 44, 45, 46, 47, 48, 49, 50, 74}},
    {7, 383,
        {104, 75, 106, 107, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 55, 22, 59, 64,
            69, 26, 72, 111, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 102, 43, 44, 45, 46, 47, 48, 49, 103,
            75}},
    {7, 355,
        {104, 75, 106, 107, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 53, 18, 58, 61, 66, 23, 71, 111,
            25, 99, 100, 30, 101, 33, 34, 35, 36, 37, 38, 39, 40, 102, 43, 44, 45, 46, 47, 48, 49, 103, 75}},
    {7, 385,
        {104, 75, 106, 107, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 55, 22, 59, 64,
            69, 26, 72, 111, 28, 29, 30, 31, 32, 33, 88, 90, 91, 92, 93, 94, 40, 102, 43, 44, 45, 46, 47, 48, 49, 103,
            104}},
};

const YearReadings& yearReadings(int roshHashanaWeekday, int yearLength)
{
    for (const YearReadings& row : kYearReadings) {
        if (row.roshHashanaWeekday == roshHashanaWeekday && row.yearLength == yearLength)
            return row;
    }
    return kYearReadings[0]; // every real year has its row; keep a lookup total anyway
}

// The reading of a weekday holiday or its eve, by holiday code.
constexpr int kHolidayReading[14] = {0, 112, 113, 114, 115, 115, 116, 116, 117, 117, 118, 118, 119, 119};

// Codes that no other reading shares stand for themselves.
constexpr auto kEveryCode = [] {
    std::array<int, kParashaCount> codes {};
    // Gives ParashaCodeGroup static storage to point at for a code that has no row in
    // kReadingGroups.
    for (int i = 0; i < kParashaCount; ++i)
        codes[i] = i;
    return codes;
}();

// Groups need not mirror each other: 21 lists 63 and 63 lists 22, yet 21 does not list 22. Adding
// a code to one row therefore does not create the reverse link.
struct ReadingGroup {
    int code;
    std::initializer_list<int> israel;
    std::initializer_list<int> abroad; // empty when the same as in Israel
};

// The spans handed out by ParashaCodeGroup point into the arrays behind these lists, which last as
// long as the table. An initializer_list owns nothing, so the table has to stay in static storage.
const ReadingGroup kReadingGroups[] = {
    {17, {17, 53}, {}},
    {18, {18, 54, 57}, {}},
    {19, {19, 58}, {}},
    {20, {20, 61}, {}},
    {21, {21, 55, 62, 63, 66}, {}},
    {22, {22, 56, 67, 63, 66}, {}},
    {23, {23, 68, 59}, {}},
    {24, {24, 64, 60, 71}, {}},
    {25, {25, 65, 69, 77}, {25, 65, 69, 77, 79}},
    {26, {26, 70, 79, 99}, {26, 70, 79, 81, 99}},
    {27, {27, 72, 79, 99}, {27, 72, 79, 81, 99}},
    {28, {28, 76, 73, 100, 81}, {28, 76, 73, 83, 78, 100, 81}},
    {29, {78, 100, 29}, {29, 83, 80, 78, 100, 81}},
    // Outside Israel Emor is read in the week of code 82 (Behar in Israel).
    {30, {30, 83, 80}, {30, 82, 84, 83, 80}},
    {31, {31, 101, 82, 84}, {31, 85, 87, 101, 82, 84}},
    {32, {32, 85, 87, 101}, {32, 86, 85, 87, 101}},
    {33, {33, 86}, {33, 89, 86}},
    {34, {34, 88, 89}, {34, 88, 90, 89}},
    {35, {35, 90}, {35, 91, 90}},
    {36, {36, 91}, {36, 92, 91}},
    {37, {37, 92}, {37, 93, 92}},
    {38, {38, 93}, {38, 94, 95, 93}},
    {39, {39, 94, 95}, {39, 96, 94, 95}},
    {40, {40, 96}, {40, 97, 96}},
    {41, {41, 97, 102}, {41, 97, 98, 102}},
    {42, {42, 98, 102}, {}},
    {50, {50, 103}, {}},
    {51, {51, 74, 103}, {}},
    {52, {52, 75}, {}},
    {53, {17, 53}, {}},
    {54, {18, 54, 57}, {}},
    {55, {21, 55, 62, 63, 66}, {}},
    {56, {22, 56, 67, 63, 66}, {}},
    {57, {57, 18, 54, 121}, {}},
    {58, {58, 19, 121}, {}},
    {59, {59, 23, 68, 121}, {}},
    {60, {60, 24, 64, 71, 121}, {}},
    {61, {20, 61}, {}},
    {62, {21, 55, 62, 63, 66}, {}},
    {63, {63, 66, 21, 55, 62, 22, 56, 67}, {}},
    {64, {24, 64, 60, 71}, {}},
    {65, {25, 65, 69, 77}, {25, 65, 69, 77, 79}},
    {66, {63, 66, 21, 55, 62, 22, 56, 67}, {}},
    {67, {22, 56, 67, 63, 66}, {}},
    {68, {23, 68, 59}, {}},
    {69, {25, 65, 69, 77}, {25, 65, 69, 77, 79}},
    {70, {26, 70, 79, 99}, {26, 70, 79, 81, 99}},
    {71, {71, 24, 60, 64, 120}, {}},
    {72, {72, 27, 79, 99, 120}, {72, 27, 79, 81, 99, 120}},
    {73, {73, 28, 76, 100, 81, 120}, {73, 28, 76, 83, 78, 100, 81, 120}},
    {74, {74, 51, 103, 122}, {}},
    {75, {75, 52, 122}, {}},
    {76, {28, 76, 73, 100, 81}, {28, 76, 73, 83, 78, 100, 81}},
    {77, {25, 65, 69, 77}, {25, 65, 69, 77, 79}},
    {78, {78, 100, 29}, {78, 100, 83, 80, 29, 28, 73, 76, 81}},
    {79, {79, 99, 27, 72, 26, 70}, {79, 81, 99, 27, 72, 26, 70, 25, 65, 69, 77}},
    {80, {83, 30, 80}, {80, 82, 84, 83, 78, 100, 29, 81}},
    {81, {29, 28, 73, 76, 81, 100}, {81, 83, 80, 29, 28, 73, 76, 78, 100, 79, 99, 27, 72, 26, 70}},
    {82, {82, 84, 101, 31}, {82, 84, 85, 87, 101, 31, 30, 83, 80}},
    {83, {83, 30, 80}, {83, 82, 84, 30, 80, 78, 100, 29, 28, 73, 76, 81}},
    {84, {82, 84, 101, 31}, {82, 84, 85, 87, 101, 31, 30, 83, 80}},
    {85, {85, 87, 101, 32}, {85, 87, 101, 32, 31, 86}},
    {86, {86, 33}, {86, 89, 33, 32, 85, 87, 101}},
    {87, {85, 87, 101, 32}, {85, 87, 101, 32, 31, 86}},
    {88, {34, 88, 89}, {34, 88, 90, 89}},
    {89, {89, 88, 34}, {89, 90, 88, 34, 33, 86}},
    {90, {35, 90}, {90, 35, 91, 34, 88, 89}},
    {91, {91, 36}, {91, 36, 92, 35, 90}},
    {92, {92, 37}, {92, 37, 93, 36, 91}},
    {93, {93, 38}, {93, 94, 95, 38, 37, 92}},
    {94, {39, 94, 95}, {94, 95, 39, 96, 38, 93}},
    {95, {39, 94, 95}, {94, 95, 39, 96, 38, 93}},
    {96, {40, 96}, {96, 40, 39, 94, 95, 97}},
    {97, {97, 41, 102}, {97, 41, 98, 102, 40, 96}},
    {98, {98, 102, 42}, {98, 102, 41, 42, 97}},
    {99, {99, 79, 27, 72, 26, 70}, {99, 81, 79, 27, 72, 26, 70}},
    {100, {78, 100, 29}, {78, 100, 83, 80, 29, 28, 73, 76, 81}},
    {101, {85, 87, 101, 32}, {85, 87, 101, 32, 31, 86}},
    {102, {98, 102, 42}, {98, 102, 41, 42, 97}},
    {103, {103, 50, 51, 74}, {}},
    {106, {106, 115}, {}},
    {115, {106, 115}, {}},
    {120, {120, 71, 72, 73}, {}},
    {121, {121, 57, 58, 59, 60}, {}},
    {122, {122, 74, 75}, {}},
};

// Reads up to kSplitParashaCount pairs, so a table passed in needs that many entries. Null means
// the code has no separate name there, and ParashaName then uses the common one.
const char16_t* splitName(const ParashaNamePair* pairs, int code)
{
    for (int i = 0; i < kSplitParashaCount; ++i) {
        if (pairs[i].code == code)
            return pairs[i].name;
    }
    return nullptr;
}

} // namespace

// The place matters here only through the holiday lookup. Without a holiday code, every day from
// Sunday to Shabbat gets the code of its week.
int ParashaCodeOfHebrewDate(HebrewDate date, int place, bool holiday)
{
    // On Shabbat the year's week list supplies the code even when holidays were asked for.
    if (holiday && !IsHebrewShabbat(date)) {
        const YomTov yomTov = YomTovOfHebrewDate(date, place);
        // Codes 1 to 13 index kHolidayReading, whose entry 0 is a filler that is not read: 4 and 5
        // both give 115. A date with another code falls through to its week's reading.
        if (yomTov.code >= 1 && yomTov.code <= 13)
            return kHolidayReading[yomTov.code];
    }
    const int weekday = RoshHashanaWeekday(date.year);
    const YearReadings& row = yearReadings(weekday, HebrewYearLength(date.year));
    // Months count from 1 and the lookup of days before a month from 0; the clamp keeps a month
    // out of range within 14 positions.
    const int monthIndex = std::clamp(date.month - 1, 0, 13);
    // Day n lies n - 1 days after 1 Tishrei, which lies weekday - 1 days after its own Sunday;
    // together they give the - 2. In a year starting on weekday 2, day 6 is a Shabbat and gives 6
    // / 7 + 1 = week 1, while day 7 gives 7 / 7 + 1 = week 2.
    const int week = (HebrewDaysBeforeMonth(date.year, monthIndex) + date.day - 2 + weekday) / 7 + 1;
    // A real date stays within its row: day 353 in the first row gives 353 / 7 + 1 = 51, its last
    // entry. The clamp matters only for dates outside the year.
    const int index = std::clamp(week - 1, 0, static_cast<int>(row.weeks.size()) - 1);
    return row.weeks.begin()[index];
}

int ParashaCodeOfCivilDate(CivilDate date, int place)
{
    // With holiday false, a weekday festival gets its week's code and place has no effect.
    return ParashaCodeOfHebrewDate(CivilToHebrew(date), place, false);
}

const char16_t* ParashaName(int code, bool english, int place)
{
    // A code out of range gives an empty string, not null, and is stopped before it can index the
    // name table.
    if (code < 0 || code >= kParashaCount)
        return u"";
    const VekLocaleBase& locale = VekLocale(english);
    const char16_t* split = nullptr;
    // A split name for the place goes before the common one; a place that is neither Israel nor
    // abroad gets the common name.
    if (place == ParashaIsrael)
        split = splitName(locale.IsraelSplitParashaNames(), code);
    else if (place == ParashaAbroad)
        split = splitName(locale.AbroadSplitParashaNames(), code);
    return split ? split : locale.ParashaNames()[code];
}

const char16_t* ParashaNameOfHebrewDate(HebrewDate date, bool english, int place)
{
    return ParashaName(ParashaCodeOfHebrewDate(date, place, false), english, place);
}

const char16_t* ParashaNameOfCivilDate(CivilDate date, bool english, int place)
{
    return ParashaNameOfHebrewDate(CivilToHebrew(date), english, place);
}

// The common names only, without the Israel and abroad variants or the range check that
// ParashaName applies.
const char16_t* const* GetParashaNames(bool english) { return VekLocale(english).ParashaNames(); }

std::span<const int> ParashaCodeGroup(int code, int place)
{
    if (code < 0 || code >= kParashaCount)
        return {};
    for (const ReadingGroup& group : kReadingGroups) {
        if (group.code != code)
            continue;
        // An empty abroad list means the Israel list serves both: code 17 gives 17 and 53 in
        // either place, while code 25 gains 79 abroad.
        const auto& codes = place == ParashaAbroad && group.abroad.size() > 0 ? group.abroad : group.israel;
        return {codes.begin(), codes.size()};
    }
    // A group of one: the element of kEveryCode at this index equals the code itself.
    return {kEveryCode.data() + code, 1};
}
