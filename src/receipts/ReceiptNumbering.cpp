#include "receipts/ReceiptNumbering.h"

#include "core/SQLiteDatabase.h"

#include <algorithm>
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

qint64 LastReceiptNumberOf(const QString& path)
{
    SQLite::Database db;
    if (db.Open(path, SQLite::Database::OpenMode::ReadOnly) != 0)
        return 0;
    return lastReceiptNumber(&db);
}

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
