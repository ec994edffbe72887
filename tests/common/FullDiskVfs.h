// A disk that is full during a chosen statement: while installed, connections
// opened on the default VFS write through this one, and every write to any of
// their files fails with SQLITE_FULL while a statement that holds the armed
// text runs (the cache is kept small, so statements reach the file). It can
// also fill up for every connection after some writes, or stand for a folder
// that cannot be written (the tests run with rights that ignore file modes).
#pragma once

#include <QString>

struct sqlite3;

class FullDiskVfs {
public:
    FullDiskVfs();
    ~FullDiskVfs();
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    // Watches the connection's statements; writes fail while one that holds
    // `statementText` runs.
    void armAt(sqlite3* connection, const QString& statementText);
    // The disk has room for so many more writes of any connection; every
    // later one fails with SQLITE_FULL.
    void fillUpAfter(int writes);
    // The folder of the files cannot be written: a file opens as before, but
    // the journal that a change needs beside it cannot be made.
    void refuseJournals();
    // Writes refused so far.
    int failedWrites() const;
};
