#include "WriteFailure.h"

#include <sqlite3.h>

#include <cerrno>

WriteFailure WriteFailureOfSystemError(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return WriteFailure::NoRoom;
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
        return WriteFailure::FolderNotWritable;
    case ENAMETOOLONG:
        return WriteFailure::NameTooLong;
    case EBUSY:
    case ETXTBSY:
        return WriteFailure::Held;
    default:
        return WriteFailure::Unknown;
    }
}

WriteFailure WriteFailureOfSQLite(int code, int systemError)
{
    if (code == SQLITE_READONLY_DIRECTORY)
        return WriteFailure::FolderNotWritable;
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return WriteFailure::Held;
    case SQLITE_FULL:
        return WriteFailure::NoRoom;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        // The library says only that a file could not be opened or written;
        // the system's error, kept for these alone, says why.
        return WriteFailureOfSystemError(systemError);
    default:
        // A file opened for reading only, or refused, was told when it was
        // opened; the system's error is not this failure's.
        return WriteFailure::Unknown;
    }
}
