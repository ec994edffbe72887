// Whom to call for the honours of one queue type on a Shabbat or holiday:
// members with a reason on that day (an obligation, a birthday, an
// anniversary, a bar or bat mitzva, the Shabbat of their own reading, a wish)
// first, then the regular turn by the date of the last honour in the queue,
// within quotas per status (or one quota for everybody) and a limit of member
// children. Each candidate comes with the events that make him a candidate
// again in the coming weeks and the honours counted this year and in the
// last twelve months. Reads the database only.
#pragma once

// moc cannot read the C++20 library headers behind the date type.
#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#endif
#include "settings/QueueSettings.h"

#include <QString>

#include <optional>
#include <vector>

namespace SQLite {
class Database;
}

struct QueueSuggestionInput {
    qint64 queueTypeId = 0;
    // The Shabbat or holiday.
    HebrewDate date;
    // Quotas, children limit (-1 none), weeks of coming events and the
    // switches, as the window's controls hold them.
    QueueSettings options;
    // Place of readings and holidays (0 combined, 1 Israel, 2 abroad).
    int place = 0;
    // Names of readings and dates in English (the UI language is not Hebrew).
    bool english = true;
    // Today's civil date: the twelve months are counted back from it.
    CivilDate today;
    // The setting MemorialsRecurInAdarA.
    bool memorialsInAdarI = false;
};

struct QueueCandidate {
    int status = 0; // 0 Israel, 1 Levi, 2 Cohen
    qint64 memberId = 0;
    QString firstName;
    QString middleName;
    QString lastName;
    QString fatherName;
    QString partnerName;
    QString partnerFatherName;
    QString reason; // empty for a plain regular turn
    QString lastDate; // as stored, year-month-day
    QString soonAgain;
    int timesThisYear = 0;
    int times12Months = 0;
    HebrewDate eventDate; // null for a regular turn
    bool mitzva = false; // found by the reading and bar/bat mitzva pass
    bool reading = false;
};

// Reasons that stem from an obligation, a wish, a Shabbat Mevarchim, a
// bar/bat mitzva date or the regular turn begin with this mark.
inline constexpr QChar kQueueReasonMark = QChar(0x200B);

// The candidates in the order to call them; no value when the connection is
// not open or there is no queue type.
std::optional<std::vector<QueueCandidate>> SuggestQueueCandidates(
    SQLite::Database* db, const QueueSuggestionInput& input);

// The members who take part in the queue type and may be suggested (not
// deleted, not deceased): with none, no options bring a candidate.
int CountQueueMembers(SQLite::Database* db, qint64 queueTypeId);
