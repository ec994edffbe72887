#include "app/BackgroundFileCheck.h"

#include "core/SQLiteDatabase.h"
#include "core/SQLiteTable.h"

#include <QMetaObject>

#include <sqlite3.h>

void UseSmallPageCache(SQLite::Database& database)
{
    // SQLite's own default: 2 MB.
    database.Execute(QStringLiteral("PRAGMA cache_size=-2000"));
}

namespace {

// The first row of the check of one table and its indexes ("ok" for sound
// pages), or the failure.
int checkTable(sqlite3* handle, const QByteArray& table, QByteArray& firstRow)
{
    char* sql = sqlite3_mprintf("PRAGMA quick_check(%Q)", table.constData());
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    sqlite3_free(sql);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        firstRow = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const int finalized = sqlite3_finalize(statement);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? finalized : rc;
}

// Every page of every table and index. One check of the whole file holds its
// read lock for as long as it reads, and a save waits all that time; a table
// at a time, a save waits at most for one table's check.
DatabaseFileState checkEveryTable(SQLite::Database& database)
{
    const DatabaseFileState outline = CheckDatabaseFile(database, FileCheckDepth::Outline);
    if (outline != DatabaseFileState::Usable)
        return outline;
    SQLite::Table tables = database.QueryTable(QStringLiteral("select name from sqlite_master where type='table'"));
    for (bool more = tables.ResetRow(); more; more = tables.NextRow()) {
        QByteArray firstRow;
        const int rc = checkTable(database.Handle(), tables.Value(0).toUtf8(), firstRow);
        if (rc != SQLITE_OK)
            return (rc & 0xFF) == SQLITE_CORRUPT ? DatabaseFileState::Damaged : DatabaseFileState::Unreadable;
        if (firstRow != "ok")
            return DatabaseFileState::Damaged;
    }
    return DatabaseFileState::Usable;
}

} // namespace

BackgroundFileCheck::~BackgroundFileCheck() { stop(); }

void BackgroundFileCheck::start(const QString& path, std::function<void(DatabaseFileState)> answer)
{
    stop();
    stopped_ = false;
    thread_ = std::thread(&BackgroundFileCheck::check, this, path, generation_, std::move(answer));
}

void BackgroundFileCheck::stop()
{
    ++generation_;
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        if (connection_)
            sqlite3_interrupt(connection_);
    }
    if (thread_.joinable())
        thread_.join();
}

void BackgroundFileCheck::check(const QString& path, int generation, std::function<void(DatabaseFileState)> answer)
{
    SQLite::Database database;
    {
        std::lock_guard lock(mutex_);
        if (stopped_ || database.Open(path, SQLite::Database::OpenMode::ReadOnly) != SQLITE_OK)
            return;
        connection_ = database.Handle();
    }
    UseSmallPageCache(database);
    const DatabaseFileState state = checkEveryTable(database);
    std::lock_guard lock(mutex_);
    connection_ = nullptr;
    if (stopped_)
        return;
    QMetaObject::invokeMethod(
        &receiver_, [this, generation, state, answer = std::move(answer)] { deliver(generation, state, answer); },
        Qt::QueuedConnection);
}

void BackgroundFileCheck::deliver(
    int generation, DatabaseFileState state, const std::function<void(DatabaseFileState)>& answer)
{
    if (generation != generation_)
        return;
    // The thread has ended its work; joining it here frees it at once.
    if (thread_.joinable())
        thread_.join();
    answer(state);
}
