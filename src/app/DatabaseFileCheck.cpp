#include "DatabaseFileCheck.h"

#include "core/SQLiteDatabase.h"
#include "core/SettingsTable.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace {

// The rows every file of ours has had since the schema's version was kept.
const char* const ownSettingsRows
    = "select count(*) from settings where name in ('dbver', 'Velmo2Settings')";
// The row of the settings object, named after the program: no other
// program's.
const char* const programsOwnRow = "select count(*) from settings where name = 'Velmo2Settings'";
// The tables and columns that every file of ours has had from the first.
const char* const earliestCoreTables
    = "select members.fname, members.lname, debts.member_id, debts.amount, credits.member_id, credits.amount, "
      "receipts.member_id, receipts.amount from members, debts, credits, receipts limit 0";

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

// A file cut short (a copy or a download that stopped) is shorter than its
// header says; its missing pages would only fail when some list reads them.
// The size is the open file's own: the office may have moved it, or put
// another in its place, since it was opened.
bool isCutShort(sqlite3* handle)
{
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return false;
    sqlite3_int64 pages = 0;
    sqlite3_int64 pageSize = 0;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, "select page_count, page_size from pragma_page_count, pragma_page_size", -1,
            &statement, nullptr)
        == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW) {
        pages = sqlite3_column_int64(statement, 0);
        pageSize = sqlite3_column_int64(statement, 1);
    }
    sqlite3_finalize(statement);
    return size < pages * pageSize;
}

} // namespace

bool WasLeftMidWrite(const QString& path)
{
    return QFileInfo::exists(path + QStringLiteral("-journal")) || QFileInfo::exists(path + QStringLiteral("-wal"));
}

DatabaseFileState CheckDatabaseFile(SQLite::Database& database, FileCheckDepth depth)
{
    if (!database.IsOpen())
        return DatabaseFileState::Unreadable;
    if (depth == FileCheckDepth::EveryPage) {
        QString check;
        if (const int rc = firstRowOf(database.Handle(), "PRAGMA quick_check", check); rc != SQLITE_OK)
            return stateOfFailure(rc);
        if (check != QLatin1String("ok"))
            return DatabaseFileState::Damaged;
    }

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
    if (isCutShort(database.Handle()))
        return DatabaseFileState::Damaged;
    bool settingsTable = false;
    do
        settingsTable = settingsTable || tables.Value(0) == QLatin1String("settings");
    while (tables.NextRow());
    // A table named "settings" is common to many programs: only the rows
    // this one keeps there make the file its own.
    if (!settingsTable)
        return DatabaseFileState::NotDatabase;
    QString signs;
    if (const int rc = firstRowOf(database.Handle(), ownSettingsRows, signs); rc != SQLITE_OK)
        return rc == SQLITE_ERROR ? DatabaseFileState::NotDatabase : stateOfFailure(rc); // columns of its own
    // A row of the schema's version alone ("dbver" is a common name) is no
    // sign without the tables every file of ours has: another program's
    // file would be upgraded in place and take the office's settings. A file
    // with the settings object's row is ours even with a table lost, which
    // the open sequence tells as damage.
    QString ownRow;
    if (const int rc = firstRowOf(database.Handle(), programsOwnRow, ownRow); rc != SQLITE_OK)
        return stateOfFailure(rc);
    if (ownRow.toInt() > 0)
        return DatabaseFileState::Usable;
    QString unused;
    if (const int rc = firstRowOf(database.Handle(), earliestCoreTables, unused); rc != SQLITE_OK)
        return rc == SQLITE_ERROR ? DatabaseFileState::NotDatabase : stateOfFailure(rc);
    return signs.toInt() > 0 ? DatabaseFileState::Usable : DatabaseFileState::Unsigned;
}

WriteAccess ProbeWriteAccess(SQLite::Database& database)
{
    if (!database.IsOpen() || database.IsReadOnly())
        return WriteAccess::ReadOnly;
    sqlite3* handle = database.Handle();
    // Setting the header's user version to the value it has is the smallest
    // change there is; the journal it needs is made and removed again.
    int rc = sqlite3_exec(handle, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        QString version;
        rc = firstRowOf(handle, "PRAGMA user_version", version);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(handle, QByteArray("PRAGMA user_version=" + QByteArray::number(version.toInt())).constData(),
                nullptr, nullptr, nullptr);
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return WriteAccess::InUse;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_IOERR:
        return WriteAccess::ReadOnly;
    default:
        // A full disk or the like: saving may work again later, and fails
        // with its own message meanwhile.
        return WriteAccess::Writable;
    }
}

bool PassesIntegrityCheck(SQLite::Database& database)
{
    QString check;
    return database.IsOpen() && firstRowOf(database.Handle(), "PRAGMA integrity_check", check) == SQLITE_OK
        && check == QLatin1String("ok");
}

namespace {

// Starts to read the file on a connection of the library's own, which waits
// for another program's lock no longer than the patience: the program's
// connections wait as long as a statement may, already while they open.
int tryReading(const QString& path)
{
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(handle, BackupCheckPatienceMs);
        rc = sqlite3_exec(handle, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close(handle);
    return rc;
}

// Opens the file read-only and takes its read lock, so that the checks that
// follow find no other program in their way.
int openForReading(SQLite::Database& file, const QString& path)
{
    if (const int rc = file.Open(path, SQLite::Database::OpenMode::ReadOnly); rc != SQLITE_OK)
        return rc;
    sqlite3* handle = file.Handle();
    sqlite3_busy_timeout(handle, BackupCheckPatienceMs);
    if (const int rc = sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return rc;
    QString tables;
    return firstRowOf(handle, "select count(*) from sqlite_master", tables);
}

} // namespace

BackupToRestore CheckBackupToRestore(const QString& path)
{
    if (HeldByAnotherProgram(path))
        return BackupToRestore::Held;
    SQLite::Database candidate;
    if (const int rc = openForReading(candidate, path); rc != SQLITE_OK)
        return SQLite::IsLockHeld(rc) ? BackupToRestore::Held : BackupToRestore::NotRestorable;
    if (CheckDatabaseFile(candidate) != DatabaseFileState::Usable || !PassesIntegrityCheck(candidate))
        return BackupToRestore::NotRestorable;
    std::optional<QString> version;
    return ReadSetting(&candidate, QStringLiteral("dbver"), version) == SQLITE_OK && version.has_value()
        ? BackupToRestore::Restorable
        : BackupToRestore::NotRestorable;
}

bool HeldByAnotherProgram(const QString& path) { return SQLite::IsLockHeld(tryReading(path)); }
