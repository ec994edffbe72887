/*
 * Checks the list of daily times that ComputeTimesOfDay builds from a date, a UTC offset in
 * seconds, settings, a holiday state and a place on earth. The figures are compared with
 * independent tables for three cities first; later tests look at which entries appear, in what
 * order and under which name, and at the rounding of their texts. Entries are looked up by switch
 * number, the number of the setting behind them, because their position and nameIndex can change
 * with the day. Numeric checks use the unrounded hours, and the text is the form printed from
 * them.
 */
#include "calendar/TimesOfDay.h"

#include "calendar/CalendarArithmetic.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Switch numbers start at 1, so the loop runs up to and including SwitchCount. The method fields
// are not set here, so tests that need another method change it afterwards.
TimesOfDaySettings allSwitchesOn()
{
    TimesOfDaySettings s;
    for (int n = 1; n <= TimesOfDaySettings::SwitchCount; ++n)
        s.setSwitch(n, true);
    return s;
}

// Returns the first entry with this switch number, or null when the list leaves that time out. The
// pointer leads into the list: with a temporary list it may be read within the same expression but
// must not be kept.
const TimeOfDayEntry* entryOf(const TimesOfDayList& list, int switchNumber)
{
    for (const TimeOfDayEntry& e : list) {
        if (e.switchNumber == switchNumber)
            return &e;
    }
    return nullptr;
}

// Keeps the order of the list, so a test can compare the whole sequence or look at the neighbours
// of one entry.
QList<int> switchNumbers(const TimesOfDayList& list)
{
    QList<int> numbers;
    for (const TimeOfDayEntry& e : list)
        numbers.append(e.switchNumber);
    return numbers;
}

// Degrees, north and east positive; that is why New York has a longitude of -74 and Sydney a
// latitude below zero in the table.
constexpr double kJerusalemLat = 31.783333, kJerusalemLon = 35.233333;

// Fixes all but date, settings and holiday: two hours from UTC with no summer time, candles 40
// minutes before sunset, Israel's refraction (1) and no height. The default holiday state is
// neither an eve nor a holiday.
TimesOfDayList jerusalem(CivilDate date, TimesOfDaySettings s, TimesHoliday holiday = {})
{
    return ComputeTimesOfDay(date, 2 * 3600, s, 40, 1, holiday, kJerusalemLat, kJerusalemLon, 0);
}

// Figures of an independent computation for 2025, at fixed UTC offsets and no
// height, with our world refraction (flag 0) to match theirs:
// - the seven times are those of Debian's hebcal 4.31 (hebcal -Z), which
//   prints them truncated to the minute, so its true time lies in the minute
//   after the figure; it puts the horizon at 50' below the sun's centre where
//   the world refraction here makes it 51' (35' + 16'), a few seconds apart;
// - dawn at 15.99 degrees and stars out at 8.5 degrees, in minutes after
//   midnight, by the NOAA solar equations with the sun's position taken at the
//   moment of the event.
// The engine takes one position of the sun for the whole day, which keeps it
// within about half a minute of both. Israel's average refraction (31') puts
// sunrise some 20-30 seconds later and sunset as much earlier, and a height
// lowers the horizon by its dip; neither is in these figures. hebcal's
// "Mincha Gedolah" (the later of half an hour and half a proportional hour)
// and "Tzait HaKochavim" (a fixed 42 minutes) are other definitions than ours
// and are not compared.
struct ReferenceDay {
    CivilDate date;
    const char* hebcal[7]; // sunrise, end of Sh'ma, end of Shachrit, midday, mincha ketana, plag, sunset (Gra)
    // Fractions are kept, unlike in the hebcal figures: 322.12 is 05:22 and about 7 seconds.
    double dawnMinutes;
    double starsOutMinutes;
};

// The offset is in hours of standard time all year and is multiplied by 3600 for the engine, so
// summer dates show no summer time either.
struct ReferenceCity {
    const char* name;
    double latitude, longitude, utcOffsetHours;
    std::vector<ReferenceDay> days;
};

// Two days a month for each city, the 1st and the 15th. Sydney adds the southern half of the
// earth, where the long days fall in December. The seven texts of a row must stay in the order of
// graSwitches in the test below, which pairs them by index.
const ReferenceCity kReferenceCities[] = {
    {"Jerusalem", kJerusalemLat, kJerusalemLon, 2,
        {
            {{1, 1, 2025}, {"06:39", "09:10", "10:01", "11:42", "14:39", "15:43", "16:46"}, 322.12, 1045.96},
            {{15, 1, 2025}, {"06:39", "09:13", "10:05", "11:48", "14:48", "15:53", "16:57"}, 323.55, 1056.80},
            {{1, 2, 2025}, {"06:32", "09:12", "10:05", "11:52", "14:59", "16:06", "17:13"}, 318.37, 1071.21},
            {{15, 2, 2025}, {"06:20", "09:06", "10:02", "11:53", "15:07", "16:16", "17:25"}, 308.60, 1082.66},
            {{1, 3, 2025}, {"06:05", "08:58", "09:56", "11:51", "15:12", "16:24", "17:36"}, 294.68, 1093.28},
            {{15, 3, 2025}, {"05:48", "08:48", "09:48", "11:47", "15:17", "16:32", "17:46"}, 277.73, 1103.25},
            {{1, 4, 2025}, {"05:27", "08:35", "09:37", "11:42", "15:22", "16:40", "17:58"}, 254.88, 1115.20},
            {{15, 4, 2025}, {"05:10", "08:24", "09:29", "11:39", "15:25", "16:46", "18:07"}, 235.73, 1125.50},
            {{1, 5, 2025}, {"04:53", "08:14", "09:21", "11:36", "15:31", "16:55", "18:19"}, 215.40, 1138.02},
            {{15, 5, 2025}, {"04:42", "08:08", "09:17", "11:35", "15:36", "17:02", "18:28"}, 200.71, 1149.22},
            {{1, 6, 2025}, {"04:34", "08:05", "09:16", "11:36", "15:43", "17:11", "18:39"}, 189.17, 1161.44},
            {{15, 6, 2025}, {"04:33", "08:06", "09:17", "11:39", "15:48", "17:17", "18:46"}, 186.31, 1168.39},
            {{1, 7, 2025}, {"04:37", "08:10", "09:21", "11:43", "15:51", "17:19", "18:48"}, 190.66, 1170.71},
            {{15, 7, 2025}, {"04:44", "08:14", "09:24", "11:45", "15:50", "17:18", "18:45"}, 199.74, 1166.88},
            {{1, 8, 2025}, {"04:55", "08:20", "09:28", "11:45", "15:44", "17:10", "18:35"}, 214.20, 1155.18},
            {{15, 8, 2025}, {"05:04", "08:23", "09:30", "11:43", "15:36", "16:59", "18:22"}, 226.61, 1140.89},
            {{1, 9, 2025}, {"05:14", "08:26", "09:30", "11:39", "15:23", "16:43", "18:03"}, 240.54, 1119.88},
            {{15, 9, 2025}, {"05:23", "08:28", "09:30", "11:34", "15:10", "16:27", "17:45"}, 250.77, 1101.19},
            {{1, 10, 2025}, {"05:33", "08:30", "09:30", "11:28", "14:56", "16:10", "17:24"}, 261.48, 1080.04},
            {{15, 10, 2025}, {"05:42", "08:33", "09:30", "11:24", "14:44", "15:55", "17:07"}, 270.64, 1063.17},
            {{1, 11, 2025}, {"05:55", "08:39", "09:33", "11:22", "14:33", "15:41", "16:49"}, 282.35, 1046.67},
            {{15, 11, 2025}, {"06:07", "08:45", "09:38", "11:23", "14:28", "15:33", "16:39"}, 292.75, 1037.82},
            {{1, 12, 2025}, {"06:21", "08:54", "09:45", "11:28", "14:27", "15:31", "16:34"}, 304.87, 1034.09},
            {{15, 12, 2025}, {"06:31", "09:02", "09:53", "11:34", "14:30", "15:33", "16:36"}, 314.35, 1036.61},
        }},
    {"New York", 40.716667, -74, -5,
        {
            {{1, 1, 2025}, {"07:20", "09:39", "10:26", "11:59", "14:42", "15:41", "16:39"}, 352.76, 1044.88},
            {{15, 1, 2025}, {"07:17", "09:41", "10:29", "12:05", "14:53", "15:53", "16:53"}, 352.07, 1057.96},
            {{1, 2, 2025}, {"07:05", "09:37", "10:28", "12:09", "15:07", "16:10", "17:13"}, 342.62, 1076.75},
            {{15, 2, 2025}, {"06:49", "09:29", "10:23", "12:10", "15:17", "16:24", "17:30"}, 328.34, 1092.71},
            {{1, 3, 2025}, {"06:29", "09:18", "10:15", "12:08", "15:26", "16:36", "17:47"}, 309.29, 1108.33},
            {{15, 3, 2025}, {"06:06", "09:05", "10:05", "12:04", "15:33", "16:48", "18:02"}, 286.75, 1123.61},
            {{1, 4, 2025}, {"05:38", "08:49", "09:52", "11:59", "15:42", "17:01", "18:20"}, 256.53, 1142.31},
            {{15, 4, 2025}, {"05:16", "08:36", "09:42", "11:55", "15:49", "17:12", "18:35"}, 230.84, 1158.30},
            {{1, 5, 2025}, {"04:53", "08:23", "09:33", "11:53", "15:57", "17:24", "18:52"}, 202.62, 1177.26},
            {{15, 5, 2025}, {"04:38", "08:15", "09:27", "11:52", "16:05", "17:35", "19:06"}, 181.03, 1193.64},
            {{1, 6, 2025}, {"04:26", "08:10", "09:24", "11:53", "16:14", "17:47", "19:21"}, 162.33, 1210.72},
            {{15, 6, 2025}, {"04:24", "08:10", "09:25", "11:56", "16:20", "17:54", "19:28"}, 156.25, 1219.61},
            {{1, 7, 2025}, {"04:28", "08:14", "09:29", "11:59", "16:23", "17:57", "19:31"}, 161.41, 1221.21},
            {{15, 7, 2025}, {"04:38", "08:20", "09:34", "12:02", "16:20", "17:53", "19:25"}, 174.86, 1214.38},
            {{1, 8, 2025}, {"04:53", "08:27", "09:39", "12:02", "16:12", "17:41", "19:11"}, 197.10, 1197.05},
            {{15, 8, 2025}, {"05:06", "08:33", "09:42", "12:00", "16:01", "17:27", "18:53"}, 216.49, 1177.34},
            {{1, 9, 2025}, {"05:23", "08:39", "09:45", "11:55", "15:44", "17:06", "18:28"}, 238.62, 1149.52},
            {{15, 9, 2025}, {"05:37", "08:44", "09:46", "11:51", "15:29", "16:46", "18:04"}, 255.15, 1125.27},
            {{1, 10, 2025}, {"05:53", "08:49", "09:48", "11:45", "15:11", "16:24", "17:37"}, 272.52, 1097.99},
            {{15, 10, 2025}, {"06:07", "08:54", "09:50", "11:41", "14:56", "16:06", "17:15"}, 287.06, 1076.02},
            {{1, 11, 2025}, {"06:26", "09:03", "09:55", "11:39", "14:41", "15:47", "16:52"}, 304.61, 1053.85},
            {{15, 11, 2025}, {"06:43", "09:12", "10:01", "11:40", "14:34", "15:35", "16:37"}, 319.04, 1040.98},
            {{1, 12, 2025}, {"07:01", "09:23", "10:10", "11:45", "14:30", "15:30", "16:29"}, 334.52, 1033.90},
            {{15, 12, 2025}, {"07:13", "09:32", "10:18", "11:51", "14:33", "15:31", "16:29"}, 345.45, 1034.98},
        }},
    {"Sydney", -33.866667, 151.216667, 10,
        {
            {{1, 1, 2025}, {"04:47", "08:23", "09:35", "11:58", "16:09", "17:39", "19:09"}, 197.60, 1192.92},
            {{15, 1, 2025}, {"04:59", "08:32", "09:42", "12:04", "16:12", "17:40", "19:08"}, 212.37, 1191.28},
            {{1, 2, 2025}, {"05:16", "08:42", "09:51", "12:08", "16:08", "17:34", "19:00"}, 233.95, 1180.79},
            {{15, 2, 2025}, {"05:30", "08:49", "09:56", "12:09", "16:01", "17:24", "18:48"}, 251.40, 1166.68},
            {{1, 3, 2025}, {"05:43", "08:55", "09:59", "12:07", "15:51", "17:11", "18:31"}, 266.94, 1149.37},
            {{15, 3, 2025}, {"05:54", "08:59", "10:00", "12:04", "15:39", "16:56", "18:13"}, 280.26, 1130.43},
            {{1, 4, 2025}, {"06:07", "09:03", "10:01", "11:59", "15:24", "16:37", "17:50"}, 294.01, 1107.32},
            {{15, 4, 2025}, {"06:17", "09:06", "10:02", "11:55", "15:12", "16:22", "17:32"}, 304.02, 1089.71},
            {{1, 5, 2025}, {"06:29", "09:11", "10:04", "11:52", "15:00", "16:07", "17:14"}, 314.70, 1072.74},
            {{15, 5, 2025}, {"06:40", "09:15", "10:07", "11:51", "14:53", "15:57", "17:02"}, 323.55, 1061.81},
            {{1, 6, 2025}, {"06:51", "09:22", "10:12", "11:52", "14:48", "15:51", "16:54"}, 333.13, 1054.56},
            {{15, 6, 2025}, {"06:58", "09:26", "10:16", "11:55", "14:49", "15:50", "16:52"}, 339.01, 1053.75},
            {{1, 7, 2025}, {"07:01", "09:30", "10:19", "11:59", "14:52", "15:54", "16:57"}, 341.92, 1057.82},
            {{15, 7, 2025}, {"06:58", "09:29", "10:20", "12:01", "14:57", "16:01", "17:04"}, 340.05, 1064.50},
            {{1, 8, 2025}, {"06:47", "09:24", "10:16", "12:01", "15:04", "16:10", "17:15"}, 331.59, 1074.63},
            {{15, 8, 2025}, {"06:34", "09:16", "10:11", "11:59", "15:09", "16:17", "17:25"}, 319.74, 1083.51},
            {{1, 9, 2025}, {"06:13", "09:04", "10:01", "11:55", "15:14", "16:25", "17:36"}, 300.47, 1094.37},
            {{15, 9, 2025}, {"05:54", "08:52", "09:51", "11:50", "15:18", "16:32", "17:46"}, 281.67, 1103.58},
            {{1, 10, 2025}, {"05:32", "08:38", "09:40", "11:44", "15:22", "16:39", "17:57"}, 258.42, 1115.02},
            {{15, 10, 2025}, {"05:13", "08:27", "09:31", "11:40", "15:26", "16:47", "18:08"}, 237.88, 1126.46},
            {{1, 11, 2025}, {"04:54", "08:16", "09:24", "11:38", "15:34", "16:58", "18:22"}, 214.91, 1142.63},
            {{15, 11, 2025}, {"04:43", "08:11", "09:20", "11:39", "15:42", "17:09", "18:35"}, 199.71, 1157.41},
            {{1, 12, 2025}, {"04:37", "08:10", "09:21", "11:44", "15:53", "17:22", "18:50"}, 189.20, 1174.06},
            {{15, 12, 2025}, {"04:38", "08:14", "09:26", "11:50", "16:01", "17:31", "19:01"}, 188.01, 1185.78},
        }},
};

// atoi stops at the colon, and hhmm + 3 skips the two hour digits and the colon: "06:39" gives 6 *
// 60 + 39 = 399. The hour must therefore have two digits.
double minutesOf(const char* hhmm) { return std::atoi(hhmm) * 60 + std::atoi(hhmm + 3); }

TEST(TimesOfDay, AgreeWithIndependentFiguresOverAYear)
{
    // The switch numbers of the hebcal columns in the same order, from sunrise (3) to sunset (18);
    // a change to one needs the same change to the other.
    const int graSwitches[7] = {3, 7, 9, 10, 15, 17, 18};
    TimesOfDaySettings s;
    // Turned on outright because the fifth column is compared with switch 15, and a missing entry
    // would end the test.
    s.flagMinchaKtanaGra = 1;
    for (const ReferenceCity& city : kReferenceCities) {
        for (const ReferenceDay& day : city.days) {
            const TimesOfDayList list = ComputeTimesOfDay(
                day.date, city.utcOffsetHours * 3600, s, 22, 0, TimesHoliday {}, city.latitude, city.longitude, 0);
            for (int i = 0; i < 7; ++i) {
                const TimeOfDayEntry* e = entryOf(list, graSwitches[i]);
                ASSERT_NE(e, nullptr) << city.name;
                // A figure cut to the minute stands for a true time up to a minute later, so the
                // middle of that minute is compared. For "06:39" this is 399.5, and 398.5 to 400.5
                // is accepted, which leaves the engine half a minute on either side.
                EXPECT_NEAR(e->hours * 60, minutesOf(day.hebcal[i]) + 0.5, 1.0)
                    << city.name << " " << int(day.date.day) << "/" << int(day.date.month) << " switch "
                    << graSwitches[i];
            }
            ASSERT_NE(entryOf(list, 1), nullptr);
            // Dawn and stars out have decimals in the table, so no half minute is added here.
            EXPECT_NEAR(entryOf(list, 1)->hours * 60, day.dawnMinutes, 1.0) << city.name;
            ASSERT_NE(entryOf(list, 19), nullptr);
            EXPECT_NEAR(entryOf(list, 19)->hours * 60, day.starsOutMinutes, 1.0) << city.name;
        }
    }
}

TEST(TimesOfDay, IsraelRefractionAndHeightMoveSunriseAsExpected)
{
    TimesOfDaySettings s;
    const CivilDate day(21, 3, 2025);
    // Refraction and height are the only inputs that vary, so a difference between two results
    // comes from them alone. The result is in minutes after midnight.
    auto sunrise = [&](int refraction, double height) {
        const TimesOfDayList list
            = ComputeTimesOfDay(day, 7200, s, 22, refraction, {}, kJerusalemLat, kJerusalemLon, height);
        return entryOf(list, 3)->hours * 60;
    };
    const double world = sunrise(0, 0);
    const double israel = sunrise(1, 0);
    // Near the equinox the sun climbs about 15' * cos(31.8 degrees) = 12.7' of arc a minute here,
    // so 4' make about 0.3 minutes.
    EXPECT_GT(israel - world, 0.2); // 4' of arc less refraction
    EXPECT_LT(israel - world, 0.5);
    // 800 m lower the horizon by 2.12 * sqrt(800) / 60 = 1 degree: about 5 minutes earlier.
    const double high = sunrise(1, 800);
    // At the same 12.7' a minute, a dip of 60' takes about 4.7 minutes.
    EXPECT_GT(israel - high, 4.0);
    EXPECT_LT(israel - high, 6.0);
}

TEST(TimesOfDay, OrdinaryWeekdayListsEveryTimeInOrder)
{
    const TimesOfDayList list = jerusalem(CivilDate(8, 1, 2025), allSwitchesOn()); // a Wednesday
    // Switches 4 and 5 come last despite their low numbers because they hold the length of a
    // proportional hour, not a time of day. Candle lighting, 23, is absent on an ordinary
    // Wednesday.
    const QList<int> expected {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 4, 5};
    EXPECT_EQ(switchNumbers(list), expected);
    QList<int> names;
    for (const TimeOfDayEntry& e : list)
        names.append(e.nameIndex);
    // Two name indexes are left out on such a day. One of them, 18, names the end of a Shabbat
    // that is also a holiday, and it would stand on the same evening line that carries 17 here.
    const QList<int> expectedNames {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 20, 21, 22, 23};
    EXPECT_EQ(names, expectedNames);
    // The day of the Gra runs from sunrise to nightfall.
    const int graDay[] = {1, 2, 3, 7, 9, 10, 12, 15, 17, 18, 19, 22};
    for (size_t i = 1; i < std::size(graDay); ++i)
        EXPECT_LT(entryOf(list, graDay[i - 1])->hours, entryOf(list, graDay[i])->hours) << graDay[i];
}

TEST(TimesOfDay, FridayLightsCandlesBetweenPlagAndSunset)
{
    const TimesOfDayList list = jerusalem(CivilDate(10, 1, 2025), allSwitchesOn());
    const QList<int> numbers = switchNumbers(list);
    const qsizetype candles = numbers.indexOf(23);
    // indexOf gives -1 when there are no candles, and the lines below read the neighbours by
    // position, so the test has to stop here in that case.
    ASSERT_GE(candles, 0);
    EXPECT_EQ(numbers.at(candles - 1), 17);
    EXPECT_EQ(numbers.at(candles + 1), 18);
    const TimeOfDayEntry* sunset = entryOf(list, 18);
    // The 40 minutes are those the jerusalem helper passes. The tolerance can be this tight
    // because hours are not rounded; rounding touches the text alone.
    EXPECT_NEAR(sunset->hours - list.at(candles).hours, 40 / 60.0, 1e-9);
    EXPECT_EQ(entryOf(list, 19)->nameIndex, 17); // stars out, not an end of anything
}

TEST(TimesOfDay, EveningLineNamesWhatEnds)
{
    TimesOfDaySettings s;
    s.flagStarsOutStandard = 0; // the end of Shabbat or holiday is shown all the same
    struct Case {
        const char* what;
        CivilDate date;
        int place;
        int expectedName; // -1: no evening line
    };
    // Name 24 marks the end of Shabbat, 25 the end of a holiday and 18 the end of both at once.
    // With plain stars out switched off, a missing line means that nothing ends that evening:
    // abroad, 13 April 2025 runs on into the second day of Pesach, and 19 April into the eighth.
    const Case cases[] = {
        {"Shabbat", {11, 1, 2025}, 1, 24},
        {"weekday", {8, 1, 2025}, 1, -1},
        {"Pesach in Israel", {13, 4, 2025}, 1, 25},
        {"first of two days of Pesach abroad", {13, 4, 2025}, 2, -1},
        {"second day of Pesach abroad", {14, 4, 2025}, 2, 25},
        {"Shabbat that is the 7th of Pesach in Israel", {19, 4, 2025}, 1, 18},
        {"Shabbat that is the 7th of Pesach abroad, 8th day to come", {19, 4, 2025}, 2, -1},
        {"Shabbat Chol HaMoed", {19, 10, 2024}, 1, 24},
        {"Friday eve of Yom Kippur", {11, 10, 2024}, 1, -1},
        {"Yom Kippur on Shabbat", {12, 10, 2024}, 2, 18},
    };
    for (const Case& c : cases) {
        // The place decides the holiday state alone; the sun times are those of Jerusalem in every
        // case, even where the place is 2.
        const TimesOfDayList list = jerusalem(c.date, s, TimesHolidayOfCivilDate(c.date, c.place));
        const TimeOfDayEntry* evening = entryOf(list, 19);
        if (c.expectedName < 0) {
            EXPECT_EQ(evening, nullptr) << c.what;
        } else {
            ASSERT_NE(evening, nullptr) << c.what;
            EXPECT_EQ(evening->nameIndex, c.expectedName) << c.what;
        }
    }
}

TEST(TimesOfDay, EndOfShabbatSwitchOffKeepsPlainStarsOut)
{
    TimesOfDaySettings s;
    // With this switch off, a Saturday night falls back to the plain stars out line, name 17
    // instead of 24. Once that switch is off too, the evening line is gone.
    s.flagMotzash = 0;
    const TimesOfDayList list = jerusalem(CivilDate(11, 1, 2025), s);
    ASSERT_NE(entryOf(list, 19), nullptr);
    EXPECT_EQ(entryOf(list, 19)->nameIndex, 17);
    s.flagStarsOutStandard = 0;
    EXPECT_EQ(entryOf(jerusalem(CivilDate(11, 1, 2025), s), 19), nullptr);
}

TEST(TimesOfDay, EveOfAHolidayLightsCandlesUnlessItIsShabbat)
{
    // The state {1, false} marks the day as an eve and is passed by hand instead of being looked
    // up, so the weekday alone separates the first two cases.
    TimesOfDaySettings s;
    // 14 Nisan 5785 is a Saturday: the eve is a Shabbat, no candles from the list.
    EXPECT_EQ(entryOf(jerusalem(CivilDate(12, 4, 2025), s, {1, false}), 23), nullptr);
    // 14 Tishrei 5785 is a Wednesday.
    EXPECT_NE(entryOf(jerusalem(CivilDate(16, 10, 2024), s, {1, false}), 23), nullptr);
    // The counter-check: a Tuesday that is not marked as an eve lists no candles.
    EXPECT_EQ(entryOf(jerusalem(CivilDate(15, 10, 2024), s, {0, false}), 23), nullptr);
}

TEST(TimesOfDay, NoSunriseOrSunsetGivesNoTimes)
{
    const TimesOfDaySettings s = allSwitchesOn();
    // At 78.2 degrees north the sun does not set in June and does not rise in December, and in the
    // south the two change places, so the four calls meet both cases in both halves of the earth.
    // Although every switch is on, the whole list stays empty.
    for (const CivilDate date : {CivilDate(21, 6, 2025), CivilDate(21, 12, 2025)}) {
        EXPECT_TRUE(ComputeTimesOfDay(date, 3600, s, 22, 0, {}, 78.2, 15.6, 0).isEmpty()); // Svalbard
        EXPECT_TRUE(ComputeTimesOfDay(date, 3600, s, 22, 0, {}, -78.2, 15.6, 0).isEmpty());
    }
}

TEST(TimesOfDay, WhiteNightsLoseDawnAndTheMagaTimesButKeepTheGra)
{
    const TimesOfDaySettings s = allSwitchesOn(); // dawn by the sun's depression
    // At midnight on this date the sun stands only about 90 - 60.2 - 23.4 = 6.4 degrees below the
    // horizon, so a time defined by a deeper sun has no moment in this night.
    const TimesOfDayList list
        = ComputeTimesOfDay(CivilDate(21, 6, 2025), 3 * 3600, s, 22, 0, {}, 60.1667, 24.95, 0); // Helsinki
    const QList<int> numbers = switchNumbers(list);
    // These are dawn itself and the times reckoned from it, including switch 4, the length of the
    // Maga hour; without a dawn they all drop out.
    for (int maga : {1, 6, 8, 11, 14, 16, 4})
        EXPECT_FALSE(numbers.contains(maga)) << maga;
    // The sun never sinks 8.5, 11.5 or 16 degrees; the fixed and proportional ones remain.
    for (int deep : {2, 19, 22})
        EXPECT_FALSE(numbers.contains(deep)) << deep;
    // Sunrise and sunset still exist here, and they are enough for this group.
    for (int gra : {3, 7, 9, 10, 12, 13, 15, 17, 18, 20, 21, 5})
        EXPECT_TRUE(numbers.contains(gra)) << gra;
}

TEST(TimesOfDay, ProportionalHoursShowALength)
{
    TimesOfDaySettings s;
    s.flagPropHourMaga = 1;
    const TimesOfDayList list = jerusalem(CivilDate(21, 6, 2025), s);
    // For switches 4 and 5 the hours field is a length. The table's 15 June runs from 04:33 to
    // 18:46, 853 minutes, and a twelfth of that is about 71 minutes, hence a text that starts with
    // "01:".
    const TimeOfDayEntry* gra = entryOf(list, 5);
    const TimeOfDayEntry* maga = entryOf(list, 4);
    ASSERT_TRUE(gra && maga);
    EXPECT_TRUE(gra->text.startsWith(QLatin1String("01:"))) << gra->text.toStdString(); // about 70 minutes
    EXPECT_EQ(gra->text, FormatTimeOfDay(gra->hours, TimeRounding::Nearest));
    // The Maga day is the longer one, as it already begins at dawn, so its twelfth part is longer
    // too.
    EXPECT_GT(maga->hours, gra->hours);
    EXPECT_EQ(FormatTimeOfDay(70 / 60.0, TimeRounding::Nearest), QStringLiteral("01:10"));
}

TEST(TimesOfDay, OtherMethodsOfDawnTalitAndRabbeinuTam)
{
    const CivilDate day(21, 3, 2025);
    TimesOfDaySettings s = allSwitchesOn();
    // Sunrise, sunset and the Gra hour are taken once, before the methods change, and the later
    // results are measured from them. The settings in s carry on from step to step, so a changed
    // field stays changed until it is set again.
    const TimesOfDayList base = jerusalem(day, s);
    const double rise = entryOf(base, 3)->hours;
    const double set = entryOf(base, 18)->hours;
    const double hourGra = entryOf(base, 5)->hours;

    s.RiseSetDiffMethod = 0;
    s.MilesMethod = 90;
    // Method 0 counts MilesMethod as fixed minutes: 90 of them put dawn 1.5 hours before sunrise.
    EXPECT_NEAR(entryOf(jerusalem(day, s), 1)->hours, rise - 1.5, 1e-9);
    s.RiseSetDiffMethod = 1;
    // Method 1 stretches the same 90 minutes with the day. They are taken as a share of a 12-hour
    // day of 720 minutes, so dawn lies one eighth of the time from sunrise to sunset before
    // sunrise.
    EXPECT_NEAR(entryOf(jerusalem(day, s), 1)->hours, rise - (set - rise) * 90 / 720, 1e-9);

    struct Talit {
        int method;
        double before; // hours before sunrise, 0 for the depression methods
    };
    // Methods 0, 1 and 2 are fixed spans of 40, 52 and 60 minutes before sunrise, so they need no
    // depression of the sun.
    for (const Talit t : {Talit {0, 40 / 60.0}, Talit {1, 52 / 60.0}, Talit {2, 1.0}}) {
        s.TalitTfilinMethod = t.method;
        EXPECT_NEAR(entryOf(jerusalem(day, s), 2)->hours, rise - t.before, 1e-9) << t.method;
    }
    s.TalitTfilinMethod = 4; // 11 degrees comes after 11.5 degrees
    const double eleven = entryOf(jerusalem(day, s), 2)->hours;
    s.TalitTfilinMethod = 3;
    EXPECT_LT(entryOf(jerusalem(day, s), 2)->hours, eleven);
    // A method number outside the known ones leaves the entry out instead of falling back to
    // another method.
    s.TalitTfilinMethod = 9;
    EXPECT_EQ(entryOf(jerusalem(day, s), 2), nullptr);

    // Despite its name, StarsOutRabeinuTamMinutes holds the number of a choice, not minutes. Under
    // method 0 choice 2 means two clock hours after sunset; under method 1 choice 1 means one and
    // a half proportional hours of the Gra.
    s.StarsOutRabeinuTamMethod = 0;
    s.StarsOutRabeinuTamMinutes = 2;
    EXPECT_NEAR(entryOf(jerusalem(day, s), 22)->hours, set + 2, 1e-9);
    s.StarsOutRabeinuTamMethod = 1;
    s.StarsOutRabeinuTamMinutes = 1;
    EXPECT_NEAR(entryOf(jerusalem(day, s), 22)->hours, set + 1.5 * hourGra, 1e-9);
    // The choices end at 2, so 3 gives no entry.
    s.StarsOutRabeinuTamMinutes = 3;
    EXPECT_EQ(entryOf(jerusalem(day, s), 22), nullptr);

    s.MilesMethod = 120;
    EXPECT_NEAR(entryOf(jerusalem(day, s), 20)->hours, set + 18 / 60.0, 1e-9);
}

TEST(TimesOfDay, TextsRoundAsTheCalendarPrintsThem)
{
    struct Case {
        double hours;
        TimeRounding rounding;
        const char* text;
    };
    using enum TimeRounding;
    // Values below zero gain whole days until they fall within a day: -0.25 + 24 = 23.75 is 23:45,
    // and -30 + 48 is 18:00. Values past 24 are not brought back, so 25.5 prints as 25:30, up to a
    // ceiling of 96:00. A value that is not a number prints as 00:00.
    const Case cases[] = {
        {10.0, Up, "10:00"}, // "up" is the next whole minute unless the seconds are zero
        {4 + 37 / 60.0, Up, "04:37"},
        {4 + 37 / 60.0 + 0.6 / 3600, Up, "04:37"}, // a fraction of a second is dropped first
        {4 + 37 / 60.0 + 1 / 3600.0, Up, "04:38"},
        {4 + 37 / 60.0 + 59 / 3600.0, Up, "04:38"},
        {10 + 29 / 3600.0, Up, "10:01"},
        {10 + 29 / 3600.0, Nearest, "10:00"},
        {10 + 30.2 / 3600, Nearest, "10:01"},
        {23 + 59.6 / 60, Nearest, "24:00"}, // after midnight the hours go on from 24
        {25.5, Up, "25:30"},
        {-0.25, Nearest, "23:45"}, // before midnight: the evening before
        {-30.0, Nearest, "18:00"},
        {1e9, Nearest, "96:00"}, // nothing longer than five characters
        {std::nan(""), Up, "00:00"},
        {-0.25, Up, "23:45"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTimeOfDay(c.hours, c.rounding), QString::fromLatin1(c.text)) << c.hours;
}

TEST(TimesOfDay, UtcOffsetStaysWithinRealClocks)
{
    // The third argument is the number of hours added when the second is true: -3.5 + 1 = -2.5.
    // The result is held within 14 hours either way, so 20 becomes 14 and -200 + 3 becomes -14,
    // while a value that is not a number counts as 0.
    EXPECT_EQ(TimeZoneOffsetSeconds(2, false, 1), 2 * 3600);
    EXPECT_EQ(TimeZoneOffsetSeconds(2, true, 1), 3 * 3600);
    EXPECT_EQ(TimeZoneOffsetSeconds(-3.5, true, 1), -2.5 * 3600);
    EXPECT_EQ(TimeZoneOffsetSeconds(20, false, 0), 14 * 3600);
    EXPECT_EQ(TimeZoneOffsetSeconds(-200, true, 3), -14 * 3600);
    EXPECT_EQ(TimeZoneOffsetSeconds(std::nan(""), true, 3), 0);
    // A wild offset handed to the engine gives times of a real clock.
    const TimesOfDayList list = ComputeTimesOfDay(
        CivilDate(8, 1, 2025), 1e7, TimesOfDaySettings(), 22, 0, {}, kJerusalemLat, kJerusalemLon, 0);
    // 1e7 seconds are about 2778 hours, far beyond that limit, yet each text must still have the
    // five characters of HH:MM.
    for (const TimeOfDayEntry& e : list)
        EXPECT_EQ(e.text.size(), 5) << e.text.toStdString();
}

} // namespace
