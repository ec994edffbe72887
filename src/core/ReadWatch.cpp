#include "core/ReadWatch.h"

#include "core/SQLiteDatabase.h"

#include <sqlite3.h>

ReadWatch::ReadWatch(SQLite::Database* db) : db_(db)
{
    if (!db_)
        return;
    // The connection keeps its last failure through later successes: only a
    // code kept from now on tells of this read.
    earlierError_ = db_->GetLastError();
    db_->SetLastError(0);
}

ReadWatch::~ReadWatch()
{
    if (db_ && db_->GetLastError() == 0)
        db_->SetLastError(earlierError_);
}

bool ReadWatch::Failed() const { return Code() != 0; }

int ReadWatch::Code() const
{
    // A connection that did not open keeps why as its last error.
    if (!SQLite::Database::IsOpen(db_))
        return db_ && earlierError_ != 0 ? earlierError_ : SQLITE_CANTOPEN;
    return db_->GetLastError();
}
