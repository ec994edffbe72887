/*
 * Puts a thin layer over SQLite's default file system that can refuse writes as a full disk would,
 * or refuse to open journals. Files opened through it wrap the real file and forward their calls,
 * with writes checked first against the switches the FullDiskVfs methods set. Those switches are
 * shared by the whole file, so only one object should live at a time, and connections must be
 * opened after it is constructed and closed before it is destroyed.
 */
#include "FullDiskVfs.h"

#include <sqlite3.h>

#include <QByteArray>

#include <cstring>

namespace {

sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs shimVfs;
QByteArray armedText;
bool diskFull = false;
int writesLeft = -1; // -1: no limit
bool journalsRefused = false;
int refusedWrites = 0;

// The base has to come first: SQLite only knows a sqlite3_file pointer, which is cast back to this
// struct.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real; // follows this struct in the same allocation
};

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real; }

int shimWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    if (diskFull || writesLeft == 0) {
        ++refusedWrites;
        return SQLITE_FULL;
    }
    // After fillUpAfter(2) two writes pass, taking the count to 0, and the third is refused. At -1
    // it is never counted down.
    if (writesLeft > 0)
        --writesLeft;
    return real(file)->pMethods->xWrite(real(file), data, amount, offset);
}

int shimClose(sqlite3_file* file)
{
    const int rc = real(file)->pMethods ? real(file)->pMethods->xClose(real(file)) : SQLITE_OK;
    file->pMethods = nullptr;
    return rc;
}

// The real file is passed in place of the shim's, followed by the remaining arguments. Methods
// with no further argument would leave a stray comma, so they are written out below.
#define FORWARD(name, signature, ...) \
    int name signature { return real(file)->pMethods->name(real(file), __VA_ARGS__); }
FORWARD(xRead, (sqlite3_file * file, void* data, int amount, sqlite3_int64 offset), data, amount, offset)
FORWARD(xTruncate, (sqlite3_file * file, sqlite3_int64 size), size)
FORWARD(xSync, (sqlite3_file * file, int flags), flags)
FORWARD(xFileSize, (sqlite3_file * file, sqlite3_int64* size), size)
FORWARD(xLock, (sqlite3_file * file, int level), level)
FORWARD(xUnlock, (sqlite3_file * file, int level), level)
FORWARD(xCheckReservedLock, (sqlite3_file * file, int* out), out)
FORWARD(xFileControl, (sqlite3_file * file, int op, void* arg), op, arg)
FORWARD(xShmMap, (sqlite3_file * file, int region, int size, int extend, void volatile** out), region, size, extend, out)
FORWARD(xShmLock, (sqlite3_file * file, int offset, int n, int flags), offset, n, flags)
FORWARD(xShmUnmap, (sqlite3_file * file, int deleteFlag), deleteFlag)
FORWARD(xFetch, (sqlite3_file * file, sqlite3_int64 offset, int amount, void** out), offset, amount, out)
FORWARD(xUnfetch, (sqlite3_file * file, sqlite3_int64 offset, void* page), offset, page)
#undef FORWARD
int xSectorSize(sqlite3_file* file) { return real(file)->pMethods->xSectorSize(real(file)); }
int xDeviceCharacteristics(sqlite3_file* file) { return real(file)->pMethods->xDeviceCharacteristics(real(file)); }
void xShmBarrier(sqlite3_file* file) { real(file)->pMethods->xShmBarrier(real(file)); }

const sqlite3_io_methods shimMethods = {3, shimClose, xRead, shimWrite, xTruncate, xSync, xFileSize, xLock, xUnlock,
    xCheckReservedLock, xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier, xShmUnmap,
    xFetch, xUnfetch};

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* shim = reinterpret_cast<ShimFile*>(file);
    file->pMethods = nullptr;
    // Returns with pMethods still null, which tells SQLite that there is no open file to close.
    if (journalsRefused && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL)))
        return SQLITE_CANTOPEN;
    // The space behind the shim is there because the constructor adds the real file's size to
    // szOsFile.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    const int rc = realVfs->xOpen(realVfs, name, shim->real, flags, outFlags);
    file->pMethods = rc == SQLITE_OK ? &shimMethods : nullptr;
    return rc;
}

int watchStatements(unsigned, void*, void*, void* text)
{
    // Each statement that starts decides whether the disk is full while it runs.
    diskFull = !armedText.isEmpty() && std::strstr(static_cast<const char*>(text), armedText.constData());
    return 0;
}

} // namespace

FullDiskVfs::FullDiskVfs()
{
    realVfs = sqlite3_vfs_find(nullptr);
    // The copy keeps the real functions for everything except opening, such as deleting files,
    // along with the data they use.
    shimVfs = *realVfs;
    shimVfs.zName = "full_disk";
    shimVfs.szOsFile = int(sizeof(ShimFile)) + realVfs->szOsFile;
    shimVfs.xOpen = shimOpen;
    armedText.clear();
    diskFull = false;
    writesLeft = -1;
    journalsRefused = false;
    refusedWrites = 0;
    sqlite3_vfs_register(&shimVfs, 1);
}

FullDiskVfs::~FullDiskVfs()
{
    sqlite3_vfs_unregister(&shimVfs);
    sqlite3_vfs_register(realVfs, 1);
    armedText.clear();
    diskFull = false;
    writesLeft = -1;
    journalsRefused = false;
}

void FullDiskVfs::armAt(sqlite3* connection, const QString& statementText)
{
    armedText = statementText.toUtf8();
    // With so small a cache, a large statement has to write pages out while it is still running,
    // which is when diskFull is set for it.
    sqlite3_exec(connection, "PRAGMA cache_size=10", nullptr, nullptr, nullptr);
    sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, watchStatements, nullptr);
}

// Counts writes to all files opened through the shim together; 0 refuses the very next one.
void FullDiskVfs::fillUpAfter(int writes) { writesLeft = writes; }

// Journals that are already open keep working, since only opening is refused.
void FullDiskVfs::refuseJournals() { journalsRefused = true; }

int FullDiskVfs::failedWrites() const { return refusedWrites; }
