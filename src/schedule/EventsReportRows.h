// The content of the events and chiuvs report: for one Shabbat (or holiday
// day), a Hebrew year or a civil year, the members to congratulate and the
// members' chiuvs, grouped by the Shabbat or holiday each belongs to. Built
// from the members' personal dates and their weekly readings; no window needed.
#pragma once

#include "calendar/CalendarDate.h"
#include "members/PersonalDates.h"

#include <QString>

#include <vector>

namespace SQLite {
class Database;
}

enum EventKind : quint8 {
    EventBirthday = 0,
    EventMitzva = 1, // bar or bat mitzva
    EventAnniversary = 2,
    EventChiuv = 3,
    EventReadingPreference = 4,
    EventMevarchimPreference = 5,
};

struct EventReportEntry {
    HebrewDate date; // the day that produced it; the group's date for a reading entry
    int memberId = 0;
    QString lastName;
    QString firstName; // both first names after a couple merge
    QString comment;
    bool female = false;
    EventKind kind = EventBirthday;
    int age = 0; // whole Hebrew years; 0 without a birth date
    int yearsMarried = 0;
};

struct EventReportGroup {
    HebrewDate date; // the Shabbat or holiday day
    std::vector<EventReportEntry> entries;
};

struct EventReport {
    std::vector<EventReportGroup> groups;
    // Entries, plus one heading line per group in the year modes: the pages count by it.
    int lineCount = 0;
};

// What one build asks for: the window's date, period and options.
struct EventReportRequest {
    HebrewDate reportDate; // a Shabbat, or a holiday day with holidays included
    bool oneShabbat = true;
    bool civilYear = false;
    bool includeHolidays = false;
    bool onlyPaying = false;
    bool ignoreAnniversaries = false;
    bool ignorePrefs = false;
    bool ignoreChiuvs = false;
    bool ignoreBirthdays = false;
    bool readingAsBirthday = false;
    bool ignoreWomen = true;
    bool eventsPrecedeShabbat = true;
    bool chiuvsPrecedeShabbat = true;
    bool considerBothShabbats = false;
    qint64 queueFilter = 0; // queue_type.id; 0 for every member
    int place = 1; // reading place: 1 Israel, 2 abroad
    bool memorialsInAdarI = false;
};

// One collection pass: the events pass or the chiuvs pass over a range.
struct EventCollectPass {
    bool includeAnniversaries = false;
    bool includePrefs = false;
    bool includeChiuvs = false;
    bool includeBirthdays = false;
    bool eventsPass = false;
    bool readingAsBirthday = false;
    bool ignoreWomen = false;
    bool precede = true;
    bool considerBoth = false;
    HebrewDate first;
    HebrewDate last;
};

// The range of dates one pass covers (events or chiuvs by `precede`).
struct EventDateRange {
    HebrewDate first;
    HebrewDate last;
};
EventDateRange EventReportRange(const EventReportRequest& request, bool precede);

// The days whose personal dates belong to the report date R.
EventDateRange EventDayWindow(HebrewDate reportDate, bool precede, bool considerBoth);

// The member_prefs condition of a pass, with the paying and queue clauses.
QString EventConditionText(const EventCollectPass& pass, const EventReportRequest& request);

// The members' personal dates of a run of days that meet a pass's condition,
// read in one query and handed out day by day.
class EventDayRows {
public:
    EventDayRows(SQLite::Database* db, const QString& condition, const EventReportRequest& request, HebrewDate first,
        HebrewDate last);

    // Appends the rows of one day of the run as entries dated that day: a
    // birthday is a mitzva when the stored mitzva date lies from the window's
    // first day to the report date, and a couple's second anniversary row
    // joins the entry of the first.
    void AddEntries(HebrewDate day, const EventDateRange& window, HebrewDate reportDate, const QString& andText,
        std::vector<EventReportEntry>& entries) const;

private:
    static MemberPrefsFilterOptions filterOptions(const EventReportRequest& request);

    struct Row {
        int memberId = 0;
        QString lastName, firstName, comment;
        bool female = false;
        QString birth, wedding, mitzva;
        bool birthAfterSunset = false, weddingAfterSunset = false;
        qint64 pref = 0;
        int partnerId = 0;
    };
    MemberPrefsOfDays days_;
    std::vector<Row> rows_;
};

// The entries of one day alone (as EventDayRows::AddEntries). A failed query adds nothing.
void CollectDayEntries(SQLite::Database* db, const QString& condition, HebrewDate day,
    const EventReportRequest& request, const EventDateRange& window, HebrewDate reportDate, const QString& andText,
    std::vector<EventReportEntry>& entries);

// Adds the groups of one pass to the report.
void CollectEvents(SQLite::Database* db, const EventReportRequest& request, const EventCollectPass& pass,
    EventReport& report);

// Both passes and the sort. Without an open connection the report is empty.
EventReport BuildReport(SQLite::Database* db, const EventReportRequest& request);

// Whole Hebrew years from the birth (moved a day on when after sunset) up to the day.
int HebrewYearsUntil(const QString& storedBirth, bool afterSunset, HebrewDate day);
