/*
 * Checks the built-in table of places, the lookup of a place by number, and the conversion of a
 * UTC offset between a float of hours and an hour and minute pair. The lookup draws on the
 * built-in table and on a list of user locations that the caller passes in, so a place's position
 * in the table decides its number.
 */
#include "calendar/VekLocation.h"

#include <gtest/gtest.h>

namespace {

TEST(VekLocation, BuiltinTable)
{
    const QList<VekLocation>& builtins = VekBuiltinLocations();
    ASSERT_EQ(builtins.size(), kBuiltinLocationCount);
    const VekLocation& jerusalem = builtins.first();
    EXPECT_EQ(jerusalem.name_eng, QStringLiteral("Jerusalem"));
    EXPECT_EQ(jerusalem.name_heb, QString::fromUtf16(u"ירושלים"));
    EXPECT_DOUBLE_EQ(jerusalem.latitude, 31.78);
    EXPECT_DOUBLE_EQ(jerusalem.longitude, 35.231);
    EXPECT_EQ(jerusalem.distance, 2.0f);
    EXPECT_DOUBLE_EQ(jerusalem.height, 800);
    EXPECT_EQ(jerusalem.candle_dif, 40);
    EXPECT_EQ(jerusalem.refraction, 1);
    EXPECT_EQ(builtins.at(15).name_heb, QString::fromUtf16(u"כפר חב\"ד"));
    EXPECT_EQ(builtins.at(19).name_eng, builtins.at(20).name_eng); // Petah Tikva twice,
    EXPECT_NE(builtins.at(19).candle_dif, builtins.at(20).candle_dif); // 22 and 40 minutes
    EXPECT_EQ(builtins.at(32).name_eng, QStringLiteral("Buenos Aires"));
    // South and west are negative, so both coordinates are below zero here.
    EXPECT_LT(builtins.at(32).latitude, 0);
    EXPECT_LT(builtins.at(32).longitude, 0);
    EXPECT_EQ(builtins.at(64).distance, 11.0f);
    EXPECT_EQ(builtins.last().name_eng, QStringLiteral("Chicago"));
    EXPECT_EQ(builtins.last().candle_dif, 20);
    for (const VekLocation& location : builtins) {
        // Refraction is 1 just for places at offset 2 between longitudes 34 and 36, and 0
        // elsewhere.
        EXPECT_EQ(location.id, 0);
        EXPECT_EQ(location.refraction,
            location.distance == 2.0f && location.longitude > 34 && location.longitude < 36 ? 1 : 0)
            << location.name_eng.toStdString();
    }
}

TEST(VekLocation, LocationIds)
{
    VekLocation a;
    a.id = 4;
    a.name_eng = QStringLiteral("Shul A");
    VekLocation b;
    b.id = 9;
    b.name_eng = QStringLiteral("Shul B");
    // Numbers 0 to 79 are table positions; a user location answers to 80 plus its own id, not its
    // place in the list. So 84 finds id 4, and 89 finds id 9 although that entry is second.
    const QList<VekLocation> users {a, b};
    EXPECT_EQ(GetVekLocation(3, users).name_eng, QStringLiteral("Ashkelon"));
    EXPECT_EQ(GetVekLocation(79, users).name_eng, QStringLiteral("Chicago"));
    EXPECT_EQ(GetVekLocation(84, users).name_eng, QStringLiteral("Shul A"));
    EXPECT_EQ(GetVekLocation(89, users).name_eng, QStringLiteral("Shul B"));
    EXPECT_EQ(GetVekLocation(85, users).name_eng, QStringLiteral("Shul B")); // unknown: the last user location
    EXPECT_EQ(GetVekLocation(-1, users).name_eng, QStringLiteral("Shul B"));
    EXPECT_EQ(GetVekLocation(85, {}).name_eng, QStringLiteral("Jerusalem"));
}

TEST(VekLocation, UtcOffsetBounds)
{
    struct Split {
        float distance;
        int hours, minutes;
    };
    // Hours and minutes share the sign, so for -0.5 the minutes alone carry it: 0 and -30. Values
    // beyond 14 hours either way are cut to 14, as 30 and -99 show.
    const Split splits[] = {
        {2, 2, 0},
        {-3.5f, -3, -30},
        {5.75f, 5, 45},
        {5 + 10 / 60.0f, 5, 10},
        {-9.5f, -9, -30},
        {-0.5f, 0, -30},
        {30, 14, 0},
        {-99, -14, 0},
    };
    for (const Split& s : splits) {
        const UtcOffsetParts parts = SplitUtcOffset(s.distance);
        EXPECT_EQ(parts.hours, s.hours) << s.distance;
        EXPECT_EQ(parts.minutes, s.minutes) << s.distance;
        EXPECT_EQ(SplitUtcOffset(UtcOffsetFromParts(parts.hours, parts.minutes)).minutes, s.minutes) << s.distance;
    }
    EXPECT_FLOAT_EQ(UtcOffsetFromParts(-3, -30), -3.5f);
    EXPECT_FLOAT_EQ(UtcOffsetFromParts(20, 0), 14.0f);
    // Minutes are cut to 59 before they are added, so 600 does not spill into hours.
    EXPECT_FLOAT_EQ(UtcOffsetFromParts(5, 600), 5 + 59 / 60.0f);
    EXPECT_FLOAT_EQ(UtcOffsetFromParts(14, 30), 14.0f);
    // Infinity becomes 0, not the upper bound of 14.
    EXPECT_FLOAT_EQ(BoundedUtcOffset(std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_FLOAT_EQ(BoundedUtcOffset(-14.5f), -14.0f);
}

} // namespace
