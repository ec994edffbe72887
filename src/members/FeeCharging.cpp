/*
 * Books member fees as debts under a fee_charges row, and takes the newest such run back. Both
 * charging functions open a savepoint, insert the run, book debts that carry its id, and then add
 * up what was booked to decide whether the press is kept. An early return leaves the savepoint
 * unreleased, which undoes the call's writes. The lookup and the deletion of the last charge share
 * one query, so they agree on which run is meant.
 */
#include "members/FeeCharging.h"

#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "members/CheckedQuery.h"
#include "members/MemberRecord.h"
#include "members/Savepoint.h"
#include "platform/FormatC.h"

#include <QSet>
#include <QStringList>

namespace {

// The bytes are a temporary that lives to the end of the full expression, so constData() may be
// passed straight into a FormatC call but not kept beyond it.
QByteArray utf8(const QString& text) { return text.toUtf8(); }

// "1,5,7": the ids for an IN list.
QString idList(const QList<qint64>& ids)
{
    // An empty list gives an empty text; SQLite accepts the IN () that results and matches
    // nothing.
    QStringList texts;
    for (qint64 id : ids)
        texts << QString::number(id);
    return texts.join(u',');
}

// The members a charge books debts for: the living and undeleted, never the guest.
const char* const kChargedMembers = "members.deleted=0 AND members.id!=0 AND members.dead=0";

// The newest run that booked a debt: a run whose debts are all gone, or one
// that older versions wrote for a fee that charged nobody, is no charge to
// show or take back.
const char* const kLastChargeQuery = "SELECT id, date FROM fee_charges WHERE EXISTS (SELECT 1 FROM debts WHERE "
                                     "debts.fee_charge_id=fee_charges.id) ORDER BY date DESC, id DESC LIMIT 1";

// Writes the fee_charges row of a run and gives its id. The SQLite result.
int insertRun(SQLite::Database* db, const QString& day, const QString& feeText, qint64& run)
{
    // The fee goes in without quotes, so feeText must be a number or the word null.
    const int rc = db->Execute(FormatC(
        "INSERT INTO fee_charges (date, fee_id) VALUES('%s', %s)", utf8(day).constData(), utf8(feeText).constData()));
    // Read at once, because the inserts into debts that follow change the connection's last row
    // id.
    run = rc == 0 ? db->GetLastInsertRowId() : 0;
    return rc;
}

// Books one fee's own amount to the members linked to it, in the run.
int chargeOneFeeByRate(SQLite::Database* db, qint64 feeId, const QString& day, const QString& commentBase, qint64 run)
{
    SQLite::Table name;
    if (const int rc = CheckedQuery(db, FormatC("select desc from member_fees where id=%I64d", feeId), name))
        return rc;
    // Both places are filled by one arg call, so a "%1" or "%2" inside the base text or the fee
    // name stays as typed. "Yearly" and a fee named "Seat" give "Yearly - Seat".
    const QString feeName = name.ResetRow() ? name.Value(0) : QString();
    const QString comment = SqlQuote(QStringLiteral("%1 - %2").arg(commentBase, feeName));
    // Each matching row of fees_members gives one debt. The LEFT JOINs keep links whose member or
    // fee is gone, but the conditions on members and on the amount are not true for null, so such
    // links book nothing. A fee without a debt type is booked as type 1, member fee.
    return db->Execute(FormatC(
        "INSERT INTO debts (member_id, amount, comment, date, type, fee_id, fee_charge_id) SELECT  members.id AS "
        "member_id,  member_fees.amount AS amount,  '%s' AS comment,  '%s' AS date,  IFNULL(member_fees.debt_type, "
        "1) AS type,  %I64d as fee_id,  %I64d as fee_charge_id FROM fees_members LEFT JOIN members ON "
        "fees_members.member_id=members.id LEFT JOIN member_fees ON fees_members.fee_id=member_fees.id WHERE %s "
        "AND fees_members.fee_id=%I64d AND member_fees.amount>0",
        utf8(comment).constData(), utf8(day).constData(), feeId, run, kChargedMembers, feeId));
}

// A run of several fees names none of them: its debts each name their own.
int nameTheRunsFee(SQLite::Database* db, qint64 run)
{
    // Counts the fees of the debts actually booked, not those asked for. Debts of fee 5 alone
    // store 5; debts of fees 5 and 7 fail the CASE, which has no ELSE and so stores null. It must
    // run after the last debt is in.
    return db->Execute(FormatC("UPDATE fee_charges SET fee_id=(SELECT CASE WHEN COUNT(DISTINCT fee_id)=1 THEN "
                               "MAX(fee_id) END FROM debts WHERE fee_charge_id=%I64d) WHERE id=%I64d",
        run, run));
}

// The members and the total the run booked. The SQLite result.
int sumOfRun(SQLite::Database* db, qint64 run, FeeChargeSum& charged)
{
    charged = FeeChargeSum();
    SQLite::Table debts;
    if (const int rc = CheckedQuery(
            db, QStringLiteral("SELECT member_id, amount FROM debts WHERE fee_charge_id=%1").arg(run), debts))
        return rc;
    // A set, so a member with debts of 30 and 20 in this run counts once while the total grows by
    // 50.
    QSet<QString> members;
    for (bool more = debts.ResetRow(); more; more = debts.NextRow()) {
        members << debts.Value(0);
        charged.total += Money::fromColumn(debts.Value(1));
    }
    charged.members = int(members.size());
    return 0;
}

// Keeps the press when it charged somebody; otherwise the savepoint goes
// back unreleased and nothing of the press is left.
int keepWhenCharged(SQLite::Database* db, Savepoint& press, qint64 run, FeeChargeSum* charged)
{
    FeeChargeSum sum;
    if (const int rc = sumOfRun(db, run, sum))
        return rc;
    // Filled before the release, so the caller may rely on it only when the result is 0.
    if (charged)
        *charged = sum;
    // A run without debts is a success too: the 0 tells the caller that nothing failed, and the
    // zero member count that nobody was charged.
    return sum.members > 0 ? press.release() : 0;
}

} // namespace

int ChargeFeesByRate(SQLite::Database* db, const QList<qint64>& feeIds, CivilDate day, const QString& commentBase,
    FeeChargeSum* charged)
{
    // Cleared before anything can fail, so no early return leaves the sum of an earlier call.
    if (charged)
        *charged = FeeChargeSum();
    // Opened before the first write, so that it covers the run's row as well as its debts.
    Savepoint together(db, QStringLiteral("charge_fees"));
    if (const int rc = together.openResult())
        return rc;
    const QString stored = MemberRecord::StoredDate(day);
    qint64 run = 0;
    // The run goes in first because every debt needs its id; its fee stays null until
    // nameTheRunsFee has debts to look at.
    if (const int rc = insertRun(db, stored, QStringLiteral("null"), run))
        return rc;
    // Each fee is booked by its own statement, so an id given twice is charged twice.
    for (qint64 feeId : feeIds)
        if (const int rc = chargeOneFeeByRate(db, feeId, stored, commentBase, run))
            return rc;
    if (const int rc = nameTheRunsFee(db, run))
        return rc;
    return keepWhenCharged(db, together, run, charged);
}

int ChargeConstantAmount(
    SQLite::Database* db, Money amount, qint64 feeId, CivilDate day, const QString& comment, FeeChargeSum* charged)
{
    if (charged)
        *charged = FeeChargeSum();
    Savepoint together(db, QStringLiteral("charge_fees"));
    if (const int rc = together.openResult())
        return rc;
    const QString stored = MemberRecord::StoredDate(day);
    // The same text serves as a value and in the join below, so it is either a plain number or
    // null.
    const QString fee = feeId > 0 ? QString::number(feeId) : QStringLiteral("null");
    qint64 run = 0;
    if (const int failed = insertRun(db, stored, fee, run))
        return failed;
    const QByteArray feeText = utf8(fee);
    // Here member_fees is joined by the fee being charged, not by the fee of the link, and
    // supplies just the debt type. With null the join matches nothing, but the LEFT JOIN keeps the
    // row and the type falls back to 1. An amount of 50 and a member with links to fees 3 and 4
    // give two debts, 100 together.
    const int rc = db->Execute(FormatC(
        "INSERT INTO debts (member_id, amount, comment, date, type, fee_id, fee_charge_id) SELECT  members.id AS "
        "member_id,  %s AS amount,  '%s' AS comment,  '%s' AS date,  IFNULL(member_fees.debt_type, 1) AS type,  %s "
        "as fee_id,  %I64d as fee_charge_id FROM fees_members LEFT JOIN members ON fees_members.member_id=members.id "
        "LEFT JOIN member_fees ON member_fees.id=%s WHERE %s AND fees_members.fee_id>0",
        utf8(amount.toString()).constData(), utf8(SqlQuote(comment)).constData(), utf8(stored).constData(),
        feeText.constData(), run, feeText.constData(), kChargedMembers));
    return rc ? rc : keepWhenCharged(db, together, run, charged);
}

bool AnyMemberLinkedToFees(SQLite::Database* db, const QList<qint64>& feeIds)
{
    // Stays without a value when the query gives none, which then reads as no link.
    std::optional<QString> linked;
    db->QueryScalar(FormatC("SELECT EXISTS (SELECT 1 FROM fees_members JOIN members ON "
                            "fees_members.member_id=members.id WHERE %s AND fees_members.fee_id IN (%s))",
                        kChargedMembers, utf8(idList(feeIds)).constData()),
        linked);
    return linked.value_or(QString()) == QLatin1String("1");
}

bool AnyFeeDefined(SQLite::Database* db)
{
    std::optional<QString> any;
    db->QueryScalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM member_fees)"), any);
    return any.value_or(QString()) == QLatin1String("1");
}

int FindLastFeeCharge(SQLite::Database* db, std::optional<FeeChargeRun>& last)
{
    // Emptied first, so that after a failed read the caller does not see an older run.
    last.reset();
    SQLite::Table rows;
    if (const int rc = CheckedQuery(db, QString::fromLatin1(kLastChargeQuery), rows))
        return rc;
    if (rows.ResetRow())
        if (const std::optional<CivilDate> date = MemberRecord::ReadStoredDate(rows.Value(1)))
            last = FeeChargeRun {rows.Value(0).toLongLong(), *date};
    return 0;
}

int DeleteLastFeeCharge(SQLite::Database* db)
{
    // The search for the run lies inside the savepoint with both deletions, so they stand or fall
    // together.
    Savepoint together(db, QStringLiteral("delete_fee_charge"));
    if (const int rc = together.openResult())
        return rc;
    SQLite::Table rows;
    if (const int rc = CheckedQuery(db, QString::fromLatin1(kLastChargeQuery), rows))
        return rc;
    // No run has debts, so there is nothing to undo; the release just closes the savepoint.
    if (!rows.ResetRow())
        return together.release();
    const qint64 run = rows.Value(0).toLongLong();
    // The date is kept as the stored text, so the comparisons below order runs as the ORDER BY of
    // the query did.
    const QByteArray day = utf8(SqlQuote(rows.Value(1)));
    // Once these debts are gone, the next older run with debts becomes the last charge. If runs 3,
    // 4 and 6 share a date and 6 booked nothing, run 4 is found: its debts go, then the rows of 4
    // and 6, and run 3 stays.
    if (const int rc = db->Execute(FormatC("DELETE FROM debts WHERE fee_charge_id = %I64d", run)))
        return rc;
    // The runs after it booked nothing; left, they would go on naming a charge.
    if (const int rc = db->Execute(FormatC(
            "DELETE FROM fee_charges WHERE date > '%s' OR (date = '%s' AND id >= %I64d)", day.constData(),
            day.constData(), run)))
        return rc;
    return together.release();
}
