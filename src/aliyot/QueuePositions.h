// How queue_positions follows the recorded aliyot: each member's position in
// each queue type is the date of his latest aliyah that counted for it, and
// the earlier that date (or no row at all), the sooner his turn.
//
// Each rule returns the SQLite result code (0 on success) and, on a failure,
// leaves every position as it was. Rules 1 and 2 work inside the caller's
// transaction (so an aliyah, its positions and its donations are written
// together); the recalculation is a transaction of its own.
#pragma once

#include "calendar/CalendarDate.h"

#include <QtGlobal>

namespace SQLite {
class Database;
}

// Rule 1, an aliyah saved: in every queue type bound to the kind, the
// member's date moves forward to the aliyah's date; an equal or earlier date
// leaves it. A kind bound to no queue type writes nothing and opens nothing.
int ApplyAliyahToQueuePositions(SQLite::Database* database, int memberId, qint64 kind, CivilDate date);

// Rule 2, an aliyah deleted: the member's positions are recomputed from the
// aliyot that remain (all of them, also those saved without affecting the
// queue). A queue type in which none remains keeps its row.
int RecomputeMemberQueuePositions(SQLite::Database* database, qint64 memberId);

// Rule 3: every position recomputed from every aliyah.
int RecalculateAllQueuePositions(SQLite::Database* database);
