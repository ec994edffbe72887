/*
 * Builds the calendar window's menu bar and later rewrites the parts that depend on its state.
 * Build creates the popups first and moves them into the bar, which then holds the whole tree. The
 * Set functions reach into that finished bar, some by command id and some by position, so the
 * order in which Build appends items is part of the contract.
 */
#include "calendar_window/CalendarMenu.h"

#include "calendar/HebrewDateText.h"
#include "calendar/VekLocation.h"
#include "core/LanguageDocument.h"
#include "settings/Velmo2Settings.h"

#include <QCoreApplication>
#include "core/SectionTexts.h"

namespace CalendarMenu {

namespace {

QString caption(const char* english) { return QCoreApplication::translate("CVEKDlg", english); }

// An id of 0 stands for a separator; its text is never read and may be null.
CMenu popup(std::initializer_list<std::pair<UINT, const char*>> items)
{
    CMenu menu;
    menu.CreatePopupMenu();
    for (const auto& [id, text] : items) {
        if (id == 0)
            menu.AppendMenu(MF_SEPARATOR);
        else
            menu.AppendMenu(MF_STRING, id, caption(text));
    }
    return menu;
}

} // namespace

CMenu Build()
{
    CMenu daylightSaving = popup({{DaylightSavingOff, "Daylight Saving Clock Off"},
        {DaylightSavingOn, "Daylight Saving Clock On"}, {0, nullptr}, {DaylightSaving1, "Daylight Saving: 1 Hour"},
        {DaylightSaving2, "Daylight Saving: 2 Hours"}, {DaylightSaving3, "Daylight Saving: 3 Hours"}});

    CMenu settings;
    settings.CreatePopupMenu();
    // Has to stay the first item: SetMonthKindCaption finds it at position 0.
    settings.AppendMenu(MF_STRING, MonthKind, caption("Gregorian Calendar"));
    settings.AppendMenu(MF_STRING, TimeZone, caption("Time Zone"));
    // The popup has no command id of its own, so SetDaylightSavingMarks finds it by
    // DaylightSavingPosition; items moved around it must keep that constant true.
    settings.AppendMenu(MF_POPUP, std::move(daylightSaving), caption("Daylight Saving Clock"));
    settings.AppendMenu(MF_STRING, HalachicTimesSettings, caption("Halachic times Settings"));
    settings.AppendMenu(MF_SEPARATOR);
    settings.AppendMenu(MF_STRING, About, caption("About..."));

    CMenu reports = popup({{DailyReport, "Daily Report"}, {WeeklyReport, "Weekly Report"},
        {MonthlyReport, "Monthly Report"}, {YearlyReport, "Yearly Report"}, {0, nullptr},
        {YearlySunset, "Yearly sunset timetable"}, {YearlySunrise, "Yearly sunrise timetable"},
        {YearlyDawn, "Yearly dawn timetable"}});

    CMenu bar;
    bar.CreateMenu();
    bar.AppendMenu(MF_STRING, Today, caption("&Today"));
    // SettingsMenu fetches this popup by SettingsPosition, so its place in the bar must match that
    // constant.
    bar.AppendMenu(MF_POPUP, std::move(settings), caption("&Settings"));
    bar.AppendMenu(MF_POPUP, std::move(reports), caption("&Reports"));
    bar.AppendMenu(MF_STRING, Explanation, caption("&Explanation"));
    bar.AppendMenu(MF_STRING, Close, caption("&Close"));
    return bar;
}

CMenu SettingsMenu(const CMenu& bar) { return bar.GetSubMenu(SettingsPosition); }

void SetMonthKindCaption(CMenu& bar, bool civilMonthMode, bool julianMonth)
{
    // The caption names the calendar to switch to, not the one shown: in civil month mode it
    // offers the Hebrew calendar. julianMonth matters only outside that mode.
    const char* key = civilMonthMode ? "HEBREW_CALENDAR" : (julianMonth ? "JULY_CALENDAR" : "GREG_CALENDAR");
    SettingsMenu(bar).ModifyMenu(0, MF_BYPOSITION, MonthKind, vekText(key));
}

// The switch is tested before the hours, so a clock that is off gets its own text whatever hours
// are stored. Hours outside 1 to 3 give an empty caption.
QString DaylightSavingCaption(const VekSettings& settings)
{
    if (!settings.bDaylightSaving)
        return vekText("DAYLIGHT_SAVING_0");
    switch (settings.iDaylightSaving) {
    case 1:
        return vekText("DAYLIGHT_SAVING_1");
    case 2:
        return vekText("DAYLIGHT_SAVING_2");
    case 3:
        return vekText("DAYLIGHT_SAVING_3");
    default:
        return QString();
    }
}

void SetDaylightSavingMarks(CMenu& bar, const VekSettings& settings)
{
    CMenu menu = SettingsMenu(bar);
    auto mark = [&](UINT id, bool on) { menu.CheckMenuItem(id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)); };
    // Off and On are always opposite, while the hours keep their mark even with the clock off.
    // With the switch at 0 and 2 hours stored, both Off and 2 Hours are marked.
    mark(DaylightSavingOff, !settings.bDaylightSaving);
    mark(DaylightSavingOn, settings.bDaylightSaving);
    mark(DaylightSaving1, settings.iDaylightSaving == 1);
    mark(DaylightSaving2, settings.iDaylightSaving == 2);
    mark(DaylightSaving3, settings.iDaylightSaving == 3);
    // Changed by position because a popup has no command id to look it up by.
    menu.ModifyMenu(DaylightSavingPosition, MF_BYPOSITION, 0, DaylightSavingCaption(settings));
}

void SetTimeZoneCaption(CMenu& bar, const VekLocation& location)
{
    const QString name = CalendarTextsInHebrew() ? location.name_heb : location.name_eng;
    // The item keeps its command id while its text changes, so later calls can find it again. The
    // number in brackets is the location's candle-lighting minutes.
    SettingsMenu(bar).ModifyMenu(TimeZone, MF_BYCOMMAND, TimeZone,
        QStringLiteral("%1 - %2 (%3)").arg(vekText("TIMEZONE"), name).arg(location.candle_dif));
}

} // namespace CalendarMenu
