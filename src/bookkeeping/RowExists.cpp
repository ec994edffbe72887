/*
 * Runs the query under a read watch made beforehand, so that a failure during reading is not
 * reported as no rows.
 */
#include "bookkeeping/RowExists.h"

#include "core/ReadWatch.h"
#include "core/SQLiteDatabase.h"

std::optional<bool> RowExists(SQLite::Database* db, const QString& sql)
{
    if (!SQLite::Database::IsOpen(db))
        return std::nullopt;
    const ReadWatch read(db);
    const SQLite::TablePtr table = db->Query(sql);
    if (!table || read.Failed())
        return std::nullopt;
    return table->GetRowCount() > 0;
}
