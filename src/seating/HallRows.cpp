/*
 * Keeps halls as rows of seats_mapping through SQL text built here, with the blob handed over
 * separately for the ? in the statement. Names go through SqlQuote before they enter a statement,
 * and each database function first checks that the database is open. The write functions turn the
 * database's result code, 0 for success, into their own result. Loading a hall takes two queries,
 * one for the blob and one for the bounds.
 */
#include "seating/HallRows.h"

#include "core/SQLiteDatabase.h"
#include "core/SQLiteTable.h"
#include "core/TextQuoting.h"
#include "platform/LeadingNumber.h"

namespace {

constexpr int kLongestName = 64;

bool isOpen(SQLite::Database* db) { return SQLite::Database::IsOpen(db); }

// A stored bound as a decimal integer; 0 when the cell is missing.
std::int32_t bound(const SQLite::Table& table, int column) { return LeadingInteger(table.Value(column)); }

} // namespace

QString CleanHallName(const QString& typed)
{
    QString name = typed.trimmed();
    // Trims again because the cut can leave a blank at the end: if the 64th character is a blank,
    // 63 or fewer remain.
    if (name.size() > kLongestName)
        name = name.left(kLongestName).trimmed();
    return name;
}

HallUpdate UpdateHallRow(SQLite::Database* db, const QString& name, const QByteArray& blob, const HallBounds& bounds)
{
    if (!isOpen(db))
        return HallUpdate::Failed;
    // The name is joined on after the formatting, so a percent sign in it is not read as a format
    // specifier.
    const QString sql = QString::asprintf("UPDATE seats_mapping SET hall=?, bound_x1=%d, bound_y1=%d, bound_x2=%d, "
                                          "bound_y2=%d WHERE name='",
                            bounds.left, bounds.top, bounds.right, bounds.bottom)
        + SqlQuote(name) + QStringLiteral("'");
    if (db->WriteBlob(sql, blob) != 0)
        return HallUpdate::Failed;
    // A statement that succeeds without matching a row changes nothing, which is how a missing
    // hall shows. The count must be read before another statement runs on this connection.
    return db->GetChanges() > 0 ? HallUpdate::Stored : HallUpdate::NoSuchHall;
}

bool InsertHallRow(SQLite::Database* db, const QString& name, const QByteArray& blob, const HallBounds& bounds)
{
    if (!isOpen(db))
        return false;
    const QString sql
        = QStringLiteral("INSERT INTO seats_mapping (name, hall, bound_x1, bound_y1, bound_x2, bound_y2) VALUES('")
        + SqlQuote(name)
        + QString::asprintf("', ?, %d, %d, %d, %d)", bounds.left, bounds.top, bounds.right, bounds.bottom);
    return db->WriteBlob(sql, blob) == 0;
}

bool RenameHallRow(SQLite::Database* db, const QString& oldName, const QString& newName)
{
    if (!isOpen(db))
        return false;
    // Both names go into one arg call, which replaces the markers in a single pass; with chained
    // calls a new name containing %2 would itself be filled in.
    return db->Execute(QStringLiteral("UPDATE seats_mapping SET name='%1' WHERE name='%2'")
                           .arg(SqlQuote(newName), SqlQuote(oldName)))
        == 0;
}

bool DeleteHallRow(SQLite::Database* db, const QString& name)
{
    if (!isOpen(db))
        return false;
    return db->Execute(QStringLiteral("DELETE FROM seats_mapping WHERE name='%1'").arg(SqlQuote(name))) == 0;
}

std::optional<StoredHall> ReadHallRow(SQLite::Database* db, const QString& name)
{
    if (!isOpen(db))
        return std::nullopt;
    std::optional<QByteArray> blob;
    // Success is judged by whether the blob was filled, which covers both a missing row and a NULL
    // cell.
    db->ReadBlob(QStringLiteral("SELECT hall FROM seats_mapping WHERE name='%1' LIMIT 1").arg(SqlQuote(name)), blob);
    if (!blob)
        return std::nullopt;
    SQLite::Table table = db->QueryTable(
        QStringLiteral("SELECT bound_x1,bound_y1,bound_x2,bound_y2 FROM seats_mapping WHERE name='%1' LIMIT 1")
            .arg(SqlQuote(name)));
    table.ResetRow();
    return StoredHall {*blob, {bound(table, 0), bound(table, 1), bound(table, 2), bound(table, 3)}};
}

QStringList StoredHallNames(SQLite::Database* db)
{
    // A database that is not open gives the same empty list as a table without halls.
    QStringList names;
    if (!isOpen(db))
        return names;
    SQLite::Table table = db->QueryTable(QStringLiteral("SELECT name FROM seats_mapping ORDER BY name ASC"));
    for (bool row = table.ResetRow(); row; row = table.NextRow())
        names << table.Value(QStringLiteral("name"));
    return names;
}
