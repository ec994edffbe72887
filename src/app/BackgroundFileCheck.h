// Reads every page of the database file's tables and indexes on a thread of
// its own, so that a start on a large file shows the main window at once and
// the user is told of a damaged page as soon as it is found, before working on
// the file. It checks a table at a time, so that a save made meanwhile waits
// for one table's check, not the whole file's.
#pragma once

#include "app/DatabaseFileCheck.h"

#include <QObject>
#include <QString>

#include <functional>
#include <mutex>
#include <thread>

struct sqlite3;
namespace SQLite {
class Database;
}

// For a connection that reads the whole file once beside the program (the
// page check, a backup and its check): pages it will not visit again need no
// room, and the program's large cache costs such a reader time to fill and
// memory that grows with the file.
void UseSmallPageCache(SQLite::Database& database);

class BackgroundFileCheck {
public:
    BackgroundFileCheck() = default;
    ~BackgroundFileCheck();
    BackgroundFileCheck(const BackgroundFileCheck&) = delete;
    BackgroundFileCheck& operator=(const BackgroundFileCheck&) = delete;

    // Stops any check under way and checks the file. The answer comes on the
    // thread that started the check, through its event loop; a check stopped
    // before it ends gives none.
    void start(const QString& path, std::function<void(DatabaseFileState)> answer);
    // Ends the check under way at once and waits for its thread.
    void stop();
    bool running() const { return thread_.joinable(); }

private:
    void check(const QString& path, int generation, std::function<void(DatabaseFileState)> answer);
    void deliver(int generation, DatabaseFileState state, const std::function<void(DatabaseFileState)>& answer);

    QObject receiver_; // lives on the starting thread: the answer is delivered there
    std::thread thread_;
    std::mutex mutex_; // guards connection_ and stopped_
    sqlite3* connection_ = nullptr;
    bool stopped_ = false;
    // Counts the checks started and stopped, on the starting thread: an answer
    // already on its way when its check was stopped is dropped.
    int generation_ = 0;
};
