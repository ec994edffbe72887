// A disk that is full during a chosen statement: while installed, connections
// opened on the default VFS write through this one, and every write to any of
// their files fails with SQLITE_FULL while a statement that holds the armed
// text runs (the cache is kept small, so statements reach the file).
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
    // Writes refused so far.
    int failedWrites() const;
};
