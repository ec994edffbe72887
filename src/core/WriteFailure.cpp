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
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return WriteFailure::Held;
    case SQLITE_FULL:
        return WriteFailure::NoRoom;
    default:
        break;
    }
    // The library's own code says only that a file could not be opened or
    // written; the system's error says why.
    if (const WriteFailure known = WriteFailureOfSystemError(systemError); known != WriteFailure::Unknown)
        return known;
    switch (code & 0xFF) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return WriteFailure::FolderNotWritable;
    default:
        return WriteFailure::Unknown;
    }
}
