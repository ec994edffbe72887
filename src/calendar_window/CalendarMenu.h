// The calendar window's menu bar: Today, Settings (month kind, time zone,
// daylight-saving clock, halachic times, About), Reports, Explanation and
// Close, and the captions and marks that follow the window's state.
#pragma once

#include "platform/WinTypes.h"
#include "ui/CMenu.h"

struct VekSettings;
struct VekLocation;

namespace CalendarMenu {

enum Command : UINT {
    Today = 30601,
    MonthKind = 30615,
    TimeZone = 30603,
    DaylightSavingOff = 30606,
    DaylightSavingOn = 30610,
    DaylightSaving1 = 30607,
    DaylightSaving2 = 30608,
    DaylightSaving3 = 30609,
    HalachicTimesSettings = 30617,
    About = 30624,
    DailyReport = 30611,
    WeeklyReport = 30612,
    MonthlyReport = 30613,
    YearlyReport = 30614,
    YearlySunset = 30618,
    YearlySunrise = 30620,
    YearlyDawn = 30619,
    Explanation = 30616,
    Close = 2,
};

// Positions of the bar's items and of the Settings items.
enum : int { SettingsPosition = 1, ReportsPosition = 2, DaylightSavingPosition = 2 };

// The bar with its captions in the user's language.
CMenu Build();
CMenu SettingsMenu(const CMenu& bar);

// The first Settings item: the month kind the grid can switch to.
void SetMonthKindCaption(CMenu& bar, bool civilMonthMode, bool julianMonth);
// Marks of the clock items and the caption of their submenu.
void SetDaylightSavingMarks(CMenu& bar, const VekSettings& settings);
QString DaylightSavingCaption(const VekSettings& settings);
// "Time zone - <place> (<candle-lighting minutes>)".
void SetTimeZoneCaption(CMenu& bar, const VekLocation& location);

} // namespace CalendarMenu
