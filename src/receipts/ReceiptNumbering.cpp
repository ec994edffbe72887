#include "receipts/ReceiptNumbering.h"

#include "bookkeeping/ReceiptNumberingUnset.h"
#include "core/SQLiteDatabase.h"

#include <sqlite3.h>

#include <QDeadlineTimer>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

qint64 numberOf(SQLite::Database* db, const QString& sql)
{
    std::optional<QString> value;
    db->QueryScalar(sql, value);
    return value ? value->toLongLong() : 0;
}

qint64 lastReceiptNumber(SQLite::Database* db)
{
    return std::max(numberOf(db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name='receipts'")),
        numberOf(db, QStringLiteral("SELECT max(id) FROM receipts")));
}

} // namespace

qint64 NextReceiptNumber(SQLite::Database* db) { return lastReceiptNumber(db) + 1; }

namespace {

enum class ScanEnd { Reached, Stopped, Busy };

// Steps through the query's rows, handing on the first column of each, until
// the end, a page that cannot be read, or a lock of another program that
// outlasts what is left of the patience.
//
// Each scan has a connection of its own that checks every page as it loads
// it: a page whose list of cells is damaged otherwise reads as cells of
// nothing (rows of no values, or none that match), which a scan takes for an
// end reached, and a page once loaded stays trusted by the next scan on the
// same connection.
ScanEnd readNumbers(
    const QString& path, const QString& sql, const std::function<void(qint64)>& take, const QDeadlineTimer& patience)
{
    SQLite::Database db;
    if (db.Open(path, SQLite::Database::OpenMode::ReadOnly) != 0)
        return ScanEnd::Stopped;
    sqlite3* handle = db.Handle();
    // The scans share one wait: a lock is waited for once, not once a scan.
    sqlite3_busy_timeout(handle, int(std::max<qint64>(patience.remainingTime(), 0)));
    if (sqlite3_exec(handle, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr) != SQLITE_OK)
        return ScanEnd::Stopped;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            if (sqlite3_column_type(statement, 0) != SQLITE_NULL)
                take(sqlite3_column_int64(statement, 0));
    }
    sqlite3_finalize(statement);
    if (SQLite::IsLockHeld(rc))
        return ScanEnd::Busy;
    return rc == SQLITE_DONE ? ScanEnd::Reached : ScanEnd::Stopped;
}

// Reached wins over Busy, Busy over Stopped: a place read to its end needs
// no second look, and a lock says nothing of damage.
ScanEnd either(ScanEnd a, ScanEnd b)
{
    if (a == ScanEnd::Reached || b == ScanEnd::Reached)
        return ScanEnd::Reached;
    return a == ScanEnd::Busy || b == ScanEnd::Busy ? ScanEnd::Busy : ScanEnd::Stopped;
}

// A damaged page stops a scan where it lies: read from both ends, the rows on
// either side of it are still seen.
ScanEnd readFromBothEnds(
    const QString& path, const QString& sql, const std::function<void(qint64)>& take, const QDeadlineTimer& patience)
{
    const ScanEnd forward = readNumbers(path, sql + QStringLiteral(" ORDER BY rowid"), take, patience);
    if (forward == ScanEnd::Busy)
        return forward;
    return either(forward, readNumbers(path, sql + QStringLiteral(" ORDER BY rowid DESC"), take, patience));
}

} // namespace

ReceiptNumbersRead ReadReceiptNumbers(const QString& path, qint64 above)
{
    ReceiptNumbersRead read;
    const auto reserved = [&read](qint64 number) { read.last = std::max(read.last, number); };
    const auto issued = [&read, above](qint64 number) {
        read.lastIssued = std::max(read.lastIssued, number);
        if (number > above && (read.firstIssuedAbove == 0 || number < read.firstIssuedAbove))
            read.firstIssuedAbove = number;
    };
    const QDeadlineTimer patience(ReceiptNumbersPatienceMs);
    // Not "max(id)": the table's unique index on the number may be the damaged part.
    const ScanEnd sequence = readNumbers(
        path, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name='receipts'"), reserved, patience);
    ScanEnd receipts = ScanEnd::Busy;
    ScanEnd payments = ScanEnd::Busy;
    if (sequence != ScanEnd::Busy)
        receipts = readFromBothEnds(path, QStringLiteral("SELECT id FROM receipts NOT INDEXED"), issued, patience);
    if (receipts != ScanEnd::Busy)
        payments = readFromBothEnds(
            path, QStringLiteral("SELECT receipt_id FROM credits NOT INDEXED WHERE receipt_id > 0"), issued, patience);
    read.last = std::max(read.last, read.lastIssued);
    // What a lock kept unread may hold the highest number: a held file gives no answer.
    read.busy = payments == ScanEnd::Busy;
    read.whole = !read.busy && either(sequence, either(receipts, payments)) == ScanEnd::Reached;
    return read;
}

qint64 LastReceiptNumberOf(const QString& path) { return ReadReceiptNumbers(path).last; }

bool SetNextReceiptNumber(SQLite::Database* db, qint64 next, qint64 lastKnown)
{
    if (!SQLite::Database::IsOpen(db))
        return false;
    const qint64 n = next - 1;
    const qint64 reached = std::max(lastReceiptNumber(db), lastKnown);
    if (n < reached)
        return false;
    // A number set is the office's answer to a numbering left unset: already
    // the next number, it is still taken as set.
    if (n == reached && ReceiptNumberingUnset(db) == false)
        return true;
    if (!db->BeginTransaction())
        return false;
    // A row made and deleted again moves the sequence and leaves no receipt.
    const bool done = (n == reached
                          || (db->Execute(QStringLiteral("INSERT INTO receipts (id) VALUES(%1)").arg(n)) == 0
                              && db->Execute(QStringLiteral("DELETE FROM receipts WHERE id=%1").arg(n)) == 0))
        && MarkReceiptNumberingUnset(db, false) == 0;
    if (!done) {
        db->Execute(QStringLiteral("ROLLBACK TRANSACTION"));
        return false;
    }
    return db->CommitTransaction();
}
