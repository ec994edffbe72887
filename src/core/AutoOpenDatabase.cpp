/*
 * Opens a connection for the first guard and closes it after the last, by a count that guards
 * raise and lower. The last failure is copied at closing, so it can be read afterwards.
 */
#include "AutoOpenDatabase.h"

#include <sqlite3.h>

namespace {

AutoOpenDatabase::Failure failureOf(const SQLite::Database* database)
{
    if (!SQLite::Database::IsOpen(database))
        return {};
    return {database->GetLastError(), sqlite3_system_errno(database->Handle())};
}

} // namespace

void AutoOpenDatabase::acquire()
{
    // Counted even when no connection opens, as the guard's end always takes one off; a later
    // guard then tries the opener again.
    ++useCount_;
    if (!database_ && opener_) {
        closedFailure_ = {};
        database_ = opener_();
    }
}

void AutoOpenDatabase::release()
{
    --useCount_;
    if (useCount_ <= 0 && database_) {
        // Read before Close, while the handle can still be asked.
        closedFailure_ = failureOf(database_);
        database_->Close();
        delete database_;
        database_ = nullptr;
    }
}

AutoOpenDatabase::AutoIncrement::AutoIncrement(AutoOpenDatabase* holder) : holder_(holder)
{
    if (holder_)
        holder_->acquire();
}

AutoOpenDatabase::AutoIncrement::~AutoIncrement() { release(); }

// The emptied guard releases nothing, so a moved use is counted once.
AutoOpenDatabase::AutoIncrement::AutoIncrement(AutoIncrement&& other) noexcept
    : holder_(std::exchange(other.holder_, nullptr))
{
}

AutoOpenDatabase::AutoIncrement& AutoOpenDatabase::AutoIncrement::operator=(AutoIncrement&& other) noexcept
{
    if (this != &other) {
        release();
        holder_ = std::exchange(other.holder_, nullptr);
    }
    return *this;
}

void AutoOpenDatabase::AutoIncrement::release()
{
    if (holder_)
        holder_->release();
    holder_ = nullptr;
}

AutoOpenDatabase::Failure AutoOpenDatabase::LastFailure() const
{
    return database_ ? failureOf(database_) : closedFailure_;
}
