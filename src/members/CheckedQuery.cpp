/*
 * Empties the rows, then runs the query under a ReadWatch, whose code is the result.
 */
#include "members/CheckedQuery.h"

#include "core/ReadWatch.h"
#include "core/SQLiteDatabase.h"

int CheckedQuery(SQLite::Database* database, const QString& sql, SQLite::Table& rows)
{
    // Emptied first, so a closed connection leaves no rows of an earlier query.
    rows = SQLite::Table();
    if (!SQLite::Database::IsOpen(database))
        return 1;
    const ReadWatch read(database);
    rows = database->QueryTable(sql);
    return read.Code();
}
