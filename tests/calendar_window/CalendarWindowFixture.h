// The ground of the calendar windows' tests: the application with its
// language files and a fresh database, and a clock that tests can set.
#pragma once

#include "AppFixture.h"

#include "calendar_window/CalendarClock.h"

class CalendarWindowFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        SetCalendarToday(CivilDate(14, 3, 2025));
    }
    void TearDown() override
    {
        SetCalendarToday(std::nullopt);
        AppFixture::TearDown();
    }
};
