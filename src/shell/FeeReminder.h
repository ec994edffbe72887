// The start-up reminder of member fees that are due for charging: a fee with
// a yearly reminder day is due one year after the reminder day that followed
// its last charging.
#pragma once

#include "calendar/CalendarDate.h"

#include <QList>
#include <QString>

#include <optional>

namespace SQLite {
class Database;
}

struct FeeReminderDates {
    CivilDate anchor; // the reminder day that belongs to the start date
    CivilDate due; // one year after it
};

// The reminder day belonging to `start` for a reminder on (month, day), in
// the Hebrew calendar when `hebrew` is set. No value when the reminder day
// does not occur within two years of days (damaged month or day values).
std::optional<FeeReminderDates> FindFeeReminderDates(CivilDate start, int month, int day, bool hebrew);

// The same day and month a year later, kept inside the calendar.
CivilDate NextCivilYearSameDay(CivilDate date);

struct DueFee {
    QString name;
    bool charged = false; // false: never charged since the first check
    CivilDate anchor;
};

// Every fee with a reminder that is due on `today`. The settings row
// "last_fee_charge_check" is written (with today) the first time a fee is
// found that was never charged.
QList<DueFee> FindDueFees(SQLite::Database* db, CivilDate today);

// The reminder's text: the language's format with one line per fee.
QString FeeReminderText(const QList<DueFee>& fees);
