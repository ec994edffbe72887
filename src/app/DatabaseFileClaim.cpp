#include "app/DatabaseFileClaim.h"

#include <QLockFile>

DatabaseFileClaim::DatabaseFileClaim() = default;

DatabaseFileClaim::~DatabaseFileClaim() = default;

bool DatabaseFileClaim::claim(const QString& databasePath)
{
    release();
    lock_ = std::make_unique<QLockFile>(databasePath + QStringLiteral(".lock"));
    // A copy may keep the file open for days: only a dead owner frees it.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return true;
    const bool heldByAnother = lock_->error() == QLockFile::LockFailedError;
    lock_.reset();
    return !heldByAnother;
}

void DatabaseFileClaim::release() { lock_.reset(); }
