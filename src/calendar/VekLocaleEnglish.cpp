/*
 * Holds the English names of the calendar as constant tables and passes them to the base class,
 * whose getters return them unchanged. A text is found only by its position, so the order of each
 * table is a contract with the code that works out the index, such as NameIndex for the times of
 * day or the reading code for the weekly portions. The one thing computed here is the English
 * ordinal in NumberText.
 */
#include "calendar/VekLocaleEnglish.h"

#include <cstdlib>

namespace {

// The trailing tabs are part of the text: "Sunrise" carries two, "Alot Hashachar" one and "End of
// Sh'ma (Maga)" none. Code that compares or measures these names has to allow for them. Entries
// 17, 18, 24 and 25 are the four names the evening line can take.
constexpr const char16_t* kTimesOfDayNames[] = {
    u"Alot Hashachar\t", // 0
    u"Tallith & Tefilin\t", // 1
    u"Sunrise\t\t", // 2
    u"End of Sh'ma (Maga)", // 3
    u"End of Sh'ma (Gra)\t", // 4
    u"End of Shachrit (Maga)", // 5
    u"End of Shachrit (Gra)", // 6
    u"Midday\t\t", // 7
    u"Mincha gedola (Maga)", // 8
    u"Mincha gedola (Gra)", // 9
    u"Mincha gedola (30)\t", // 10
    u"Mincha ketana (Maga)", // 11
    u"Mincha ketana (Gra)", // 12
    u"Plag ha'Mincha (Maga)", // 13
    u"Plag ha'Mincha (Gra)", // 14
    u"Candle lighting\t", // 15
    u"Sunset\t\t", // 16
    u"Stars out\t\t", // 17
    u"End of Sabbath/Chag", // 18
    u"Stars out (Gra)\t", // 19
    u"Stars out (Rashaz)\t", // 20
    u"Stars out (R.T)\t", // 21
    u"Proportional hour (Maga)", // 22
    u"Proportional hour (Gra)", // 23
    u"End of Shabbat", // 24
    u"End of Chag", // 25
};

// This table stops at 23, so the separate ends of Shabbat and Chag, 24 and 25, must not be looked
// up here. The texts repeat between methods, as "Sh'ma" does at 3 and 4, so only the index tells
// such entries apart.
constexpr const char16_t* kTimesOfDayShortNames[] = {
    u"Alo\"sh", // 0
    u"Tefilin", // 1
    u"Sunrise", // 2
    u"Sh'ma", // 3
    u"Sh'ma", // 4
    u"Shachrit", // 5
    u"Shachrit", // 6
    u"Midday", // 7
    u"Mincha G", // 8
    u"Mincha G", // 9
    u"Mincha G", // 10
    u"Mincha K", // 11
    u"Mincha K", // 12
    u"Plag", // 13
    u"Plag", // 14
    u"Candles", // 15
    u"Sunset", // 16
    u"Stars", // 17
    u"Motzash", // 18
    u"Stars", // 19
    u"Stars", // 20
    u"Stars", // 21
    u"PropHr", // 22
    u"PropHr", // 23
};

// Months of a common year, counted from Tishrei. The empty last entry gives this table the same
// length as the leap-year one, so index 12 can be read in both.
constexpr const char16_t* kHebrewMonthNames[] = {
    u"Tishrei", // 0
    u"Heshvan", // 1
    u"Kislev", // 2
    u"Teveth", // 3
    u"Shebat", // 4
    u"Adar", // 5
    u"Nisan", // 6
    u"Iyyar", // 7
    u"Sivan", // 8
    u"Tammuz", // 9
    u"Av", // 10
    u"Elul", // 11
    u"", // 12
};

// In a leap year the second Adar moves each later month up by one: index 6 is Nisan in the common
// table but Adar B here. The table must therefore be chosen by the kind of year before the index
// is used.
constexpr const char16_t* kHebrewLeapMonthNames[] = {
    u"Tishrei", // 0
    u"Heshvan", // 1
    u"Kislev", // 2
    u"Teveth", // 3
    u"Shebat", // 4
    u"Adar A", // 5
    u"Adar B", // 6
    u"Nisan", // 7
    u"Iyyar", // 8
    u"Sivan", // 9
    u"Tammuz", // 10
    u"Av", // 11
    u"Elul", // 12
};

// Counted from 0, so a civil month number needs one taken off: March, month 3, is at index 2.
constexpr const char16_t* kCivilMonthNames[] = {
    u"January", // 0
    u"February", // 1
    u"March", // 2
    u"April", // 3
    u"May", // 4
    u"June", // 5
    u"July", // 6
    u"August", // 7
    u"September", // 8
    u"October", // 9
    u"November", // 10
    u"December", // 11
};

// Sunday is 0, as in the weekday index of ComputeTimesOfDay, where 5 is Friday and 6 Shabbat.
constexpr const char16_t* kDayNames[] = {
    u"Sunday", // 0
    u"Monday", // 1
    u"Tuesday", // 2
    u"Wednesday", // 3
    u"Thursday", // 4
    u"Friday", // 5
    u"Saturday", // 6
};

// Same order as kDayNames, so one weekday index serves both tables and the day letters.
constexpr const char16_t* kShortDayNames[] = {
    u"Sun", // 0
    u"Mon", // 1
    u"Tue", // 2
    u"Wed", // 3
    u"Thu", // 4
    u"Fri", // 5
    u"Sat", // 6
};

// S and T each stand for two days, so a letter cannot be turned back into a weekday.
constexpr const char16_t* kDayLetters[] = {
    u"S", // 0
    u"M", // 1
    u"T", // 2
    u"W", // 3
    u"T", // 4
    u"F", // 5
    u"S", // 6
};

// The position is the key to a tractate, not its spelling: "Shavuot" at 24 is also the name of a
// holiday in the Yom-Tov tables.
constexpr const char16_t* kTractateNames[] = {
    u"Brachot", // 0
    u"Shabbat", // 1
    u"Eiruvin", // 2
    u"Psahim", // 3
    u"Shekalim", // 4
    u"Rosh Hashana", // 5
    u"Yoma", // 6
    u"Suka", // 7
    u"Beiza", // 8
    u"Ta'anit", // 9
    u"Megila", // 10
    u"Hagiga", // 11
    u"Mo'ed Katan", // 12
    u"Yevamot", // 13
    u"Ktubot", // 14
    u"Nedarim", // 15
    u"Nazir", // 16
    u"Sota", // 17
    u"Gitin", // 18
    u"Kidushin", // 19
    u"Baba Kamma", // 20
    u"Baba Mezia", // 21
    u"Baba Batra", // 22
    u"Sanhedrin", // 23
    u"Shavuot", // 24
    u"Makot", // 25
    u"Avoda Zara", // 26
    u"Horiot", // 27
    u"Zvahim", // 28
    u"Minhot", // 29
    u"Holin", // 30
    u"Bechorot", // 31
    u"Arachin", // 32
    u"Tmura", // 33
    u"Kritot", // 34
    u"Me'ila", // 35
    u"Kinim", // 36
    u"Tamid", // 37
    u"Midot", // 38
    u"Nida", // 39
};

// Indexed by the year within the seven-year cycle, counted from 0: the third year is at 2 and the
// Shmita year itself at 6.
constexpr const char16_t* kShmitaNotes[] = {
    u"1st to the Smita: Maaser Sheni", // 0
    u"2nd to the Smita: Maaser Sheni", // 1
    u"3rd to the Smita: Maaser Ani", // 2
    u"4th to the Smita: Maaser Sheni", // 3
    u"5th to the Smita: Maaser Sheni", // 4
    u"6th to the Smita: Maaser Ani", // 5
    u"Shnat Shmita (Sabbatical Year)", // 6
};

// Some entries are whole texts and others are pieces to be joined: " of Hanukkah" and "
// 'Postponed'" begin with a space so that they can follow other words, and "'Tripled' " ends with
// one. Entry 46 holds a %1 placeholder in the style of QString::arg for the number of the
// anniversary. The empty entries keep the later ones at their index and must stay. Entries 60 to
// 65 form one notice about October 1582, the same change of calendar that JulianDay makes on the
// 15th.
constexpr const char16_t* kSpecialDayTexts[] = {
    u"1st of Rosh Hodesh", // 0
    u"Rosh Hodesh", // 1
    u"2nd of Rosh Hodesh", // 2
    u"", // 3
    u"Tzom Gedaliah", // 4
    u"", // 5
    u"", // 6
    u"Aseret Yemai Teshuvah", // 7
    u"", // 8
    u"Outside Israel Eruv Tavshilin", // 9
    u"", // 10
    u" Hol Hamoed Sukkot", // 11
    u"", // 12
    u"Hoshana Raba", // 13
    u"", // 14
    u"", // 15
    u"Request for rains (Tal U'Matar)", // 16
    u"", // 17
    u" of Hanukkah", // 18
    u"Fast Tevet 10th \"General Kaddish Day\"", // 19
    u"Rosh HaShana La'Ilanot", // 20
    u"Purim Katan", // 21
    u"Yahrtzeit of Moshe Rabbeinu", // 22
    u"Ta'anit Esther", // 23
    u" 'Early'", // 24
    u"Purim Holiday", // 25
    u"Purim De'Mukafot", // 26
    u"", // 27
    u"'Tripled' ", // 28
    u"In cities Purim is tripled", // 29
    u"Purim Holiday 'Megillat Esther'", // 30
    u"Purim Feast", // 31
    u"Bedikat Hametz", // 32
    u"", // 33
    u"Eruv Tavshilin", // 34
    u"", // 35
    u"Shabbat", // 36
    u" Hol Hamoed Pesach", // 37
    u"", // 38
    u"Isru Chag", // 39
    u"Outside Israel Isru Chag", // 40
    u"Holocaust Martyrs & Heroes Remembrance Day", // 41
    u" of the Omer", // 42
    u"2nd Pesach", // 43
    u"Remembrance Day for the Fallen of Israel's Wars", // 44
    u"Jerusalem Liberation Day", // 45
    u"Israel's %1 Independence Day", // 46
    u"Declaration of the Establishment of the State of Israel", // 47
    u"", // 48
    u"", // 49
    u"The Fast of the 17th of Tammuz", // 50
    u" 'Postponed'", // 51
    u"Bein HaMetzarim", // 52
    u"Tish'a B'Av", // 53
    u" for the First Temple", // 54
    u" for the Second Temple", // 55
    u"15th of Av, Tu Be'Av", // 56
    u"Selichot by Sepharadic tradition", // 57
    u"Selichot by Ashkenaz tradition", // 58
    u"", // 59
    u"Today Pope Gregory the 13th has", // 60
    u"subtracted 10 days from the calendar", // 61
    u"The day after 4/10/1582 is 15/10/1582", // 62
    u"Until today every 4yrs. Feb. is 29 days", // 63
    u"From now every 100yrs. Feb. is 28 days", // 64
    u"Except 400yrs. when Feb. is 29 days", // 65
    u"", // 66
    u"Sig'd Holiday", // 67
};

// Chosen by YomTovNames for place 2. Both holiday tables must keep the same 14 positions, because
// the same index is used whichever table is returned.
constexpr const char16_t* kYomTovNamesAbroad[] = {
    u"1st of Rosh Hashana", // 0
    u"2nd of Rosh Hashana", // 1
    u"Yom HaKippurim", // 2
    u"Sukkot", // 3
    u"2nd Yom-Tov of Sukkot", // 4
    u"Simhat Torah", // 5
    u"2nd Yom-Tov of Simhat Torah", // 6
    u"1st Yom-Tov of Pesach", // 7
    u"2nd Yom-Tov of Pesach", // 8
    u"7th of Pesach", // 9
    u"8th of Pesach", // 10
    u"Shavuot", // 11
    u"2nd Yom-Tov of Shavuot", // 12
    u"Rosh Hashana", // 13
};

// Here the second days kept only abroad are named as such: index 4 is "2nd Yom-Tov of Sukkot" in
// the abroad table and "Outside Israel 2nd Sukkot" in this one.
constexpr const char16_t* kYomTovNamesIsrael[] = {
    u"1st of Rosh Hashana", // 0
    u"2nd of Rosh Hashana", // 1
    u"Yom HaKippurim", // 2
    u"Sukkot", // 3
    u"Outside Israel 2nd Sukkot", // 4
    u"Simhat Torah", // 5
    u"Outside Israel 2nd Simhat Torah", // 6
    u"1st Yom-Tov of Pesach", // 7
    u"Outside Israel 2nd Yom-Tov of Pesach", // 8
    u"7th of Pesach", // 9
    u"Isru Chag Pesach - Outside Israel Yom-Tov", // 10
    u"Shavuot", // 11
    u"Isru Chag Shavuot - Outside Israel Yom-Tov", // 12
    u"Rosh Hashana", // 13
};

// These have an index of their own, shorter than that of the holiday names: Erev Sukkot is 2 here,
// while Sukkot is 3 there.
constexpr const char16_t* kErevNames[] = {
    u"Erev Rosh Hashana", // 0
    u"Erev Yom HaKippurim", // 1
    u"Erev Sukkot", // 2
    u"Erev Simhat Torah", // 3
    u"Erev Shemini Atzeret", // 4
    u"Erev Pesach", // 5
    u"Erev 7th of Pesach", // 6
    u"Erev Shavuot", // 7
};

// The order is that of the index and begins with the evening, so "Day" is at 3 and "Ending" at 4.
constexpr const char16_t* kPartOfDayNames[] = {
    u"Evening", // 0
    u"Night", // 1
    u"Morning", // 2
    u"Day", // 3
    u"Ending", // 4
};

// The reading code is the index. Codes 0 to 52 are the single portions, 53 to 75 portions joined
// with a special Shabbat, 76 to 98 weeks read differently in Israel and abroad, and 99 to 103
// double portions; holidays and special Shabbatot follow. A new entry in the middle would shift
// every later code and break the split tables, which name their codes outright.
constexpr const char16_t* kParashaNames[] = {
    u"Bereshit", // 0
    u"Noah", // 1
    u"Lech Lecha", // 2
    u"VaYera", // 3
    u"Chaye Sarah", // 4
    u"Toldot", // 5
    u"VaYetze", // 6
    u"VaYishlach", // 7
    u"VaYeshev", // 8
    u"Miketz", // 9
    u"VaYigash", // 10
    u"VaYechi", // 11
    u"Shmot", // 12
    u"Va'Era", // 13
    u"Bo", // 14
    u"Beshalach - Shabbat Shira", // 15
    u"Yitro", // 16
    u"Mishpatim", // 17
    u"Terumah", // 18
    u"Tetzaveh", // 19
    u"Ki Tisa", // 20
    u"VaYakhel", // 21
    u"Pekudei", // 22
    u"VaYikra", // 23
    u"Tzav", // 24
    u"Shemini", // 25
    u"Tazria", // 26
    u"Metzora", // 27
    u"Achare Mot", // 28
    u"Kedoshim", // 29
    u"Emor", // 30
    u"Behar", // 31
    u"Bechukotai", // 32
    u"Bamidbar", // 33
    u"Naso", // 34
    u"Be'ha'alotecha", // 35
    u"Shlach Lecha", // 36
    u"Korach", // 37
    u"Chukat", // 38
    u"Balak", // 39
    u"Pinchas", // 40
    u"Matot", // 41
    u"Masei", // 42
    u"Devarim - Shabbat Chazon", // 43
    u"Va'Etchanan - Shabbat Nachamu", // 44
    u"Ekev", // 45
    u"Re'eh", // 46
    u"Shoftim", // 47
    u"Ki Tetze", // 48
    u"Ki Tavo", // 49
    u"Nitzavim", // 50
    u"VaYelech", // 51
    u"Ha'azinu", // 52
    u"Mishpatim - Shekalim", // 53
    u"Terumah - Shekalim", // 54
    u"VaYakhel - Shekalim", // 55
    u"Pekudei - Shekalim", // 56
    u"Terumah - Shabbat Zachor", // 57
    u"Tetzaveh - Shabbat Zachor", // 58
    u"VaYikra - Shabbat Zachor", // 59
    u"Tzav - Shabbat Zachor", // 60
    u"Ki Tisa - Shabbat Parah", // 61
    u"VaYakhel - Shabbat Parah", // 62
    u"VaYakhel - Pekudei : Parah", // 63
    u"Tzav - Shabbat Parah", // 64
    u"Shemini - Shabbat Parah", // 65
    u"VaYakhel - Pekudei : HaChodesh", // 66
    u"Pekudei - HaChodesh", // 67
    u"VaYikra - HaChodesh", // 68
    u"Shemini - HaChodesh", // 69
    u"Tazria - HaChodesh", // 70
    u"Tzav - Shabbat HaGadol", // 71
    u"Metzora - Shabbat HaGadol", // 72
    u"Achare Mot - Shabbat HaGadol", // 73
    u"VaYelech - Shabbat Shuva", // 74
    u"Ha'azinu - Shabbat Shuva", // 75
    u"Achare Mot : Outside Israel Yom-Tov", // 76
    u"Shemini : Outside Israel Yom-Tov", // 77
    u"Kedoshim : Outside Israel Achare Mot", // 78
    u"Tazria - Metzora : Outside Israel Shemini", // 79
    u"Emor : Outside Israel Kedoshim", // 80
    u"Achare Mot - Kedoshim : Outside Israel Tazria Metzora", // 81
    u"Behar : Outside Israel Emor", // 82
    u"Emor : Outside Israel Achare Mot - Kedoshim", // 83
    u"Behar : Outside Israel Emor", // 84
    u"Bechukotai : Outside Israel Behar", // 85
    u"Bamidbar : Outside Israel Bechukotai", // 86
    u"Bechukotai : Outside Israel Behar Bechukotai", // 87
    u"Naso : Outside Israel 2nd Yom-Tov", // 88
    u"Naso : Outside Israel Bamidbar", // 89
    u"Be'ha'alotecha : Outside Israel Naso", // 90
    u"Shlach Lecha : Outside Israel Be'ha'alotecha", // 91
    u"Korach : Outside Israel Shlach Lecha", // 92
    u"Chukat : Outside Israel Korach", // 93
    u"Balak : Outside Israel Chukat Balak", // 94
    u"Balak : Outside Israel Chukat", // 95
    u"Pinchas : Outside Israel Balak", // 96
    u"Matot : Outside Israel Pinchas", // 97
    u"Masei : Outside Israel Matot Masei", // 98
    u"Tazria - Metzora", // 99
    u"Achare Mot - Kedoshim", // 100
    u"Behar - Bechukotai", // 101
    u"Matot - Masei", // 102
    u"Nitzavim - VaYelech", // 103
    u"Shabbat Rosh Hashanah", // 104
    u"Shabbat Kippur", // 105
    u"Shabbat Sukkot", // 106
    u"Shabbat Simhat Tora", // 107
    u"Shabbat Pesach", // 108
    u"Shabbat Hol Hamoed Sukkot", // 109
    u"Shabbat 7th of Pesach", // 110
    u"Shabbat Hol Hamoed Pesach", // 111
    u"Rosh Hashanah (A)", // 112
    u"Rosh Hashanah (B)", // 113
    u"Kippur", // 114
    u"Sukkot", // 115
    u"Simhat Tora", // 116
    u"Pesach (A)", // 117
    u"7th of Pesach", // 118
    u"Shavuot", // 119
    u"Shabbat HaGadol", // 120
    u"Shabbat Zachor", // 121
    u"Shabbat Shuva", // 122
};

// The Israel half of codes 76 to 98. Code 80, "Emor : Outside Israel Kedoshim" in the full table,
// is plain "Emor" here and "Kedoshim" in the abroad table. The codes run without a gap, so code n
// stands at index n - 76.
constexpr ParashaNamePair kIsraelSplitParashaNames[] = {
    {76, u"Achare Mot"},
    {77, u"Shemini"},
    {78, u"Kedoshim"},
    {79, u"Tazria - Metzora"},
    {80, u"Emor"},
    {81, u"Achare Mot - Kedoshim"},
    {82, u"Behar"},
    {83, u"Emor"},
    {84, u"Behar"},
    {85, u"Bechukotai"},
    {86, u"Bamidbar"},
    {87, u"Bechukotai"},
    {88, u"Naso"},
    {89, u"Naso"},
    {90, u"Be'ha'alotecha"},
    {91, u"Shlach Lecha"},
    {92, u"Korach"},
    {93, u"Chukat"},
    {94, u"Balak"},
    {95, u"Balak"},
    {96, u"Pinchas"},
    {97, u"Matot"},
    {98, u"Masei"},
};

// The names do not lead back to a code: 82 and 84 are both "Emor" here and both "Behar" in the
// Israel table. The two tables must list the same 23 codes.
constexpr ParashaNamePair kAbroadSplitParashaNames[] = {
    {76, u"7th of Pesach - 2nd Yom-Tov"},
    {77, u"Pesach 2nd Yom-Tov"},
    {78, u"Achare Mot"},
    {79, u"Shemini"},
    {80, u"Kedoshim"},
    {81, u"Tazria Metzora"},
    {82, u"Emor"},
    {83, u"Achare Mot - Kedoshim"},
    {84, u"Emor"},
    {85, u"Behar"},
    {86, u"Bechukotai"},
    {87, u"Behar Bechukotai"},
    {88, u"Shavuot 2nd Yom-Tov"},
    {89, u"Bamidbar"},
    {90, u"Naso"},
    {91, u"Be'ha'alotecha"},
    {92, u"Shlach Lecha"},
    {93, u"Korach"},
    {94, u"Chukat Balak"},
    {95, u"Chukat"},
    {96, u"Balak"},
    {97, u"Pinchas"},
    {98, u"Matot Masei"},
};
} // namespace

// The order must be that of the fields in VekLocaleTables. Nearly all of them have the same type,
// so two swapped tables would still compile and show wrong names; note that the Israel holiday
// names go before the abroad ones, although they are defined after them above. The base copies
// only the pointers, which stay valid because the tables have static storage.
VekLocaleEnglish::VekLocaleEnglish()
    : VekLocaleBase({kTimesOfDayNames, kTimesOfDayShortNames, kHebrewMonthNames, kHebrewLeapMonthNames,
        kCivilMonthNames, kDayNames, kShortDayNames, kDayLetters, kTractateNames, kShmitaNotes, kParashaNames,
        kIsraelSplitParashaNames, kAbroadSplitParashaNames, kSpecialDayTexts, kYomTovNamesIsrael, kYomTovNamesAbroad,
        kErevNames, kPartOfDayNames})
{
}

// The form is ignored, since English ordinals have no gender. The sign is dropped only for
// choosing the suffix and stays in the text, so -21 gives "-21st".
QString VekLocaleEnglish::NumberText(int number, int /*form*/) const
{
    // The last digit decides, except that 11, 12 and 13 of any hundred
    // ("111th", "212th") take "th".
    const int lastTwo = std::abs(number) % 100;
    // Setting the digit to 0 sends 11, 12 and 13 to "th": 112 leaves 12 and becomes "112th", while
    // 122 leaves 22, digit 2, and becomes "122nd".
    const int digit = lastTwo >= 11 && lastTwo <= 13 ? 0 : lastTwo % 10;
    // Every digit other than 1, 2 and 3 ends in "th", zero included, so 20 gives "20th" and 0
    // gives "0th".
    const char* suffix = digit == 1 ? "st" : digit == 2 ? "nd" : digit == 3 ? "rd" : "th";
    return QString::number(number) + QLatin1String(suffix);
}
