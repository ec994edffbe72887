// Why a file could not be written, read once from the system's or SQLite's
// error, so that each failed backup, restore and save tells the cause the
// user can do something about.
#include <gtest/gtest.h>

#include "ScopedSeam.h"
#include "TestSupport.h"
#include "core/UserFile.h"
#include "core/WriteFailure.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>

#include <cerrno>

namespace {

void PrintTo(WriteFailure why, std::ostream* os)
{
    // Indexed by the value of the enumerator, so the names must stay in the order of the enum, and
    // a new enumerator needs its name here; without it the index would run past the array.
    static const char* const names[] = {"Unknown", "Held", "NoRoom", "FolderNotWritable", "NameTooLong"};
    *os << names[int(why)];
}

// A name longer than any Linux file system takes (255 bytes).
QString overlongName() { return QString(300, u'n') + QStringLiteral(".dat"); }

} // namespace

TEST(WriteFailureTest, EachErrorIsToldByWhatTheUserCanDoAboutIt)
{
    // With SQLite the result code comes first, and the system error refines only some codes.
    // SQLITE_FULL means NoRoom even with a system error of 0. SQLITE_CANTOPEN and
    // SQLITE_IOERR_WRITE follow the system error, so a failed write is NoRoom with ENOSPC but
    // Unknown with EIO. Plain SQLITE_READONLY ignores a kept EACCES, which may stem from an
    // earlier call.
    const struct {
        const char* what;
        int sqliteCode; // -1: a system error alone
        int systemError;
        WriteFailure told;
    } cases[] = {
        {"a full disk", -1, ENOSPC, WriteFailure::NoRoom},
        {"the user's share of the disk spent", -1, EDQUOT, WriteFailure::NoRoom},
        {"a file larger than the medium takes", -1, EFBIG, WriteFailure::NoRoom},
        {"a read-only medium", -1, EROFS, WriteFailure::FolderNotWritable},
        {"no right to write", -1, EACCES, WriteFailure::FolderNotWritable},
        {"a folder gone", -1, ENOENT, WriteFailure::FolderNotWritable},
        {"a file where the folder should be", -1, ENOTDIR, WriteFailure::FolderNotWritable},
        {"a name too long", -1, ENAMETOOLONG, WriteFailure::NameTooLong},
        {"a file in use", -1, EBUSY, WriteFailure::Held},
        {"an input/output error", -1, EIO, WriteFailure::Unknown},
        {"no error kept", -1, 0, WriteFailure::Unknown},
        {"SQLite: another program's lock", SQLITE_BUSY, 0, WriteFailure::Held},
        {"SQLite: a lock of this process", SQLITE_LOCKED, 0, WriteFailure::Held},
        {"SQLite: a full disk", SQLITE_FULL, ENOSPC, WriteFailure::NoRoom},
        {"SQLite: full without a system error", SQLITE_FULL, 0, WriteFailure::NoRoom},
        {"SQLite: a journal that cannot be made for its name", SQLITE_CANTOPEN, ENAMETOOLONG,
            WriteFailure::NameTooLong},
        {"SQLite: a journal in a read-only folder", SQLITE_CANTOPEN, EROFS, WriteFailure::FolderNotWritable},
        {"SQLite: a read-only folder, told by the library alone", SQLITE_READONLY_DIRECTORY, 0,
            WriteFailure::FolderNotWritable},
        {"SQLite: a file opened for reading only, an older error kept", SQLITE_READONLY, EACCES, WriteFailure::Unknown},
        {"SQLite: a write failed for a full disk", SQLITE_IOERR_WRITE, ENOSPC, WriteFailure::NoRoom},
        {"SQLite: a write failed for no known cause", SQLITE_IOERR_WRITE, EIO, WriteFailure::Unknown},
        {"SQLite: a damaged file is no failure to write", SQLITE_CORRUPT, 0, WriteFailure::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SQLite's result codes are not negative, so -1 can mark the cases that go through the
        // system error alone.
        const WriteFailure told = c.sqliteCode < 0 ? WriteFailureOfSystemError(c.systemError)
                                                   : WriteFailureOfSQLite(c.sqliteCode, c.systemError);
        EXPECT_EQ(told, c.told);
    }
}

// Real copies that cannot be written, and copies on a medium the test fakes:
// each says why, and leaves nothing behind.
TEST(WriteFailureTest, ACopyThatCannotBeWrittenSaysWhy)
{
    testsupport::ScratchDir scratch;
    const QString source = scratch.file("source.dat");
    ASSERT_TRUE(testsupport::writeFileBytes(source, QByteArray(4096, 'x')));
    // An ordinary file used as the parent of the target makes the system itself refuse the path,
    // with no seam needed.
    const QString aFile = scratch.file("a file");
    ASSERT_TRUE(testsupport::writeFileBytes(aFile, "not a folder"));
    // This folder really exists and can be written, so the failures of the two cases that copy
    // into it come from the seams alone.
    const QString stick = scratch.file("stick");
    ASSERT_TRUE(QDir().mkpath(stick));
    const struct {
        const char* what;
        QString to;
        // Answers the system error with which the medium refuses a new file; left empty where the
        // case fakes no such refusal.
        std::function<int(const QString&)> refusedByMedium;
        bool full;
        WriteFailure told;
    } cases[] = {
        {"a name longer than the file system takes", scratch.file(overlongName()), {}, false,
            WriteFailure::NameTooLong},
        {"a folder that is a file", aFile + "/copy.dat", {}, false, WriteFailure::FolderNotWritable},
        {"a medium that takes no new file", stick + "/copy.dat", [](const QString&) { return EROFS; }, false,
            WriteFailure::FolderNotWritable},
        {"a disk that fills up", stick + "/copy.dat", {}, true, WriteFailure::NoRoom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both seams are made anew within the loop and live for one case only, which also keeps
        // the reference to c valid for as long as the lambda may be called.
        const testsupport::ScopedSeam medium(UserFile::NewFileRefused, c.refusedByMedium);
        const testsupport::ScopedSeam full(UserFile::WriteFails, std::function<bool()>([&c] { return c.full; }));
        // Starts at Unknown, which no case expects, so a copy that failed without giving its
        // reason would not pass.
        WriteFailure why = WriteFailure::Unknown;
        EXPECT_FALSE(CopyUserFile(source, c.to, &why));
        EXPECT_EQ(why, c.told);
        EXPECT_FALSE(QFile::exists(c.to));
        // Hidden files are listed as well, so a temporary file left beside the target would show,
        // not just a partial copy under the final name. This matters most for the disk that fills
        // up, where the failure comes with the writing.
        EXPECT_EQ(QDir(stick).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// The library keeps the system's error of a file it could not open: a
// journal or a copy with a name too long is told as such, not as a full disk.
TEST(WriteFailureTest, SQLitesOwnFailureToOpenIsToldByTheSystemsError)
{
    testsupport::ScratchDir scratch;
    sqlite3* handle = nullptr;
    const QByteArray path = QFile::encodeName(scratch.file(overlongName()));
    // A failed open usually still hands out a handle, which carries the error and must be closed;
    // it is null only when SQLite could not allocate it.
    const int rc = sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Read before the close, since the error is kept in the handle. The assertion waits until
    // after the close, so that a failing test does not leak the handle.
    const int systemError = handle ? sqlite3_system_errno(handle) : 0;
    sqlite3_close(handle);
    ASSERT_NE(rc, SQLITE_OK);
    // The file name has 304 bytes, 300 letters and ".dat", so the system refuses it for its
    // length. The result code alone would not tell this from a missing folder.
    EXPECT_EQ(WriteFailureOfSQLite(rc, systemError), WriteFailure::NameTooLong);
}
