#include "app/FileHeld.h"

#include "app/CVelmo2App.h"
#include "core/SQLiteDatabase.h"

#include <QFileInfo>

#include <sqlite3.h>

bool FileHeldByAnotherProgram(CVelmo2App& app, FileUse use)
{
    // A file gone from its place is told by the open, where its caller wants it.
    if (!QFileInfo::exists(app.currentDatabasePath()))
        return false;
    AutoOpenDatabase::AutoIncrement guard(&app.database);
    SQLite::Database* db = app.database.GetDatabase();
    if (!SQLite::Database::IsOpen(db) || db->InTransaction())
        return false;
    const int kept = db->GetLastError();
    db->SetLastError(SQLITE_OK);
    // The lock a change takes first; a file that takes no change anyway is
    // only read, so that no refused write is told for the probe.
    if (use == FileUse::Change && app.writeRefusal() == CVelmo2App::WriteRefusal::None && !app.databaseReadOnly) {
        if (db->Execute(QStringLiteral("BEGIN IMMEDIATE")) == SQLITE_OK)
            db->Execute(QStringLiteral("ROLLBACK"));
    } else {
        db->QueryTable(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    }
    const bool held = SQLite::IsLockHeld(db->GetLastError());
    if (!held)
        db->SetLastError(kept);
    return held;
}
