#include "receipts/ReceiptNumbering.h"

#include "core/SQLiteDatabase.h"

#include <sqlite3.h>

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

// Steps through the query's rows, handing on the first column of each, until
// the end or a page that cannot be read. Whether the end was reached.
//
// Each scan has a connection of its own that checks every page as it loads
// it: a page whose list of cells is damaged otherwise reads as cells of
// nothing (rows of no values, or none that match), which a scan takes for an
// end reached, and a page once loaded stays trusted by the next scan on the
// same connection.
bool readNumbers(const QString& path, const QString& sql, const std::function<void(qint64)>& take)
{
    SQLite::Database db;
    if (db.Open(path, SQLite::Database::OpenMode::ReadOnly) != 0)
        return false;
    sqlite3* handle = db.Handle();
    if (sqlite3_exec(handle, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            if (sqlite3_column_type(statement, 0) != SQLITE_NULL)
                take(sqlite3_column_int64(statement, 0));
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

// A damaged page stops a scan where it lies: read from both ends, the rows on
// either side of it are still seen.
bool readFromBothEnds(const QString& path, const QString& sql, const std::function<void(qint64)>& take)
{
    const bool forward = readNumbers(path, sql + QStringLiteral(" ORDER BY rowid"), take);
    const bool backward = readNumbers(path, sql + QStringLiteral(" ORDER BY rowid DESC"), take);
    return forward || backward;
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
    // Not "max(id)": the table's unique index on the number may be the damaged part.
    const bool sequence
        = readNumbers(path, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name='receipts'"), reserved);
    const bool receipts = readFromBothEnds(path, QStringLiteral("SELECT id FROM receipts NOT INDEXED"), issued);
    const bool payments = readFromBothEnds(
        path, QStringLiteral("SELECT receipt_id FROM credits NOT INDEXED WHERE receipt_id > 0"), issued);
    read.last = std::max(read.last, read.lastIssued);
    read.whole = sequence || receipts || payments;
    return read;
}

qint64 LastReceiptNumberOf(const QString& path) { return ReadReceiptNumbers(path).last; }

bool SetNextReceiptNumber(SQLite::Database* db, qint64 next, qint64 lastKnown)
{
    if (!SQLite::Database::IsOpen(db))
        return false;
    const qint64 n = next - 1;
    const qint64 reached = std::max(lastReceiptNumber(db), lastKnown);
    if (n == reached)
        return true; // already the next number
    if (n < reached)
        return false;
    if (!db->BeginTransaction())
        return false;
    // A row made and deleted again moves the sequence and leaves no receipt.
    const bool done = db->Execute(QStringLiteral("INSERT INTO receipts (id) VALUES(%1)").arg(n)) == 0
        && db->Execute(QStringLiteral("DELETE FROM receipts WHERE id=%1").arg(n)) == 0;
    if (!done) {
        db->Execute(QStringLiteral("ROLLBACK TRANSACTION"));
        return false;
    }
    return db->CommitTransaction();
}
