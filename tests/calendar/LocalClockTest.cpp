/*
 * Checks that a day fixed with LocalClock::setToday becomes today for the civil and Hebrew date
 * functions alike, and that a null QDate brings the system date back.
 */
#include "calendar/HebrewDateText.h"
#include "calendar/LocalClock.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalClockTest, AFixedDayIsEveryonesToday)
{
    LocalClock::setToday(QDate(2025, 4, 12));
    EXPECT_EQ(TodayCivilDate(), CivilDate(12, 4, 2025));
    EXPECT_EQ(GetTodayHebrewDate(), HebrewDate(14, 7, 5785));

    LocalClock::setToday(QDate());
    EXPECT_EQ(LocalClock::today(), QDate::currentDate());
    const QDate now = QDate::currentDate();
    EXPECT_EQ(TodayCivilDate(), CivilDate(now.day(), now.month(), now.year()));
}

} // namespace
