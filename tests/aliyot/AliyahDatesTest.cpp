/*
 * Checks the date and wording rules behind the honour entry as plain functions, with no dialog or
 * database. Tables of civil dates cover the day an entry opens on and the steps to neighbouring
 * days; others cover the warning key for a kind and a member's status, and the joined comment.
 */
#include "aliyot/AliyahDates.h"
#include "aliyot/AliyahSave.h"

#include <gtest/gtest.h>

namespace {

TEST(AliyahDatesTest, TheEntryStartsOnTheLatestShabbatOrHoliday)
{
    const struct {
        CivilDate today;
        // 1 stands for Israel and 2 for abroad: the same 18 October gives the 17th for 1 and
        // itself for 2.
        int place;
        CivilDate expected;
    } cases[] = {
        {CivilDate(11, 12, 2024), 0, CivilDate(7, 12, 2024)}, // a Wednesday: the Shabbat before
        {CivilDate(7, 12, 2024), 0, CivilDate(7, 12, 2024)}, // a Shabbat: itself
        {CivilDate(18, 10, 2024), 1, CivilDate(17, 10, 2024)}, // Chol HaMoed in Israel: the first day of Sukkot
        {CivilDate(18, 10, 2024), 2, CivilDate(18, 10, 2024)}, // abroad the second day is a holiday itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(LatestHonoursDay(c.today, c.place), c.expected) << int(c.today.day) << " place " << c.place;
}

TEST(AliyahDatesTest, StepsGoToTheNextShabbatOrHolidayAtLeastOneDayAway)
{
    // 7 December is itself a Shabbat, so a step has to leave it: seven days on, or seven back.
    EXPECT_EQ(StepHonoursDay(CivilDate(7, 12, 2024), true, 0), CivilDate(14, 12, 2024));
    EXPECT_EQ(StepHonoursDay(CivilDate(7, 12, 2024), false, 0), CivilDate(30, 11, 2024));
    EXPECT_EQ(StepHonoursDay(CivilDate(12, 10, 2024), true, 1), CivilDate(17, 10, 2024)); // Sukkot on a Thursday
}

TEST(AliyahDatesTest, StatusWarningsByEntryAndStatus)
{
    const struct {
        // Entries from 3 on share the Israel warnings, as 7 and 9 show.
        int entry, status;
        const char* key;
    } cases[] = {
        {0, 0, ""}, {0, 2, ""}, // the switch entry
        {1, 0, "WARNING_COHEN_ISRAEL"}, {1, 1, "WARNING_COHEN_LEVI"}, {1, 2, ""},
        {2, 0, "WARNING_LEVI_ISRAEL"}, {2, 1, ""}, {2, 2, "WARNING_LEVI_COHEN"},
        {3, 0, ""}, {3, 1, "WARNING_ISRAEL_LEVI"}, {7, 2, "WARNING_ISRAEL_COHEN"}, {9, 2, "WARNING_ISRAEL_COHEN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AliyahStatusWarningKey(c.entry, c.status), QLatin1String(c.key)) << c.entry << "/" << c.status;
}

TEST(AliyahDatesTest, TheAutomaticCommentLeavesOutWhatIsEmpty)
{
    EXPECT_EQ(AutomaticAliyahComment("Maftir", "Early", "Bereshit"), "Maftir, Early, Bereshit");
    EXPECT_EQ(AutomaticAliyahComment("Maftir", "", "Bereshit"), "Maftir, Bereshit");
    EXPECT_EQ(AutomaticAliyahComment("Maftir", "", ""), "Maftir");
}

} // namespace
