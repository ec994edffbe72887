// The application's one connection holder. Code that needs the database
// creates a guard on the holder and uses GetDatabase() while the guard lives:
// the first guard opens the connection (through the opener that the
// application object installs), the last one to end closes it. Nested guards
// share one connection.
//
//   AutoOpenDatabase::AutoIncrement guard(holder);
//   SQLite::Database* db = holder->GetDatabase();
//   if (!SQLite::Database::IsOpen(db)) return; // or just call and test the result
#pragma once

#include "SQLiteDatabase.h"

#include <functional>

class AutoOpenDatabase {
public:
    // Returns a new database object, opened or not (a failed open keeps its code
    // as the object's last error); may return null.
    using Opener = std::function<SQLite::Database*()>;

    AutoOpenDatabase() = default;
    explicit AutoOpenDatabase(Opener opener) : opener_(std::move(opener)) { }
    // Destroys only the opener: the database is gone once the last guard ended.
    virtual ~AutoOpenDatabase() = default;
    AutoOpenDatabase(const AutoOpenDatabase&) = delete;
    AutoOpenDatabase& operator=(const AutoOpenDatabase&) = delete;

    void SetOpener(Opener opener) { opener_ = std::move(opener); }

    // The current database object; null while no guard is alive.
    SQLite::Database* GetDatabase() const { return database_; }
    int GetUseCount() const { return useCount_; }

    // What the last statement that failed on an open connection met: the
    // SQLite result and the system's error number. Kept when the last guard
    // closes the connection, until the next one opens, so that a window can
    // tell a failed save by its cause after its guard ended; none for a
    // connection that did not open.
    struct Failure {
        int code = 0;
        int systemError = 0;
    };
    Failure LastFailure() const;

    class AutoIncrement {
    public:
        explicit AutoIncrement(AutoOpenDatabase* holder);
        virtual ~AutoIncrement();
        AutoIncrement(AutoIncrement&& other) noexcept;
        AutoIncrement& operator=(AutoIncrement&& other) noexcept;
        AutoIncrement(const AutoIncrement&) = delete;
        AutoIncrement& operator=(const AutoIncrement&) = delete;

        AutoOpenDatabase* GetHolder() const { return holder_; }

    private:
        void release();
        AutoOpenDatabase* holder_;
    };

private:
    void acquire();
    void release();

    Opener opener_;
    SQLite::Database* database_ = nullptr;
    int useCount_ = 0;
    Failure closedFailure_;
};
