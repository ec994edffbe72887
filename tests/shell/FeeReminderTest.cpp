/*
 * Checks how a fee's yearly reminder is dated and which fees a given day finds due. The date tests
 * need no database: a charge day and a reminder day give an anchor, and the due day lies one year
 * after it in the reminder's own calendar. The fixture's tests store fees and charges, then ask
 * with a chosen day as today. Asking can itself leave a mark in the settings, so the order of the
 * calls within a test matters.
 */
#include "AppFixture.h"

#include "calendar/CalendarArithmetic.h"
#include "shell/FeeReminder.h"

namespace {

TEST(FeeReminderDatesTest, CivilAnchorAndDue)
{
    // The anchor is the reminder day of the charge's year while the charge falls before it or
    // later in its month: 20 September goes back to 1 September. A charge in a later month keeps
    // its own day, as 20 September does for a reminder on 1 March. A due day that the next year
    // lacks moves back, from 29 to 28 February.
    const struct {
        const char* what;
        CivilDate start;
        int month, day;
        CivilDate anchor, due;
    } cases[] = {
        {"before the reminder day", CivilDate(15, 8, 2024), 9, 1, CivilDate(1, 9, 2024), CivilDate(1, 9, 2025)},
        {"later in the reminder month", CivilDate(20, 9, 2024), 9, 1, CivilDate(1, 9, 2024), CivilDate(1, 9, 2025)},
        {"a later month", CivilDate(20, 9, 2024), 3, 1, CivilDate(20, 9, 2024), CivilDate(20, 9, 2025)},
        {"29 February", CivilDate(10, 2, 2024), 2, 29, CivilDate(29, 2, 2024), CivilDate(28, 2, 2025)},
        {"on the day", CivilDate(1, 9, 2024), 9, 1, CivilDate(1, 9, 2024), CivilDate(1, 9, 2025)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dates = FindFeeReminderDates(c.start, c.month, c.day, false);
        ASSERT_TRUE(dates.has_value());
        EXPECT_EQ(dates->anchor, c.anchor);
        EXPECT_EQ(dates->due, c.due);
    }
}

TEST(FeeReminderDatesTest, HebrewAnchorAndDue)
{
    // Reminder on 10 Tishrei; charged on 5 Tishrei 5785: anchor 10 Tishrei 5785.
    const auto early = FindFeeReminderDates(HebrewToCivil(HebrewDate(5, 1, 5785)), 1, 10, true);
    ASSERT_TRUE(early.has_value());
    EXPECT_EQ(early->anchor, HebrewToCivil(HebrewDate(10, 1, 5785)));
    EXPECT_EQ(early->due, HebrewToCivil(HebrewDate(10, 1, 5786)));
    // Charged on 20 Tishrei: moved back to 10 Tishrei.
    const auto back = FindFeeReminderDates(HebrewToCivil(HebrewDate(20, 1, 5785)), 1, 10, true);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->anchor, HebrewToCivil(HebrewDate(10, 1, 5785)));
    // Charged in a later month: the charge day itself, one Hebrew year on.
    const CivilDate august(15, 8, 2024);
    // Tishrei is month 1 and this day falls in Av, late in the Hebrew year, so the reminder month
    // has passed and the charge day stays the anchor. The due day is counted in Hebrew years,
    // which differ in length from civil ones.
    const auto later = FindFeeReminderDates(august, 1, 1, true);
    ASSERT_TRUE(later.has_value());
    EXPECT_EQ(later->anchor, august);
    const HebrewDate h = CivilToHebrew(august);
    EXPECT_EQ(later->due, HebrewToCivil(AddHebrewYears(h, 1)));
}

// A month number that the calendar does not have gives no dates at all, rather than a nearby
// month. The day is 1 in both calls, so it is the month that is refused.
TEST(FeeReminderDatesTest, DamagedReminderIsSkipped)
{
    EXPECT_FALSE(FindFeeReminderDates(CivilDate(1, 1, 2024), 14, 1, false).has_value());
    EXPECT_FALSE(FindFeeReminderDates(CivilDate(1, 1, 2024), 15, 1, true).has_value());
}

TEST(FeeReminderDatesTest, NextYearStaysInTheCalendar)
{
    // 10 October 1582 falls among the days dropped at the change to the Gregorian calendar, so the
    // result moves on to the 15th. The next case steps from year -1 to 1, as there is no year 0,
    // and the last is held at 19 December.
    EXPECT_EQ(NextCivilYearSameDay(CivilDate(10, 10, 1581)), CivilDate(15, 10, 1582));
    EXPECT_EQ(NextCivilYearSameDay(CivilDate(3, 4, -1)), CivilDate(3, 4, 1));
    EXPECT_EQ(NextCivilYearSameDay(CivilDate(25, 12, 107239)), CivilDate(19, 12, 107240));
}

class FeeReminderTest : public AppFixture {
protected:
    QList<DueFee> due(CivilDate today)
    {
        // Keeps the connection open while the fees are read; the list is returned by value and
        // outlives it.
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        return FindDueFees(app->database.GetDatabase(), today);
    }
};

TEST_F(FeeReminderTest, NoFeesNoReminder)
{
    EXPECT_TRUE(due(CivilDate(1, 1, 2030)).isEmpty());
    // With no fee to remind of, the check leaves no mark of its day either.
    EXPECT_EQ(scalar("select count(*) from settings where name='last_fee_charge_check'"), 0);
}

TEST_F(FeeReminderTest, ChargedAndNeverChargedFees)
{
    // Quiet has its reminder switched off and Broken has month 14, so neither may turn up in the
    // lists below.
    execute("insert into member_fees (id, desc, remind, remind_month, remind_day, remind_heb) values "
            "(1, 'Yearly', 1, 9, 1, 0), (2, 'New', 1, 9, 1, 0), (3, 'Quiet', 0, 9, 1, 0), (4, 'Broken', 1, 14, 1, 0)");
    execute("insert into fee_charges (date, fee_id) values ('2023-06-01', 1), ('2024-08-15', 1)");
    // First start: the never-charged fee only marks today.
    EXPECT_TRUE(due(CivilDate(10, 1, 2025)).isEmpty());
    EXPECT_EQ(scalar("select count(*) from settings where name='last_fee_charge_check'"), 1);

    // Yearly counts from its latest charge, 15 August 2024: anchor 1 September 2024, due 1
    // September 2025. The 2023 charge would have given an anchor a year earlier. New counts from a
    // check's day instead: from 10 January 2025 its anchor is 1 September 2025, so it is not due
    // before 1 September 2026.
    const QList<DueFee> later = due(CivilDate(2, 9, 2025));
    ASSERT_EQ(later.size(), 1);
    EXPECT_EQ(later[0].name, "Yearly");
    EXPECT_TRUE(later[0].charged);
    EXPECT_EQ(later[0].anchor, CivilDate(1, 9, 2024));

    // Yearly is still listed because no new charge was stored; being reminded of does not count as
    // one.
    const QList<DueFee> muchLater = due(CivilDate(2, 9, 2026));
    ASSERT_EQ(muchLater.size(), 2);
    EXPECT_EQ(muchLater[1].name, "New");
    EXPECT_FALSE(muchLater[1].charged);
    const QString text = FeeReminderText(muchLater);
    EXPECT_TRUE(text.contains("\nYearly - "));
    EXPECT_TRUE(text.contains("\nNew - " + Translate("Velmo2", "NEVER_HAPPENED")));
}

// A press that charged several fees is one run that names none of them; each
// fee it charged counts as charged that day.
TEST_F(FeeReminderTest, AFeeChargedInARunOfSeveralCountsAsCharged)
{
    execute("insert into member_fees (id, desc, remind, remind_month, remind_day, remind_heb) values "
            "(1, 'Yearly', 1, 9, 1, 0), (2, 'Seat', 1, 9, 1, 0), (3, 'Not in it', 1, 9, 1, 0)");
    // Run 4 has a null fee_id, so the fees it charged can be found just through the debts that
    // point to it.
    execute("insert into fee_charges (id, date, fee_id) values (1, '2023-06-01', 1), (2, '2023-06-01', 2), "
            "(3, '2023-06-01', 3), (4, '2024-08-15', null)");
    execute("insert into debts (member_id, amount, fee_id, fee_charge_id) values (1, 10, 1, 4), (1, 20, 2, 4)");
    QStringList charged;
    // Yearly and Seat, charged on 15 August 2024, are next due on 1 September 2025. The third fee
    // still counts from 1 June 2023 and so fell due on 1 September 2024, the day before this
    // check.
    for (const DueFee& fee : due(CivilDate(2, 9, 2024)))
        charged << fee.name;
    EXPECT_EQ(charged, QStringList({"Not in it"})) << "the other two were charged on 15 August";
}

} // namespace
