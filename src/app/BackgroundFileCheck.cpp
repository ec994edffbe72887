#include "app/BackgroundFileCheck.h"

#include "core/SQLiteDatabase.h"

#include <QMetaObject>

#include <sqlite3.h>

void UseSmallPageCache(SQLite::Database& database)
{
    // SQLite's own default: 2 MB.
    database.Execute(QStringLiteral("PRAGMA cache_size=-2000"));
}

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
    const DatabaseFileState state = CheckDatabaseFile(database, FileCheckDepth::EveryPage);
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
