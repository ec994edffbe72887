/*
 * Checks how member values are turned into what the database stores and back: link ids, date
 * texts, list conditions, and the codes of recurring Hebrew months and preferences. The functions
 * are called directly, without a database. Dates and month codes are tried in both directions,
 * because a stored value has to read back as the day or month it came from.
 */
#include "members/MemberRecord.h"
#include "members/PersonalDates.h"

#include "calendar/CalendarArithmetic.h"

#include <gtest/gtest.h>

namespace {

TEST(MemberRecordTest, OnlyAnIdAboveZeroLinks)
{
    const struct {
        const char* cell;
        // -1 stands for no link. "99999999999" does not fit a 32-bit int and must come out as no
        // link, not as some other member's id.
        int linked;
    } cases[] = {{"", -1}, {"-1", -1}, {"0", -1}, {"7", 7}, {" 12", 12}, {"abc", -1}, {"99999999999", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(MemberRecord::LinkOf(c.cell), c.linked) << c.cell;
    EXPECT_FALSE(MemberRecord::IsLink(0));
    EXPECT_TRUE(MemberRecord::IsLink(1));
}

TEST(MemberRecordTest, DatesAreStoredAsSortableTexts)
{
    EXPECT_EQ(MemberRecord::StoredDate(CivilDate(5, 3, 2024)), "2024-03-05");
    // The year is padded to four digits: "0999-09-30" sorts before "1000-01-01", while a bare
    // "999" would sort after it.
    EXPECT_LT(MemberRecord::StoredDate(CivilDate(30, 9, 999)), MemberRecord::StoredDate(CivilDate(1, 1, 1000)));
    EXPECT_EQ(MemberRecord::ReadStoredDate("2024-03-05"), CivilDate(5, 3, 2024));
    EXPECT_FALSE(MemberRecord::ReadStoredDate("").has_value()) << "not given";
    EXPECT_FALSE(MemberRecord::ReadStoredDate("2024-02-30").has_value()) << "no such day";
}

TEST(MemberRecordTest, ListsLeaveOutDeletedMembersAndNavigationTheGuest)
{
    EXPECT_EQ(MemberRecord::ListedCondition(), "members.deleted=0");
    EXPECT_EQ(MemberRecord::ListedNotGuestCondition("m"), "m.deleted=0 AND m.id<>0");
}

TEST(MemberRecordTest, RecurringMonthCodesBothWays)
{
    const struct {
        HebrewDate date;
        int code;
    } cases[] = {
        {HebrewDate(1, 1, 5783), 1}, {HebrewDate(1, 5, 5784), 5}, {HebrewDate(1, 6, 5783), 6},
        {HebrewDate(1, 6, 5784), 20}, {HebrewDate(1, 7, 5784), 30}, {HebrewDate(1, 7, 5783), 7},
        {HebrewDate(1, 8, 5784), 7}, {HebrewDate(1, 13, 5784), 12}, {HebrewDate(1, 12, 5783), 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PersonalDates::EncodeRecurringMonth(c.date), c.code) << int(c.date.month) << " " << c.date.year;
        EXPECT_EQ(PersonalDates::DecodeRecurringMonth(c.code, c.date.year), c.date.month) << c.code;
    }
    // Adar of a common year is Adar II in a leap year; Adar I and II are Adar in a common year.
    EXPECT_EQ(PersonalDates::DecodeRecurringMonth(6, 5784), 7);
    EXPECT_EQ(PersonalDates::DecodeRecurringMonth(20, 5783), 6);
    EXPECT_EQ(PersonalDates::DecodeRecurringMonth(30, 5783), 6);
    // 0 is no month, so it can report a code that names none.
    for (int outside : {0, 13, 100, -1})
        EXPECT_EQ(PersonalDates::DecodeRecurringMonth(outside, 5784), 0) << outside;
}

TEST(MemberRecordTest, PreferenceCodes)
{
    EXPECT_EQ(PersonalDates::QueuePreference(4), 5);
    // Reading codes run down from -100, so 122 gives -222, on the other side of zero from the
    // queue's 4 + 1 = 5.
    EXPECT_EQ(PersonalDates::ReadingPreference(0), -100);
    EXPECT_EQ(PersonalDates::ReadingPreference(122), -222);
}

} // namespace
