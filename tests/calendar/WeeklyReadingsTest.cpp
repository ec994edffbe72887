/*
 * Checks which Torah reading or holiday the calendar assigns to a date, in Israel, abroad and for
 * both places together. The code under test gives each date a numeric code, which names and groups
 * are then looked up by. The helpers at the top turn a code, or hebcal's event texts, into a plain
 * list of weekly readings, so the two can be compared without the tables under test. Small tests
 * pin single dates, names and groups, and the long ones walk 400 Hebrew years and 201 civil years.
 */
#include "calendar/WeeklyReadings.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/Holidays.h"

#include "CalendarTestSupport.h"

#include <QSet>

#include <gtest/gtest.h>

#include <map>

namespace {

using calendartest::civilOf;

QString text(const char16_t* s) { return QString::fromUtf16(s); }
// The groups come back as spans, which have no equality operator; a QList compares both contents
// and order.
QList<int> list(std::span<const int> codes) { return QList<int>(codes.begin(), codes.end()); }

// What a Shabbat of the given code reads in a place: the weekly readings
// (0 Bereshit .. 52 Ha'azinu), or nothing on a holiday and in Chol HaMoed.
// Written from the readings' names, apart from the tables under test.
QList<int> readingsOf(int code, int place)
{
    static const std::map<int, QList<int>> special = {
        {53, {17}},
        {54, {18}},
        {55, {21}},
        {56, {22}},
        {57, {18}},
        {58, {19}},
        {59, {23}},
        {60, {24}},
        {61, {20}},
        {62, {21}},
        {63, {21, 22}},
        {64, {24}},
        {65, {25}},
        {66, {21, 22}},
        {67, {22}},
        {68, {23}},
        {69, {25}},
        {70, {26}},
        {71, {24}},
        {72, {27}},
        {73, {28}},
        {74, {51}},
        {75, {52}},
        {99, {26, 27}},
        {100, {28, 29}},
        {101, {31, 32}},
        {102, {41, 42}},
        {103, {50, 51}},
    };
    // Codes 76-98: {in Israel, outside Israel}.
    static const std::map<int, std::pair<QList<int>, QList<int>>> split = {
        {76, {{28}, {}}},
        {77, {{25}, {}}},
        {78, {{29}, {28}}},
        {79, {{26, 27}, {25}}},
        {80, {{30}, {29}}},
        {81, {{28, 29}, {26, 27}}},
        {82, {{31}, {30}}},
        {83, {{30}, {28, 29}}},
        {84, {{31}, {30}}},
        {85, {{32}, {31}}},
        {86, {{33}, {32}}},
        {87, {{32}, {31, 32}}},
        {88, {{34}, {}}},
        {89, {{34}, {33}}},
        {90, {{35}, {34}}},
        {91, {{36}, {35}}},
        {92, {{37}, {36}}},
        {93, {{38}, {37}}},
        {94, {{39}, {38, 39}}},
        {95, {{39}, {38}}},
        {96, {{40}, {39}}},
        {97, {{41}, {40}}},
        {98, {{42}, {41, 42}}},
    };
    // Codes 0 to 52 are the readings themselves, so such a code is its own answer.
    if (code >= 0 && code <= 52)
        return {code};
    if (auto it = special.find(code); it != special.end())
        return it->second;
    // Any place other than abroad takes the Israeli side. An empty side is an answer too: code 88
    // gives {34} in Israel, but nothing abroad, where it is the second day of Shavuot.
    if (auto it = split.find(code); it != split.end())
        return place == ParashaAbroad ? it->second.second : it->second.first;
    // Holiday codes end up here, and so does a number that is no code at all, so an empty list
    // alone does not prove that the code is valid.
    return {};
}

// The special Shabbat that a code announces, by the name hebcal gives it.
QString specialShabbatOf(int code)
{
    // The ranges follow the map in readingsOf(): code 58, for instance, is reading 19 there and
    // Shabbat Zachor here, which makes "Tetzaveh - Shabbat Zachor".
    if (code >= 53 && code <= 56)
        return QStringLiteral("Shabbat Shekalim");
    if (code >= 57 && code <= 60)
        return QStringLiteral("Shabbat Zachor");
    if (code >= 61 && code <= 65)
        return QStringLiteral("Shabbat Parah");
    if (code >= 66 && code <= 70)
        return QStringLiteral("Shabbat HaChodesh");
    if (code >= 71 && code <= 73)
        return QStringLiteral("Shabbat HaGadol");
    if (code == 74 || code == 75)
        return QStringLiteral("Shabbat Shuva");
    return {};
}

// hebcal's names of the weekly readings, in order.
const QStringList kHebcalNames = {
    "Bereshit",
    "Noach",
    "Lech-Lecha",
    "Vayera",
    "Chayei Sara",
    "Toldot",
    "Vayetzei",
    "Vayishlach",
    "Vayeshev",
    "Miketz",
    "Vayigash",
    "Vayechi",
    "Shemot",
    "Vaera",
    "Bo",
    "Beshalach",
    "Yitro",
    "Mishpatim",
    "Terumah",
    "Tetzaveh",
    "Ki Tisa",
    "Vayakhel",
    "Pekudei",
    "Vayikra",
    "Tzav",
    "Shmini",
    "Tazria",
    "Metzora",
    "Achrei Mot",
    "Kedoshim",
    "Emor",
    "Behar",
    "Bechukotai",
    "Bamidbar",
    "Nasso",
    "Beha'alotcha",
    "Sh'lach",
    "Korach",
    "Chukat",
    "Balak",
    "Pinchas",
    "Matot",
    "Masei",
    "Devarim",
    "Vaetchanan",
    "Eikev",
    "Re'eh",
    "Shoftim",
    "Ki Teitzei",
    "Ki Tavo",
    "Nitzavim",
    "Vayeilech",
    "Ha'Azinu",
};

// Turns the first "Parashat ..." event of a day into reading numbers. A day without one, such as a
// holiday Shabbat, gives an empty list, the same answer readingsOf() has for it. A name that is
// not in kHebcalNames becomes -1, which readingsOf() does not return, so an unknown spelling fails
// the comparison instead of passing unseen.
QList<int> hebcalReadings(const QStringList& events)
{
    for (const QString& e : events) {
        if (!e.startsWith(QLatin1String("Parashat ")))
            continue;
        QList<int> readings;
        // "Lech-Lecha" is one reading; "Matot-Masei" two.
        const QString names = e.mid(9);
        // The whole name has to be tried before the split at the hyphen. "Lech-Lecha" is found at
        // 2, whereas its halves would both give -1; "Matot-Masei" is not found whole and becomes
        // {41, 42}.
        const int whole = kHebcalNames.indexOf(names);
        if (whole >= 0)
            return {whole};
        for (const QString& part : names.split(u'-'))
            readings.append(kHebcalNames.indexOf(part));
        return readings;
    }
    return {};
}

bool isHolidayOrCholHamoed(HebrewDate d, int place)
{
    // Months count from Tishrei as 1, and a leap year has one more month before Nisan, which moves
    // it from 7 to 8.
    const int nisan = 7 + (IsHebrewLeapYear(d.year) ? 1 : 0);
    // Days 15 to 21 take in the middle days of Sukkot and Pesach. The days that depend on the
    // place, such as the 22nd of Nisan abroad, come from IsYomTov().
    const bool festival
        = (d.month == 1 && d.day >= 15 && d.day <= 21) || (d.month == nisan && d.day >= 15 && d.day <= 21);
    return festival || IsYomTov(d, place);
}

TEST(WeeklyReadings, YearOfThursdayWith355Days)
{
    // Weekdays count from Sunday as 1, so 5 is Thursday. The rows below rest on this: with the 1st
    // of Tishrei on Thursday, the 3rd, 10th and 24th are Shabbatot. If the year were laid out
    // otherwise the test stops here.
    ASSERT_EQ(RoshHashanaWeekday(5785), 5);
    ASSERT_EQ(HebrewYearLength(5785), 355);
    const struct {
        HebrewDate date;
        int code;
        const char* name;
    } cases[] = {
        {{3, 1, 5785}, 75, "Ha'azinu - Shabbat Shuva"},
        {{10, 1, 5785}, 105, "Shabbat Kippur"},
        {{1, 1, 5785}, 75, "Ha'azinu - Shabbat Shuva"}, // a weekday carries the coming Shabbat
        {{24, 1, 5785}, 0, "Bereshit"},
    };
    for (const auto& c : cases) {
        // Place 0 stands for both places together, 1 for Israel and 2 for abroad. None of these
        // codes lies in 76 to 98, so the name is the same for all three.
        for (int place : {0, 1, 2}) {
            EXPECT_EQ(ParashaCodeOfHebrewDate(c.date, place), c.code) << testing::PrintToString(c.date);
            EXPECT_EQ(text(ParashaNameOfHebrewDate(c.date, true, place)), c.name);
        }
    }
}

TEST(WeeklyReadings, SplitCodesNameEachPlace)
{
    const struct {
        int code;
        int place;
        const char* name;
    } cases[] = {
        {76, 0, "Achare Mot : Outside Israel Yom-Tov"},
        {76, 1, "Achare Mot"},
        {76, 2, "7th of Pesach - 2nd Yom-Tov"},
        {88, 2, "Shavuot 2nd Yom-Tov"},
        {98, 2, "Matot Masei"},
        {98, 1, "Masei"},
        {75, 1, "Ha'azinu - Shabbat Shuva"}, // codes outside 76-98 keep their one name
        {99, 2, "Tazria - Metzora"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(ParashaName(c.code, true, c.place)), c.name) << c.code << '/' << c.place;
    EXPECT_EQ(text(ParashaName(76, false, 2)), u"שביעי של פסח - יום טוב שני");
    // Codes run from 0 to 122; one step outside at either end gives an empty name.
    EXPECT_EQ(text(ParashaName(123, true, 0)), "");
    EXPECT_EQ(text(ParashaName(-1, true, 0)), "");
    EXPECT_EQ(text(GetParashaNames(true)[15]), "Beshalach - Shabbat Shira");
    EXPECT_EQ(text(GetParashaNames(false)[0]), u"בראשית");
}

// A last day of Pesach or Shavuot kept only abroad that falls on Shabbat
// opens the weeks in which Israel reads ahead.
TEST(WeeklyReadings, SecondDaysOnShabbatOpenTheSplitWeeks)
{
    int pesach = 0;
    int shavuot = 0;
    for (int year = 5700; year < 5900; ++year) {
        const int leap = IsHebrewLeapYear(year) ? 1 : 0;
        // A leap year pushes both months on by one, so the 22nd of Nisan is in month 7 or 8 and
        // the 7th of Sivan in month 9 or 10.
        const HebrewDate eighthOfPesach {22, 7 + leap, year};
        const HebrewDate secondOfShavuot {7, 9 + leap, year};
        if (IsHebrewShabbat(eighthOfPesach)) {
            ++pesach;
            // Asked for Israel, where the festival is already over and this is an ordinary Shabbat
            // with its own reading.
            const int code = ParashaCodeOfHebrewDate(eighthOfPesach, ParashaIsrael);
            EXPECT_TRUE(code == 76 || code == 77) << year << ": " << code;
        }
        if (IsHebrewShabbat(secondOfShavuot)) {
            ++shavuot;
            EXPECT_EQ(ParashaCodeOfHebrewDate(secondOfShavuot, ParashaAbroad), 88) << year;
        }
    }
    // Without these floors the test would also pass if the loop never met such a Shabbat.
    EXPECT_GT(pesach, 20);
    EXPECT_GT(shavuot, 20);
}

// Dates whose readings and holidays were read from Debian's hebcal program.
TEST(WeeklyReadings, AgreesWithPrintedCalendars)
{
    // The code is one number for both places and only the name differs. The rows of 2022 show a
    // whole split period: from 23 April Israel is a week ahead, and on 30 July the places meet
    // again, as Israel reads Masei while Matot and Masei are joined abroad.
    const struct {
        QDate date;
        int code;
        const char* israel;
        const char* abroad;
    } cases[] = {
        {{2018, 4, 7}, 77, "Shemini", "Pesach 2nd Yom-Tov"},
        {{2019, 4, 27}, 76, "Achare Mot", "7th of Pesach - 2nd Yom-Tov"},
        {{2022, 4, 23}, 76, "Achare Mot", "7th of Pesach - 2nd Yom-Tov"},
        {{2022, 4, 30}, 78, "Kedoshim", "Achare Mot"},
        {{2022, 5, 7}, 80, "Emor", "Kedoshim"},
        {{2022, 5, 14}, 84, "Behar", "Emor"},
        {{2022, 5, 21}, 85, "Bechukotai", "Behar"},
        {{2022, 5, 28}, 86, "Bamidbar", "Bechukotai"},
        {{2022, 7, 30}, 98, "Masei", "Matot Masei"},
        {{2023, 5, 27}, 88, "Naso", "Shavuot 2nd Yom-Tov"},
        {{2023, 7, 1}, 94, "Balak", "Chukat Balak"},
        {{2026, 5, 23}, 88, "Naso", "Shavuot 2nd Yom-Tov"},
        {{2026, 7, 11}, 102, "Matot - Masei", "Matot - Masei"},
        {{2024, 10, 5}, 75, "Ha'azinu - Shabbat Shuva", "Ha'azinu - Shabbat Shuva"},
        {{2024, 10, 12}, 105, "Shabbat Kippur", "Shabbat Kippur"},
        {{2025, 3, 8}, 58, "Tetzaveh - Shabbat Zachor", "Tetzaveh - Shabbat Zachor"},
        {{2025, 4, 12}, 71, "Tzav - Shabbat HaGadol", "Tzav - Shabbat HaGadol"},
        {{2025, 4, 19}, 110, "Shabbat 7th of Pesach", "Shabbat 7th of Pesach"},
        {{2025, 5, 3}, 99, "Tazria - Metzora", "Tazria - Metzora"},
        {{2025, 10, 11}, 109, "Shabbat Hol Hamoed Sukkot", "Shabbat Hol Hamoed Sukkot"},
        {{2020, 10, 10}, 107, "Shabbat Simhat Tora", "Shabbat Simhat Tora"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        const CivilDate civil = civilOf(c.date);
        EXPECT_EQ(ParashaCodeOfCivilDate(civil, ParashaIsrael), c.code);
        // Leaving out the place must give the same code as asking for Israel.
        EXPECT_EQ(ParashaCodeOfCivilDate(civil), c.code);
        EXPECT_EQ(text(ParashaNameOfCivilDate(civil, true, ParashaIsrael)), c.israel);
        EXPECT_EQ(text(ParashaNameOfCivilDate(civil, true, ParashaAbroad)), c.abroad);
        // The joint name is the table entry at the code itself, with no choice between places.
        EXPECT_EQ(text(ParashaNameOfCivilDate(civil, true, ParashaCombined)), text(GetParashaNames(true)[c.code]));
    }
}

TEST(WeeklyReadings, HolidayFlagGivesTheHolidayReadingOnWeekdays)
{
    // With the flag set, a holiday on a weekday gives its own code instead of that of the coming
    // Shabbat. The 16th of Nisan shows the part the place plays: 117 abroad, but in Israel the
    // same code as without the flag. The 14th of Nisan 5785 is a Shabbat, 12 April 2025, and keeps
    // 71, Tzav - Shabbat HaGadol.
    const struct {
        HebrewDate date;
        int place;
        int code;
    } cases[] = {
        {{15, 7, 5785}, 0, 117}, // Sunday, Pesach
        {{29, 12, 5785}, 0, 112}, // Monday, eve of Rosh Hashana
        {{16, 7, 5785}, 2, 117}, // second day abroad
        {{16, 7, 5785}, 1, ParashaCodeOfHebrewDate({16, 7, 5785}, 1)}, // no holiday in Israel
        {{6, 9, 5785}, 1, 119}, // Shavuot
        {{10, 1, 5786}, 1, 114}, // Yom Kippur on a Thursday
        {{14, 7, 5785}, 0, 71}, // Shabbat: the flag has no effect
        {{10, 1, 5785}, 0, 105},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParashaCodeOfHebrewDate(c.date, c.place, true), c.code) << testing::PrintToString(c.date);
}

TEST(WeeklyReadings, ReadingGroups)
{
    // A group starts with the code asked for, followed by related codes. For Tazria, 26, code 70
    // is Tazria on Shabbat HaChodesh and 99 is Tazria with Metzora; abroad 81 joins them, since
    // there it stands for Tazria - Metzora while Israel reads 28 and 29.
    EXPECT_EQ(list(ParashaCodeGroup(26, 1)), QList<int>({26, 70, 79, 99}));
    EXPECT_EQ(list(ParashaCodeGroup(26, 2)), QList<int>({26, 70, 79, 81, 99}));
    EXPECT_EQ(list(ParashaCodeGroup(26, 0)), QList<int>({26, 70, 79, 99}));
    for (int place : {0, 1, 2}) {
        EXPECT_EQ(list(ParashaCodeGroup(5, place)), QList<int>({5}));
        EXPECT_EQ(list(ParashaCodeGroup(119, place)), QList<int>({119}));
        EXPECT_EQ(list(ParashaCodeGroup(42, place)), QList<int>({42, 98, 102}));
    }
    // A number outside 0 to 122 has no group, not even one holding itself.
    EXPECT_TRUE(ParashaCodeGroup(123, 0).empty());
    EXPECT_TRUE(ParashaCodeGroup(-1, 2).empty());
    // Code 121 brings in 57 to 60, the four codes of Shabbat Zachor. The order of a group is part
    // of what is expected, and it is not sorted by number.
    EXPECT_EQ(list(ParashaCodeGroup(121, 2)), QList<int>({121, 57, 58, 59, 60}));
    EXPECT_EQ(list(ParashaCodeGroup(81, 2)), QList<int>({81, 83, 80, 29, 28, 73, 76, 78, 100, 79, 99, 27, 72, 26, 70}));
}

// Outside Israel, Emor is read in the weeks of codes 82, 84 and 83 (with
// Achare Mot - Kedoshim in Israel the week before): a preference for Emor
// must match them all, and nothing read there is Bechukotai.
TEST(WeeklyReadings, EmorAbroadGroupsTheWeeksThatReadEmor)
{
    EXPECT_EQ(list(ParashaCodeGroup(30, 2)), QList<int>({30, 82, 84, 83, 80}));
    EXPECT_EQ(list(ParashaCodeGroup(30, 1)), QList<int>({30, 83, 80}));
    // Codes from 104 up have no weekly reading in readingsOf(), so the loop can stop at 103. The
    // check runs one way: a code that reads Emor must be in the group, but the group may hold
    // others.
    for (int code = 0; code < 104; ++code) {
        if (readingsOf(code, ParashaAbroad).contains(30)) {
            EXPECT_TRUE(list(ParashaCodeGroup(30, 2)).contains(code)) << code;
        }
        if (readingsOf(code, ParashaIsrael).contains(30)) {
            EXPECT_TRUE(list(ParashaCodeGroup(30, 1)).contains(code)) << code;
        }
    }
}

// Over 400 years, every kind of year: each Shabbat has one reading or one
// holiday in each place, every weekday carries the reading of its Shabbat,
// and from one Simhat Torah to the next each of the 53 readings is read once.
TEST(WeeklyReadings, EveryShabbatHasOneReadingOrHolidayInEachPlace)
{
    // Collects the pairs of New Year weekday and year length that the loop meets, to prove at the
    // end that no kind of year was left out.
    QSet<QPair<int, int>> kinds;
    for (int year = 5600; year < 6000; ++year) {
        kinds.insert({RoshHashanaWeekday(year), HebrewYearLength(year)});
        for (int place : {ParashaIsrael, ParashaAbroad}) {
            // The cycle runs from the Shabbat after Simhat Torah (22 Tishrei in
            // Israel, 23 abroad) to the one of the next year.
            const int simhatTorah = place == ParashaIsrael ? 22 : 23;
            const int first = HebrewDayNumber(year, 1, simhatTorah + 1);
            const int last = HebrewDayNumber(year + 1, 1, simhatTorah);
            // The last days of the cycle belong to a Shabbat beyond it. Its code is fetched first,
            // so that those weekdays have something to be compared with.
            int comingShabbat = last + 1;
            while (!IsShabbatDayNumber(comingShabbat))
                ++comingShabbat;
            int comingCode = ParashaCodeOfHebrewDate(HebrewDateOfDayNumber(comingShabbat), place);
            QList<int> read;
            // Walking backwards means that the Shabbat after a weekday has already been seen: its
            // code is in comingCode when the Friday to Sunday before it are reached.
            for (int n = last; n >= first; --n) {
                const HebrewDate d = HebrewDateOfDayNumber(n);
                const int code = ParashaCodeOfHebrewDate(d, place);
                if (!IsShabbatDayNumber(n)) {
                    EXPECT_EQ(code, comingCode) << testing::PrintToString(d);
                    continue;
                }
                comingCode = code;
                SCOPED_TRACE(testing::PrintToString(d) + " place " + std::to_string(place));
                // Shabbat codes end at 111; higher ones, such as 117 for Pesach, are for holidays
                // on weekdays. Stopping here keeps a bad code from passing as a holiday, for which
                // readingsOf() also gives an empty list.
                ASSERT_TRUE(code >= 0 && code <= 111) << code;
                // This holds for Israel and for abroad, so the code of a Shabbat does not depend
                // on the place.
                EXPECT_EQ(ParashaCodeOfHebrewDate(d, ParashaCombined), code);
                EXPECT_FALSE(text(ParashaName(code, true, place)).isEmpty());
                EXPECT_FALSE(text(ParashaName(code, false, place)).isEmpty());
                const QList<int> readings = readingsOf(code, place);
                // Works in both directions: a holiday must have no weekly reading, and any other
                // Shabbat must have one.
                EXPECT_EQ(readings.isEmpty(), isHolidayOrCholHamoed(d, place)) << code;
                read += readings;
            }
            // The readings were gathered from last to first, so they are sorted before the
            // comparison. A reading that is missing or read twice in the cycle makes the list
            // differ from 0 to 52; their order through the year is not checked here.
            std::sort(read.begin(), read.end());
            QList<int> all;
            for (int r = 0; r <= 52; ++r)
                all.append(r);
            EXPECT_EQ(read, all) << "cycle of " << year << " place " << place;
        }
    }
    // The fixed Hebrew calendar has 14 such pairs of weekday and length.
    EXPECT_EQ(kinds.size(), 14);
}

// Every Shabbat of 1900-2100 against Debian's hebcal, in Israel and abroad:
// the weekly readings, the holiday Shabbatot and the special Shabbatot.
TEST(WeeklyReadings, AgreesWithHebcalFor200Years)
{
    for (int place : {ParashaIsrael, ParashaAbroad}) {
        const auto events = calendartest::hebcalEvents(1900, 201, place == ParashaIsrael);
        if (events.isEmpty())
            FAIL() << "hebcal is not installed (scripts/deps installs it)";
        int shabbatot = 0;
        // 6 January 1900 was a Saturday, so steps of seven days stay on Shabbat; the weekday check
        // below guards that.
        for (QDate q(1900, 1, 6); q.year() <= 2100; q = q.addDays(7)) {
            const CivilDate civil = civilOf(q);
            ASSERT_EQ(CivilWeekday(civil), 7);
            const QStringList dayEvents = events.value(q);
            const int code = ParashaCodeOfCivilDate(civil, place);
            SCOPED_TRACE(q.toString(Qt::ISODate).toStdString() + " place " + std::to_string(place) + ": "
                + dayEvents.join(u';').toStdString());
            EXPECT_EQ(readingsOf(code, place), hebcalReadings(dayEvents)) << "code " << code;
            const QString special = specialShabbatOf(code);
            // A special Shabbat is compared both ways. Here a code that announces one must find it
            // among hebcal's events; the loop below catches the opposite case, where hebcal lists
            // one and the code is silent or names another.
            if (!special.isEmpty()) {
                EXPECT_TRUE(dayEvents.contains(special)) << "code " << code;
            }
            for (const char* s : {"Shabbat Shekalim", "Shabbat Zachor", "Shabbat Parah", "Shabbat HaChodesh",
                     "Shabbat HaGadol", "Shabbat Shuva"}) {
                if (dayEvents.contains(QLatin1String(s))) {
                    EXPECT_EQ(special, QLatin1String(s)) << "code " << code;
                }
            }
            ++shabbatot;
        }
        // 201 years hold about 10,480 Shabbatot, so a loop that ended early would be noticed.
        EXPECT_GT(shabbatot, 10000);
    }
}

} // namespace
