// The stored week's events: one week_events row per Shabbat or holiday (its
// prayer times, roles and extra events, and the weekday schedule kept with
// it), and three day-independent values kept as plain settings rows: the ten
// regular events and the eight offset minutes of the Shabbat page.
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace SQLite {
class Database;
class Table;
}

struct WeekEventsRow {
    std::array<QString, 18> shabbatTimes; // s_0 .. s_17 (8 .. 17 the extra events)
    std::array<QString, 10> shabbatEventNames; // sa_8 .. sa_17
    std::array<QString, 8> roles; // sr_0 .. sr_7
    std::array<QString, 29> weekdayTimes; // w_0 .. w_28 (9 .. 28 the extra events)
    std::array<QString, 20> weekdayEventNames; // wa_9 .. wa_28

    static constexpr int ValueCount = 85;
    // The 85 value columns (all but date) in the order the save names them.
    static const QStringList& columns();
    QStringList values() const;
    void setValue(int column, const QString& value);
};

struct RegularEvent {
    QString name;
    QString time;
};
using RegularEvents = std::array<RegularEvent, 10>;

// "yyyy-mm-dd", the row's key.
QString WeekEventsDateKey(CivilDate date);

// The row of the day; false when there is none or the query failed. Columns
// are matched by name without regard to case; a column that an older table
// lacks reads as empty.
bool LoadWeekRow(SQLite::Database* database, CivilDate date, WeekEventsRow& row);

struct WeekSaveResult {
    bool committed = false;
    int error = 0; // the SQLite code of the statement that failed
    QString failedStatement;
};
// The row, the regular events and the offsets in one transaction; any
// statement that fails rolls the whole save back.
WeekSaveResult SaveWeekRecord(SQLite::Database* database, CivilDate date, const WeekEventsRow& row,
    const RegularEvents& regular, const QString& shabbatMinutes);

// Removes the day's row only; the regular events and offsets stay. The SQLite code.
int DeleteWeekRow(SQLite::Database* database, CivilDate date);

// The stored form of the eight offset edits: "%d," for each number typed (0
// for a text that starts with none) and "-+," for an empty edit.
QString FormatShabbatMinutes(const QStringList& offsetTexts);
// What each of the eight offset edits shows after reading the stored value:
// a signed number, or nothing to change (a "-+" token or a missing one).
std::array<std::optional<QString>, 8> ParseShabbatMinutes(const QString& value);
// The stored value, or empty text when there is none.
QString LoadShabbatMinutes(SQLite::Database* database);

// The regular events of the settings rows "regular_event_N" (names) and
// "regular_event_tN" (times); rows numbered outside 0 .. 9 are ignored.
void ApplyRegularEventRows(SQLite::Table& rows, RegularEvents& events);
bool LoadRegularEvents(SQLite::Database* database, RegularEvents& events);
