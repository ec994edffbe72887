// Member fees turned into debts. One press of "Charge all" is one charge
// run: a fee_charges row (its date, and its fee when it charged one fee) and
// the debts booked to it, each naming its own fee, written whole or not at
// all. The newest run that charged somebody can be taken back with all its
// debts.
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

// A press that would charge nobody writes nothing at all, not even its run,
// so that "Last charge" keeps naming a charge that booked debts: the result
// is then 0 and `charged`, when given, counts no member.

// One run for all the fees, in the order given: each fee's own amount to
// every living, undeleted member linked to it (a fee of 0 books nothing). The
// run names the fee only when the debts of one fee are all it booked. The
// comment of a debt is "<commentBase> - <fee name>". The SQLite result; after
// a failure nothing of the call is left.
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

// Whether any member fee is defined: on a new file none is, and nothing can
// be ticked or linked before one is.
bool AnyFeeDefined(SQLite::Database* db);

struct FeeChargeRun {
    qint64 id = 0;
    CivilDate date;
};
// The newest run that booked a debt: the latest date, and of that date the
// highest id. The SQLite result of the read; `last` has no value when nothing
// was charged.
int FindLastFeeCharge(SQLite::Database* db, std::optional<FeeChargeRun>& last);

// Deletes the run FindLastFeeCharge finds and every debt booked to it, paid or
// not, with the runs after it, which booked nothing. The SQLite result;
// nothing is deleted when any part fails, and 0 when there is no such run.
int DeleteLastFeeCharge(SQLite::Database* db);
