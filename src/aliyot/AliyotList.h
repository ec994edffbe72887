// What the list of recorded honours reads and deletes, apart from its window:
// the query for the chosen period, member and kinds, the kinds that the tick
// list leaves in the query, and the deletion of one honour with its donations.
#pragma once

#include "calendar/CalendarDate.h"
#include "core/Money.h"
#include "members/IdNameItem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace SQLite {
class Database;
}

struct AliyotListFilter {
    bool datesOn = true;
    CivilDate from;
    CivilDate to;
    int memberId = -1; // -1: every member
    // The kinds a row must be of; empty: every kind.
    QList<qint64> kinds;
};

// Every honour of the filter with its member's names and status and the sum
// of its donations (NULL without any), one row an honour, by id.
QString AliyotListQuery(const AliyotListFilter& filter);
// The same columns for one honour.
QString AliyahRowQuery(qint64 aliyahId);
// The columns of both queries, in their order.
enum AliyotListResult : int {
    ResultId,
    ResultMemberId,
    ResultMinyanId,
    ResultType,
    ResultDate,
    ResultComment,
    ResultFirstName,
    ResultLastName,
    ResultStatus,
    ResultAmount,
};

// The kinds the tick list filters by: none when "all" is ticked, when there
// are fewer than two kinds, when every kind or none is ticked (the kinds'
// flags are their ticks); otherwise the ticked kinds in list order.
QList<qint64> KindsToFilter(const std::vector<IdNameItem>& kinds, bool allTicked);

// The honour, its donations and the member's queue positions recomputed from
// the honours left, as one transaction. The SQLite result code (0 success);
// on a failure nothing has changed.
int DeleteAliyah(SQLite::Database* database, qint64 aliyahId, qint64 memberId);

// The total of the list's donation cells, as the database gives each sum
// ("150.5"; empty for an honour without donations).
Money SumOfDonations(const QStringList& cells);
