// Member fees turned into debts. One charge run is a fee_charges row (its
// date and fee) and one debt per paying member booked to it; a run, and the
// several runs of one press, are written whole or not at all. The newest run
// can be taken back with all its debts.
#pragma once

#include "calendar/CalendarDate.h"
#include "core/Money.h"

#include <QList>
#include <QString>

#include <optional>

namespace SQLite {
class Database;
}

// What one press charged: the members charged, each counted once however
// many of its fees were charged, and the total of the debts booked.
struct FeeChargeSum {
    int members = 0;
    Money total;
};

// A press that would charge nobody writes nothing at all, not even its runs,
// so that "Last charge" keeps naming a charge that booked debts: the result
// is then 0 and `charged`, when given, counts no member.

// One run per fee, in the order given: each fee's own amount to every living,
// undeleted member linked to it (a fee of 0 makes its run and no debts when
// another fee charges somebody). The comment of a debt is "<commentBase> -
// <fee name>". The SQLite result; after a failure no run of the call is left.
int ChargeFeesByRate(SQLite::Database* db, const QList<qint64>& feeIds, CivilDate day, const QString& commentBase,
    FeeChargeSum* charged = nullptr);

// One run that books `amount` for every fee link of a living, undeleted
// member (a member linked to two fees owes it twice), to the fee `feeId`, or
// to no fee when it is 0 or less. The debt type is that fee's, else a member fee.
int ChargeConstantAmount(
    SQLite::Database* db, Money amount, qint64 feeId, CivilDate day, const QString& comment,
    FeeChargeSum* charged = nullptr);

// Whether a living, undeleted member is linked to one of the fees: when none
// is, charging them by rate charges nobody for want of links, not of amounts.
bool AnyMemberLinkedToFees(SQLite::Database* db, const QList<qint64>& feeIds);

struct FeeChargeRun {
    qint64 id = 0;
    CivilDate date;
};
// The newest run: the latest date, and of that date the highest id. The
// SQLite result of the read; `last` has no value when nothing was charged.
int FindLastFeeCharge(SQLite::Database* db, std::optional<FeeChargeRun>& last);

// Deletes the newest run and every debt booked to it, paid or not. The SQLite
// result; nothing is deleted when any part fails, and 0 when there is no run.
int DeleteLastFeeCharge(SQLite::Database* db);
