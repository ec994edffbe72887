#include "members/Savepoint.h"

#include "core/SQLiteDatabase.h"

Savepoint::Savepoint(SQLite::Database* database, const QString& name) : database_(database), name_(name)
{
    openResult_ = SQLite::Database::IsOpen(database_) ? database_->Execute(QStringLiteral("SAVEPOINT ") + name_) : 1;
    open_ = openResult_ == 0;
}

Savepoint::~Savepoint()
{
    if (open_)
        rollback();
}

int Savepoint::release()
{
    if (!open_)
        return openResult_ ? openResult_ : 1;
    const int rc = database_->Execute(QStringLiteral("RELEASE ") + name_);
    if (rc != 0)
        rollback();
    open_ = false;
    return rc;
}

void Savepoint::rollback()
{
    // What went wrong is what the user is told: a rollback that fails after
    // it (SQLite may have ended the transaction itself on a full disk) must
    // not put its own failure in the place of the cause.
    const int cause = database_->GetLastError();
    // Rolling back keeps the savepoint on the stack; releasing it then ends
    // it without writing anything.
    database_->Execute(QStringLiteral("ROLLBACK TO ") + name_);
    database_->Execute(QStringLiteral("RELEASE ") + name_);
    if (cause != 0)
        database_->SetLastError(cause);
    open_ = false;
}
