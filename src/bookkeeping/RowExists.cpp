#include "bookkeeping/RowExists.h"

#include "core/SQLiteDatabase.h"

std::optional<bool> RowExists(SQLite::Database* db, const QString& sql)
{
    if (!SQLite::Database::IsOpen(db))
        return std::nullopt;
    const int earlierError = db->GetLastError();
    db->SetLastError(0);
    const SQLite::TablePtr table = db->Query(sql);
    const bool failed = !table || db->GetLastError() != 0;
    if (!failed)
        db->SetLastError(earlierError);
    if (failed)
        return std::nullopt;
    return table->GetRowCount() > 0;
}
