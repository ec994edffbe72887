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
bool readNumbers(sqlite3* db, const char* sql, const std::function<void(qint64)>& take)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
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
bool readFromBothEnds(sqlite3* db, const QString& sql, const std::function<void(qint64)>& take)
{
    const bool forward = readNumbers(db, (sql + QStringLiteral(" ORDER BY rowid")).toUtf8().constData(), take);
    const bool backward = readNumbers(db, (sql + QStringLiteral(" ORDER BY rowid DESC")).toUtf8().constData(), take);
    return forward || backward;
}

} // namespace

ReceiptNumbersRead ReadReceiptNumbers(const QString& path, qint64 above)
{
    ReceiptNumbersRead read;
    SQLite::Database db;
    if (db.Open(path, SQLite::Database::OpenMode::ReadOnly) != 0)
        return read;
    const auto reserved = [&read](qint64 number) { read.last = std::max(read.last, number); };
    const auto issued = [&read, above](qint64 number) {
        read.lastIssued = std::max(read.lastIssued, number);
        if (number > above && (read.firstIssuedAbove == 0 || number < read.firstIssuedAbove))
            read.firstIssuedAbove = number;
    };
    // Not "max(id)": the table's unique index on the number may be the damaged part.
    const bool sequence = readNumbers(db.Handle(), "SELECT seq FROM sqlite_sequence WHERE name='receipts'", reserved);
    const bool receipts = readFromBothEnds(db.Handle(), QStringLiteral("SELECT id FROM receipts NOT INDEXED"), issued);
    const bool payments = readFromBothEnds(
        db.Handle(), QStringLiteral("SELECT receipt_id FROM credits NOT INDEXED WHERE receipt_id > 0"), issued);
    read.last = std::max(read.last, read.lastIssued);
    read.whole = sequence || receipts || payments;
    return read;
}

qint64 LastReceiptNumberOf(const QString& path) { return ReadReceiptNumbers(path).last; }

bool SetNextReceiptNumber(SQLite::Database* db, qint64 next)
{
    if (!SQLite::Database::IsOpen(db))
        return false;
    const qint64 n = next - 1;
    const qint64 reached = lastReceiptNumber(db);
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
