#include "members/CheckedQuery.h"

#include "core/SQLiteDatabase.h"

int CheckedQuery(SQLite::Database* database, const QString& sql, SQLite::Table& rows)
{
    rows = SQLite::Table();
    if (!SQLite::Database::IsOpen(database))
        return 1;
    const int before = database->GetLastError();
    database->SetLastError(0);
    rows = database->QueryTable(sql);
    const int code = database->GetLastError();
    if (code == 0)
        database->SetLastError(before);
    return code;
}
