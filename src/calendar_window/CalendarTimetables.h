// The calendar window's six one-page timetables for its location: the day's
// times, the week's, the year's Shabbatot, and the year's sunset, sunrise
// and break-of-dawn tables. Drawn the same way on the preview and on paper;
// every length is in points of the context drawn on.
#pragma once

// moc cannot read the C++20 library headers behind the date type.
#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#endif
#include "calendar/TimesOfDay.h"
#include "calendar/VekLocation.h"
#include "settings/Velmo2Settings.h"

#include <QRect>
#include <QString>

#include <utility>
#include <vector>

class CDC;
struct TimetablePage;

// The weekly table's rows of time entries, filled column by column: row r
// holds entries r, r + R, r + 2R (R = entries / pairs). The remaining entries
// take one more row, after as many empty pairs (-1) as leave them last.
using WeekTableRow = std::vector<int>;
std::vector<WeekTableRow> WeekTableRows(int entries, int pairs);

enum class TimetableKind : int {
    Daily = 0,
    Weekly = 1,
    YearlyShabbatot = 3,
    YearlySunset = 4,
    YearlySunrise = 5,
    YearlyDawn = 6,
};

// What the window hands the timetables: its selection, place and settings.
struct TimetableInputs {
    CivilDate civil;
    HebrewDate hebrew;
    VekLocation location;
    VekSettings settings;
    int readingPlace = 0;
    QString eventsText; // the window's events box, for the daily timetable
    bool hebrewNames = false; // the calendar's names in Hebrew (language code "he")
    bool rightToLeft = false;
};

class CalendarTimetables {
public:
    TimetableKind kind = TimetableKind::Daily;
    TimetableInputs inputs;

    // At the start of every printing run: the yearly tables' cells for the
    // selection and settings of that moment.
    void Prepare();
    void DrawPage(CDC* dc, const QRect& rect);

    // One cell of the yearly sun tables.
    struct YearCell {
        int day = 0;
        int month = 0; // the month's place in the year, 1 = Tishrei
        QString text;
    };
    const std::vector<YearCell>& yearCells() const { return cells_; }
    // The title line: the kind's text, its date part, the daylight-saving note and the place.
    QString TitleLine(const QString& titleAndDate) const;
    // What the printed file is named by: the kind and its day, week or year.
    QString DocumentName() const;

private:
    void drawFrame(TimetablePage& page);
    void drawDaily(TimetablePage& page);
    void drawWeekly(TimetablePage& page);
    void drawWeekDay(TimetablePage& page, const QRect& band, CivilDate civil, HebrewDate hebrew);
    void drawShabbatot(TimetablePage& page);
    void drawSunTable(TimetablePage& page);
    QRect yearlyArea(const TimetablePage& page, int* titleBottom) const;
    QString yearlyTitle() const;
    // The Sunday of the selected day's week, civil and Hebrew.
    std::pair<CivilDate, HebrewDate> weekStart() const;
    // The times of a day at the window's place under the given switches.
    TimesOfDayList TimesOfDayFor(CivilDate date, const TimesOfDaySettings& settings) const;
    bool yearly() const { return int(kind) >= int(TimetableKind::YearlyShabbatot); }

    std::vector<YearCell> cells_;
};
