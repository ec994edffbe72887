/*
 * Holds the SQL for the two presentor tables and runs it on an open connection. The list can also
 * be fetched by itself, so both uses share the same columns.
 */
#include "app/PresentorTables.h"

#include "core/SQLiteDatabase.h"

#include <sqlite3.h>

const QStringList& PresentorTableStatements()
{
    // IF NOT EXISTS makes a repeat harmless, but a table that is already there gets no new columns
    // from a change here.
    static const QStringList statements = {
        QStringLiteral("create table IF NOT EXISTS presentor_main (name text PRIMARY KEY UNIQUE, bkcolor int default "
                       "16777215, resx int default 800, resy int default 600 )"),
        QStringLiteral("create table IF NOT EXISTS presentor_items (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, "
                       "parent text, type int default 0, x int, y int, cx int, cy int,border_style int default 2, "
                       "border_color int default 0, bkcolor int default 16777215, bkimage blob default null, "
                       "image_stretch int, image_constrain int, rtf text, scroll_speed int, scroll_steps int, "
                       "scroll_mode int, scroll_down int default 0)"),
    };
    return statements;
}

// Opens no transaction: a table made before a failure stays unless the caller rolls back.
int CreatePresentorTables(SQLite::Database* db)
{
    if (!SQLite::Database::IsOpen(db))
        return SQLITE_OK;
    for (const QString& sql : PresentorTableStatements()) {
        if (const int rc = db->Execute(sql); rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}
