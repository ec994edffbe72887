#include "DatabaseFileCheck.h"

#include "core/SQLiteDatabase.h"
#include "core/SettingsTable.h"

#include <sqlite3.h>

namespace {

DatabaseFileState stateOfFailure(int code)
{
    switch (code & 0xFF) {
    case SQLITE_NOTADB:
        return DatabaseFileState::NotDatabase;
    case SQLITE_CORRUPT:
        return DatabaseFileState::Damaged;
    default:
        return DatabaseFileState::Unreadable;
    }
}

// The first row of the check ("ok" for a sound file), or the failure.
int firstRowOf(sqlite3* handle, const char* check, QString& firstRow)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(handle, check, -1, &statement, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        firstRow = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    const int finalized = sqlite3_finalize(statement);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? finalized : rc;
}

} // namespace

DatabaseFileState CheckDatabaseFile(SQLite::Database& database)
{
    if (!database.IsOpen())
        return DatabaseFileState::Unreadable;
    QString check;
    if (const int rc = firstRowOf(database.Handle(), "PRAGMA quick_check", check); rc != SQLITE_OK)
        return stateOfFailure(rc);
    if (check != QLatin1String("ok"))
        return DatabaseFileState::Damaged;

    const int before = database.GetLastError();
    database.SetLastError(SQLITE_OK);
    SQLite::Table tables
        = database.QueryTable(QStringLiteral("select lower(name) from sqlite_master where type='table'"));
    const int rc = database.GetLastError();
    database.SetLastError(before);
    if (rc != SQLITE_OK)
        return stateOfFailure(rc);
    if (!tables.ResetRow())
        return DatabaseFileState::Empty;
    do {
        if (tables.Value(0) == QLatin1String("settings"))
            return DatabaseFileState::Usable;
    } while (tables.NextRow());
    return DatabaseFileState::NotDatabase;
}

bool PassesIntegrityCheck(SQLite::Database& database)
{
    QString check;
    return database.IsOpen() && firstRowOf(database.Handle(), "PRAGMA integrity_check", check) == SQLITE_OK
        && check == QLatin1String("ok");
}

bool IsRestorableDatabase(const QString& path)
{
    SQLite::Database candidate;
    if (candidate.Open(path, SQLite::Database::OpenMode::ReadOnly) != SQLITE_OK)
        return false;
    if (CheckDatabaseFile(candidate) != DatabaseFileState::Usable || !PassesIntegrityCheck(candidate))
        return false;
    std::optional<QString> version;
    return ReadSetting(&candidate, QStringLiteral("dbver"), version) == SQLITE_OK && version.has_value();
}
