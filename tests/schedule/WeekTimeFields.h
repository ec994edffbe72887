// Every time field of the week's events window, with the SQL that reads the
// value it is stored as, for the tables that go through them all.
#pragma once

#include "schedule/CWeeksEventsChild0.h"
#include "schedule/CWeeksEventsChild2.h"

#include <QString>

#include <vector>

namespace {

enum Page { ShabbatPage, WeekdayPage, RegularPage };

// One time field, and the stored value its time goes to.
struct TimeField {
    Page page;
    int id;
    QString stored; // the SQL that reads it
};

const QString kShabbatKey = QStringLiteral("2026-05-09");

QString weekColumn(const QString& column)
{
    return QStringLiteral("SELECT %1 FROM week_events WHERE date='%2'").arg(column, kShabbatKey);
}

// Every time field of the three pages: the Shabbat's eight prayer times and
// its six rows of additional events, the weekdays' nine prayer times and ten
// rows of events, and the ten regular events.
std::vector<TimeField> everyTimeField()
{
    std::vector<TimeField> fields;
    for (int i = 0; i < 8; ++i)
        fields.push_back({ShabbatPage, CWeeksEventsChild0::FirstTime + i, weekColumn(QStringLiteral("s_%1").arg(i))});
    for (int row = 0; row < 6; ++row)
        fields.push_back({ShabbatPage, 1425 + row, weekColumn(QStringLiteral("s_%1").arg(8 + row))});
    for (int i = 0; i < 9; ++i)
        fields.push_back({WeekdayPage, 1417 + i, weekColumn(QStringLiteral("w_%1").arg(i))});
    const int weekdayEventTimes[] = {1426, 1427, 1428, 1429, 1430, 1656, 1657, 1658, 1659, 1660};
    for (int row = 0; row < 10; ++row)
        fields.push_back({WeekdayPage, weekdayEventTimes[row], weekColumn(QStringLiteral("w_%1").arg(9 + row))});
    for (int n = 0; n < 10; ++n)
        fields.push_back({RegularPage, CWeeksEventsChild2::FirstTime + n,
            QStringLiteral("SELECT value FROM settings WHERE name='regular_event_t%1'").arg(n)});
    return fields;
}

} // namespace
